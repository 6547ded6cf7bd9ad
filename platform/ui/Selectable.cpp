/*
 * Shows a control's state through its graphic's tint and sprite and its element's visual scale.
 * The pointer callbacks only set flags; Update has ApplyState derive the state from them and from
 * interactability, then start a fade on a change or advance the running one. OnDisable restores
 * the neutral look and forgets the shown state, so the next ApplyState starts afresh.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace vk {

namespace {
// Indexed by the enum's value, so order and count must match Transition and the loop in
// ParseTransition.
const char* kTransitionNames[] = {"None", "ColorTint", "SpriteSwap", "TintAndSprite"};
}

const char* TransitionName(Selectable::Transition t) {
    return kTransitionNames[static_cast<int>(t)];
}

bool ParseTransition(const std::string& name, Selectable::Transition& out) {
    for (int i = 0; i < 4; ++i)
        if (name == kTransitionNames[i]) {
            out = static_cast<Selectable::Transition>(i);
            return true;
        }
    return false;
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    return InteractableUnder(gameObject());
}

Selectable::State Selectable::currentState() const {
    // Disabled wins over a press: a control switched off while held shows as Disabled although its
    // pointer flags stay set.
    if (!IsInteractable()) return State::Disabled;
    return isPressed() ? State::Pressed : State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>::From(gameObject().GetComponent<Graphic>());
    ApplyState(true);
}

void Selectable::OnDisable() {
    // Without this, a press begun before disabling could still show as Pressed after enabling
    // again.
    pointerDown_ = pointerInside_ = false;
    if (Graphic* g = targetGraphic.get()) {
        g->SetStateTint(Color::White());
        if (auto* img = dynamic_cast<Image*>(g)) img->SetOverrideSprite("");
    }
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->visualScale = 1.0f;
    shown_ = false;
}

void Selectable::Update() {
    ApplyState(false);
}

void Selectable::ApplyStateNow() {
    ApplyState(true);
}

void Selectable::ApplyState(bool instant) {
    const State s = currentState();
    // Code may add the graphic after the selectable.
    if (!targetGraphic) targetGraphic = Ref<Graphic>::From(gameObject().GetComponent<Graphic>());
    Graphic* g = targetGraphic.get();
    // Targets are chosen only when the state changes, so a colour or scale edited in between takes
    // effect at the next change.
    if (!shown_ || s != shownState_) {
        const bool tint = transition == Transition::ColorTint || transition == Transition::TintAndSprite;
        const bool swap = transition == Transition::SpriteSwap || transition == Transition::TintAndSprite;
        // Starting from the tint and scale now on screen lets a change in mid-fade continue
        // without a jump.
        fadeFrom_ = g ? g->stateTint() : Color::White();
        fadeTo_ = !tint                  ? Color::White()
                  : s == State::Pressed  ? pressedColor
                  : s == State::Disabled ? disabledColor
                                         : normalColor;
        if (auto* rt = gameObject().GetComponent<RectTransform>()) scaleFrom_ = rt->visualScale;
        scaleTo_ = s == State::Pressed ? pressedScale : 1.0f;
        fadeTime_ = 0.0f;
        if (auto* img = dynamic_cast<Image*>(g); img && swap)
            img->SetOverrideSprite(s == State::Pressed    ? pressedSprite
                                   : s == State::Disabled ? disabledSprite
                                                          : "");
        shownState_ = s;
        shown_ = true;
    } else {
        fadeTime_ += Time::unscaledDeltaTime();
    }
    // With a duration of 0.1, 0.025 s gives t = 0.25, so a scale going from 1 to 0.9 stands at
    // 0.975. A duration of zero or less jumps to the end and avoids the division.
    const float t = instant || fadeDuration <= 0.0f ? 1.0f : mathf::Clamp01(fadeTime_ / fadeDuration);
    if (g) g->SetStateTint(t >= 1.0f ? fadeTo_ : Color::Lerp(fadeFrom_, fadeTo_, t));
    if (auto* rt = gameObject().GetComponent<RectTransform>())
        rt->visualScale = t >= 1.0f ? scaleTo_ : mathf::LerpUnclamped(scaleFrom_, scaleTo_, t);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pointerDown_ = true;
    // A press counts as inside even if no enter event came before it.
    pointerInside_ = true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pointerDown_ = false;
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    pointerInside_ = true;
}

void Selectable::OnPointerExit(const PointerEvent&) {
    pointerInside_ = false;
}

void Selectable::ReflectSelectable(Reflector& r) {
    r.Field("interactable", interactable);
    std::string t = TransitionName(transition);
    r.Field("transition", t);
    // An unknown name leaves the current transition in place.
    if (r.IsReading() && !ParseTransition(t, transition)) Log::Warning("Unknown button transition: " + t);
    r.Field("targetGraphic", targetGraphic);
    r.Field("normalColor", normalColor);
    r.Field("pressedColor", pressedColor);
    r.Field("disabledColor", disabledColor);
    r.Field("fadeDuration", fadeDuration);
    r.Field("pressedSprite", pressedSprite);
    r.Field("disabledSprite", disabledSprite);
    r.Field("pressedScale", pressedScale);
    // Only the flag changes here; the look follows at the next Update, with the usual fade.
    r.Method("SetInteractable", [this](const EventArg& a) { interactable = a.AsBool(); });
}

}  // namespace vk
