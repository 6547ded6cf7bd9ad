#pragma once

namespace vk {

// The state a game session keeps in statics (shot and enemy counters, once-per-run flags) is
// reset from one list. Each owner registers the reset of its statics next to where they are
// defined, so a new counter is added in one place:
//
//   VK_SESSION_STATE(BulletBehaviour) {
//       BulletBehaviour::BULLETS_EXISTS = 0;
//       BulletBehaviour::DESTROY_BULLETS = false;
//   }
//
// Whatever starts a fresh session inside one process (the solver's playthroughs, benchmarks,
// tests) calls ResetSessionState(): every registered reset runs and every singleton is
// forgotten, as at program start. The statics are thread-local, so only the calling thread's
// copies are reset.
void ResetSessionState();

using SessionStateReset = void (*)();
bool RegisterSessionState(SessionStateReset reset);

}  // namespace vk

#define VK_SESSION_STATE(Owner)                                    \
    static void VkResetSessionStateOf##Owner();                    \
    [[maybe_unused]] static const bool vkSessionStateOf##Owner =   \
        ::vk::RegisterSessionState(&VkResetSessionStateOf##Owner); \
    static void VkResetSessionStateOf##Owner()
