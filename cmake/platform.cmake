# What the layers build on, per platform. The layers choose their own
# per-platform files with if(WIN32); the libraries are found here, once.
#   Linux:   hidapi's libusb backend (PkgConfig::HIDAPI), udev
#            (PkgConfig::UDEV), Qt DBus for logind's sleep lock
#   Windows: hidapi's Windows backend (hidapi::winapi), cross-built with Qt by
#            tools/windows_build.sh and found through cmake/windows_toolchain.cmake
set(quelmar_qt_components Core Gui Widgets Test Network HttpServer)
if(WIN32)
    find_package(Qt6 6.2 REQUIRED COMPONENTS ${quelmar_qt_components})
    find_package(hidapi 0.13 REQUIRED CONFIG)
else()
    find_package(Qt6 6.2 REQUIRED COMPONENTS ${quelmar_qt_components} DBus)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(HIDAPI REQUIRED IMPORTED_TARGET hidapi-libusb)
    pkg_check_modules(UDEV REQUIRED IMPORTED_TARGET libudev)
endif()
