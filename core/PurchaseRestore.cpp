#include "core/PurchaseRestore.h"

namespace vk {

namespace {
// Function-local, so a registration from a static initialiser in any file finds it built.
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

bool PurchaseRestore::Register(std::function<void()> restore) {
    Handler() = std::move(restore);
    return true;
}

bool PurchaseRestore::Request() {
    if (!Handler()) return false;
    Handler()();
    return true;
}

}  // namespace vk
