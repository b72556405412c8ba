# What the layers build on, per platform. The layers choose their own
# per-platform files with if(WIN32); the libraries are found here, once.
#   Linux:   hidapi's libusb backend (PkgConfig::HIDAPI), udev
#            (PkgConfig::UDEV), Qt DBus for logind's sleep lock
#   Windows: hidapi's Windows backend (hidapi::winapi), cross-built with Qt by
#            tools/windows_build.sh and found through cmake/windows_toolchain.cmake
# LinguistTools: lrelease builds the catalogues into the programs.
set(quelmar_qt_components Core Gui Widgets Test Network HttpServer LinguistTools)
if(WIN32)
    find_package(Qt6 6.2 REQUIRED COMPONENTS ${quelmar_qt_components})
    find_package(hidapi 0.13 REQUIRED CONFIG)
else()
    find_package(Qt6 6.2 REQUIRED COMPONENTS ${quelmar_qt_components} DBus)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(HIDAPI REQUIRED IMPORTED_TARGET hidapi-libusb)
    pkg_check_modules(UDEV REQUIRED IMPORTED_TARGET libudev)
endif()

if(WIN32)
    # The DLLs the programs load beside Windows' own: Qt's, and the MinGW run
    # time (libstdc++, libgcc, winpthread), where the compiler keeps them.
    get_target_property(quelmar_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
    get_filename_component(QUELMAR_QT_BIN_DIR ${quelmar_qt_core_dll} DIRECTORY)
    get_filename_component(QUELMAR_QT_PLUGIN_DIR ${QUELMAR_QT_BIN_DIR}/../plugins ABSOLUTE)
    set(QUELMAR_MINGW_DLLS "")
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
            message(FATAL_ERROR "The MinGW run time ${dll} is not where ${CMAKE_CXX_COMPILER} keeps it")
        endif()
        list(APPEND QUELMAR_MINGW_DLLS ${path})
    endforeach()

    # Test programs run under Wine, through tests/wine/wine_run.sh.in.
    find_program(QUELMAR_WINE NAMES wine64 wine PATHS /usr/lib/wine REQUIRED)
    set(QUELMAR_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH
        "Wine prefix in which the tests run")
    set(QUELMAR_TEST_LAUNCH ${CMAKE_BINARY_DIR}/tests/wine/quelmar-test-launch.exe)
    set(wine_dirs Z:${QUELMAR_QT_BIN_DIR})
    foreach(dll IN LISTS QUELMAR_MINGW_DLLS)
        get_filename_component(dir ${dll} DIRECTORY)
        list(APPEND wine_dirs Z:${dir})
    endforeach()
    list(REMOVE_DUPLICATES wine_dirs)
    # Windows' own separator, as WINEPATH takes it.
    set(QUELMAR_WINE_PATH "${wine_dirs}")
    configure_file(${PROJECT_SOURCE_DIR}/tests/wine/wine_run.sh.in ${CMAKE_BINARY_DIR}/wine-run
        @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()
