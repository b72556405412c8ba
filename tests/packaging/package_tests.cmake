# Checks of what is installed and packaged, run by ctest. package_build makes
# the package in a package build of its own (QUELMAR_PACKAGE_BUILD, the
# settings of this build, test addresses under .example) and builds only what
# the package holds; each of the other checks unpacks it into a temporary
# root, and package_reproducible builds it again in another folder. They
# report "skipped" only when a tool they need is not installed
# (tools/quickstart.sh test installs them all).

function(quelmar_add_package_tests)
    get_property(programs GLOBAL PROPERTY QUELMAR_PACKAGED_PROGRAMS)
    list(JOIN programs " " program_words)
    set(app_id example.quelmar.d115_updater)
    set(package_dir ${PROJECT_BINARY_DIR}/packaging/package-test)
    # One -D setting a line: values may hold spaces.
    set(settings
        -DQUELMAR_PACKAGE_BUILD=ON
        -DQUELMAR_APP_ID=${app_id}
        -DQUELMAR_HOMEPAGE_URL=https://quelmar.example/d115-updater/
        -DQUELMAR_SCREENSHOT_URL=https://quelmar.example/d115-updater/screenshot.png
        "-DQUELMAR_MAINTAINER=QUELMAR D115 updater developers <d115-updater@quelmar.example>"
        -DQUELMAR_IMAGE=${QUELMAR_IMAGE}
        -DQUELMAR_SCRAMBLE_KEY=${QUELMAR_SCRAMBLE_KEY}
        -DQUELMAR_NORMAL_VID=${QUELMAR_NORMAL_VID}
        -DQUELMAR_LOADER_VID=${QUELMAR_LOADER_VID}
        -DQUELMAR_ALT_VID=${QUELMAR_ALT_VID}
        -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
        # cpack installs without building everything first.
        -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON)
    list(JOIN settings "\n" settings)
    file(WRITE ${package_dir}/settings "${settings}\n")
    set(environment
        QUELMAR_VERSION=${PROJECT_VERSION}
        QUELMAR_APP_ID=${app_id}
        "QUELMAR_PROGRAMS=${program_words}"
        "QUELMAR_VIDS=${QUELMAR_NORMAL_VID} ${QUELMAR_LOADER_VID} ${QUELMAR_ALT_VID}"
        QUELMAR_PACKAGE_DIR=${package_dir}
        QUELMAR_DEB_DIR=${package_dir}/deb
        "QUELMAR_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}"
        "CMAKE_GENERATOR=${CMAKE_GENERATOR}"
        QUELMAR_CMAKE=${CMAKE_COMMAND}
        QUELMAR_CPACK=${CMAKE_CPACK_COMMAND}
        QUELMAR_UDEV_RULES=${QUELMAR_UDEV_RULES_FILE}
        QUELMAR_SOURCE_DIR=${PROJECT_SOURCE_DIR}
        QT_QPA_PLATFORM=offscreen)
    set(script ${PROJECT_SOURCE_DIR}/tests/packaging/package_checks.sh)
    foreach(check build contents man_pages lintian hardening reproducible programs desktop_entry
            metainfo udev_rules maintainer_scripts)
        add_test(NAME package_${check} COMMAND bash ${script} ${check})
        set_tests_properties(package_${check} PROPERTIES
            ENVIRONMENT "${environment}" SKIP_RETURN_CODE 77 TIMEOUT 900
            LABELS "package;ordinary-build")
        if(check STREQUAL "build")
            set_tests_properties(package_${check} PROPERTIES FIXTURES_SETUP quelmar_deb)
        else()
            set_tests_properties(package_${check} PROPERTIES FIXTURES_REQUIRED quelmar_deb)
        endif()
    endforeach()
    # Two package builds from scratch on a loaded machine: a wide margin.
    set_tests_properties(package_build package_reproducible PROPERTIES TIMEOUT 2400)
    foreach(check icons_current configure)
        add_test(NAME package_${check} COMMAND bash ${script} ${check})
        set_tests_properties(package_${check} PROPERTIES
            ENVIRONMENT "${environment}" SKIP_RETURN_CODE 77 TIMEOUT 600
            LABELS "package;ordinary-build")
    endforeach()
endfunction()

# The window shows the icon the package installs.
add_executable(tst_window_icon ${CMAKE_CURRENT_LIST_DIR}/tst_window_icon.cpp)
target_link_libraries(tst_window_icon PRIVATE quelmar_app quelmar_simulator Qt6::Test)
target_compile_definitions(tst_window_icon PRIVATE
    QUELMAR_ICON_DIR="${PROJECT_SOURCE_DIR}/packaging/icons")
add_test(NAME tst_window_icon COMMAND tst_window_icon)
set_tests_properties(tst_window_icon PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 LABELS package)
