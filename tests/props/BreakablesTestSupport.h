#pragma once
// The gameplay world of the shot tests with the sounds the breakable props play, and small builders for
// loose bodies and wired Explodables.
#include <string>
#include <vector>

#include "core/Explodable.h"
#include "platform/core/EventList.h"
#include "tests/player/GameplayTestSupport.h"

namespace vk::test {

struct BreakablesFixture : GameplayFixture {
    void SetUp() override {
        GameplayFixture::SetUp();
        auto clips = GameplayClips();
        for (const char* name : {"snd_hit_metal_box", "snd_hit_metal_box_destroy", "snd_wood_chest_destroy",
                                 "snd_tnt_explode", "snd_balloon_pop", "snd_hit_glass",
                                 "snd_physical_object_hit", "snd_coin", "snd_potion_and_debris_explode"})
            clips.push_back({name, 0.1f});
        WriteClips(clips);
    }
    // A box of `size` on `layer`, moving at `velocity`, with no gravity (the fixture's world has none).
    GameObject* Body(Vector2 at, Vector2 velocity, int layer = 0, Vector2 size = {0.4f, 0.4f}) {
        GameObject* o = runtime->CreateObject("Body");
        o->layer = layer;
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetVelocity(velocity);
        return o;
    }
    // Wires the object's Explodable (added when missing) to `method` of its `component`, as scene
    // data does.
    static void WireExplodable(GameObject* o, const char* component, const char* method) {
        auto* explodable = o->GetComponent<Explodable>();
        if (!explodable) explodable = o->AddComponent<Explodable>();
        EventEntry entry;
        entry.target = o->ref();
        entry.component = component;
        entry.method = method;
        explodable->OnExplosionEvent.entries.push_back(entry);
    }
};

}  // namespace vk::test
