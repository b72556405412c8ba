# A package build: the programs as the Debian package ships them. Included
# by the top directory before any target, so that every target gets the flags.
#   cmake -S . -B build-deb -DQUELMAR_PACKAGE_BUILD=ON -DQUELMAR_APP_ID=... (docs/building.md)
# It compiles and links with Debian's hardening flags, as dpkg-buildflags gives
# them, and makes the package reproducible: no build path in the binaries, and
# one time stamp (SOURCE_DATE_EPOCH) for the manual pages and the archive.
# An ordinary build stays as it is: no package, and paths a debugger finds.

option(QUELMAR_PACKAGE_BUILD
    "Build the Debian package: hardening flags from dpkg-buildflags, reproducible output" OFF)
if(NOT QUELMAR_PACKAGE_BUILD)
    return()
endif()

find_program(DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS_PROGRAM)
    message(FATAL_ERROR "A package build needs dpkg-buildflags (apt-get install dpkg-dev)")
endif()

# Every hardening feature; what the builder set in DEB_BUILD_MAINT_OPTIONS
# comes after it and so still decides. dpkg-buildflags maps the directory it
# runs in to "." (reproducible=+fixfilepath): run it in the source directory.
function(quelmar_dpkg_buildflags out kind)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env
            "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
            ${DPKG_BUILDFLAGS_PROGRAM} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed: ${status}")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${out} "${flags}" PARENT_SCOPE)
endfunction()

quelmar_dpkg_buildflags(cppflags CPPFLAGS)
quelmar_dpkg_buildflags(cxxflags CXXFLAGS)
quelmar_dpkg_buildflags(ldflags LDFLAGS)
# The build directory may lie inside the source directory or elsewhere: it
# gets a fixed name of its own. GCC applies the last map that matches.
add_compile_options(${cppflags} ${cxxflags}
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
add_link_options(${ldflags})
list(JOIN cppflags " " cppflags)
list(JOIN cxxflags " " cxxflags)
list(JOIN ldflags " " ldflags)
message(STATUS "Package build: CPPFLAGS ${cppflags}; CXXFLAGS ${cxxflags}; LDFLAGS ${ldflags}")

# rcc writes each resource file's modification time, which differs from one
# checkout to the next; the first format has none.
set(CMAKE_AUTORCC_OPTIONS --format-version 1)

# The time stamp of the package's files: the builder's SOURCE_DATE_EPOCH, else
# the last commit's time, else (a source tree without git) the date of the
# changelog's first entry, as Debian's own package builds take it.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(QUELMAR_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    find_package(Git QUIET)
    set(status 1)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE QUELMAR_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE status ERROR_QUIET)
        # A new commit configures again, so that the time stamp follows it.
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(EXISTS "${git_dir}/logs/HEAD")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${git_dir}/logs/HEAD")
        endif()
    endif()
    if(NOT status EQUAL 0)
        file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog.in trailer REGEX "^ -- " LIMIT_COUNT 1)
        string(REGEX REPLACE "^ -- .*  " "" changelog_date "${trailer}")
        execute_process(COMMAND date -u -d "${changelog_date}" +%s
            OUTPUT_VARIABLE QUELMAR_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "Cannot read the date of packaging/changelog.in: '${changelog_date}'")
        endif()
    endif()
endif()
if(NOT QUELMAR_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, got '${QUELMAR_SOURCE_DATE_EPOCH}'")
endif()
message(STATUS "Package build: SOURCE_DATE_EPOCH ${QUELMAR_SOURCE_DATE_EPOCH}")

# moc includes the header it read by a path relative to its output in the
# build directory ("../../../app/main_window.h"), which then sits in the debug
# information and so in the build ID: a build directory elsewhere would give
# other binaries. In the layer folders (cmake/layers.cmake) the header is
# reached the way the code includes it, "app/main_window.h", whatever the
# build directory.
function(quelmar_moc_includes_through_layers)
    get_property(folders DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
    foreach(dir IN LISTS folders)
        cmake_path(GET dir FILENAME folder)
        if(NOT EXISTS ${QUELMAR_LAYER_ROOT}/${folder}/${folder})
            continue()
        endif()
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(automoc ${target} AUTOMOC)
            if(automoc)
                set_property(TARGET ${target} APPEND PROPERTY AUTOMOC_MOC_OPTIONS -p ${folder})
            endif()
        endforeach()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL quelmar_moc_includes_through_layers)
