// Where a controller is plugged in, as every program keys it: a gang's unit,
// the port's lock across programs and the journal's entry. The USB port
// stays the same while the controller restarts between its modes. A backend
// that cannot tell the port gives the device's path, which tells one device
// from another but not one plug from the next.
#pragma once

#include <string>

namespace quelmar::core {

class PortKey {
public:
    PortKey() = default;
    PortKey(std::string port, std::string path) : port_(std::move(port)), path_(std::move(path)) {}
    // A port named as text (an option, a test): a known port.
    PortKey(std::string port) : port_(std::move(port)) {} // NOLINT: a port's text is its key
    PortKey(const char* port) : port_(port) {}            // NOLINT

    // The port is known, not only the path.
    bool known() const { return !port_.empty(); }
    // The port, or the path when the port is unknown: what people are shown
    // and options name.
    const std::string& text() const { return known() ? port_ : path_; }
    // The name of the port's files, its lock and its journal entry: the
    // port, or "unknown-" and the path, so that a path never reads as a port
    // (see portFileName).
    std::string fileName() const;

    // One port, whichever identity the controller shows there: its path
    // changes as it restarts, so a known port alone tells.
    bool operator==(const PortKey& other) const {
        return known() == other.known() && text() == other.text();
    }
    bool operator<(const PortKey& other) const {
        return known() != other.known() ? known() < other.known() : text() < other.text();
    }

private:
    std::string port_;
    std::string path_;
};

// A name fit for a file: letters, digits, '-', '.' and ':' kept, anything
// else '_'; "unknown" for an empty text. A name read back from a file is
// its own name.
std::string portFileName(const std::string& text);

// A USB device's location path as Windows gives it
// ("PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)#USB(4)") as a port in the form
// Linux names one, the host controller, a '-', then the ports from the root
// hub down: "pci1400-2.4". A controller behind bridges names each
// ("pci1c04.0000-1"), a second root hub of one controller adds "r" and its
// number ("pci1400r1-3"); an interface's "USBMI(n)" is its device's port.
// Empty when the path names no USB port.
std::string portFromLocationPath(const std::string& locationPath);

} // namespace quelmar::core
