// hidapi's device paths and the sysfs files behind them, both from outside:
// any path gives a port that names no other place than a port does, and a
// usbfs node of the form /dev/bus/usb/BBB/DDD or none; and a device known
// by its bus and address is found at the port that holds it, with the same
// node either way.
//
// The first byte picks what the rest is: 0, a path, then the bus and device
// numbers sysfs says for the port 1-2.3, each cut at a newline; 1, a bus, an
// address and an interface number, which sysfs then says for 1-2.3.
#include "devicelink/usb_access.h"
#include "fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace quelmar;
using namespace quelmar::devicelink;
using namespace quelmar::fuzz;

namespace {

namespace fs = std::filesystem;

const std::string kPort = "1-2.3";

// A sysfs devices folder with one device, its root hub and its interface.
class FakeSysfs {
public:
    FakeSysfs() {
        std::string pattern = (fs::temp_directory_path() / "quelmar-fuzz-sysfs-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            fail("cannot make a sysfs folder");
        root_ = pattern;
        for (const char* name : {"usb1", "1-2.3", "1-2.3:1.0"})
            fs::create_directory(root_ / name);
    }
    ~FakeSysfs() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    FakeSysfs(const FakeSysfs&) = delete;
    FakeSysfs& operator=(const FakeSysfs&) = delete;

    std::string devices() const { return root_.string(); }

    void say(const std::string& busnum, const std::string& devnum) const {
        std::ofstream(root_ / kPort / "busnum", std::ios::trunc) << busnum;
        std::ofstream(root_ / kPort / "devnum", std::ios::trunc) << devnum;
    }

private:
    fs::path root_;
};

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "/dev/bus/usb/" then two numbers of at least three digits.
bool isUsbfsNode(std::string_view node) {
    constexpr std::string_view kPrefix = "/dev/bus/usb/";
    if (node.substr(0, kPrefix.size()) != kPrefix)
        return false;
    node.remove_prefix(kPrefix.size());
    const std::size_t slash = node.find('/');
    return slash != std::string_view::npos && slash >= 3 && allDigits(node.substr(0, slash)) &&
           node.size() - slash - 1 >= 3 && allDigits(node.substr(slash + 1));
}

std::string usbfsNode(unsigned bus, unsigned address) {
    char node[48];
    std::snprintf(node, sizeof node, "/dev/bus/usb/%03u/%03u", bus, address);
    return node;
}

void anyPath(FuzzInput& in, const FakeSysfs& sysfs) {
    const std::string path = in.text('\n');
    const std::string busnum = in.text('\n');
    sysfs.say(busnum, in.rest());
    const std::string port = usbPortOf(path, sysfs.devices());
    // The port names a journal file and is shown and traced.
    require(port.empty() || (port.find('-') != std::string::npos &&
                             port.find_first_not_of("0123456789-.") == std::string::npos),
            "a port that is not bus-ports");
    if (const auto node = usbNodeOf(path, sysfs.devices()))
        require(isUsbfsNode(node->node), "a node outside /dev/bus/usb/BBB/DDD");
}

void knownDevice(FuzzInput& in, const FakeSysfs& sysfs) {
    const unsigned bus = in.word();
    const unsigned address = in.word();
    const unsigned interface = in.byte();
    sysfs.say(std::to_string(bus) + "\n", std::to_string(address) + "\n");
    char path[16];
    std::snprintf(path, sizeof path, "%04x:%04x:%02x", bus, address, interface);
    require(usbPortOf(path, sysfs.devices()) == kPort, "the device is not found at its port");
    const auto byAddress = usbNodeOf(path, sysfs.devices());
    const auto byPort = usbNodeOf(kPort + ":1." + std::to_string(interface), sysfs.devices());
    require(byAddress && byPort, "no node for a device in sysfs");
    require(byAddress->node == usbfsNode(bus, address) && byPort->node == byAddress->node,
            "the node does not name the device's bus and address");
    require(byAddress->interface == interface && byPort->interface == interface,
            "the node's interface is another");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FakeSysfs sysfs;
    FuzzInput in(data, size);
    if (in.byte() % 2 == 0)
        anyPath(in, sysfs);
    else
        knownDevice(in, sysfs);
    return 0;
}
