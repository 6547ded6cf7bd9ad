#pragma once
// A screen-space canvas: the root of a UI tree, drawn over the world through one screen layer of
// the renderer, canvases in ascending sortingOrder (ties: the one enabled first below). Its
// rectangle is the screen divided by the scale factor of a CanvasScaler on the same object (1
// without one), centred; a root canvas object's Transform is placed so that world space under it
// is screen pixels. Disabling the component hides the canvas and stops its hit testing; its
// children stay active.
//
// A canvas below another canvas is laid out as an ordinary element of the outer one and drawn with
// it, unless overrideSorting gives it its own layer at its own sortingOrder.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/ui/LayoutDriver.h"

namespace vk {

class RectTransform;
class CanvasScaler;

class Canvas : public Component {
    VK_COMPONENT(Canvas)
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    // The outermost enabled canvas at or above this one.
    Canvas* rootCanvas();
    bool isRootCanvas() const;
    // Whether this canvas draws in a layer of its own (a root canvas, or overrideSorting).
    bool drawsOwnLayer() const;
    // Screen pixels per canvas unit (the root canvas's scaler decides).
    float scaleFactor();
    // Canvas units per sprite unit (the root canvas's scaler's; 100 without one).
    float referencePixelsPerUnit();
    // The root canvas's rectangle in canvas units.
    Vector2 size();
    // Canvas-local units (origin at the centre) to screen pixels; for a nested canvas, its element
    // matrix through the root.
    Affine2 ScreenMatrix();
    RectTransform* rectTransform();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

    // A RectTransform at or below this canvas changed a value outside a layout pass.
    void NoteValuesChanged() { ++valuesVersion_; }

private:
    friend class UISystem;
    friend class RectTransform;
    // A root canvas's rectangle is the screen's; at the root of the scene its Transform is placed so
    // that world space under it is screen pixels.
    void PlaceRoot();
    RectTransform* rect_ = nullptr;
    int layerId_ = 0;         // the renderer's screen layer while enabled
    int layerOrder_ = 0;      // the order last given to the renderer
    long long sequence_ = 0;  // enable order, for ties
    // What the last layout of this root canvas depended on (UISystem skips a layout that would
    // find everything as it left it).
    bool layoutKeyValid_ = false;
    std::size_t layoutKey_ = 0;
    unsigned long long valuesVersion_ = 0;
    unsigned long long driversVersion_ = ~0ull;  // subtree version the driver list was made at
    std::vector<std::pair<Component*, LayoutDriver*>> drivers_;
};

}  // namespace vk
