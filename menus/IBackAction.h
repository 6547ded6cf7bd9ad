#pragma once

namespace vk {

// A panel that closes on the device's back key.
class IBackAction {
public:
    virtual ~IBackAction() = default;
    virtual void OnBackAction() = 0;
};

}  // namespace vk
