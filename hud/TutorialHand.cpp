/*
 * Plays a drag gesture in a loop, computed from a clock. Update advances the clock and wraps it at
 * the cycle length, PoseAt turns the time into a Pose, and Apply writes that pose to the hand and
 * its helper objects. PoseAt changes no state, so it can be asked for moments in any order.
 */
#include "hud/TutorialHand.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(TutorialHand);

void TutorialHand::Reflect(Reflector& r) {
    r.Field("dragFrom", dragFrom);
    r.Field("dragTo", dragTo);
    r.Field("pressedScale", pressedScale);
    r.Field("appearTime", appearTime);
    r.Field("pressTime", pressTime);
    r.Field("dragTime", dragTime);
    r.Field("holdTime", holdTime);
    r.Field("fadeTime", fadeTime);
    r.Field("pauseTime", pauseTime);
    r.Field("aimLine", aimLine);
    r.Field("aimOrigin", aimOrigin);
    r.Field("aimArm", aimArm);
    r.Field("armFollowsDrag", armFollowsDrag);
    r.Field("shownWhileAiming", shownWhileAiming);
    r.Field("shownAfterRelease", shownAfterRelease);
    r.Field("hiddenAfterRelease", hiddenAfterRelease);
    r.Field("pressMark", pressMark);
}

// pressTime counts twice, for pressing and for letting go; the default fields add up to 2.55.
float TutorialHand::CycleTime() const {
    return appearTime + pressTime + dragTime + pressTime + holdTime + fadeTime + pauseTime;
}

TutorialHand::Pose TutorialHand::PoseAt(float t) const {
    const float cycle = CycleTime();
    // An empty cycle rests on the end point, fully visible, and must return before the fmod by
    // zero below.
    if (cycle <= 0.0f) return {dragTo, 1.0f, 1.0f, false};
    t = std::fmod(std::max(t, 0.0f), cycle);
    auto part = [](float t, float length) {
        return length > 0.0f ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f;
    };

    // Each stage subtracts its length and hands the rest on. With the defaults, t = 0.9 leaves
    // 0.65 after appearing and 0.5 after pressing, which is halfway through the drag.
    Pose pose{dragFrom, 1.0f, 1.0f, false};
    if (t < appearTime) {
        pose.alpha = part(t, appearTime);
        return pose;
    }
    t -= appearTime;
    if (t < pressTime) {
        pose.scale = 1.0f + (pressedScale - 1.0f) * Evaluate(Ease::OutQuad, part(t, pressTime));
        return pose;
    }
    t -= pressTime;
    // The flags come on only once the shrink has finished, so the line and ring appear as the drag
    // starts.
    pose.scale = pressedScale;
    pose.pressed = true;
    pose.aiming = true;
    if (t < dragTime) {
        pose.position = dragFrom + (dragTo - dragFrom) * Evaluate(Ease::InOutSine, part(t, dragTime));
        return pose;
    }
    t -= dragTime;
    pose.position = dragTo;
    pose.pressed = false;
    pose.released = true;
    if (t < pressTime) {
        pose.scale = pressedScale + (1.0f - pressedScale) * Evaluate(Ease::OutQuad, part(t, pressTime));
        return pose;
    }
    t -= pressTime;
    pose.scale = 1.0f;
    if (t < holdTime) return pose;
    t -= holdTime;
    pose.aiming = false;
    pose.released = false;
    // part clamps at 1, so alpha stays 0 through the pause, from 2.2 to 2.55 with the defaults.
    pose.alpha = 1.0f - part(t, fadeTime);
    return pose;
}

void TutorialHand::Start() {
    image_ = Ref<Image>::From(gameObject().GetComponent<Image>());
    t_ = 0.0f;
    Apply(PoseAt(0.0f));
}

void TutorialHand::Update() {
    t_ = std::fmod(t_ + Time::deltaTime(), std::max(CycleTime(), 1e-3f));
    Apply(PoseAt(t_));
}

void TutorialHand::Apply(const Pose& pose) {
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>())
        rect->SetAnchoredPosition(pose.position);
    gameObject().transform().SetLocalScale({pose.scale, pose.scale});
    if (image_) image_->color.a = pose.alpha;
    if (pressMark) pressMark->SetActive(pose.pressed);
    for (const Ref<GameObject>& shown : shownAfterRelease)
        if (shown) shown->SetActive(pose.released);
    for (const Ref<GameObject>& hidden : hiddenAfterRelease)
        if (hidden) hidden->SetActive(!pose.released);
    for (const Ref<GameObject>& shown : shownWhileAiming)
        if (shown) shown->SetActive(pose.aiming);
    if (aimLine) {
        aimLine->gameObject().SetActive(pose.pressed);
        // The line is stretched and turned to span from aimOrigin to the hand: d = (30, 40) gives
        // length 50 and about 53 degrees.
        const Vector2 d = pose.position - aimOrigin;
        aimLine->SetAnchoredPosition(aimOrigin);
        aimLine->SetSizeDelta({std::sqrt(d.x * d.x + d.y * d.y), aimLine->sizeDelta().y});
        aimLine->transform().SetLocalRotation(std::atan2(d.y, d.x) * kRad2Deg);
    }
    // The arm keeps its last aim once the finger is up, as the character's does until it rests.
    if (aimArm && pose.pressed) {
        const Vector2 d = armFollowsDrag ? pose.position - dragFrom : pose.position - aimOrigin;
        // A zero vector has no direction; atan2 would give 0 and snap the arm to that angle. This
        // occurs at the start of a drag when armFollowsDrag is set.
        if (d.x != 0.0f || d.y != 0.0f) aimArm->transform().SetLocalRotation(std::atan2(d.y, d.x) * kRad2Deg);
    }
}

}  // namespace vk
