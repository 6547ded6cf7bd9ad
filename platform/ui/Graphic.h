#pragma once
// Base of the UI components that draw (Image, Text). A graphic draws in its RectTransform's
// rectangle with its colour, times the state tint a Selectable gives it, times the alpha of the
// canvas groups above it. With raycastTarget it takes pointer hits on its rectangle (even where it
// is transparent), which also keeps the press from the level below.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace vk {

class Painter;
class Canvas;
class RectTransform;

struct UIDrawContext {
    Painter& painter;
    Affine2 model;       // the element's local units to screen pixels
    float alpha = 1.0f;  // canvas groups' product
    float referencePixelsPerUnit = 100.0f;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual void DrawUI(UIDrawContext& ctx) = 0;

    // Multiplies the colour when drawing; Selectable transitions set it.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }
    // colour * state tint * (1, 1, 1, alpha)
    Color DrawColor(float alpha) const;

    RectTransform* rectTransform();
    Canvas* canvas();

    void Awake() override;

protected:
    // Subclasses' Reflect calls this for the shared fields.
    void ReflectGraphic(Reflector& r);

private:
    Color stateTint_ = Color::White();
    RectTransform* rect_ = nullptr;
};

}  // namespace vk
