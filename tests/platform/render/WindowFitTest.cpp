// The window's size changes reach the game: full screen and back restores the earlier size, a
// window wider than the game's layout shows it in a centred upright band, and cameras that fit a
// width fit it again.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/Painter.h"
#include "platform/render/Window.h"

using namespace vk;

TEST(WindowFit, WideWindowsShowTheGameInACentredUprightBand) {
    struct Case {
        int width, height;
        int gameWidth;
        float left;  // drawable pixels left of the band
    };
    for (const Case& c : {Case{540, 960, 540, 0}, Case{1080, 1920, 1080, 0}, Case{768, 1024, 768, 0},
                          Case{1280, 1024, 768, 256}, Case{1920, 1080, 810, 555}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const int game = Window::GameWidth(c.width, c.height);
        EXPECT_EQ(game, c.gameWidth);
        // The drawing maps the band's corners onto the drawable, unstretched.
        const Affine2 view = Painter::ScreenView(c.width, c.height, game, c.height);
        const Vector2 bottomLeft = view.Apply({0.0f, 0.0f});
        const Vector2 topRight = view.Apply({static_cast<float>(game), static_cast<float>(c.height)});
        EXPECT_NEAR(bottomLeft.x, c.left, 0.5f);
        EXPECT_NEAR(bottomLeft.y, static_cast<float>(c.height), 0.5f);
        EXPECT_NEAR(topRight.x, c.left + static_cast<float>(game), 0.5f);
        EXPECT_NEAR(topRight.y, 0.0f, 0.5f);
    }
}

TEST(WindowFit, FullScreenAndBackRestoresTheEarlierSize) {
    WindowOptions o;
    o.width = 540;
    o.height = 960;
    o.hidden = true;
    std::string error;
    auto window = Window::Create(o, error);
    ASSERT_TRUE(window) << error;
    SDL_SetWindowSize(window->sdl(), 500, 900);  // the player resized it first
    window->SyncScreen();

    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window->sdl()), &display), 0);
    const unsigned before = Screen::sizeVersion();
    window->ToggleFullscreen();
    EXPECT_TRUE(window->fullscreen());
    int w = 0, h = 0;
    window->Size(w, h);
    EXPECT_EQ(w, display.w);
    EXPECT_EQ(h, display.h);
    EXPECT_EQ(Screen::height(), display.h);
    EXPECT_EQ(Screen::width(), Window::GameWidth(display.w, display.h));
    EXPECT_NE(Screen::sizeVersion(), before) << "what fits the screen hears of it";
    // A press lands where the band puts it, not where the whole window would.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = static_cast<int>(window->GameLeft()) + 100;
    press.button.y = display.h - 50;
    InputState input;
    window->HandleEvent(press, input);
    EXPECT_NEAR(input.pointerPosition().x, 100.0f, 1.0f);
    EXPECT_NEAR(input.pointerPosition().y, 50.0f, 1.0f);

    window->ToggleFullscreen();
    EXPECT_FALSE(window->fullscreen());
    window->Size(w, h);
    EXPECT_EQ(w, 500);
    EXPECT_EQ(h, 900);
    EXPECT_EQ(Screen::width(), 500);
    EXPECT_EQ(Screen::height(), 900);
    window.reset();
    Screen::SetSize(540, 960);
}

TEST(WindowFit, CamerasThatFitAWidthFitItAgainAfterAResize) {
    Screen::SetSize(540, 960);
    Runtime runtime;
    Camera* fitted = runtime.CreateObject("level camera")->AddComponent<Camera>();
    fitted->FitWidth(5.4f);
    Camera* fixed = runtime.CreateObject("other camera")->AddComponent<Camera>();
    fixed->orthographicSize = 7.0f;

    Screen::SetSize(540, 1170);  // a taller phone shape
    Camera::RefitAll(runtime);
    EXPECT_NEAR(fitted->halfWidth(), 5.4f, 1e-4f);
    EXPECT_NEAR(fitted->orthographicSize, 5.4f * 1170.0f / 540.0f, 1e-3f);
    EXPECT_EQ(fixed->orthographicSize, 7.0f) << "a camera with no width to fit keeps its size";
    Screen::SetSize(540, 960);
}
