#pragma once
// The gameplay world of the shot tests plus the props' own sounds, and small builders for props
// assembled in code (only the parts a test looks at).
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "tests/player/GameplayTestSupport.h"

namespace vk::test {

struct PropsFixture : GameplayFixture {
    void SetUp() override {
        GameplayFixture::SetUp();
        std::vector<TestClip> clips = GameplayClips();
        for (const char* name :
             {"snd_trampoline_jump", "snd_force_field_activate", "snd_force_field_deactivate",
              "snd_laser_idle_loop", "snd_laser_collision_loop", "snd_activate_button_in_level",
              "snd_lever_on", "snd_lever_off"})
            clips.push_back({name, 0.2f});
        WriteClips(clips);
    }
    bool Sounding(const std::string& clip) {
        AudioController* a = AudioController::instance();
        return a && a->IsPlaying(clip);
    }
    // A static trigger box of `size` at `at`, turned by `degrees`.
    GameObject* Area(Vector2 at, Vector2 size, float degrees = 0.0f, const std::string& name = "Area") {
        GameObject* area = Wall(at, size, degrees, name);
        area->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        return area;
    }
    // A dynamic box without gravity, moving at `velocity`.
    GameObject* Body(Vector2 at, Vector2 velocity, const std::string& name = "Body") {
        GameObject* box = runtime->CreateObject(name);
        box->transform().SetPosition(at);
        box->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
        auto* body = box->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetVelocity(velocity);
        return box;
    }
};

}  // namespace vk::test
