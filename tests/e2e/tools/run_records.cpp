#include "run_records.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace quelmar::e2e {

namespace {

// The line must hold exactly as many two-digit fields as the report has bytes; a missing, longer
// or additional field fails it.
bool readReport(std::istringstream& fields, Report& report) {
    for (auto& byte : report) {
        std::string hex;
        if (!(fields >> hex) || hex.size() != 2)
            return false;
        byte = static_cast<std::uint8_t>(std::stoul(hex, nullptr, 16));
    }
    std::string extra;
    return !(fields >> extra);
}

// Expects four digits, a colon and four digits: "0ABC:1234" gives 0x0ABC and 0x1234.
bool readIds(std::istringstream& fields, std::uint16_t& vid, std::uint16_t& pid) {
    std::string ids;
    if (!(fields >> ids) || ids.size() != 9 || ids[4] != ':')
        return false;
    vid = static_cast<std::uint16_t>(std::stoul(ids.substr(0, 4), nullptr, 16));
    pid = static_cast<std::uint16_t>(std::stoul(ids.substr(5, 4), nullptr, 16));
    return true;
}

// The rest of the line after the stream's position, without the leading blank.
std::string rest(std::istringstream& fields) {
    std::string text;
    std::getline(fields, text);
    // Removes one blank only, so further leading blanks count as part of the text.
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

// "<index> \"<text>\"" of a STR line.
bool readString(std::istringstream& fields, unsigned& index, std::string& text) {
    if (!(fields >> index))
        return false;
    text = rest(fields);
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    // Quotes inside the text are kept, and "" gives an empty text.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return false;
    text = text.substr(1, text.size() - 2);
    return true;
}

bool parseTraceLine(const std::string& line, TraceLine& out) {
    std::istringstream fields(line);
    long long ms = 0;
    if (!(fields >> ms >> out.kind) || !readIds(fields, out.vid, out.pid))
        return false;
    if (out.kind == "OUT" || out.kind == "IN")
        return readReport(fields, out.bytes);
    if (out.kind == "STR")
        return readString(fields, out.index, out.text);
    if (out.kind == "FAIL" || out.kind == "NOTE" || out.kind == "RESULT") {
        out.text = rest(fields);
        return true;
    }
    // CLAIM, RELEASE and kinds this checker does not know (REPEAT, later
    // ones): the format says to skip what one does not know.
    return !out.kind.empty();
}

// Stricter than the trace parser: a kind not handled here makes the line, and with it the whole
// load, fail.
bool parseDeviceLine(const std::string& line, DeviceLine& out) {
    std::istringstream fields(line);
    long long ms = 0;
    if (!(fields >> ms >> out.kind))
        return false;
    if (out.kind == "OUT")
        return readReport(fields, out.bytes);
    if (out.kind == "STR") {
        unsigned index = 0;
        return readString(fields, index, out.text);
    }
    if (out.kind == "ATTACH") {
        std::uint16_t pid = 0;
        return readIds(fields, out.vid, pid);
    }
    // DETACH and NOTE need no further fields, so an empty rest is accepted.
    out.text = rest(fields);
    return out.kind == "DETACH" || out.kind == "NOTE";
}

// Lines read before a bad one remain in `out`, so the result is usable only after true. An empty
// file is not an error and yields no lines.
template <typename Line, typename Parse>
bool readLines(const std::string& path, std::vector<Line>& out, Parse parse, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + " is missing";
        return false;
    }
    std::string text;
    // Counts from 1, so the number in an error message matches what an editor shows.
    for (std::size_t number = 1; std::getline(in, text); ++number) {
        Line line;
        if (!parse(text, line, number)) {
            error = path + ":" + std::to_string(number) + " does not parse: " + text;
            return false;
        }
        out.push_back(std::move(line));
    }
    return true;
}

} // namespace

// A file that cannot be opened gives an empty Flash rather than an error; loadRunRecords catches
// that by its size check.
Flash readBinary(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Flash(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool loadRunRecords(const std::string& dir, RunRecords& records, std::string& error) {
    // The && chain ends at the first file that fails, which keeps its message in `error` from
    // being overwritten.
    const bool read = readLines(
                          dir + "/events", records.events,
                          [](const std::string& text, Event& event, std::size_t) {
                              std::istringstream fields(text);
                              fields >> event.what;
                              long long number = 0;
                              // The number is optional: an event that is just a word is valid and
                              // leaves the field at its default.
                              if (fields >> number)
                                  event.number = number;
                              return !event.what.empty();
                          },
                          error) &&
                      readLines(
                          dir + "/trace.log", records.trace,
                          [](const std::string& text, TraceLine& line, std::size_t number) {
                              line.lineNumber = number;
                              return parseTraceLine(text, line);
                          },
                          error) &&
                      readLines(
                          dir + "/device.log", records.device,
                          [](const std::string& text, DeviceLine& line, std::size_t) {
                              return parseDeviceLine(text, line);
                          },
                          error);
    if (!read)
        return false;
    records.flashBefore = readBinary(dir + "/flash-before.bin");
    records.flashAfter = readBinary(dir + "/flash-after.bin");
    // The checks copy and compare at fixed offsets up to 0x3E00 without testing sizes, so they
    // depend on both dumps being complete here.
    if (records.flashBefore.size() != 0x4000 || records.flashAfter.size() != 0x4000) {
        error = "the controller's flash dumps are missing or not 16384 bytes";
        return false;
    }
    return true;
}

} // namespace quelmar::e2e
