/*
 * Checks how a coin is collected and how its value and its trail reach the room's counter. SetUp
 * writes a small trail template and puts a hidden counter under a canvas, and Coin builds a
 * trigger with a picture child. A new coin makes the counter visible, a body entering the trigger
 * pays into it and spawns a trail, and the trail flies to the counter and disappears. The counter
 * must exist before coins or trails do, since the tests never pass it to them.
 */
#include <gtest/gtest.h>

#include "hud/CoinsCounter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "props/CoinTrail.h"
#include "props/CoinsContainer.h"
#include "props/CollectibleCoinBehaviour.h"
#include "tests/props/BreakablesTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct CoinsTest : BreakablesFixture {
    void SetUp() override {
        BreakablesFixture::SetUp();
        WriteResource("Test/Trail.json",
                      R"({"name": "Trail", "components": [{"type": "CoinTrail", "maxDistanceDelta": 0.5}]})");
        // The room keeps its counter hidden until a level has coins.
        GameObject* hud = runtime->CreateObject("HUD");
        hud->AddComponent<RectTransform>();
        hud->AddComponent<Canvas>();
        counterObject = Templates::Instantiate("Prefabs/UI/CoinsCounter", &hud->transform());
        ASSERT_NE(counterObject, nullptr);
        counterObject->SetActive(false);
        counter = counterObject->GetComponent<CoinsCounter>();
    }
    CollectibleCoinBehaviour* Coin(Vector2 at, int value, Transform* parent = nullptr) {
        GameObject* c = runtime->CreateObject("Coin", parent);
        c->transform().SetPosition(at);
        auto* trigger = c->AddComponent<CircleCollider2D>();
        trigger->SetRadius(0.3f);
        trigger->SetIsTrigger(true);
        GameObject* picture = runtime->CreateObject("Picture", &c->transform());
        picture->AddComponent<SpriteRenderer>()->sprite = "coin";
        // Added after the picture child, whose renderer it finds by itself: coinSR is not assigned
        // here. The settings below come later still, so they are not yet in place while the
        // component is being added.
        auto* coin = c->AddComponent<CollectibleCoinBehaviour>();
        coin->coinValue = value;
        coin->coinTrail = "Test/Trail";
        coin->animationAmplitude = 0.2f;
        return coin;
    }
    GameObject* counterObject = nullptr;
    CoinsCounter* counter = nullptr;
};

TEST_F(CoinsTest, ACoinShowsTheCounterAndPaysItsValueOnceWhenTwoBodiesTakeItTogether) {
    Coin({0.0f, 0.0f}, 5);
    EXPECT_TRUE(counterObject->activeSelf());
    // Each body's near edge is 0.25 from the coin's rim and moves 0.2 a step, so both arrive in
    // the second step and compete for the same coin.
    Body({-0.6f, 0.0f}, {10.0f, 0.0f}, kBullet, {0.1f, 0.1f});
    Body({0.6f, 0.0f}, {-10.0f, 0.0f}, 0, {0.1f, 0.1f});
    Steps(5);
    EXPECT_EQ(counter->CoinsCount(), 5);
    EXPECT_EQ(Played("snd_coin"), 1);
    EXPECT_EQ(runtime->FindObjectsOfType<CoinTrail>().size(), 1u);
    EXPECT_EQ(runtime->FindObjectOfType<CollectibleCoinBehaviour>(), nullptr);
}

TEST_F(CoinsTest, AContainerHandsTheCounterToEveryCoinBelowIt) {
    GameObject* group = runtime->CreateObject("Coins");
    CollectibleCoinBehaviour* a = Coin({0.0f, 0.0f}, 1, &group->transform());
    CollectibleCoinBehaviour* b = Coin({1.0f, 0.0f}, 1, &group->transform());
    // Cleared so that only the container can account for the references checked below.
    a->coinsCounter = nullptr;
    b->coinsCounter = nullptr;
    group->AddComponent<CoinsContainer>();
    Steps(1);
    EXPECT_EQ(a->coinsCounter.get(), counter);
    EXPECT_EQ(b->coinsCounter.get(), counter);
}

TEST_F(CoinsTest, NeighbouringCoinsBobOutOfStep) {
    CollectibleCoinBehaviour* a = Coin({0.0f, 0.0f}, 1);
    CollectibleCoinBehaviour* b = Coin({1.5f, 0.0f}, 1);
    Steps(10);
    // The bob is read from the picture's local position; 0.2 is the amplitude that Coin sets.
    const float ya = a->coinSR->transform().localPosition().y;
    const float yb = b->coinSR->transform().localPosition().y;
    EXPECT_LE(std::fabs(ya), 0.2f);
    EXPECT_GT(std::fabs(ya - yb), 0.05f);
}

TEST_F(CoinsTest, ATrailFliesToTheCounterOnScreenAndGoesThere) {
    counterObject->SetActive(true);
    GameObject* trail = Templates::Instantiate("Test/Trail", {0.0f, -5.0f}, 0.0f);
    Ref<GameObject> alive = trail->ref();
    auto* flight = trail->GetComponent<CoinTrail>();
    // Already set when Instantiate returns, so no step is needed before reading it.
    const Vector2 destination = flight->destination;
    EXPECT_GT(destination.y, 5.0f) << "the counter sits at the top of the screen";
    // The template says 0.5; the loaded value may differ from it by up to 0.2 either way.
    EXPECT_GE(flight->maxDistanceDelta, 0.3f);
    EXPECT_LE(flight->maxDistanceDelta, 0.7f);
    int frames = 0;
    // Tests alive before touching flight, which is gone once the trail is destroyed. The cap of
    // 200 frames makes a trail that never arrives fail instead of hanging.
    while (alive && !flight->stopMovment && frames < 200) {
        Steps(1);
        ++frames;
    }
    ASSERT_TRUE(alive);
    EXPECT_TRUE(flight->stopMovment);
    EXPECT_EQ(trail->transform().position(), destination);
    Steps(20);
    EXPECT_FALSE(alive) << "gone 0.3 s after arriving";
}

}  // namespace
