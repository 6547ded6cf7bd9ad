/*
 * Builds and spends a row of heart objects. SetHeartsCount discards the old hearts and creates new
 * ones, while UseHeart and LifesLeft both work from each heart's own used flag, so no separate
 * counter is kept.
 */
#include "hud/UI_CharacterLifes.h"

#include "hud/UI_Heart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_CharacterLifes);

void UI_CharacterLifes::Reflect(Reflector& r) {
    r.Field("heartPrefab", heartPrefab);
    r.Field("heartSpacing", heartSpacing);
}

void UI_CharacterLifes::SetHeartsCount(int count) {
    for (auto& heart : hearts_)
        if (heart) {
            // Hidden at once so a layout this frame does not count a heart about to go.
            heart->gameObject().SetActive(false);
            Runtime::Current().Destroy(&heart->gameObject());
        }
    hearts_.clear();

    const bool laidOut = gameObject().GetComponent<LayoutGroup>() != nullptr;
    // A count of zero or less leaves the row empty. If an icon cannot be made the row stops short,
    // and LifesLeft then reports the hearts made, not the count asked for.
    for (int i = 0; i < count; ++i) {
        GameObject* obj = Templates::Instantiate(heartPrefab, &transform());
        if (!obj) break;  // logged by the loader
        auto* heart = obj->GetComponent<UI_Heart>();
        if (!heart) heart = obj->AddComponent<UI_Heart>();
        // With the default spacing the third heart, i = 2, sits at x = 144.
        if (!laidOut)
            if (auto* rect = obj->GetComponent<RectTransform>())
                rect->SetAnchoredPosition({i * heartSpacing, 0.0f});
        hearts_.push_back(Ref<UI_Heart>::From(heart));
    }
}

void UI_CharacterLifes::UseHeart() {
    // Searches from the back, so hearts run out from the last to the first.
    for (auto it = hearts_.rbegin(); it != hearts_.rend(); ++it)
        if (*it && !(*it)->used) {
            (*it)->UseHeart();
            return;
        }
}

int UI_CharacterLifes::LifesLeft() const {
    int left = 0;
    for (const auto& heart : hearts_)
        if (heart && !heart->used) ++left;
    return left;
}

}  // namespace vk
