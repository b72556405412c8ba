// e2e-hid-watch: a diagnostic for the VM runs. Listens for udev add/remove
// events of whole USB devices, as the program does, and on each one prints
// what hidapi's enumeration lists at that moment, then again 300 ms later.
// Shows whether a device is listable when the notice arrives.
#include <hidapi.h>
#include <libudev.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include <poll.h>

namespace {

double secondsSinceStart() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void printList(const char* when) {
    std::printf("%9.3f %s:", secondsSinceStart(), when);
    hid_device_info* list = hid_enumerate(0, 0);
    for (const hid_device_info* it = list; it; it = it->next)
        std::printf(" %04X:%04X@%s", it->vendor_id, it->product_id, it->path);
    hid_free_enumeration(list);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main() {
    secondsSinceStart();
    if (hid_init() != 0)
        return 1;
    udev* context = udev_new();
    udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
    if (!monitor ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor, "usb", "usb_device") < 0 ||
        udev_monitor_enable_receiving(monitor) < 0)
        return 1;
    printList("start");
    pollfd fd{udev_monitor_get_fd(monitor), POLLIN, 0};
    while (poll(&fd, 1, -1) >= 0) {
        while (udev_device* device = udev_monitor_receive_device(monitor)) {
            const char* action = udev_device_get_action(device);
            std::printf("%9.3f udev %s %s\n", secondsSinceStart(), action ? action : "?",
                        udev_device_get_syspath(device));
            const bool plug =
                action && (!std::strcmp(action, "add") || !std::strcmp(action, "remove"));
            udev_device_unref(device);
            if (plug) {
                printList("at notice");
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                printList("300 ms later");
            }
        }
    }
    return 0;
}
