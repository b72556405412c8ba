#include "simulator/scenario.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace quelmar::sim {

namespace {

using namespace std::chrono_literals;

// A late controller comes this long after start (the next one as long again).
constexpr auto kLatePlug = 2000ms;

// The options a scenario can take, in the order help and errors list them.
struct OptionSpec {
    std::string_view name;
    unsigned bit;
    int min;
    int max;
    int Scenario::*field;
};
constexpr std::array<OptionSpec, 7> kOptions{{
    {"count", 1u << 0, 1, kMaxSimUnits, &Scenario::count},
    {"unit", 1u << 1, 1, kMaxSimUnits, &Scenario::faultUnit},
    {"speed", 1u << 2, 1, kMaxSimSpeed, &Scenario::speed},
    {"gap", 1u << 3, 0, kMaxLineGapMs, &Scenario::gapMs},
    {"faults", 1u << 4, 0, 100, &Scenario::faultPercent},
    {"seed", 1u << 5, 0, std::numeric_limits<int>::max(), &Scenario::seed},
    {"race", 1u << 6, 1, std::numeric_limits<int>::max(), &Scenario::raceSeed},
}};
// What each kind of scenario plays: unit gives the fault to one controller,
// gap, faults and seed pace and pick the line's, race makes the device list
// race, and absent plays nothing.
constexpr unsigned kPlain = 1u << 0 | 1u << 2 | 1u << 6;
constexpr unsigned kWithFault = kPlain | 1u << 1;
constexpr unsigned kLine = kPlain | 1u << 3 | 1u << 4 | 1u << 5;

struct NamedScenario {
    std::string_view name;
    Scenario scenario;
    unsigned options;
};

Scenario make(Mode mode, Fault fault) {
    Scenario s;
    s.initialMode = mode;
    s.fault = fault;
    return s;
}

const std::array kScenarios{
    NamedScenario{"absent", make(Mode::Absent, Fault::None), 0},
    NamedScenario{"normal", make(Mode::Normal, Fault::None), kPlain},
    NamedScenario{"loader", make(Mode::Loader, Fault::None), kPlain},
    NamedScenario{"no-echo", make(Mode::Normal, Fault::NoEcho), kWithFault},
    NamedScenario{"bad-verify", make(Mode::Normal, Fault::BadVerify), kWithFault},
    NamedScenario{"unplug-write", make(Mode::Normal, Fault::UnplugWrite), kWithFault},
    NamedScenario{"silent", make(Mode::Normal, Fault::Silent), kWithFault},
    NamedScenario{"stuck", make(Mode::Normal, Fault::Stuck), kWithFault},
    NamedScenario{"late",
                  [] {
                      Scenario s = make(Mode::Absent, Fault::None);
                      s.plugAfter = kLatePlug;
                      return s;
                  }(),
                  kPlain},
    NamedScenario{"no-return", make(Mode::Normal, Fault::NoReturn), kWithFault},
    NamedScenario{"leftover-reply", make(Mode::Normal, Fault::LeftoverReply), kWithFault},
    NamedScenario{"erased", make(Mode::Loader, Fault::Erased), kWithFault},
    NamedScenario{"no-access",
                  [] {
                      Scenario s = make(Mode::Normal, Fault::None);
                      s.openRefused = true;
                      return s;
                  }(),
                  kWithFault},
    NamedScenario{"line",
                  [] {
                      Scenario s = make(Mode::Normal, Fault::None);
                      s.line = true;
                      return s;
                  }(),
                  kLine},
};

const NamedScenario* scenarioNamed(std::string_view name) {
    for (const auto& known : kScenarios) {
        if (known.name == name)
            return &known;
    }
    return nullptr;
}

// A well-mixed 64-bit hash (splitmix64's finaliser): neighbouring unit
// numbers get unrelated faults.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::optional<int> number(std::string_view text, int min, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

// Applies one "key=value" option of the scenario `named`; the problem when
// it is not one.
std::optional<ScenarioProblem> applyOption(std::string_view option, const NamedScenario& named,
                                           Scenario& scenario,
                                           std::vector<std::string_view>& seen) {
    if (option.empty())
        return ScenarioProblem{ScenarioProblem::Kind::EmptyOption, {}, 0, 0, {}};
    const auto eq = option.find('=');
    const std::string_view key = option.substr(0, eq);
    for (const OptionSpec& k : kOptions) {
        if (eq == std::string_view::npos || k.name != key)
            continue;
        // Whatever its value: the scenario would play it no differently.
        if ((named.options & k.bit) == 0)
            return ScenarioProblem{ScenarioProblem::Kind::NotTaken, std::string(key), 0, 0,
                                   std::string(named.name)};
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            return ScenarioProblem{
                ScenarioProblem::Kind::Repeated, std::string(key), k.min, k.max, {}};
        seen.push_back(k.name);
        const auto n = number(option.substr(eq + 1), k.min, k.max);
        if (!n)
            return ScenarioProblem{
                ScenarioProblem::Kind::OutOfRange, std::string(key), k.min, k.max, {}};
        scenario.*k.field = *n;
        return std::nullopt;
    }
    return ScenarioProblem{ScenarioProblem::Kind::UnknownOption, std::string(option), 0, 0, {}};
}

} // namespace

