#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/window/WindowInputSource.h"
#include "tests/engine/window/GlWorld.h"

namespace engine {
namespace {

// SDL mouse events pushed into the offscreen window's queue reach the UI through the window's input source.
class WindowInput : public GlWorld {
protected:
    void SetUp() override {
        GlWorld::SetUp();
        if (IsSkipped()) return;
        auto source = std::make_unique<WindowInputSource>(
            [] { return ScreenFit(Screen::width(), Screen::height(), kWidth, kHeight); });
        input = source.get();
        Input::SetSource(std::move(source));
        Input::Install();
        GameObject* canvas = MakeCanvas();
        GameObject* play = MakeRect("Play", canvas, {20, 20}, {40, 20});
        play->AddComponent<Image>();
        play->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // A left click at a window point, in SDL's terms: pixels from the top left.
    void ClickAtWindowPoint(int x, int y) {
        const Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = id;
        move.motion.x = x, move.motion.y = y;
        SDL_PushEvent(&move);
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.windowID = id;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = x, press.button.y = y;
        SDL_PushEvent(&press);
        s_window->PumpEvents(input);
        Step();
        SDL_Event release = press;
        release.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&release);
        s_window->PumpEvents(input);
        Step();
    }

    WindowInputSource* input = nullptr;
    int clicks = 0;
};

TEST_F(WindowInput, ClickOnTheButtonReachesItThroughTheUiRayCast) {
    // The button spans x 20..60 and y 20..40 from the bottom of the 120 pixel high window.
    ClickAtWindowPoint(40, kHeight - 1 - 30);
    EXPECT_EQ(clicks, 1);
    ClickAtWindowPoint(100, kHeight - 1 - 30);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInput, PointsAreTakenToTheRenderSizeScaledInTheWindow) {
    Screen::SetResolution(kWidth / 2, kHeight / 2,
                          false);  // the button now covers twice as many window pixels
    ClickAtWindowPoint(100, kHeight - 1 - 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Input::mousePosition().x, 50.0f, 0.5f);
    EXPECT_NEAR(Input::mousePosition().y, 30.0f, 0.5f);
}

TEST_F(WindowInput, TheCloseButtonQuitsTheGame) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&close);
    s_window->PumpEvents(input);
    EXPECT_TRUE(Runtime::QuitRequested());
}

}  // namespace
}  // namespace engine
