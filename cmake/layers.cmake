# One-way layers. Each folder is one target, and a target sees only its own
# headers and those of the targets it links: its include directory holds a
# single link named after the folder, so "devicelink/hid_device.h" resolves
# for devicelink and everything above it, while an include of an upper layer
# (say "sequence/window_view.h" from devicelink/ or cli/) finds no such file
# and fails to compile. The source root itself is on no include path.
set(QUELMAR_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

function(quelmar_layer target folder)
    set(dir ${QUELMAR_LAYER_ROOT}/${folder})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC)
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${dir})
    else()
        target_include_directories(${target} PUBLIC ${dir})
    endif()
endfunction()
