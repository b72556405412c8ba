#include "core/lock_holder_text.h"

#include <cstdlib>

namespace quelmar::core {

std::string lockHolderText(long pid, const std::string& program) {
    return std::to_string(pid) + ' ' + program + '\n';
}

LockHolder parseLockHolder(const std::string& text) {
    LockHolder holder;
    char* end = nullptr;
    const long pid = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != ' ')
        return holder;
    std::string program(end + 1);
    if (program.empty() || program.back() != '\n')
        return holder;
    program.pop_back();
    holder.pid = pid;
    holder.program = program;
    return holder;
}

} // namespace quelmar::core
