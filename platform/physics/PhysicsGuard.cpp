/*
 * Handles numbers that failed the inline checks in the header, so the passing case stays free of
 * string work. The four entry points differ in value type and in whether the extent limit applies;
 * all go through Check, which finds the broken rule and logs it through Refuse.
 */
#include "platform/physics/PhysicsGuard.h"

#include <cmath>
#include <sstream>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace vk::PhysicsGuard {
namespace {

std::string Owner(const Component* owner, const char* what) {
    // A query has no owning component, so its message begins with `what` alone.
    if (!owner) return what;
    return std::string(owner->TypeName()) + " on '" + owner->gameObject().name + "': " + what;
}

void Refuse(const Component* owner, const char* what, const std::string& value, const char* why) {
    Log::Error(Owner(owner, what) + " " + value + " " + why + "; refused");
}

std::string Text(float v) {
    if (std::isnan(v)) return "nan";  // whatever its sign bit
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string Text(Vector2 v) {
    return "(" + Text(v.x) + ", " + Text(v.y) + ")";
}

template <class T>
bool Check(const Component* owner, const char* what, T v, bool bounded) {
    // Tested before the extent so that NaN and infinity are reported as not finite even by the
    // extent checks. A value of 2000000 is refused only when `bounded` is set.
    if (!IsFinite(v)) {
        Refuse(owner, what, Text(v), "is not a finite number");
        return false;
    }
    if (bounded && !WithinExtent(v)) {
        Refuse(owner, what, Text(v), "is beyond 1000000 m");
        return false;
    }
    return true;
}

}  // namespace

bool RefuseFinite(const Component* owner, const char* what, float v) {
    return Check(owner, what, v, false);
}

bool RefuseFinite(const Component* owner, const char* what, Vector2 v) {
    return Check(owner, what, v, false);
}

bool RefuseExtent(const Component* owner, const char* what, float v) {
    return Check(owner, what, v, true);
}

bool RefuseExtent(const Component* owner, const char* what, Vector2 v) {
    return Check(owner, what, v, true);
}

}  // namespace vk::PhysicsGuard
