#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

// A component that sets RectTransform values during layout: DriveSelf before its own element is
// placed (SafeArea fits the anchors), DriveChildren before the children are placed (layout groups).
namespace vk {

class RectTransform;

class LayoutDriver {
public:
    virtual ~LayoutDriver() = default;
    virtual void DriveSelf(RectTransform&) {}
    virtual void DriveChildren(RectTransform&) {}
    // Mixes into `key` everything besides the tree's shape and RectTransform values that this
    // driver's result depends on, and returns true; false when that cannot be told, and the
    // canvas is then laid out every frame.
    virtual bool KeyLayoutInputs(std::size_t& key) {
        (void)key;
        return false;
    }
};

// Mixes one input into a layout key: its bits, with both zeros alike (the standard float hash
// calls a byte hasher, which every canvas paid for each frame).
inline void MixLayoutKey(std::size_t& key, float v) {
    const std::size_t bits = v == 0.0f ? 0u : std::bit_cast<std::uint32_t>(v);
    key ^= bits + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2);
}

}  // namespace vk
