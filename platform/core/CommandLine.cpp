/*
 * Steps through the arguments by index and keeps the last error text.
 */
#include "platform/core/CommandLine.h"

namespace vk {

bool CommandLine::Next() {
    // at_ starts at the largest size_t, so the first call wraps it to 0.
    ++at_;
    return at_ < args_.size();
}

bool CommandLine::Value(std::string& out) {
    if (at_ + 1 >= args_.size() || args_[at_ + 1].rfind("--", 0) == 0) {
        Fail(current() + " needs a value");
        return false;
    }
    out = args_[++at_];
    return true;
}

const std::string& CommandLine::Unknown() {
    return Fail("unknown option '" + current() + "' (try --help)");
}

const std::string& CommandLine::Fail(std::string message) {
    error_ = std::move(message);
    return error_;
}

}  // namespace vk
