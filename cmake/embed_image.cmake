# Turns the firmware image into a C++ source that defines quelmar::data::FwImage
# and FwImageSha256, the digest of the file as it was read.
# Run as: cmake -DIMAGE=<file> -DOUTPUT=<file.cpp> -DEXPECTED_SIZE=<n> -P embed_image.cmake
# A test build adds -DDAMAGE_OFFSET=<n>: the byte there is changed after the
# digest is taken, as a damaged binary would hold it.
# A script run with -P starts with every policy unset; take the project's.
cmake_minimum_required(VERSION 3.25)
foreach(arg IMAGE OUTPUT EXPECTED_SIZE)
    if(NOT DEFINED ${arg})
        message(FATAL_ERROR "embed_image.cmake: ${arg} is not set")
    endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/image_check.cmake)
quelmar_check_image("${IMAGE}" ${EXPECTED_SIZE})

file(SHA256 "${IMAGE}" digest)
file(READ "${IMAGE}" hex HEX)
if(DEFINED DAMAGE_OFFSET)
    math(EXPR at "${DAMAGE_OFFSET} * 2")
    string(SUBSTRING "${hex}" ${at} 2 byte)
    if(byte STREQUAL "5a")
        set(other "a5")
    else()
        set(other "5a")
    endif()
    string(SUBSTRING "${hex}" 0 ${at} head)
    math(EXPR rest "${at} + 2")
    string(SUBSTRING "${hex}" ${rest} -1 tail)
    set(hex "${head}${other}${tail}")
endif()
# Sixteen bytes a line, each as 0xNN.
set(h "[0-9a-f]")
string(REGEX REPLACE "(${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h}${h})"
       "    \\1\n" lines "${hex}")
string(REGEX REPLACE "(${h}${h})" "0x\\1," lines "${lines}")

file(CONFIGURE OUTPUT "${OUTPUT}" @ONLY CONTENT
"// Generated from @IMAGE@ by cmake/embed_image.cmake. Do not edit.
#include \"data/firmware_data.h\"

namespace quelmar::data {

const std::array<std::uint8_t, kFwSize> FwImage{
@lines@};

const char FwImageSha256[] = \"@digest@\";

} // namespace quelmar::data
")
