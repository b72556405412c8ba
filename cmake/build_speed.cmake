# Build time, kept in one place so that the folders' CMakeLists stay plain.
#
# Precompiled Qt headers for the test programs. Nearly every test includes
# <QtTest>, which pulls in the whole of QtCore: parsing it is most of a test's
# compile. Two small host libraries precompile the Qt headers once, one for
# Qt Core programs and one for widget programs, and every test program reuses
# the matching one. QtTest itself stays out of them: its headers depend on a
# macro that differs from folder to folder (QT_TESTCASE_BUILDDIR). Only Qt
# and standard headers go in, so the layers' include paths are untouched: an
# include that points up or sideways still fails to compile. GCC only (its
# precompiled headers fall back to the plain headers where they cannot be
# used; clang's would stop the build instead).
#
# quelmar_check_programs: what the test suite runs (every test program, the
# three programs they start), without the benchmarks, the VM's tools and the
# manual pages, for the sanitizer builds of tools/ci_checks.sh.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(pch_default ON)
else()
    set(pch_default OFF)
endif()
option(QUELMAR_PCH "Precompile the Qt headers of the test programs (GCC)" ${pch_default})

set(quelmar_pch_core_headers
    <QtCore> <memory> <vector> <string> <functional> <chrono> <optional> <array>)
# What <QtTest> pulls in for widget tests, and the widgets most tests use.
set(quelmar_pch_widgets_headers ${quelmar_pch_core_headers}
    <QtGui/QGuiApplication> <QtGui/QWindow> <QtGui/QColor> <QtGui/QIcon> <QtGui/QImage>
    <QtGui/QPixmap> <QtGui/QKeySequence> <QtGui/QPointingDevice> <QtGui/QRegion>
    <QtGui/qevent.h> <QtGui/qtestsupport_gui.h> <QtWidgets/qtestsupport_widgets.h>
    <QtWidgets/QSizePolicy> <QtWidgets/QWidget> <QtWidgets/QApplication> <QtWidgets/QPushButton>
    <QtWidgets/QLabel> <QtWidgets/QProgressBar> <QtWidgets/QLineEdit>
    <QtWidgets/QMessageBox> <QtWidgets/QCheckBox> <QtWidgets/QTableWidget>)

# quelmar_links_qt_module(OUT TARGET MODULE): whether TARGET links Qt6::MODULE,
# directly or through the project's libraries it links.
function(quelmar_links_qt_module out target module)
    set(${out} FALSE PARENT_SCOPE)
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        if(current STREQUAL "Qt6::${module}")
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        get_target_property(imported ${current} IMPORTED)
        if(imported)
            continue()
        endif()
        get_target_property(kind ${current} TYPE)
        set(links "")
        if(NOT kind STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${current} LINK_LIBRARIES)
        endif()
        get_target_property(interface_links ${current} INTERFACE_LINK_LIBRARIES)
        foreach(item IN LISTS links interface_links)
            if(item AND NOT item MATCHES "NOTFOUND$" AND NOT item MATCHES "^\\$<")
                list(APPEND queue ${item})
            endif()
        endforeach()
    endwhile()
endfunction()

# quelmar_targets_under(OUT DIR): every target defined in DIR and below.
function(quelmar_targets_under out dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        quelmar_targets_under(more ${sub})
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(quelmar_pch_host name headers qt_target)
    set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled headers' host.\n")
    add_library(${name} STATIC ${source})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE ${qt_target})
    target_precompile_headers(${name} PRIVATE ${headers})
    quelmar_cache_precompiled(${name})
endfunction()

# A compiler cache passes the objects built on a precompiled header through
# uncached unless told which of its checks to relax; -fpch-preprocess lets it
# see the header when it preprocesses.
function(quelmar_cache_precompiled target)
    target_compile_options(${target} PRIVATE -fpch-preprocess)
    list(GET CMAKE_CXX_COMPILER_LAUNCHER 0 launcher)
    get_filename_component(launcher_name "${launcher}" NAME)
    if(NOT launcher_name STREQUAL "ccache")
        return()
    endif()
    execute_process(COMMAND ${launcher} --get-config sloppiness
        OUTPUT_VARIABLE sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REPLACE " " "" sloppiness "${sloppiness}")
    list(APPEND sloppiness pch_defines time_macros)
    list(REMOVE_ITEM sloppiness "")
    list(JOIN sloppiness "," sloppiness)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
        "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=${sloppiness};${CMAKE_CXX_COMPILER_LAUNCHER}")
endfunction()

# Called once the whole project is read (cmake_language(DEFER) in the top
# CMakeLists), when every test program exists.
function(quelmar_tune_build)
    quelmar_targets_under(test_targets ${PROJECT_SOURCE_DIR}/tests)
    quelmar_targets_under(e2e_targets ${PROJECT_SOURCE_DIR}/tests/e2e)
    set(test_programs "")
    foreach(target IN LISTS test_targets)
        get_target_property(kind ${target} TYPE)
        if(kind STREQUAL "EXECUTABLE" AND NOT target IN_LIST e2e_targets)
            list(APPEND test_programs ${target})
        endif()
    endforeach()

    add_custom_target(quelmar_check_programs)
    add_dependencies(quelmar_check_programs ${test_programs})
    foreach(program quelmar-d115 quelmar-d115-cli quelmar-d115-station)
        if(TARGET ${program})
            add_dependencies(quelmar_check_programs ${program})
        endif()
    endforeach()

    if(NOT QUELMAR_PCH)
        return()
    endif()
    quelmar_pch_host(quelmar_pch_core "${quelmar_pch_core_headers}" Qt6::Core)
    quelmar_pch_host(quelmar_pch_widgets "${quelmar_pch_widgets_headers}" Qt6::Widgets)
    foreach(target IN LISTS test_programs)
        quelmar_links_qt_module(uses_test ${target} Test)
        if(NOT uses_test)
            continue()
        endif()
        quelmar_links_qt_module(uses_widgets ${target} Widgets)
        if(uses_widgets)
            set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM quelmar_pch_widgets)
        else()
            set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM quelmar_pch_core)
        endif()
        quelmar_cache_precompiled(${target})
    endforeach()
endfunction()
