#include "core/port_key.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace quelmar::core {

std::string PortKey::fileName() const {
    return portFileName(known() ? port_ : "unknown-" + path_);
}

std::string portFileName(const std::string& text) {
    if (text.empty())
        return "unknown";
    std::string name = text;
    for (char& c : name) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                           (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == ':';
        if (!plain)
            c = '_';
    }
    return name;
}

std::string portFromLocationPath(const std::string& locationPath) {
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= locationPath.size();) {
        const std::size_t end = std::min(locationPath.find('#', start), locationPath.size());
        parts.push_back(locationPath.substr(start, end - start));
        start = end + 1;
    }
    // "NAME(VALUE)": the value when the part is one of NAME.
    const auto valueOf = [](const std::string& part, const std::string& name, std::string& value) {
        if (part.size() < name.size() + 3 || part.compare(0, name.size() + 1, name + '(') != 0 ||
            part.back() != ')')
            return false;
        value = part.substr(name.size() + 1, part.size() - name.size() - 2);
        return !value.empty();
    };
    std::string controller;
    std::string ports;
    bool atRoot = false;
    for (const std::string& part : parts) {
        std::string value;
        if (!atRoot && valueOf(part, "PCI", value)) {
            for (char& c : value)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            controller += (controller.empty() ? "pci" : ".") + value;
        } else if (!atRoot && valueOf(part, "USBROOT", value)) {
            atRoot = true;
            if (value != "0")
                controller += 'r' + value;
        } else if (atRoot && valueOf(part, "USB", value)) {
            ports += (ports.empty() ? "" : ".") + value;
        } else if (atRoot && valueOf(part, "USBMI", value)) {
            continue; // an interface of the device at that port
        } else if (atRoot) {
            return {}; // past the root hub only USB ports lead to a device
        }
    }
    if (!atRoot || ports.empty())
        return {};
    return portFileName((controller.empty() ? std::string("usb") : controller) + '-' + ports);
}

} // namespace quelmar::core
