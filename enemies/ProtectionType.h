#pragma once
// Which part of an armoured figure a piece of armour covers.
namespace vk {

enum class ProtectionType { Head = 0, Body = 1, Legs = 2 };

}  // namespace vk
