/*
 * Forwards a component's requests to its owning object and that object's runtime, so owner_ must
 * be set first; only isActiveAndEnabled accepts a null owner, answering false.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace vk {

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool value) {
    // Setting the same value again must not notify the runtime.
    if (enabled_ == value) return;
    enabled_ = value;
    owner_->runtime().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyRequested_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return owner_->runtime().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    owner_->runtime().StopRoutines(*this);
}

}  // namespace vk
