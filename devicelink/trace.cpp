#include "devicelink/trace.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace quelmar::devicelink::trace {

namespace {

// Taken at static initialisation, which is close enough to program start.
const auto kProgramStart = std::chrono::steady_clock::now();

std::mutex gMutex;
std::FILE* gFile = nullptr;

long long elapsedMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - kProgramStart).count();
}

std::string deviceId(std::uint16_t vid, std::uint16_t pid) {
    char id[10];
    std::snprintf(id, sizeof id, "%04X:%04X", vid, pid);
    return id;
}

std::string hexBytes(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

void writeLine(std::string_view kind, std::uint16_t vid, std::uint16_t pid, std::string_view rest) {
    std::lock_guard lock(gMutex);
    if (!gFile)
        return;
    std::string line = std::to_string(elapsedMs());
    line += ' ';
    line += kind;
    line += ' ';
    line += deviceId(vid, pid);
    if (!rest.empty()) {
        line += ' ';
        line += rest;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), gFile);
    // Flushed per line: the trace is most useful when the program hangs or dies.
    std::fflush(gFile);
}

} // namespace

bool open(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    std::lock_guard lock(gMutex);
    if (gFile)
        std::fclose(gFile);
    gFile = file;
    return true;
}

void close() {
    std::lock_guard lock(gMutex);
    if (gFile)
        std::fclose(gFile);
    gFile = nullptr;
}

bool enabled() {
    std::lock_guard lock(gMutex);
    return gFile != nullptr;
}

void out(std::uint16_t vid, std::uint16_t pid, std::span<const std::uint8_t> report) {
    writeLine("OUT", vid, pid, hexBytes(report));
}

void in(std::uint16_t vid, std::uint16_t pid, std::span<const std::uint8_t> report) {
    writeLine("IN", vid, pid, hexBytes(report));
}

void str(std::uint16_t vid, std::uint16_t pid, unsigned index, std::string_view text) {
    std::string rest = std::to_string(index);
    rest += " \"";
    rest += text;
    rest += '"';
    writeLine("STR", vid, pid, rest);
}

void claim(std::uint16_t vid, std::uint16_t pid) {
    writeLine("CLAIM", vid, pid, {});
}

void release(std::uint16_t vid, std::uint16_t pid) {
    writeLine("RELEASE", vid, pid, {});
}

void fail(std::uint16_t vid, std::uint16_t pid, std::string_view reason) {
    writeLine("FAIL", vid, pid, reason);
}

void note(std::uint16_t vid, std::uint16_t pid, std::string_view text) {
    writeLine("NOTE", vid, pid, text);
}

} // namespace quelmar::devicelink::trace
