// A fuzz input read as a script of choices: bytes, numbers and texts cut at
// a separator. Past its end every choice reads as zero or empty, so any
// input, however short, is a whole script, and zero is the ordinary choice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace quelmar::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(data, size) {}

    bool empty() const { return rest_.empty(); }

    std::uint8_t byte() {
        if (rest_.empty())
            return 0;
        const std::uint8_t b = rest_.front();
        rest_ = rest_.subspan(1);
        return b;
    }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() << 8 | byte()); }

    // The next `count` bytes; fewer at the end.
    std::span<const std::uint8_t> bytes(std::size_t count) {
        const std::span<const std::uint8_t> taken = rest_.first(std::min(count, rest_.size()));
        rest_ = rest_.subspan(taken.size());
        return taken;
    }

    // The bytes up to the next `separator`, which is dropped, or to the end.
    std::string text(char separator) {
        std::string taken;
        while (!rest_.empty()) {
            const char c = static_cast<char>(byte());
            if (c == separator)
                break;
            taken += c;
        }
        return taken;
    }

    std::string rest() {
        const std::span<const std::uint8_t> all = bytes(rest_.size());
        return {all.begin(), all.end()};
    }

private:
    std::span<const std::uint8_t> rest_;
};

// Ends the run as a crash does, so that libFuzzer keeps the input and the
// replay fails on it.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

inline void require(bool holds, const char* what) {
    if (!holds)
        fail(what);
}

} // namespace quelmar::fuzz
