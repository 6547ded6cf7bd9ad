#pragma once
// Base64 with the standard alphabet and "=" padding (RFC 4648), on one line.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vk::Crypto {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// White space inside the text is skipped; anything else that is not Base64 (bad characters,
// missing or misplaced padding) yields nothing.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace vk::Crypto
