#include "devicelink/usb_port.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

namespace quelmar::devicelink {

namespace {

// A sysfs attribute holding one decimal number; -1 when it cannot be read.
long readNumber(const std::filesystem::path& file) {
    std::ifstream in(file);
    long value = -1;
    if (!(in >> value))
        return -1;
    return value;
}

} // namespace

std::string usbPortOf(const std::string& hidapiPath, const std::string& sysfsRoot) {
    // "1-2.3:1.0": the port, then configuration and interface.
    static const std::regex kPortPath(R"(([0-9]+-[0-9]+(\.[0-9]+)*):[0-9]+\.[0-9]+)");
    std::smatch match;
    if (std::regex_match(hidapiPath, match, kPortPath))
        return match[1].str();

    unsigned bus = 0;
    unsigned address = 0;
    unsigned interface = 0;
    char rest = 0;
    if (std::sscanf(hidapiPath.c_str(), "%x:%x:%x%c", &bus, &address, &interface, &rest) != 3)
        return {};
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(sysfsRoot, error)) {
        const std::string name = entry.path().filename().string();
        // Devices are "1-2.3"; "usb1" is a root hub, "1-2:1.0" an interface.
        if (name.find(':') != std::string::npos || name.find('-') == std::string::npos)
            continue;
        if (readNumber(entry.path() / "busnum") == static_cast<long>(bus) &&
            readNumber(entry.path() / "devnum") == static_cast<long>(address))
            return name;
    }
    return {};
}

} // namespace quelmar::devicelink
