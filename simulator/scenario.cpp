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

struct NamedScenario {
    std::string_view name;
    Scenario scenario;
};

Scenario make(Mode mode, Fault fault) {
    Scenario s;
    s.initialMode = mode;
    s.fault = fault;
    return s;
}

// The table's order is the order scenarioNames gives. Entries that need more than a mode and a
// fault fill in the extra field in a lambda called on the spot.
const std::array kScenarios{
    NamedScenario{"absent", make(Mode::Absent, Fault::None)},
    NamedScenario{"normal", make(Mode::Normal, Fault::None)},
    NamedScenario{"loader", make(Mode::Loader, Fault::None)},
    NamedScenario{"no-echo", make(Mode::Normal, Fault::NoEcho)},
    NamedScenario{"bad-verify", make(Mode::Normal, Fault::BadVerify)},
    NamedScenario{"unplug-write", make(Mode::Normal, Fault::UnplugWrite)},
    NamedScenario{"silent", make(Mode::Normal, Fault::Silent)},
    NamedScenario{"stuck", make(Mode::Normal, Fault::Stuck)},
    NamedScenario{"late",
                  [] {
                      Scenario s = make(Mode::Absent, Fault::None);
                      s.plugAfter = kLatePlug;
                      return s;
                  }()},
    NamedScenario{"no-return", make(Mode::Normal, Fault::NoReturn)},
    NamedScenario{"leftover-reply", make(Mode::Normal, Fault::LeftoverReply)},
    NamedScenario{"erased", make(Mode::Loader, Fault::Erased)},
    NamedScenario{"no-access",
                  [] {
                      Scenario s = make(Mode::Normal, Fault::None);
                      s.openRefused = true;
                      return s;
                  }()},
    NamedScenario{"line",
                  [] {
                      Scenario s = make(Mode::Normal, Fault::None);
                      s.line = true;
                      return s;
                  }()},
};

// A well-mixed 64-bit hash (splitmix64's finaliser): neighbouring unit
// numbers get unrelated faults.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The whole text must be one decimal number within min..max. Empty text, "5x", "+5" and a value
// too large for int all give nullopt.
std::optional<int> number(std::string_view text, int min, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

// Applies one "key=value" option; the problem when it is not one.
std::optional<ScenarioProblem> applyOption(std::string_view option, Scenario& scenario,
                                           std::vector<std::string_view>& seen) {
    if (option.empty())
        return ScenarioProblem{ScenarioProblem::Kind::EmptyOption, {}, 0, 0};
    const auto eq = option.find('=');
    const std::string_view key = option.substr(0, eq);
    struct Key {
        std::string_view name;
        int min;
        int max;
        int Scenario::*field;
    };
    // gap, faults and seed are the line's.
    const Key keys[] = {{"count", 1, kMaxSimUnits, &Scenario::count},
                        {"unit", 1, kMaxSimUnits, &Scenario::faultUnit},
                        {"speed", 1, kMaxSimSpeed, &Scenario::speed},
                        {"gap", 0, kMaxLineGapMs, &Scenario::gapMs},
                        {"faults", 0, 100, &Scenario::faultPercent},
                        {"seed", 0, std::numeric_limits<int>::max(), &Scenario::seed},
                        {"race", 1, std::numeric_limits<int>::max(), &Scenario::raceSeed}};
    for (const Key& k : keys) {
        if (eq == std::string_view::npos || k.name != key)
            continue;
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            return ScenarioProblem{ScenarioProblem::Kind::Repeated, std::string(key), k.min, k.max};
        seen.push_back(k.name);
        const auto n = number(option.substr(eq + 1), k.min, k.max);
        if (!n)
            return ScenarioProblem{ScenarioProblem::Kind::OutOfRange, std::string(key), k.min,
                                   k.max};
        scenario.*k.field = *n;
        return std::nullopt;
    }
    return ScenarioProblem{ScenarioProblem::Kind::UnknownOption, std::string(option), 0, 0};
}

} // namespace

// `problem` is written only on failure; after a success it still holds whatever the caller put
// there.
std::optional<Scenario> parseScenario(std::string_view option, ScenarioProblem& problem) {
    const std::string_view name = option.substr(0, option.find(','));
    std::optional<Scenario> scenario;
    for (const auto& known : kScenarios) {
        if (known.name == name)
            scenario = known.scenario;
    }
    if (!scenario) {
        problem = {ScenarioProblem::Kind::UnknownName, std::string(name), 0, 0};
        return std::nullopt;
    }
    std::vector<std::string_view> seen;
    // Either empty or starting with a comma, and this holds at the top of each round. For
    // "normal,count=4,unit=2" it is ",count=4,unit=2", then ",unit=2", then empty. A trailing
    // comma leaves an empty option, which applyOption rejects.
    std::string_view rest = option.substr(name.size());
    while (!rest.empty()) {
        rest.remove_prefix(1); // the comma
        const std::string_view option = rest.substr(0, rest.find(','));
        if (const auto wrong = applyOption(option, *scenario, seen)) {
            problem = *wrong;
            return std::nullopt;
        }
        rest.remove_prefix(option.size());
    }
    // Checked after all options because unit may come before count. "normal,unit=3" fails, as
    // count is still 1; a faultUnit of 0, meaning all, passes.
    if (scenario->faultUnit > scenario->count) {
        problem = {ScenarioProblem::Kind::UnitBeyondCount, "unit", 1, scenario->count};
        return std::nullopt;
    }
    return scenario;
}

std::optional<Scenario> parseScenario(std::string_view option) {
    ScenarioProblem ignored;
    return parseScenario(option, ignored);
}

// The caller must keep `port` below scenario.count, or numbers would repeat between ports.
LineUnit lineUnit(const Scenario& scenario, int port, int arrival) {
    LineUnit unit;
    // Numbered across ports, so each port's sequence is its own and does not
    // depend on how fast the other ports go.
    unit.number = 1 + port + scenario.count * arrival;
    // The seed fills the upper 32 bits and the number the lower ones, so no two pairs feed the
    // hash the same input.
    const std::uint64_t draw = mix(static_cast<std::uint64_t>(scenario.seed) << 32 ^
                                   static_cast<std::uint64_t>(unit.number));
    // The remainder runs from 0 to 99, so 0 percent never gives a fault and 100 percent always
    // does.
    if (static_cast<int>(draw % 100) >= scenario.faultPercent)
        return unit;
    // The upper half of the same draw picks the kind, so one hash settles both whether and how a
    // controller fails.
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

// The views point at string literals in the table, so they stay valid after the vector is gone.
std::vector<std::string_view> scenarioNames() {
    std::vector<std::string_view> names;
    for (const auto& known : kScenarios)
        names.push_back(known.name);
    return names;
}

} // namespace quelmar::sim
