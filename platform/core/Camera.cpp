/*
 * Converts between screen pixels and world units around the camera's position, keeps a chosen
 * half-width across screen shapes, and picks the main camera. Both conversions pass through a -1
 * to 1 range across the screen, and each undoes the other.
 */
#include "platform/core/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"

namespace vk {

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
}

Vector2 Camera::ScreenToWorldPoint(Vector2 s) const {
    Vector2 c = const_cast<Camera*>(this)->transform().position();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // At width 800, x = 600 gives 0.5, so the point lies half of halfWidth() right of the centre.
    return {c.x + (s.x / w * 2.0f - 1.0f) * halfWidth(), c.y + (s.y / h * 2.0f - 1.0f) * orthographicSize};
}

Vector2 Camera::WorldToScreenPoint(Vector2 p) const {
    Vector2 c = const_cast<Camera*>(this)->transform().position();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {((p.x - c.x) / halfWidth() + 1.0f) * 0.5f * w,
            ((p.y - c.y) / orthographicSize + 1.0f) * 0.5f * h};
}

void Camera::FitWidth(float width) {
    // Stored even when 0 or less, which makes RefitAll skip this camera and leaves the size alone.
    // A width of 10 at aspect 2 gives size 5.
    fitWidth = width;
    const float a = aspect();
    if (width > 0.0f && a > 0.0f) orthographicSize = width / a;
}

void Camera::RefitAll(Runtime& runtime) {
    for (Camera* c : runtime.FindObjectsOfType<Camera>())
        if (c->fitWidth > 0.0f) c->FitWidth(c->fitWidth);
}

void Camera::Reflect(Reflector& r) {
    r.Field("orthographicSize", orthographicSize);
    r.Field("backgroundColor", backgroundColor);
    r.Field("depth", depth);
}

void Camera::OnEnable() {}
void Camera::OnDisable() {}

Camera* Camera::main() {
    if (!Runtime::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : Runtime::Current().FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        // A tagged camera wins wherever it comes in the list, so an untagged one is only
        // remembered.
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace vk
