# Build time, kept in one place so that the folders' CMakeLists stay plain.
#
# Unity builds of the production libraries. Each library's sources are
# compiled as one (in batches of eight), so the Qt headers they share are read
# once per batch instead of once per file; the libraries are built again in
# every checked build and in both package builds. A library's sources then
# share one translation unit: helpers in unnamed namespaces must not share a
# name. QUELMAR_UNITY=OFF compiles file by file, which also shows a source
# that leans on another's includes. Test programs are one source each.
#
# Every test runs once in tools/quickstart.sh test. The tests labelled
# ordinary-build (the VM, the package checks, the benchmark's smoke run, the
# results files collected by rsyslog) need
# the programs as they ship; the rest run in the sanitizer builds of
# tools/ci_checks.sh. So the ordinary build there makes what the first need
# and the sanitizer builds what the second need:
#   quelmar_ordinary_programs: the three programs, the VM's tools, the
#       benchmarks and the manual pages; no test program
#   quelmar_check_programs: every test program and the three programs they
#       start; no benchmark, VM tool or manual page

option(QUELMAR_UNITY "Compile the production libraries in unity batches" ON)
set(quelmar_production_folders core data devicelink simulator launch update metrics sequence windowstart app cli station)

# quelmar_targets_under(OUT DIR): every target defined in DIR and below; none
# when this platform leaves DIR out.
function(quelmar_targets_under out dir)
    quelmar_folders_under(folders ${PROJECT_SOURCE_DIR})
    set(targets "")
    foreach(folder IN LISTS folders)
        cmake_path(IS_PREFIX dir ${folder} NORMALIZE inside)
        if(inside)
            get_property(more DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
            list(APPEND targets ${more})
        endif()
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# quelmar_folders_under(OUT DIR): DIR and every folder added below it.
function(quelmar_folders_under out dir)
    set(folders ${dir})
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        quelmar_folders_under(more ${sub})
        list(APPEND folders ${more})
    endforeach()
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Called once the whole project is read (cmake_language(DEFER) at the end of
# the top CMakeLists), when every test program and manual page exists. The package checks define the
# window icon's test from packaging/.
function(quelmar_tune_build)
    quelmar_targets_under(test_targets ${PROJECT_SOURCE_DIR}/tests)
    quelmar_targets_under(packaging_targets ${PROJECT_SOURCE_DIR}/packaging)
    list(APPEND test_targets ${packaging_targets})
    quelmar_targets_under(e2e_targets ${PROJECT_SOURCE_DIR}/tests/e2e)
    set(test_programs "")
    foreach(target IN LISTS test_targets)
        get_target_property(kind ${target} TYPE)
        get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
        if(kind STREQUAL "EXECUTABLE" AND NOT target IN_LIST e2e_targets AND NOT excluded)
            list(APPEND test_programs ${target})
        endif()
    endforeach()

    quelmar_targets_under(all_targets ${PROJECT_SOURCE_DIR})
    add_custom_target(quelmar_ordinary_programs)
    foreach(target IN LISTS all_targets)
        get_target_property(kind ${target} TYPE)
        if((kind STREQUAL "EXECUTABLE" AND NOT target IN_LIST test_programs)
           OR target MATCHES "_man_page$")
            get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
            if(NOT excluded)
                add_dependencies(quelmar_ordinary_programs ${target})
            endif()
        endif()
    endforeach()

    # Test programs compile at -Og: their code is mostly QTest's macros,
    # which -O2 with sanitizers takes more than twice as long over, and what
    # they exercise is the libraries, which keep the build type's
    # optimisation. -Og still runs the data-flow analysis that warnings such
    # as -Wmaybe-uninitialized need. The libFuzzer build keeps its harnesses
    # fast: there they are what runs.
    if(NOT QUELMAR_FUZZ)
        foreach(target IN LISTS test_programs)
            target_compile_options(${target} PRIVATE -Og)
        endforeach()
    endif()

    add_custom_target(quelmar_check_programs)
    add_dependencies(quelmar_check_programs ${test_programs})
    foreach(program quelmar-d115 quelmar-d115-cli quelmar-d115-station)
        if(TARGET ${program})
            add_dependencies(quelmar_check_programs ${program})
        endif()
    endforeach()

    if(QUELMAR_UNITY)
        foreach(folder IN LISTS quelmar_production_folders)
            quelmar_targets_under(targets ${PROJECT_SOURCE_DIR}/${folder})
            foreach(target IN LISTS targets)
                get_target_property(kind ${target} TYPE)
                if(kind STREQUAL "STATIC_LIBRARY")
                    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
                endif()
            endforeach()
        endforeach()
    endif()
endfunction()
