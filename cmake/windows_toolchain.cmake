# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix
# thread model, which std::thread and Qt need). Used for the Windows Qt and
# hidapi (tools/windows_build.sh) and for the programs themselves, whose
# tests then run under Wine.
#
# The toolchain folder holds qt/ and hidapi/ as tools/windows_build.sh builds
# them; QUELMAR_WINDOWS_TOOLCHAIN (environment or cache) points elsewhere.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(quelmar_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${quelmar_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quelmar_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${quelmar_triple}-windres)

if(NOT QUELMAR_WINDOWS_TOOLCHAIN)
    if(DEFINED ENV{QUELMAR_WINDOWS_TOOLCHAIN})
        set(QUELMAR_WINDOWS_TOOLCHAIN $ENV{QUELMAR_WINDOWS_TOOLCHAIN})
    else()
        get_filename_component(QUELMAR_WINDOWS_TOOLCHAIN
            "${CMAKE_CURRENT_LIST_DIR}/../build/windows/toolchain" ABSOLUTE)
    endif()
endif()
# try_compile() reads this file again in a fresh project.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUELMAR_WINDOWS_TOOLCHAIN)

set(CMAKE_FIND_ROOT_PATH /usr/${quelmar_triple}
    ${QUELMAR_WINDOWS_TOOLCHAIN}/qt ${QUELMAR_WINDOWS_TOOLCHAIN}/hidapi)
list(APPEND CMAKE_PREFIX_PATH ${QUELMAR_WINDOWS_TOOLCHAIN}/qt ${QUELMAR_WINDOWS_TOOLCHAIN}/hidapi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, rcc and uic are the machine's own Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "Qt for the build machine's tools")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Its CMake packages")

# Test programs run under Wine.
find_program(QUELMAR_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(QUELMAR_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUELMAR_WINE})
endif()
