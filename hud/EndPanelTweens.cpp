/*
 * Starts the tweens that end panels share, each attached to the game object of the part it
 * changes. The getters and setters of Fade and Tint hold a Ref and test it on every call, so a
 * part destroyed halfway is skipped. Leave builds on Fade and uses its completion to remove the
 * panel.
 */
#include "hud/EndPanelTweens.h"

#include "audio/AudioController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace vk::EndPanelTweens {
namespace {

// The body's delay and time add up to 0.1 + 0.2 = 0.3, the shade's time, so the body has shrunk
// away when the fade ends and the panel is destroyed.
constexpr float kOutShadeTime = 0.3f, kOutBodyTime = 0.2f, kOutBodyDelay = 0.1f;

}  // namespace

void Fade(const Ref<CanvasGroup>& group, float to, float time, float delay, std::function<void()> done) {
    if (!group) {
        // Without a group, done runs inside this call and the delay is not waited for.
        if (done) done();
        return;
    }
    Ref<CanvasGroup> g = group;
    auto tween = Tween::Alpha(
                     &g->gameObject(), [g] { return g ? g->alpha : 0.0f; },
                     [g](float a) {
                         if (CanvasGroup* c = g.get()) c->alpha = a;
                     },
                     to, time)
                     .SetDelay(delay)
                     .SetEase(Ease::Linear);
    if (done) tween.OnComplete(std::move(done));
}

void ScaleIn(const Ref<RectTransform>& rect, float time, float delay, Ease ease) {
    if (rect) Tween::Scale(&rect->gameObject(), 1.0f, time).SetDelay(delay).SetEase(ease);
}

void Tint(const Ref<Image>& image, Color to, float time, float delay) {
    if (!image) return;
    Ref<Image> img = image;
    Tween::Color(
        &img->gameObject(), [img] { return img ? img->color : Color::White(); },
        [img](Color c) {
            if (Image* i = img.get()) i->color = c;
        },
        to, time)
        .SetDelay(delay)
        .SetEase(Ease::OutExpo);
}

void PlaySound(const std::string& name) {
    if (name.empty() || AudioController::IsQuitting()) return;
    if (AudioController* audio = AudioController::instance()) audio->Play(name);
}

void Leave(GameObject& panel, const Ref<CanvasGroup>& shade, const Ref<RectTransform>& body) {
    Ref<GameObject> self = panel.ref();
    Fade(shade, 0.0f, kOutShadeTime, 0.0f, [self] {
        // The panel may have been destroyed by other means during the fade, so the Ref is resolved
        // again here.
        if (GameObject* obj = self.get()) Runtime::Current().Destroy(obj);
    });
    if (body)
        Tween::Scale(&body->gameObject(), 0.0f, kOutBodyTime).SetDelay(kOutBodyDelay).SetEase(Ease::Linear);
}

}  // namespace vk::EndPanelTweens
