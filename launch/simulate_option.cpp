#include "launch/simulate_option.h"

#include "simulator/scenario.h"

#include <QCoreApplication>
#include <string_view>
#include <vector>

namespace quelmar::launch {

QStringList scenarioNames() {
    QStringList names;
    // The size is passed along because a string_view need not end in a null character.
    for (const std::string_view name : sim::scenarioNames())
        names << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return names;
}

QString withSimulateValue(const QString& argument) {
    // Only the exact bare form matches; "--simulate=line" already carries its value and passes
    // through.
    if (argument == QLatin1String("--simulate"))
        return QStringLiteral("--simulate=%1").arg(kDefaultScenario);
    return argument;
}

bool isKnownScenario(const QString& scenario) {
    return sim::parseScenario(scenario.toStdString()).has_value();
}

QString scenarioOptionsText() {
    return QCoreApplication::translate(
               "launch/simulate_option",
               "count=N (1 to %1), unit=K (1 to N), speed=S (1 to %2); for 'line', "
               "which runs until stopped with a new controller on each port MS after "
               "the last one left: gap=MS (0 to %3, default %4), faults=P (percent, 0 "
               "to 100, default %5), seed=N; race=N (1 and up) for a device list that "
               "races as a real one, its timing drawn from N; unit only for a "
               "scenario with a fault (not 'line'), and none of these for 'absent'")
        .arg(sim::kMaxSimUnits)
        .arg(sim::kMaxSimSpeed)
        .arg(sim::kMaxLineGapMs)
        .arg(sim::kLineGap.count())
        .arg(sim::kLineFaultPercent);
}

namespace {

// "count, unit and speed"; "none" for no option at all.
QString optionList(const std::vector<std::string_view>& options) {
    QStringList names;
    for (const std::string_view name : options)
        names << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    if (names.isEmpty())
        return QStringLiteral("none");
    const QString last = names.takeLast();
    return names.isEmpty()
               ? last
               : names.join(QStringLiteral(", ")) +
                     QCoreApplication::translate("launch/simulate_option", " and ") + last;
}

} // namespace

QString scenarioError(const QString& scenario) {
    sim::ScenarioProblem problem;
    if (sim::parseScenario(scenario.toStdString(), problem))
        return {};
    const QString part = QString::fromStdString(problem.part);
    using Kind = sim::ScenarioProblem::Kind;
    QString what;
    switch (problem.kind) {
    case Kind::UnknownName:
        return QCoreApplication::translate("launch/simulate_option",
                                           "Unknown scenario '%1'; known scenarios: %2")
            .arg(part, scenarioNames().join(QStringLiteral(", ")));
    case Kind::EmptyOption:
        what = QCoreApplication::translate("launch/simulate_option",
                                           "an empty option (a comma too many); options are %1")
                   .arg(scenarioOptionsText());
        break;
    case Kind::UnknownOption:
        what = QCoreApplication::translate("launch/simulate_option",
                                           "unknown option '%1'; options are %2")
                   .arg(part, scenarioOptionsText());
        break;
    case Kind::OutOfRange:
        what = QCoreApplication::translate("launch/simulate_option", "%1 must be %2 to %3")
                   .arg(part)
                   .arg(problem.min)
                   .arg(problem.max);
        break;
    case Kind::Repeated:
        what = QCoreApplication::translate("launch/simulate_option", "%1 is given twice").arg(part);
        break;
    case Kind::NotTaken:
        what = QCoreApplication::translate("launch/simulate_option",
                                           "%1 is not an option of '%2', which takes %3")
                   .arg(part, QString::fromStdString(problem.name),
                        optionList(sim::scenarioOptions(problem.name)));
        break;
    case Kind::UnitBeyondCount:
        what = QCoreApplication::translate("launch/simulate_option",
                                           "unit must be %1 to the count (%2)")
                   .arg(problem.min)
                   .arg(problem.max);
        break;
    }
    return QCoreApplication::translate("launch/simulate_option", "In scenario '%1': %2")
        .arg(scenario, what);
}

int speedOf(const std::optional<QString>& scenario) {
    if (!scenario)
        return 1;
    const auto known = sim::parseScenario(scenario->toStdString());
    // A scenario that does not parse counts as speed 1, like real devices; the error itself is
    // left to scenarioError.
    return known ? known->speed : 1;
}

} // namespace quelmar::launch
