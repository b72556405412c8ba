// The commands of quelmar-d115-cli. Each returns the program's exit code.
#pragma once

#include "cli/options.h"
#include "cli/run_files.h"

#include <memory>

namespace quelmar::devicelink {
class HidBackend;
}

namespace quelmar::cli {

int runInfo(const Options& options);
int runList(const Options& options, std::unique_ptr<devicelink::HidBackend> backend);
// Lists every file of the journal's folder and the copies waiting for their
// unit; kExitFailed when the folder cannot be read.
int runJournal(const Options& options);
int runDump(const Options& options, std::unique_ptr<devicelink::HidBackend> backend);
// Runs the event loop until the update (or the loop) is over, with the
// results file and keep block openRunFiles took, serving the metrics on
// `metricsSocket` (listening, from metrics::listenOn) unless it is -1.
int runUpdate(const Options& options, RunFiles& files,
              std::unique_ptr<devicelink::HidBackend> backend, int metricsSocket = -1);

} // namespace quelmar::cli
