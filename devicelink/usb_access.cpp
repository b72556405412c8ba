/*
 * Turns a hidapi path into the USB device node behind it and works out what keeps that node from
 * being used. A path is either a port path, which needs sysfs to find the current address, or a
 * bus and address in hex, which needs sysfs to find the port. checkHidPath resolves the path, then
 * opens the node and asks usbfs which driver holds the interface. holdersOfHidPath resolves it the
 * same way but searches the process table for programs that have the node open.
 */
#include "devicelink/usb_access.h"

#include <fcntl.h>
#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace quelmar::devicelink {

namespace {

// The whole text must be a number: "12a" fails because parsing stops at the "a", and a sign, a
// space or an overflow fails too. After a failure `value` may still have changed, to 12 in that
// example.
bool parseNumber(std::string_view text, unsigned& value, int base = 10) {
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

bool allOf(std::string_view text, std::string_view allowed) {
    // Empty text needs its own test, since a search for a forbidden character finds none there
    // either.
    return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

// "1-1.2:1.0": the sysfs name of the device, and the interface number.
struct PortPath {
    std::string device;
    unsigned interface = 0;
};

std::optional<PortPath> parsePortPath(std::string_view path) {
    const std::size_t colon = path.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::string_view device = path.substr(0, colon);
    const std::string_view setting = path.substr(colon + 1);
    const std::size_t dash = device.find('-');
    const std::size_t dot = setting.find('.');
    unsigned config = 0, interface = 0;
    // "1-1.2:1.0" splits into device "1-1.2", configuration 1 and interface 0; the configuration
    // is only checked, not kept. An address path also has a colon but no dash before it, so it is
    // refused here.
    if (dash == std::string_view::npos || !allOf(device.substr(0, dash), "0123456789") ||
        !allOf(device.substr(dash + 1), "0123456789.") || dot == std::string_view::npos ||
        !parseNumber(setting.substr(0, dot), config) ||
        !parseNumber(setting.substr(dot + 1), interface))
        return std::nullopt;
    return PortPath{std::string(device), interface};
}

// "0001:0004:00": bus, address and interface in hex.
struct AddressPath {
    unsigned bus = 0;
    unsigned address = 0;
    unsigned interface = 0;
};

std::optional<AddressPath> parseAddressPath(std::string_view path) {
    AddressPath parsed;
    // The length is tested first so that the fixed positions exist. "0001:0004:00" gives bus 1,
    // address 4 and interface 0.
    if (path.size() != 12 || path[4] != ':' || path[9] != ':' ||
        !parseNumber(path.substr(0, 4), parsed.bus, 16) ||
        !parseNumber(path.substr(5, 4), parsed.address, 16) ||
        !parseNumber(path.substr(10, 2), parsed.interface, 16))
        return std::nullopt;
    return parsed;
}

std::string usbfsNode(unsigned bus, unsigned address) {
    char node[32];
    // Node names are decimal and padded to three digits, so a hex address of 000a ends in 010.
    std::snprintf(node, sizeof node, "/dev/bus/usb/%03u/%03u", bus, address);
    return node;
}

bool readNumber(const std::string& file, unsigned& value) {
    std::ifstream in(file);
    // False when the file cannot be opened or does not start with a number.
    return static_cast<bool>(in >> value);
}

} // namespace

std::optional<UsbNode> usbNodeOf(std::string_view hidPath, const std::string& sysfsDevices) {
    // An address path already holds all that is needed, so this succeeds without checking that the
    // device is still there.
    if (const auto parsed = parseAddressPath(hidPath))
        return UsbNode{usbfsNode(parsed->bus, parsed->address), parsed->interface};
    const auto port = parsePortPath(hidPath);
    if (!port)
        return std::nullopt;
    const std::string dir = sysfsDevices + "/" + port->device;
    unsigned bus = 0, address = 0;
    // Both files vanish with the device, so a well-formed port path without a node means it was
    // unplugged; checkHidPath relies on that.
    if (!readNumber(dir + "/busnum", bus) || !readNumber(dir + "/devnum", address))
        return std::nullopt;
    return UsbNode{usbfsNode(bus, address), port->interface};
}

std::string usbPortOf(std::string_view hidPath, const std::string& sysfsDevices) {
    if (const auto port = parsePortPath(hidPath))
        return port->device;
    const auto parsed = parseAddressPath(hidPath);
    if (!parsed)
        return {};
    // The address changes with every plug-in; the sysfs name of the device
    // with that bus and address is the port.
    std::error_code error;
    // With the error code, a directory that cannot be opened gives an empty loop and so an empty
    // port.
    for (const auto& entry : std::filesystem::directory_iterator(sysfsDevices, error)) {
        const std::string name = entry.path().filename().string();
        // Devices are "1-2.3"; "usb1" is a root hub, "1-2:1.0" an interface.
        if (name.find(':') != std::string::npos || name.find('-') == std::string::npos)
            continue;
        unsigned entryBus = 0, entryAddress = 0;
        // Compared as numbers because sysfs writes decimal and the path hex: 001a matches a devnum
        // of 26.
        if (readNumber((entry.path() / "busnum").string(), entryBus) &&
            readNumber((entry.path() / "devnum").string(), entryAddress) &&
            entryBus == parsed->bus && entryAddress == parsed->address)
            return name;
    }
    return {};
}

OpenFailure failureFromErrno(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return OpenFailure::NoAccess;
    case EBUSY:
        return OpenFailure::Busy;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return OpenFailure::Gone;
    default:
        return OpenFailure::Unknown;
    }
}

OpenFailure failureFromDriver(std::string_view driver) {
    // The kernel reports "usbfs" for an interface claimed from user space, which means a program
    // has it. A kernel driver gives Unknown, and checkUsbNode puts its name in the detail.
    return driver == "usbfs" ? OpenFailure::Busy : OpenFailure::Unknown;
}

AccessCheck checkUsbNode(const UsbNode& node) {
    // usbfs refuses its ioctls on a descriptor not open for writing, and opening this way also
    // brings out missing write permission as NoAccess.
    const int fd = ::open(node.node.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since building the message may change errno.
        const int error = errno;
        return {failureFromErrno(error), node.node + ": " + std::strerror(error)};
    }
    usbdevfs_getdriver query{};
    query.interface = node.interface;
    AccessCheck check;
    if (::ioctl(fd, USBDEVFS_GETDRIVER, &query) == 0) {
        query.driver[sizeof query.driver - 1] = '\0';
        check.failure = failureFromDriver(query.driver);
        check.detail = "interface " + std::to_string(node.interface) + " of " + node.node +
                       " is held by " +
                       (check.failure == OpenFailure::Busy ? std::string("another program")
                                                           : std::string(query.driver));
    } else {
        const int error = errno;
        // ENODATA: no driver holds it, so nobody stands in the way we can see.
        check.failure = error == ENODATA ? OpenFailure::Unknown : failureFromErrno(error);
        check.detail = node.node + ": " + std::strerror(error);
    }
    ::close(fd);
    return check;
}

std::string holdersOf(const std::string& path, const std::string& proc) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The links under fd hold resolved paths, so a path that runs through a symbolic link would
    // match none of them.
    const fs::path wanted = fs::weakly_canonical(path, error);
    if (error)
        return {};
    std::string found;
    for (const fs::directory_entry& process : fs::directory_iterator(proc, error)) {
        const std::string pid = process.path().filename().string();
        unsigned number = 0;
        // Only the numeric entries of the process directory are processes; names such as "self"
        // are skipped.
        if (!parseNumber(pid, number))
            continue;
        // Another user's descriptors cannot be listed: those stay unnamed.
        std::error_code skip;
        for (const fs::directory_entry& fd : fs::directory_iterator(process.path() / "fd", skip)) {
            std::error_code unreadable;
            // A link that cannot be read yields an empty path, which does not match.
            if (fs::read_symlink(fd.path(), unreadable) != wanted)
                continue;
            std::string name;
            std::ifstream comm(process.path() / "comm");
            std::getline(comm, name);
            if (!found.empty())
                found += ", ";
            // The name stays empty when comm cannot be read, for instance because the process has
            // just ended, and "?" stands in: "updater (pid 12), ? (pid 40)".
            found += (name.empty() ? std::string("?") : name) + " (pid " + pid + ")";
            // One match is enough, so a process with several descriptors on the node is listed
            // once.
            break;
        }
    }
    return found;
}

std::string holdersOfHidPath(std::string_view hidPath, const std::string& sysfsDevices) {
    const auto node = usbNodeOf(hidPath, sysfsDevices);
    return node ? holdersOf(node->node) : std::string();
}

AccessCheck checkHidPath(std::string_view hidPath, const std::string& sysfsDevices) {
    if (const auto node = usbNodeOf(hidPath, sysfsDevices))
        return checkUsbNode(*node);
    // Address paths never get this far, because usbNodeOf resolves each well-formed one. What
    // remains is a port path whose sysfs entry cannot be read, or a path of neither shape.
    if (parsePortPath(hidPath))
        return {OpenFailure::Gone, std::string(hidPath) + " is no longer in sysfs"};
    return {OpenFailure::Unknown, "no USB node known for " + std::string(hidPath)};
}

} // namespace quelmar::devicelink
