/*
 * Polls the A key each frame and instantiates the configured template at (0, 0) on the press; an
 * empty template name turns the key off.
 */
#include "props/ParticleTriger.h"

#include "platform/core/Input.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"

namespace vk {

VK_REGISTER_COMPONENT(ParticleTriger);

void ParticleTriger::Reflect(Reflector& r) {
    r.Field("explosionTemplate", explosionTemplate);
}

void ParticleTriger::Update() {
    if (!explosionTemplate.empty() && Input::GetKeyDown("A"))
        Templates::Instantiate(explosionTemplate, {0.0f, 0.0f}, 0.0f);
}

}  // namespace vk
