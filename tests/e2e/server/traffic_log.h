// What the emulated controller received, one line per report or string
// request, for the test's checker:
//   <ms> OUT <65 bytes hex>   (report ID 0 first, as the program wrote it)
//   <ms> STR <index> "<text>"
//   <ms> ATTACH <VID>:<PID> / <ms> DETACH <reason>
//   <ms> NOTE <text>          (something the controller did of its own accord)
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace quelmar::e2e {

class TrafficLog {
public:
    // An empty path logs nothing.
    explicit TrafficLog(const std::string& path);
    ~TrafficLog();
    TrafficLog(const TrafficLog&) = delete;
    TrafficLog& operator=(const TrafficLog&) = delete;

    void output(std::span<const std::uint8_t> report);
    void string(unsigned index, std::string_view text);
    void attach(std::uint16_t vid, std::uint16_t pid);
    void detach(std::string_view reason);
    void note(std::string_view text);

private:
    void line(const std::string& text);

    std::FILE* file_ = nullptr;
};

} // namespace quelmar::e2e
