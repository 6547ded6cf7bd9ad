/*
 * Combines the enabled groups on an object and its ancestors into one alpha and two flags.
 * GroupStateOf works from the root down and folds each object in with ApplyGroups, while
 * InteractableUnder climbs from the object and stops early.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Reflect(Reflector& r) {
    r.Field("alpha", alpha);
    r.Field("interactable", interactable);
    r.Field("blocksRaycasts", blocksRaycasts);
    r.Field("ignoreParentGroups", ignoreParentGroups);
}

GroupState ApplyGroups(GameObject& object, GroupState s) {
    // Asked every frame by each selectable for its whole line of ancestors: no list is made.
    object.ForEachComponent([&s](Component* c) {
        auto* g = ComponentCast<CanvasGroup>(c);
        if (!g || !g->enabled()) return;
        // Reset before this group's own values are folded in: an inherited alpha of 0.5 and a
        // group alpha of 0.8 give 0.4, or 0.8 if the group ignores its parents.
        if (g->ignoreParentGroups) s = {};
        s.alpha *= mathf::Clamp01(g->alpha);
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    });
    return s;
}

bool InteractableUnder(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        // This object's own groups in order: one that ignores its parents starts afresh.
        bool interactable = true, fresh = false;
        t->gameObject().ForEachComponent([&](Component* c) {
            auto* g = ComponentCast<CanvasGroup>(c);
            if (!g || !g->enabled()) return;
            // Also drops what earlier groups on the same object said, matching the reset in
            // ApplyGroups.
            if (g->ignoreParentGroups) interactable = true, fresh = true;
            interactable = interactable && g->interactable;
        });
        // Tested before fresh, since a group that ignores its parents can itself be
        // non-interactable. Nothing higher up can undo a false found here.
        if (!interactable) return false;
        if (fresh) return true;
    }
    return true;
}

GroupState GroupStateOf(GameObject& object) {
    Transform* parent = object.transform().parent();
    const GroupState inherited = parent ? GroupStateOf(parent->gameObject()) : GroupState{};
    return ApplyGroups(object, inherited);
}

}  // namespace vk
