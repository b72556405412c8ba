// Feeds inputs to a fuzz target once each, as libFuzzer does with its corpus,
// for builds without libFuzzer: every file named on the command line and
// every file in every folder named, in name order. An input that fails ends
// the program as the target does (abort or sanitizer), after its name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool collect(const fs::path& where, std::vector<fs::path>& files) {
    std::error_code error;
    if (fs::is_regular_file(where, error)) {
        files.push_back(where);
        return true;
    }
    if (!fs::is_directory(where, error))
        return false;
    for (const auto& entry : fs::directory_iterator(where, error)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        if (!collect(argv[i], files)) {
            std::fprintf(stderr, "replay: cannot read %s\n", argv[i]);
            return 1;
        }
    }
    // A corpus that went missing must not pass as one that holds.
    if (files.empty()) {
        std::fprintf(stderr, "replay: no inputs\n");
        return 1;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::error_code error;
        const auto size = fs::file_size(file, error);
        std::vector<char> bytes(error ? 0 : size);
        std::ifstream in(file, std::ios::binary);
        if (error || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
            return 1;
        }
        std::fprintf(stderr, "replay: %s\n", file.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::fprintf(stderr, "replay: %zu inputs\n", files.size());
    return 0;
}