std::optional<Scenario> parseScenario(std::string_view option, ScenarioProblem& problem) {
    const std::string_view name = option.substr(0, option.find(','));
    const NamedScenario* named = scenarioNamed(name);
    if (!named) {
        problem = {ScenarioProblem::Kind::UnknownName, std::string(name), 0, 0, {}};
        return std::nullopt;
    }
    std::optional<Scenario> scenario = named->scenario;
    std::vector<std::string_view> seen;
    std::string_view rest = option.substr(name.size());
    while (!rest.empty()) {
        rest.remove_prefix(1); // the comma
        const std::string_view option = rest.substr(0, rest.find(','));
        if (const auto wrong = applyOption(option, *named, *scenario, seen)) {
            problem = *wrong;
            return std::nullopt;
        }
        rest.remove_prefix(option.size());
    }
    if (scenario->faultUnit > scenario->count) {
        problem = {ScenarioProblem::Kind::UnitBeyondCount, "unit", 1, scenario->count, {}};
        return std::nullopt;
    }
    return scenario;
}

std::optional<Scenario> parseScenario(std::string_view option) {
    ScenarioProblem ignored;
    return parseScenario(option, ignored);
}

LineUnit lineUnit(const Scenario& scenario, int port, int arrival) {
    LineUnit unit;
    // Numbered across ports, so each port's sequence is its own and does not
    // depend on how fast the other ports go.
    unit.number = 1 + port + scenario.count * arrival;
    const std::uint64_t draw = mix(static_cast<std::uint64_t>(scenario.seed) << 32 ^
                                   static_cast<std::uint64_t>(unit.number));
    if (static_cast<int>(draw % 100) >= scenario.faultPercent)
        return unit;
    switch ((draw >> 32) % 3) {
    case 0:
        unit.fault = Fault::BadVerify;
        break;
    case 1:
        unit.fault = Fault::UnplugWrite;
        break;
    default:
        unit.refusesOpen = true;
        break;
    }
    return unit;
}

std::vector<std::string_view> scenarioOptions(std::string_view name) {
    std::vector<std::string_view> options;
    const NamedScenario* named = scenarioNamed(name);
    for (const OptionSpec& k : kOptions) {
        if (named && (named->options & k.bit) != 0)
            options.push_back(k.name);
    }
    return options;
}

std::vector<std::string_view> scenarioNames() {
    std::vector<std::string_view> names;
    for (const auto& known : kScenarios)
        names.push_back(known.name);
    return names;
}

} // namespace quelmar::sim
