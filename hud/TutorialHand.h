#pragma once
// The hand of a tutorial picture, showing the gesture over and over: it appears, presses, drags
// from one point to another, lets go and fades. While it is pressed an aim line, when given, runs
// from its origin to the fingertip (the hand's pivot), as the real one follows the finger, and an
// arm, when given, turns with it: towards the finger for a shot, along the drag for a throw. The
// objects of shownWhileAiming (a dotted arc, the shot's way on) show from the press until the fade,
// those of shownAfterRelease (what the shot sets off) from the release until the fade, and those of
// hiddenAfterRelease (what the shot knocks away or stops) are hidden over that same stretch.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Image;
class RectTransform;

class TutorialHand : public Component {
    VK_COMPONENT(TutorialHand)
public:
    // Where the finger goes down and where it lets go, in the parent's anchored coordinates.
    Vector2 dragFrom{0.0f, 0.0f};
    Vector2 dragTo{0.0f, 0.0f};
    float pressedScale = 0.85f;
    float appearTime = 0.25f;
    float pressTime = 0.15f;
    float dragTime = 1.0f;
    float holdTime = 0.4f;  // after the release, before the fade
    float fadeTime = 0.25f;
    float pauseTime = 0.35f;  // hidden, before the next round
    Ref<RectTransform> aimLine;
    Vector2 aimOrigin{0.0f, 0.0f};
    Ref<RectTransform> aimArm;
    bool armFollowsDrag = false;
    std::vector<Ref<GameObject>> shownWhileAiming;
    std::vector<Ref<GameObject>> shownAfterRelease;
    std::vector<Ref<GameObject>> hiddenAfterRelease;
    Ref<GameObject> pressMark;  // the ring under the fingertip, while pressed

    struct Pose {
        Vector2 position;
        float scale = 1.0f;
        float alpha = 0.0f;
        bool pressed = false;
        bool aiming = false;    // from the press until the fade begins
        bool released = false;  // from the release until the fade begins
    };
    float CycleTime() const;
    // The hand at time t into a round (t is taken modulo the round).
    Pose PoseAt(float t) const;

    void Start() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    void Apply(const Pose& pose);
    float t_ = 0.0f;
    Ref<Image> image_;
};

}  // namespace vk
