#include "core/port_key.h"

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

} // namespace quelmar::core
