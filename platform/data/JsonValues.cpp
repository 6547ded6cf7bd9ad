/*
 * Converts one JSON value to a C++ field, with one ReadJsonValue overload per field type. The
 * overloads check the value first and assign last, which is what keeps a field intact on failure.
 * Integers go through ReadInteger; vectors and colours go through AllNumbers for the list form and
 * MemberNumber for the object form. The returned text is worded to follow "is not" in a message,
 * as TemplateBuilder uses it.
 */
#include "platform/data/JsonValues.h"

#include <cmath>
#include <limits>

namespace vk {
namespace {
template <class T>
const char* ReadInteger(const OrderedJson& j, T& v) {
    if (!j.is_number()) return "a number";
    if (j.is_number_integer()) {
        // Unsigned values above the signed range come out of nlohmann as number_unsigned.
        if (j.is_number_unsigned()) {
            // Compared as unsigned, because a value such as 2^63 would turn negative when read as
            // long long. For int, 3000000000 is above 2147483647 and is refused here.
            auto u = j.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
                return "an integer in range";
            v = static_cast<T>(u);
            return nullptr;
        }
        auto i = j.get<long long>();
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
            return "an integer in range";
        v = static_cast<T>(i);
        return nullptr;
    }
    // Whole numbers may also be written as floating point: 3.0 gives 3 and 1e3 gives 1000, while
    // 2.5 is refused.
    double d = j.get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) return "an integer";
    if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
        return "an integer in range";
    v = static_cast<T>(d);
    return nullptr;
}

// Reads object member `key` into `out` when present; false when present but not a number.
bool MemberNumber(const OrderedJson& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // A number too large for a float, such as 1e39, is refused as well, and `out` stays as it was.
    if (!it->is_number() || !std::isfinite(it->get<float>())) return false;
    out = it->get<float>();
    return true;
}

// True for an empty list, so the callers check the size first.
bool AllNumbers(const OrderedJson& j) {
    for (const auto& e : j)
        if (!e.is_number() || !std::isfinite(e.get<float>())) return false;
    return true;
}
}  // namespace

const char* ReadJsonValue(const OrderedJson& j, bool& v) {
    if (!j.is_boolean()) return "true or false";
    v = j.get<bool>();
    return nullptr;
}
const char* ReadJsonValue(const OrderedJson& j, int& v) {
    return ReadInteger(j, v);
}
const char* ReadJsonValue(const OrderedJson& j, long long& v) {
    return ReadInteger(j, v);
}
// 1e39 parses as a double but is no float: it would arrive as infinity.
const char* ReadJsonValue(const OrderedJson& j, float& v) {
    if (!j.is_number()) return "a number";
    const float f = j.get<float>();
    if (!std::isfinite(f)) return "a finite number";
    v = f;
    return nullptr;
}
const char* ReadJsonValue(const OrderedJson& j, double& v) {
    if (!j.is_number()) return "a number";
    v = j.get<double>();
    return nullptr;
}
const char* ReadJsonValue(const OrderedJson& j, std::string& v) {
    if (!j.is_string()) return "a string";
    v = j.get<std::string>();
    return nullptr;
}

const char* ReadJsonValue(const OrderedJson& j, Vector2& v) {
    if (j.is_array()) {
        if (j.size() != 2 || !AllNumbers(j)) return "a vector";
        v = {j[0].get<float>(), j[1].get<float>()};
        return nullptr;
    }
    if (!j.is_object()) return "a vector";
    // Filled as a copy, so that {"x": 1, "y": "a"} does not leave v half changed. It starts from v
    // to keep absent members: (5, 7) with {"x": 1} becomes (1, 7).
    Vector2 out = v;
    if (!MemberNumber(j, "x", out.x) || !MemberNumber(j, "y", out.y)) return "a vector";
    v = out;
    return nullptr;
}

const char* ReadJsonValue(const OrderedJson& j, Color& v) {
    if (j.is_array()) {
        if ((j.size() != 3 && j.size() != 4) || !AllNumbers(j)) return "a colour";
        // Three numbers mean full alpha, unlike the object form, where a missing "a" keeps the
        // current alpha.
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
             j.size() == 4 ? j[3].get<float>() : 1.0f};
        return nullptr;
    }
    if (!j.is_object()) return "a colour";
    Color out = v;
    if (!MemberNumber(j, "r", out.r) || !MemberNumber(j, "g", out.g) || !MemberNumber(j, "b", out.b) ||
        !MemberNumber(j, "a", out.a))
        return "a colour";
    v = out;
    return nullptr;
}

}  // namespace vk
