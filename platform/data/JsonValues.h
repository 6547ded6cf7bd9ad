#pragma once
// Reading one JSON value into a leaf field, shared by the record reader and the template reader.
// Each returns nullptr when the value was taken, else what was expected ("a number"); the field keeps
// its value then. Accepted forms:
//   bool: true/false       int, long long: a whole number in range      float, double: a number
//   string: a string        Vector2: [x, y] or {"x":..,"y":..} (absent keys keep their value)
//   Color: [r, g, b], [r, g, b, a] or {"r":..,"g":..,"b":..,"a":..}
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Math.h"

namespace vk {

using OrderedJson = nlohmann::ordered_json;

const char* ReadJsonValue(const OrderedJson& j, bool& v);
const char* ReadJsonValue(const OrderedJson& j, int& v);
const char* ReadJsonValue(const OrderedJson& j, long long& v);
const char* ReadJsonValue(const OrderedJson& j, float& v);
const char* ReadJsonValue(const OrderedJson& j, double& v);
const char* ReadJsonValue(const OrderedJson& j, std::string& v);
const char* ReadJsonValue(const OrderedJson& j, Vector2& v);
const char* ReadJsonValue(const OrderedJson& j, Color& v);

}  // namespace vk
