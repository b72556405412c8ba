/*
 * Turns each event of the emulated controller into one line of text. The public methods only build
 * the text; line() puts the time in front, writes it and flushes, or drops it when no file is
 * open.
 */
#include "traffic_log.h"

#include <chrono>

namespace quelmar::e2e {

namespace {

// The first call sets the zero point, and later calls measure from it on a clock that never steps
// back.
long long msSinceStart() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

std::string hexId(std::uint16_t vid, std::uint16_t pid) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", vid, pid);
    return text;
}

} // namespace

TrafficLog::TrafficLog(const std::string& path) {
    // Called for its side effect: time counts from here, not from the first event.
    msSinceStart();
    if (!path.empty())
        file_ = std::fopen(path.c_str(), "w");
}

TrafficLog::~TrafficLog() {
    if (file_)
        std::fclose(file_);
}

void TrafficLog::output(std::span<const std::uint8_t> report) {
    std::string text = "OUT";
    // Room for a space, two digits and the terminating null.
    char hex[4];
    for (std::uint8_t byte : report) {
        std::snprintf(hex, sizeof hex, " %02X", byte);
        text += hex;
    }
    line(text);
}

void TrafficLog::string(unsigned index, std::string_view text) {
    line("STR " + std::to_string(index) + " \"" + std::string(text) + "\"");
}

void TrafficLog::attach(std::uint16_t vid, std::uint16_t pid) {
    line("ATTACH " + hexId(vid, pid));
}

void TrafficLog::detach(std::string_view reason) {
    line("DETACH " + std::string(reason));
}

void TrafficLog::note(std::string_view text) {
    line("NOTE " + std::string(text));
}

void TrafficLog::line(const std::string& text) {
    if (!file_)
        return;
    std::fprintf(file_, "%lld %s\n", msSinceStart(), text.c_str());
    // The VM may be powered off right after the run; keep every line on disk.
    std::fflush(file_);
}

} // namespace quelmar::e2e
