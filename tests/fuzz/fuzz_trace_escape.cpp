// The trace's STR text, a device's own string written into a line that
// other programs read: whatever the device says, the text keeps its line
// whole (no control byte, no C1 control, no line or paragraph separator),
// is well-formed UTF-8, has no quote that ends it early, and reads back as
// exactly the bytes the device sent.
#include "devicelink/trace.h"
#include "fuzz/fuzz_input.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using namespace quelmar;
using namespace quelmar::fuzz;

namespace {

std::optional<unsigned> hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

// The code point of the well-formed UTF-8 sequence at `at`, which then
// points past it; nullopt for anything else.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint8_t>(text[i]);
    };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() - at < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    at += length;
    return code;
}

bool breaksLine(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

// The bytes an escaped text stands for; nullopt when an escape is broken or
// a quote stands bare.
std::optional<std::string> unescape(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            return std::nullopt;
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        if (i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            bytes += text[++i];
            continue;
        }
        if (i + 3 >= text.size() || text[i + 1] != 'x')
            return std::nullopt;
        const auto high = hexDigit(text[i + 2]);
        const auto low = hexDigit(text[i + 3]);
        if (!high || !low)
            return std::nullopt;
        bytes += static_cast<char>(*high << 4 | *low);
        i += 3;
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string escaped = devicelink::trace::escapeText(text);
    for (std::size_t at = 0; at < escaped.size();) {
        const auto code = decodeUtf8(escaped, at);
        require(code.has_value(), "the escaped text is not well-formed UTF-8");
        require(!breaksLine(*code), "a control character or line separator stands unescaped");
    }
    const auto original = unescape(escaped);
    require(original.has_value(), "a bare quote or a broken escape in the escaped text");
    require(*original == text, "the escaped text stands for other bytes");
    return 0;
}
