#pragma once
// The UI subsystem of a runtime (UISystem::Of(runtime), added by the first Canvas): keeps the
// canvases, lays them out, draws each through its screen layer and routes the pointer.
//
// At the start of every frame (before any Update) it lays out every canvas and routes the
// pointer: the top-most raycast target under a press (canvases in reverse drawing order, elements
// in reverse hierarchy order, respecting canvas groups' blocksRaycasts and RectMask2D clipping)
// takes it and claims it from level input (InputState::ClaimPointer), whether or not something
// there handles presses. Press, drag and click events then go to PointerHandler components (see
// PointerHandler.h). Before drawing it lays out again, so changes made during the frame show.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Transform.h"
#include "platform/ui/PointerHandler.h"

namespace vk {

class Runtime;
class Canvas;
class Component;
class GameObject;
class Graphic;
class Painter;

class UISystem : public Subsystem {
public:
    explicit UISystem(Runtime& runtime) : runtime_(runtime) {}

    // The runtime's UI system, added when it has none.
    static UISystem& Of(Runtime& runtime);

    // Screen pixels a held pointer must move before a drag starts.
    float dragThreshold = 10.0f;
    // Plays a button's click sound by name (the game's audio sets it); null: silent.
    std::function<void(const std::string&)> clickSoundPlayer;

    // The top-most raycast target under a screen point, or null.
    Graphic* Raycast(Vector2 screenPoint);
    // Every raycast target under the point, top-most first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    // The current press landed on the UI.
    bool pointerOverUI() const { return press_.active; }
    // The component that took the current press / drag (null when none).
    Component* pressedComponent() const;
    Component* dragComponent() const;

    // Makes `handler` (a component that is a PointerHandler) the current press's drag handler and
    // starts its drag at the pointer's position now, ending any drag in progress. For a view whose
    // content was rearranged under a finger that is still down. False when no press is held.
    bool StartDrag(Component& handler);

    // The screen centre (pixels, origin bottom-left) of the first active, visible element named
    // `objectName`: on an enabled canvas, not faded out by its groups, with some area on screen.
    std::optional<Vector2> FindVisibleElementCentre(const std::string& objectName);

    // Lays out every enabled canvas now.
    void LayoutAll();
    // Enabled canvases in drawing order (bottom first).
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    // Draws one canvas's layer (the renderer calls it through the canvas's screen layer).
    void DrawCanvas(Canvas& canvas, Painter& painter);

    void BeginFrame() override;
    void Present() override;
    int Order() const override { return 900; }  // drawing needs layout before the renderer's turn

    // --- Canvas registration -------------------------------------------------------------------
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

private:
    struct Press {
        bool active = false;
        Ref<Component> press;  // takes down/up/click
        Ref<Component> drag;   // takes drags
        Ref<GameObject> hit;
        Vector2 pressPosition{};
        Vector2 lastPosition{};
        bool eligibleForClick = true;
        bool dragging = false;
        bool inside = true;
    };
    void RoutePointer();
    void Release(Vector2 position);
    bool Under(Vector2 point, const Component& c);
    void SyncLayers();
    // The inputs of a root canvas's layout, hashed; false when a driver's inputs cannot be told.
    bool LayoutKey(Canvas& canvas, std::size_t& key);

    Runtime& runtime_;
    std::vector<Canvas*> canvases_;
    long long nextSequence_ = 1;
    Press press_;
};

// The nearest component at or above `object` that handles presses / drags (null when none).
Component* FindPressHandler(GameObject& object);
Component* FindDragHandler(GameObject& object);

}  // namespace vk
