#include "launch/trace_option.h"

#include "core/safe_open.h"
#include "devicelink/trace.h"

#include <QCoreApplication>
#include <cstdio>
#include <mutex>
#include <string>

namespace quelmar::launch {

namespace {

// 64 GiB: far beyond any disk a line station keeps its traces on.
constexpr std::uint64_t kMaxLimitMiB = 65536;

std::mutex gListenerMutex;
std::function<void(const QString&)> gListener;

} // namespace

QString traceLimitHelp() {
    return QCoreApplication::translate(
               "launch/trace_option",
               "Keep the trace under MIB mebibytes: FILE then becomes FILE.1 (replacing "
               "an older one) and a new FILE starts (1 to %1; default %2).")
        .arg(kMaxLimitMiB)
        .arg(devicelink::trace::kDefaultLimitMiB);
}

bool parseTraceLimit(const QString& value, std::uint64_t& bytes, QString& error) {
    bool ok = false;
    const qulonglong mib = value.toULongLong(&ok, 10);
    if (!ok || mib < 1 || mib > kMaxLimitMiB || value.startsWith(QLatin1Char('+'))) {
        error = QCoreApplication::translate(
                    "launch/trace_option",
                    "--trace-limit takes a whole number of MiB from 1 to %1, not '%2'")
                    .arg(kMaxLimitMiB)
                    .arg(value);
        return false;
    }
    bytes = static_cast<std::uint64_t>(mib) << 20;
    return true;
}

QString checkTrace(const QString& path) {
    std::string error;
    if (core::checkWritable(path.toStdString(), core::OpenMode::Truncate, error))
        return {};
    return QString::fromStdString(error);
}

QString openTrace(const QString& path, std::uint64_t limitBytes, const QString& programName) {
    std::string error;
    if (!devicelink::trace::open(path.toStdString(), error, limitBytes))
        return QString::fromStdString(error);
    // Built now: the handler runs on whichever thread wrote, under the
    // trace's lock, and only prints.
    devicelink::trace::setFailureHandler([programName, path](const std::string& reason) {
        const QString sentence =
            QCoreApplication::translate(
                "launch/trace_option",
                "The trace %1 is incomplete: %2. The update goes on without it.")
                .arg(path, QString::fromStdString(reason));
        std::fputs(qPrintable(QStringLiteral("%1: %2\n").arg(programName, sentence)), stderr);
        std::fflush(stderr);
        std::lock_guard lock(gListenerMutex);
        if (gListener)
            gListener(sentence);
    });
    return {};
}

void alsoTellTraceIncomplete(std::function<void(const QString& sentence)> listener) {
    std::lock_guard lock(gListenerMutex);
    gListener = std::move(listener);
}

} // namespace quelmar::launch
