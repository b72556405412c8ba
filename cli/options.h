// The command line of quelmar-d115-cli: COMMAND [OPTIONS]. Parsed without
// side effects, so main decides what to print and with which exit code.
#pragma once

#include <QString>
#include <QStringList>

#include "devicelink/trace.h"
#include "launch/metrics_option.h"
#include "update/wait.h"

#include <cstdint>
#include <optional>

namespace quelmar::cli {

enum class Command { None, List, Info, Update, Dump, Journal };

// --wait without a number: wait until a controller comes.
using update::kWaitForever;

struct Options {
    Command command = Command::None;
    bool help = false;
    bool version = false;
    QString helpText; // for the command given, or the overview

    std::optional<QString> simulate; // scenario; unset for real devices
    QString tracePath;
    std::uint64_t traceLimitBytes = devicelink::trace::kDefaultLimitBytes;
    QString resultsPath; // empty: no results file
    bool json = false;
    bool quiet = false;
    bool all = false;
    bool loop = false;
    bool force = false;
    std::optional<QString> port;
    int waitSeconds = 0; // kWaitForever for ever
    QString dumpFile;
    // update: the journal file (a name as 'journal' lists it) whose bytes go
    // onto an erased keep block; empty: none.
    QString keepBlockFrom;
    // update: the serial number of the unit whose recorded keep block goes
    // onto an erased one, found in the journal and in `recordsFiles`
    // (results files, of this station or collected); empty: none.
    QString keepBlockFor;
    QStringList recordsFiles;
    // update --loop: where the Prometheus metrics are served; unset: nowhere.
    std::optional<launch::MetricsAddress> metrics;

    QString error; // set when the options cannot be used: exit code 2
};

// `arguments` as QCoreApplication::arguments() gives them, program first.
Options parseOptions(const QStringList& arguments);

} // namespace quelmar::cli
