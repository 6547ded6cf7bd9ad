#pragma once
// A runtime over the shipped assets, with the engine's services, a phone-sized screen and a fresh
// session: for tests that load the real game room and play shipped levels in it.
//
//   class MyTest : public test::ShippedAssetsFixture {};
//   GameplayeHelper::InitializeGameData(GameMode::Standard, 1);
//   runtime_->LoadScene("GameRoom");
#include "core/SessionState.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "platform/host/EngineServices.h"
#include "tests/profile/ProfileTestSupport.h"

namespace vk::test {

class ShippedAssetsFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ResetSessionState();
        Screen::SetSize(540, 960);
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR, VK_GENERATED_ASSETS_DIR});
        InstallEngineServices(*runtime_, {});
    }
    void TearDown() override {
        ResetSessionState();
        RuntimeFixture::TearDown();
    }
};

}  // namespace vk::test
