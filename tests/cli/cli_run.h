// Runs quelmar-d115-cli as a person or a script would, with no display.
#pragma once

#include "support/program_output.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace quelmar::testing {

// Every wait here is far longer than the runs need (about 2 s for a
// simulated update at speed 10, 15 s at the real pacing).
inline constexpr int kRunLimitMs = 180000;

struct CliRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

inline QProcessEnvironment noDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    return env;
}

inline void startCli(QProcess& process, const QStringList& args) {
    process.setProcessEnvironment(noDisplay());
    process.start(QStringLiteral(QUELMAR_CLI_BINARY), args);
}

inline CliRun finishCli(QProcess& process, int limitMs = kRunLimitMs) {
    CliRun run;
    run.finished = process.waitForFinished(limitMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(10000);
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out += programText(process.readAllStandardOutput());
    run.err += programText(process.readAllStandardError());
    return run;
}

inline CliRun runCli(const QStringList& args, int limitMs = kRunLimitMs) {
    QProcess process;
    startCli(process, args);
    return finishCli(process, limitMs);
}

inline QStringList lines(const QString& text) {
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Each line as a JSON object; an empty list when any line is not one.
inline std::vector<QJsonObject> jsonEvents(const QString& out, QString* bad = nullptr) {
    std::vector<QJsonObject> events;
    for (const QString& line : lines(out)) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            if (bad)
                *bad = line;
            return {};
        }
        events.push_back(doc.object());
    }
    return events;
}

inline QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return lines(QString::fromUtf8(file.readAll()));
}

// A trace line without its time stamp.
inline QString withoutTime(const QString& line) {
    return line.section(QLatin1Char(' '), 1);
}

} // namespace quelmar::testing
