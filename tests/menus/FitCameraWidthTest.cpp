/*
 * Checks that an orthographic camera shows a fixed half width whatever the screen's shape, by
 * setting its half height to width / aspect. Adding the component fits the camera at once, so the
 * screen size must be set before it and no frame is run. CalculateCameraSize then picks another
 * width by level size and fits the camera again.
 */
#include <gtest/gtest.h>

#include "menus/FitCameraWidth.h"
#include "platform/core/Camera.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;

using FitCameraWidthTest = test::UIFixture;

TEST_F(FitCameraWidthTest, ShowsTheSameWidthOnEveryScreen) {
    struct Case {
        const char* screen;
        int width, height;
    } cases[] = {{"1:2", 540, 1080}, {"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"3:4", 1536, 2048}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Screen::SetSize(c.width, c.height);
        GameObject* cameraObject = runtime.CreateObject("Main Camera");
        Camera* camera = cameraObject->AddComponent<Camera>();
        cameraObject->AddComponent<FitCameraWidth>();
        EXPECT_NEAR(camera->halfWidth(), 5.4f, 1e-4f) << "fitted when created";
        // Removed at once, so the next screen shape starts with a new camera and a new fit.
        runtime.DestroyImmediate(cameraObject);
    }
    Screen::SetSize(540, 1080);
    GameObject* cameraObject = runtime.CreateObject("Main Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<FitCameraWidth>();
    EXPECT_NEAR(camera->orthographicSize, 10.8f, 1e-5f) << "aspect 0.5, width 5.4";
}

TEST_F(FitCameraWidthTest, LevelSizeChoosesTheWidth) {
    Screen::SetSize(540, 1080);
    GameObject* cameraObject = runtime.CreateObject("Main Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    FitCameraWidth* fit = cameraObject->AddComponent<FitCameraWidth>();
    struct Case {
        LevelSize size;
        float width;
    } cases[] = {{LevelSize::Medium, 6.75f},
                 {LevelSize::Large, 8.1f},
                 {LevelSize::Small, 5.4f},
                 {static_cast<LevelSize>(7), 5.4f}};  // unknown: the width stays
    // One camera serves all the cases, so each starts from the width the last one left. The
    // unknown size comes after Small and therefore has to find 5.4.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.size));
        fit->CalculateCameraSize(c.size);
        EXPECT_EQ(fit->CameraWidth, c.width);
        // The aspect is 540 / 1080 = 0.5, so Medium gives 6.75 / 0.5 = 13.5 and Large 8.1 / 0.5 =
        // 16.2.
        EXPECT_NEAR(camera->orthographicSize, c.width / 0.5f, 1e-4f);
    }
}

TEST_F(FitCameraWidthTest, WithoutACameraNothingHappens) {
    GameObject* object = runtime.CreateObject("NoCamera");
    FitCameraWidth* fit = object->AddComponent<FitCameraWidth>();
    // The width is still recorded without a camera to resize; both adding the component and this
    // call have to get by without one.
    fit->CalculateCameraSize(LevelSize::Large);
    EXPECT_EQ(fit->CameraWidth, 8.1f);
}
