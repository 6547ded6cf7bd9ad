#pragma once
// Why a level was lost: the shots ran out with enemies alive, or a hostage died.
namespace vk {

enum class LoseType { NoAmmo = 0, HostageDead = 1 };

inline const char* LoseTypeName(LoseType type) {
    return type == LoseType::HostageDead ? "HostageDead" : "NoAmmo";
}

}  // namespace vk
