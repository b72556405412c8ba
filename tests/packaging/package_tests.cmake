# Checks of what is installed and packaged, run by ctest. The package checks
# share one package, built by package_build; each of the others unpacks it
# into a temporary root. They report "skipped" only when a tool they need is
# not installed (tools/quickstart.sh test installs them all).

function(quelmar_add_package_tests)
    get_property(programs GLOBAL PROPERTY QUELMAR_PACKAGED_PROGRAMS)
    list(JOIN programs " " program_words)
    set(environment
        QUELMAR_VERSION=${PROJECT_VERSION}
        QUELMAR_APP_ID=${QUELMAR_APP_ID}
        "QUELMAR_PROGRAMS=${program_words}"
        "QUELMAR_VIDS=${QUELMAR_NORMAL_VID} ${QUELMAR_LOADER_VID} ${QUELMAR_ALT_VID}"
        QUELMAR_DEB_DIR=${PROJECT_BINARY_DIR}/packaging/test-package
        QUELMAR_CPACK_CONFIG=${PROJECT_BINARY_DIR}/CPackConfig.cmake
        QUELMAR_CPACK=${CMAKE_CPACK_COMMAND}
        QUELMAR_UDEV_RULES=${QUELMAR_UDEV_RULES_FILE}
        QUELMAR_SOURCE_DIR=${PROJECT_SOURCE_DIR}
        QT_QPA_PLATFORM=offscreen)
    set(script ${PROJECT_SOURCE_DIR}/tests/packaging/package_checks.sh)
    foreach(check build contents man_pages lintian programs desktop_entry metainfo udev_rules
            maintainer_scripts)
        add_test(NAME package_${check} COMMAND bash ${script} ${check})
        set_tests_properties(package_${check} PROPERTIES
            ENVIRONMENT "${environment}" SKIP_RETURN_CODE 77 TIMEOUT 900 LABELS package)
        if(check STREQUAL "build")
            set_tests_properties(package_${check} PROPERTIES FIXTURES_SETUP quelmar_deb)
        else()
            set_tests_properties(package_${check} PROPERTIES FIXTURES_REQUIRED quelmar_deb)
        endif()
    endforeach()
    add_test(NAME package_icons_current COMMAND bash ${script} icons_current)
    set_tests_properties(package_icons_current PROPERTIES
        ENVIRONMENT "${environment}" SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS package)
endfunction()

# The window shows the icon the package installs.
add_executable(tst_window_icon ${CMAKE_CURRENT_LIST_DIR}/tst_window_icon.cpp)
target_link_libraries(tst_window_icon PRIVATE quelmar_app quelmar_simulator Qt6::Test)
target_compile_definitions(tst_window_icon PRIVATE
    QUELMAR_ICON_DIR="${PROJECT_SOURCE_DIR}/packaging/icons")
add_test(NAME tst_window_icon COMMAND tst_window_icon)
set_tests_properties(tst_window_icon PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 LABELS package)
