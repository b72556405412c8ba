#include "devicelink/trace.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace quelmar::devicelink::trace {

namespace {

// Taken at static initialisation, which is close enough to program start.
const auto kProgramStart = std::chrono::steady_clock::now();

std::mutex gMutex;
std::FILE* gFile = nullptr;
bool gNamePorts = false;
// Ports of the claimed devices, by their IDs.
std::map<std::pair<std::uint16_t, std::uint16_t>, std::set<std::string>> gClaimed;

struct Who {
    std::uint16_t vid;
    std::uint16_t pid;
    std::string_view port;
};

long long elapsedMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - kProgramStart).count();
}

// Under gMutex.
std::string deviceId(const Who& who) {
    char id[10];
    std::snprintf(id, sizeof id, "%04X:%04X", who.vid, who.pid);
    std::string text = id;
    if (gNamePorts && !who.port.empty()) {
        text += '@';
        text += who.port;
    }
    return text;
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

void writeLine(std::string_view kind, const Who& who, std::string_view rest) {
    std::lock_guard lock(gMutex);
    if (!gFile)
        return;
    std::string line = std::to_string(elapsedMs());
    line += ' ';
    line += kind;
    line += ' ';
    line += deviceId(who);
    if (!rest.empty()) {
        line += ' ';
        line += rest;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), gFile);
    // Flushed per line: the trace is most useful when the program hangs or dies.
    std::fflush(gFile);
}

std::string strRest(unsigned index, std::string_view text) {
    std::string rest = std::to_string(index);
    rest += " \"";
    rest += text;
    rest += '"';
    return rest;
}

Who whoOf(const DeviceInfo& dev) {
    return {dev.vendorId, dev.productId, dev.port};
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
    // A new trace names ports only once it has a reason to.
    gNamePorts = false;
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

void namePorts() {
    std::lock_guard lock(gMutex);
    gNamePorts = true;
}

bool namesPorts() {
    std::lock_guard lock(gMutex);
    return gNamePorts;
}

void out(const DeviceInfo& dev, std::span<const std::uint8_t> report) {
    writeLine("OUT", whoOf(dev), hexBytes(report));
}

void in(const DeviceInfo& dev, std::span<const std::uint8_t> report) {
    writeLine("IN", whoOf(dev), hexBytes(report));
}

void str(const DeviceInfo& dev, unsigned index, std::string_view text) {
    writeLine("STR", whoOf(dev), strRest(index, text));
}

void claim(const DeviceInfo& dev) {
    {
        std::lock_guard lock(gMutex);
        auto& ports = gClaimed[{dev.vendorId, dev.productId}];
        ports.insert(dev.port);
        if (ports.size() > 1)
            gNamePorts = true;
    }
    writeLine("CLAIM", whoOf(dev), {});
}

void release(const DeviceInfo& dev) {
    {
        std::lock_guard lock(gMutex);
        auto& ports = gClaimed[{dev.vendorId, dev.productId}];
        ports.erase(dev.port);
    }
    writeLine("RELEASE", whoOf(dev), {});
}

void fail(const DeviceInfo& dev, std::string_view reason) {
    writeLine("FAIL", whoOf(dev), reason);
}

void out(std::uint16_t vid, std::uint16_t pid, std::span<const std::uint8_t> report) {
    writeLine("OUT", {vid, pid, {}}, hexBytes(report));
}

void in(std::uint16_t vid, std::uint16_t pid, std::span<const std::uint8_t> report) {
    writeLine("IN", {vid, pid, {}}, hexBytes(report));
}

void str(std::uint16_t vid, std::uint16_t pid, unsigned index, std::string_view text) {
    writeLine("STR", {vid, pid, {}}, strRest(index, text));
}

void claim(std::uint16_t vid, std::uint16_t pid) {
    writeLine("CLAIM", {vid, pid, {}}, {});
}

void release(std::uint16_t vid, std::uint16_t pid) {
    writeLine("RELEASE", {vid, pid, {}}, {});
}

void fail(std::uint16_t vid, std::uint16_t pid, std::string_view reason) {
    writeLine("FAIL", {vid, pid, {}}, reason);
}

} // namespace quelmar::devicelink::trace
