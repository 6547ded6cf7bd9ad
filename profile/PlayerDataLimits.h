#pragma once
// The values a saved profile may hold. A stored value outside them is treated like a field of the
// wrong type: it goes back to its default and is reported.
#include <string>
#include <vector>

#include "platform/data/JsonValues.h"
#include "profile/PlayerData.h"

namespace vk::PlayerDataLimits {

void Check(const OrderedJson& json, PlayerData& data, const std::string& source,
           std::vector<std::string>& faults);

}  // namespace vk::PlayerDataLimits
