#pragma once
// Base of every component the renderer draws in the world. While enabled and active it is drawn
// each frame in order of sorting layer, then sorting order, then hierarchy order (depth first).
// OnEnable/OnDisable register with the renderer; subclasses hook OnDrawableEnabled/Disabled.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Screen.h"

namespace vk {

class Painter;
class Reflector;

class Drawable : public Component {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    // Draws in world units; the painter's view is the main camera's.
    virtual void Draw(Painter& painter) = 0;
    // World-space box around what it draws; false when it draws nothing.
    virtual bool GetBounds(Rect& /*out*/) { return false; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    // Run after registering / before unregistering, for subclasses that react to being enabled.
    virtual void OnDrawableEnabled() {}
    virtual void OnDrawableDisabled() {}
    // Subclasses' Reflect calls this for the shared fields.
    void ReflectSorting(Reflector& r);

private:
    friend class Renderer;
    int slot_ = -1;
    unsigned long long sequence_ = 0;
};

// Grows a box to hold a point.
void ExpandBounds(Rect& box, bool& any, Vector2 p);

}  // namespace vk
