// A device's USB strings (its version text among them) as hidapi hands them
// over, wide characters of any value: each becomes one byte, itself where it
// fits in Latin-1 and '?' where it does not, up to the first NUL.
#include "devicelink/hidapi_backend.h"
#include "fuzz/fuzz_input.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace quelmar;
using namespace quelmar::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    std::vector<wchar_t> wide;
    while (!in.empty()) {
        std::uint32_t c = 0;
        for (int i = 0; i < 4; ++i)
            c = c << 8 | in.byte();
        wide.push_back(static_cast<wchar_t>(c));
    }
    wide.push_back(L'\0');
    const std::string text = devicelink::narrowHidString(wide.data());
    std::size_t length = 0;
    while (wide[length] != L'\0')
        ++length;
    require(text.size() == length, "not one byte per character");
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<std::uint32_t>(wide[i]);
        require(static_cast<std::uint8_t>(text[i]) == (c <= 0xFF ? c : '?'),
                "a character narrowed to another byte");
    }
    return 0;
}
