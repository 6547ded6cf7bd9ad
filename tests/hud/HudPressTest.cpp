// A press on the game room's HUD belongs to the HUD: wherever it lands on something that takes
// presses, no shot is aimed or fired, while a press on the open level fires.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameActions.h"
#include "levels/GameplayeHelper.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"
#include "session/GameController.h"
#include "tests/support/ShippedAssetsFixture.h"

using namespace vk;

namespace {

class HudPressTest : public test::ShippedAssetsFixture {
protected:
    void SetUp() override {
        ShippedAssetsFixture::SetUp();
        GameActions::OnPlayerShoot.Register(this, "hud-press-test", [this](GameObject*) { ++shotsFired_; });
        GameplayeHelper::InitializeGameData(GameMode::Standard, 1);
        GameController::showTutorials = false;  // the level's tutorial would hold input until OK
        runtime_->LoadScene("GameRoom");
        runtime_->FlushSceneLoad();
        Frames(150);  // the information panel has gone and the level takes input
    }
    void TearDown() override {
        GameActions::OnPlayerShoot.Unregister(this, "hud-press-test");
        ShippedAssetsFixture::TearDown();
    }
    // A press and a release at a screen point (pixels, origin bottom-left), a few frames apart.
    void Tap(Vector2 p) {
        runtime_->input().InjectPointerDown(p);
        Frames(2);
        runtime_->input().InjectPointerUp(p);
        Frames(2);
    }

    int shotsFired_ = 0;
};

TEST_F(HudPressTest, PressesOnRaycastTargetsNeverFireAndPressesOnTheLevelDo) {
    UISystem& ui = UISystem::Of(*runtime_);
    // The shot row, top left: the plank under the icons takes the press.
    const Vector2 shotRow{40.0f, 960.0f - 45.0f};
    Graphic* row = ui.Raycast(shotRow);
    ASSERT_NE(row, nullptr) << "the shot row takes presses";

    // Every point of a grid that lands on a raycast target, buttons left out (they change scenes).
    std::vector<Vector2> onTargets;
    for (float y = 10.0f; y < 960.0f; y += 25.0f)
        for (float x = 10.0f; x < 540.0f; x += 25.0f)
            if (Graphic* g = ui.Raycast({x, y}); g && !g->gameObject().GetComponentInParent<Button>())
                onTargets.push_back({x, y});
    ASSERT_FALSE(onTargets.empty());
    for (Vector2 p : onTargets) {
        Tap(p);
        ASSERT_EQ(shotsFired_, 0) << "a press at " << p.x << "," << p.y << " on "
                                  << ui.Raycast(p)->gameObject().name << " fired";
    }

    Tap({270.0f, 400.0f});  // the open level in the middle of the screen
    EXPECT_EQ(shotsFired_, 1);
}

}  // namespace
