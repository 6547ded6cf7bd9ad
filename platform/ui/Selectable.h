#pragma once
// Base of the pressable widgets (Button, Toggle). Shows its state on a target graphic (the Graphic
// on its own object unless set): Normal, Pressed (held down with the pointer over it) or Disabled
// (not interactable, or a canvas group above says so), as a colour tint, a sprite swap on an Image,
// or both, plus an optional scale while pressed. Tints fade over fadeDuration of real time.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace vk {

class Graphic;

class Selectable : public Component, public PointerHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, TintAndSprite };
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;
    std::string pressedSprite;   // SpriteSwap
    std::string disabledSprite;  // SpriteSwap
    float pressedScale = 1.0f;   // the element's visual scale while pressed

    void SetInteractable(bool value) { interactable = value; }
    // interactable, active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    State currentState() const;
    bool isPressed() const { return pointerDown_ && pointerInside_; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;

protected:
    void ReflectSelectable(Reflector& r);
    // Applies the state's look now (no fade).
    void ApplyStateNow();

private:
    void ApplyState(bool instant);
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    State shownState_ = State::Normal;
    bool shown_ = false;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeTime_ = 0.0f;
    float scaleFrom_ = 1.0f;
    float scaleTo_ = 1.0f;
};

const char* TransitionName(Selectable::Transition t);
bool ParseTransition(const std::string& name, Selectable::Transition& out);

}  // namespace vk
