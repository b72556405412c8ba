#include "simulator/line_record.h"

#include "devicelink/trace.h"
#include "quelmar_config.h"

#include <array>
#include <charconv>
#include <vector>

namespace quelmar::sim {

namespace {

constexpr std::array<std::string_view, 5> kEventWords{"arrive", "loader", "normal", "vanish",
                                                      "away"};

std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const auto start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        const auto end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

template <typename T> bool numberOf(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string_view faultWord(const LineUnit& unit) {
    if (unit.refusesOpen)
        return "no-access";
    switch (unit.fault) {
    case Fault::BadVerify:
        return "bad-verify";
    case Fault::UnplugWrite:
        return "unplug-write";
    default:
        break;
    }
    return "none";
}

void traceLineEvent(const std::string& port, LineEventKind kind, const LineUnit& unit) {
    if (!devicelink::trace::enabled())
        return;
    const devicelink::DeviceInfo who{
        {}, static_cast<std::uint16_t>(config::kDefaultNormalVid), kNormalProductId, port, {}};
    std::string rest = port + " " + std::string(kEventWords[static_cast<std::size_t>(kind)]);
    if (kind == LineEventKind::Arrive)
        rest += " " + std::to_string(unit.number) + " " + serialNumber(unit.number) + " " +
                std::string(faultWord(unit));
    devicelink::trace::record(who, "SIM", rest);
}

std::optional<LineEvent> parseLineEvent(std::string_view line) {
    const std::vector<std::string_view> words = wordsOf(line);
    LineEvent event;
    if (words.size() < 5 || words[1] != "SIM" || !numberOf(words[0], event.ms))
        return std::nullopt;
    event.port = std::string(words[3]);
    std::size_t kind = 0;
    while (kind < kEventWords.size() && kEventWords[kind] != words[4])
        ++kind;
    if (kind == kEventWords.size())
        return std::nullopt;
    event.kind = static_cast<LineEventKind>(kind);
    if (event.kind != LineEventKind::Arrive)
        return words.size() == 5 ? std::optional(event) : std::nullopt;
    if (words.size() != 8 || !numberOf(words[5], event.unit.number))
        return std::nullopt;
    event.serial = std::string(words[6]);
    const std::string_view fault = words[7];
    if (fault == "bad-verify")
        event.unit.fault = Fault::BadVerify;
    else if (fault == "unplug-write")
        event.unit.fault = Fault::UnplugWrite;
    else if (fault == "no-access")
        event.unit.refusesOpen = true;
    else if (fault != "none")
        return std::nullopt;
    return event;
}

} // namespace quelmar::sim
