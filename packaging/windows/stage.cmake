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

# Every DLL the programs and plugins import, and those import, that is found
# in DLL_DIRS; the rest (kernel32, user32, ...) are Windows' own. Import
# names are matched as Windows matches them, in any case.
set(known "")
foreach(dir IN LISTS DLL_DIRS)
    file(GLOB found "${dir}/*.dll")
    foreach(path IN LISTS found)
        get_filename_component(name "${path}" NAME)
        string(TOLOWER "${name}" lower)
        if(NOT DEFINED dll_${lower})
            set(dll_${lower} "${path}")
        endif()
    endforeach()
endforeach()
list(TRANSFORM PROGRAMS REPLACE ".*/" "${STAGE}/" OUTPUT_VARIABLE queue)
list(APPEND queue ${modules})
set(taken "")
while(queue)
    list(POP_FRONT queue file)
    execute_process(COMMAND "${OBJDUMP}" -p "${file}" OUTPUT_VARIABLE imports
        COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "DLL Name: [^\n]+" names "${imports}")
    foreach(entry IN LISTS names)
        string(REGEX REPLACE "DLL Name: *" "" name "${entry}")
        string(STRIP "${name}" name)
        string(TOLOWER "${name}" lower)
        if(DEFINED dll_${lower} AND NOT lower IN_LIST taken)
            list(APPEND taken ${lower})
            get_filename_component(real_name "${dll_${lower}}" NAME)
            file(COPY "${dll_${lower}}" DESTINATION "${STAGE}")
            list(APPEND installed "${real_name}")
            list(APPEND queue "${STAGE}/${real_name}")
        endif()
    endforeach()
endwhile()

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
