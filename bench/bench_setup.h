// What every benchmark does before it measures.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace quelmar::bench {

// Benchmarks run real updates, and an update keeps its journal under the
// user's state directory: point that at a scratch directory that goes with
// the process, so that a benchmark leaves the user's journal alone.
inline void useScratchStateDir() {
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a scratch state directory: %s\n",
                     qPrintable(dir.errorString()));
        std::exit(2);
    }
    qputenv("XDG_STATE_HOME", dir.path().toLocal8Bit());
}

// Port locks live in the runtime directory: a scratch one of the process's
// own keeps a benchmark's simulated ports ("0-1", ...) apart from those of
// any other program simulating a line on the machine meanwhile.
inline void useScratchRuntimeDir() {
    static QTemporaryDir dir;
    if (!dir.isValid() ||
        !QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner)) {
        std::fprintf(stderr, "cannot make a scratch runtime directory: %s\n",
                     qPrintable(dir.errorString()));
        std::exit(2);
    }
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
}

// The optional RUNS argument; a wrong one ends the program with its usage.
inline int runsFromArguments(int argc, char** argv, int defaultRuns) {
    if (argc < 2)
        return defaultRuns;
    const int runs = std::atoi(argv[1]);
    if (argc > 2 || runs < 1) {
        std::fprintf(stderr, "usage: %s [RUNS]   (RUNS >= 1, default %d)\n", argv[0], defaultRuns);
        std::exit(2);
    }
    return runs;
}

} // namespace quelmar::bench
