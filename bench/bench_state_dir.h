// Benchmarks run real updates, and an update keeps its journal under the
// user's state directory: point that at a scratch directory that goes with
// the process, so that a benchmark leaves the user's journal alone.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace quelmar::bench {

inline void useScratchStateDir() {
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a scratch state directory: %s\n",
                     qPrintable(dir.errorString()));
        std::exit(2);
    }
    qputenv("XDG_STATE_HOME", dir.path().toLocal8Bit());
}

} // namespace quelmar::bench
