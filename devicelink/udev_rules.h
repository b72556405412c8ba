// Whether the udev rules that let the desktop user open the controller are
// in place, and how this program came onto the machine, so that the advice
// for a controller that cannot be opened fits: the Debian package installs
// the rules, a source build has its own command. Facts only; each program
// words them.
#pragma once

#include <string>
#include <vector>

namespace quelmar::devicelink {

// The file packaging/ generates and installs.
inline constexpr const char* kUdevRulesName = "60-quelmar-d115.rules";
// What a source build runs, in its source folder, to put the rules in place.
inline constexpr const char* kUdevRulesInstallCommand =
    "sudo cmake --install build && sudo udevadm control --reload-rules && sudo udevadm trigger";
// What puts the packaged rules back.
inline constexpr const char* kUdevRulesReinstallCommand =
    "sudo apt install --reinstall quelmar-d115";

struct UdevRulesPlaces {
    // Where udev reads rules from, the administrator's folder first.
    std::vector<std::string> folders{"/etc/udev/rules.d", "/usr/lib/udev/rules.d",
                                     "/lib/udev/rules.d", "/usr/local/lib/udev/rules.d"};
    // dpkg's list of the package's files: there once the package is installed.
    std::string packageList = "/var/lib/dpkg/info/quelmar-d115.list";
};

struct UdevRules {
    enum class State {
        InPlace,        // a rules file is there: `file`
        PackageMissing, // installed from the package, but its rules file is gone
        NotInstalled,   // neither: a source build whose rules were never installed
    };
    State state = State::NotInstalled;
    std::string file;
};

UdevRules findUdevRules(const UdevRulesPlaces& places = {});

} // namespace quelmar::devicelink
