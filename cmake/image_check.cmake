# Stops with a clear message unless IMAGE is a file of exactly EXPECTED bytes.
# Used at configure time and again by embed_image.cmake when the file changes.
function(quelmar_check_image image expected)
    if(NOT EXISTS "${image}" OR IS_DIRECTORY "${image}")
        message(FATAL_ERROR "Firmware image '${image}' does not exist (QUELMAR_IMAGE)")
    endif()
    file(SIZE "${image}" size)
    if(NOT size EQUAL expected)
        message(FATAL_ERROR
            "Firmware image '${image}' is ${size} bytes; it must be exactly ${expected} bytes "
            "(QUELMAR_IMAGE)")
    endif()
endfunction()
