#include "devicelink/udev_rules.h"

#include <sys/stat.h>

namespace quelmar::devicelink {

namespace {

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

UdevRules findUdevRules(const UdevRulesPlaces& places) {
    for (const std::string& folder : places.folders) {
        const std::string file = folder + '/' + kUdevRulesName;
        if (isFile(file))
            return {UdevRules::State::InPlace, file};
    }
    if (isFile(places.packageList))
        return {UdevRules::State::PackageMissing, {}};
    return {UdevRules::State::NotInstalled, {}};
}

} // namespace quelmar::devicelink
