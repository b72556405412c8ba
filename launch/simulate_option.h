// The --simulate[=SCENARIO] option every program takes, SCENARIO being
// NAME[,count=N][,unit=K][,speed=S] as the simulator plays it.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quelmar::launch {

// The scenario a bare --simulate runs.
inline const QString kDefaultScenario = QStringLiteral("normal");

// Every scenario name --simulate accepts, in the order the help lists them.
QStringList scenarioNames();

// QCommandLineParser has no option with an optional value: a bare
// "--simulate" is given the default scenario before it parses; any other
// argument comes back as it is.
QString withSimulateValue(const QString& argument);

// A scenario the simulator can play, with its options.
bool isKnownScenario(const QString& scenario);
// Why the simulator cannot play `scenario`, as a sentence without its full
// stop (which part is wrong and what it accepts); empty when it can.
QString scenarioError(const QString& scenario);
// The options a scenario takes and their ranges, for help texts.
QString scenarioOptionsText();
// How many times faster than the real controller a scenario runs; 1 for
// real devices.
int speedOf(const std::optional<QString>& scenario);

} // namespace quelmar::launch
