#pragma once
// Fades and gates a whole subtree: alpha multiplies every graphic below (nested groups multiply);
// interactable false makes every Selectable below non-interactable; blocksRaycasts false lets
// pointer hits pass through the subtree. ignoreParentGroups starts a fresh product here.
// A disabled group has no effect.
#include "platform/core/Component.h"

namespace vk {

class GameObject;

class CanvasGroup : public Component {
    VK_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float a) { alpha = a; }

    void Reflect(Reflector& r) override;
};

// What the groups at and above an object add up to.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(GameObject& object);
// Folds one object's own groups into the state inherited from its parent.
GroupState ApplyGroups(GameObject& object, GroupState inherited);
// GroupStateOf(object).interactable, read from the object upwards and stopped at the first group
// that settles it (a selectable asks every frame).
bool InteractableUnder(GameObject& object);

}  // namespace vk
