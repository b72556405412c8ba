// What every benchmark does before it measures.
#pragma once

#include <QByteArray>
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
