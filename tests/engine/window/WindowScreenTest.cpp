/*
 * Checks that the window and the Screen resolution follow each other both ways: a size set through
 * Screen reaches the drawable, and a size given to the window through SDL reaches Screen.
 * PumpEvents takes in the resize and SyncWithScreen carries the change across.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/engine/window/GlWorld.h"

namespace engine {
namespace {

// The window and Screen (the render size) kept in step.
class WindowScreen : public GlWorld {
protected:
    void TearDown() override {
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), kWidth, kHeight);
        s_window->PumpEvents(nullptr);
        Screen::SetResolution(kWidth, kHeight, false);
        s_window->SyncWithScreen();
        GlWorld::TearDown();
    }
};

TEST_F(WindowScreen, GameResolutionResizesTheWindowedWindow) {
    Screen::SetResolution(100, 80, false);
    s_window->SyncWithScreen();
    s_window->PumpEvents(nullptr);
    // This second sync runs after the resize events were taken in and must leave 100 x 80 on both
    // sides.
    s_window->SyncWithScreen();
    EXPECT_EQ(s_window->drawableWidth(), 100);
    EXPECT_EQ(s_window->drawableHeight(), 80);
    EXPECT_EQ(Screen::width(), 100);
    EXPECT_EQ(Screen::height(), 80);
}

TEST_F(WindowScreen, PlayerResizeBecomesTheRenderSize) {
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 120, 90);  // as a window manager would
    s_window->PumpEvents(nullptr);
    s_window->SyncWithScreen();
    EXPECT_EQ(Screen::width(), 120);
    EXPECT_EQ(Screen::height(), 90);
    EXPECT_FALSE(Screen::fullScreen());
}

}  // namespace
}  // namespace engine
