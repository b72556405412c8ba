# Gathers the folder the installer and the zip are made of: the programs,
# stripped; the Qt plugins they load (the Windows platform, its style); and
# every DLL these need that Windows does not have (Qt's, the MinGW run time),
# found by reading their imports. Writes the uninstaller's list of files.
# Run as: cmake -DSTAGE=<dir> -DPROGRAMS=<exe;...> -DPLUGIN_DIR=<dir>
#   -DPLUGINS=<sub/name.dll;...> -DDLL_DIRS=<dir;...> -DEXTRA=<file;...>
#   -DOBJDUMP=<objdump> -DSTRIP=<strip> -DLIST=<files.nsh> -P stage.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")
set(installed "")
foreach(program IN LISTS PROGRAMS)
    get_filename_component(name "${program}" NAME)
    execute_process(COMMAND "${STRIP}" -o "${STAGE}/${name}" "${program}"
        COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND installed "${name}")
endforeach()
set(modules "")
foreach(plugin IN LISTS PLUGINS)
    get_filename_component(sub "${plugin}" DIRECTORY)
    file(COPY "${PLUGIN_DIR}/${plugin}" DESTINATION "${STAGE}/${sub}")
    list(APPEND modules "${STAGE}/${plugin}")
    list(APPEND installed "${plugin}")
endforeach()
foreach(file IN LISTS EXTRA)
    get_filename_component(name "${file}" NAME)
    file(COPY "${file}" DESTINATION "${STAGE}")
    list(APPEND installed "${name}")
endforeach()

# Only DLLs found in DLL_DIRS are taken; the rest (kernel32, user32, ...)
# are Windows' own.
list(TRANSFORM PROGRAMS REPLACE ".*/" "${STAGE}/" OUTPUT_VARIABLE executables)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${OBJDUMP}")
set(dlls "")
foreach(dir IN LISTS DLL_DIRS)
    file(GLOB found RELATIVE "${dir}" "${dir}/*.dll")
    list(APPEND dlls ${found})
endforeach()
list(TRANSFORM dlls REPLACE "([.+])" "\\\\\\1")
list(JOIN dlls "|" ours)
# Import names are matched in lower case.
string(TOLOWER "${ours}" ours)
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${executables}
    MODULES ${modules}
    DIRECTORIES ${DLL_DIRS}
    PRE_INCLUDE_REGEXES "^(${ours})$"
    PRE_EXCLUDE_REGEXES ".*"
    RESOLVED_DEPENDENCIES_VAR resolved
    UNRESOLVED_DEPENDENCIES_VAR unresolved
    CONFLICTING_DEPENDENCIES_PREFIX conflicting)
if(unresolved)
    message(FATAL_ERROR "stage.cmake: DLLs not found: ${unresolved}")
endif()
foreach(dll IN LISTS resolved)
    get_filename_component(name "${dll}" NAME)
    file(COPY "${dll}" DESTINATION "${STAGE}")
    list(APPEND installed "${name}")
endforeach()

# The uninstaller removes what was installed and nothing else: a folder the
# user chose may hold other files.
list(SORT installed)
set(text "; Written by stage.cmake: the files the installer puts in $INSTDIR.\n")
set(folders "")
foreach(name IN LISTS installed)
    string(REPLACE "/" "\\" windows_name "${name}")
    string(APPEND text "Delete \"$INSTDIR\\${windows_name}\"\n")
    get_filename_component(sub "${name}" DIRECTORY)
    if(sub)
        list(APPEND folders "${sub}")
    endif()
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(sub IN LISTS folders)
    string(REPLACE "/" "\\" windows_sub "${sub}")
    string(APPEND text "RMDir \"$INSTDIR\\${windows_sub}\"\n")
endforeach()
file(WRITE "${LIST}" "${text}")
list(LENGTH installed count)
message(STATUS "stage.cmake: ${count} files in ${STAGE}")
