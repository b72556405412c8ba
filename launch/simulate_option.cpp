#include "launch/simulate_option.h"

#include "simulator/scenario.h"

namespace quelmar::launch {

QStringList scenarioNames() {
    QStringList names;
    for (const std::string_view name : sim::scenarioNames())
        names << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return names;
}

QString withSimulateValue(const QString& argument) {
    if (argument == QLatin1String("--simulate"))
        return QStringLiteral("--simulate=%1").arg(kDefaultScenario);
    return argument;
}

bool isKnownScenario(const QString& scenario) {
    return sim::parseScenario(scenario.toStdString()).has_value();
}

QString scenarioOptionsText() {
    return QStringLiteral("count=N (1 to %1), unit=K (1 to N), speed=S (1 to %2); for 'line', "
                          "which runs until stopped with a new controller on each port MS after "
                          "the last one left: gap=MS (0 to %3, default %4), faults=P (percent, 0 "
                          "to 100, default %5), seed=N; race=N (1 and up) for a device list "
                          "that races as a real one, its timing drawn from N")
        .arg(sim::kMaxSimUnits)
        .arg(sim::kMaxSimSpeed)
        .arg(sim::kMaxLineGapMs)
        .arg(sim::kLineGap.count())
        .arg(sim::kLineFaultPercent);
}

QString scenarioError(const QString& scenario) {
    sim::ScenarioProblem problem;
    if (sim::parseScenario(scenario.toStdString(), problem))
        return {};
    const QString part = QString::fromStdString(problem.part);
    using Kind = sim::ScenarioProblem::Kind;
    QString what;
    switch (problem.kind) {
    case Kind::UnknownName:
        return QStringLiteral("Unknown scenario '%1'; known scenarios: %2")
            .arg(part, scenarioNames().join(QStringLiteral(", ")));
    case Kind::EmptyOption:
        what = QStringLiteral("an empty option (a comma too many); options are %1")
                   .arg(scenarioOptionsText());
        break;
    case Kind::UnknownOption:
        what =
            QStringLiteral("unknown option '%1'; options are %2").arg(part, scenarioOptionsText());
        break;
    case Kind::OutOfRange:
        what = QStringLiteral("%1 must be %2 to %3").arg(part).arg(problem.min).arg(problem.max);
        break;
    case Kind::Repeated:
        what = QStringLiteral("%1 is given twice").arg(part);
        break;
    case Kind::UnitBeyondCount:
        what =
            QStringLiteral("unit must be %1 to the count (%2)").arg(problem.min).arg(problem.max);
        break;
    }
    return QStringLiteral("In scenario '%1': %2").arg(scenario, what);
}

int speedOf(const std::optional<QString>& scenario) {
    if (!scenario)
        return 1;
    const auto known = sim::parseScenario(scenario->toStdString());
    return known ? known->speed : 1;
}

} // namespace quelmar::launch
