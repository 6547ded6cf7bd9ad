#pragma once
// Restoring purchases belongs to the store, a folder above the menus whose options panel offers it
// on iOS. The store registers how to restore once, at start-up; without a store a request does
// nothing and says so.
#include <functional>

namespace vk {

class PurchaseRestore {
public:
    // Replaces an earlier handler. Returns true so it can initialise a static.
    static bool Register(std::function<void()> restore);
    // False (and nothing happens) when no store registered.
    static bool Request();
};

}  // namespace vk
