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

int speedOf(const std::optional<QString>& scenario) {
    if (!scenario)
        return 1;
    const auto known = sim::parseScenario(scenario->toStdString());
    return known ? known->speed : 1;
}

} // namespace quelmar::launch
