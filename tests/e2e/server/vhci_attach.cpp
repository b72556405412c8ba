#include "vhci_attach.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quelmar::e2e {

namespace {

const char* const kVhciDir = "/sys/devices/platform/vhci_hcd.0";
constexpr int kFullSpeed = 2;      // enum usb_device_speed
constexpr int kPortFree = 4;       // VDEV_ST_NULL in the status table
constexpr unsigned kBusNumber = 1; // devid = bus << 16 | device; any pair will do

// A free port of the USB 2 root hub ("hs"): `preferred` when it is free,
// else the first free one; -1 when none is free.
int freeHighSpeedPort(int preferred) {
    std::ifstream status(std::string(kVhciDir) + "/status");
    std::string line;
    std::getline(status, line); // column titles
    int first = -1;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string hub;
        int port = 0;
        int state = 0;
        if (!(fields >> hub >> port >> state) || hub != "hs" || state != kPortFree)
            continue;
        if (port == preferred)
            return port;
        if (first < 0)
            first = port;
    }
    return first;
}

bool writeAttach(int port, int kernelFd, unsigned deviceNumber, std::string& error) {
    std::ofstream attach(std::string(kVhciDir) + "/attach");
    attach << port << ' ' << kernelFd << ' ' << (kBusNumber << 16 | deviceNumber) << ' '
           << kFullSpeed << std::flush;
    if (!attach) {
        error = std::string("writing the vhci attach file failed: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// A connected pair over the loopback interface, for kernels that want TCP.
bool loopbackPair(int fds[2], std::string& error) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bool ok = listener >= 0 && ::bind(listener, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
              ::listen(listener, 1) == 0 &&
              ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    if (ok) {
        fds[1] = ::socket(AF_INET, SOCK_STREAM, 0);
        ok = fds[1] >= 0 &&
             ::connect(fds[1], reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        fds[0] = ok ? ::accept(listener, nullptr, nullptr) : -1;
        ok = ok && fds[0] >= 0;
    }
    if (!ok)
        error = std::string("loopback connection failed: ") + std::strerror(errno);
    if (listener >= 0)
        ::close(listener);
    return ok;
}

} // namespace

int attachFullSpeedDevice(std::string& error) {
    static unsigned deviceNumber = 1;
    // Back on the port it left, as a controller that restarts stays in its
    // socket: with several controllers the program follows each by its port.
    static int lastPort = -1;
    const int port = freeHighSpeedPort(lastPort);
    if (port < 0) {
        error = "no free port on vhci-hcd (is the vhci-hcd module loaded?)";
        return -1;
    }
    lastPort = port;
    ++deviceNumber;

    // A Unix socket pair needs no network; the loopback is the fallback.
    int fds[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0 &&
        writeAttach(port, fds[1], deviceNumber, error)) {
        ::close(fds[1]); // the kernel holds its own reference now
        return fds[0];
    }
    for (int fd : fds) {
        if (fd >= 0)
            ::close(fd);
    }
    fds[0] = fds[1] = -1;
    if (!loopbackPair(fds, error))
        return -1;
    if (!writeAttach(port, fds[1], deviceNumber, error)) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    ::close(fds[1]);
    return fds[0];
}

} // namespace quelmar::e2e
