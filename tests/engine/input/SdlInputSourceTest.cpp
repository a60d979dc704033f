/*
 * Feeds hand-made SDL events into SdlInputSource and reads the outcome through an InputState, the
 * way a running frame would. HandleEvent gathers events, Poll writes what was gathered into the
 * snapshot, and Advance turns the snapshot into held states and edges.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

// Value initialisation zeroes the event, so its repeat count is 0 and it counts as a first press.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

// No window and no SDL subsystems: only what the events themselves carry.
class SdlSource : public ::testing::Test {
protected:
    // Each call is one frame. The member state persists, so edges are judged against the previous
    // call.
    InputState Poll() {
        source.Poll(snapshot);
        state.Advance(snapshot, 0.1f);
        return state;
    }

    ScopedLogCapture log;  // the cursor cannot be applied without a window
    // Declared after the log so that it is built later and destroyed earlier, which keeps its
    // messages inside the capture.
    SdlInputSource source;
    InputSnapshot snapshot;
    InputState state;
};

TEST_F(SdlSource, KeyPressedAndReleasedBetweenPollsReadsDownThenUp) {
    state.SetMap(InputMap::Default());
    const SDL_Event down = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    const SDL_Event up = KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE);
    source.HandleEvent(&down);
    source.HandleEvent(&up);
    // Both events arrived before this poll; the release is held back to the next one so the press
    // is not lost.
    EXPECT_TRUE(Poll().GetButtonDown("Jump"));
    EXPECT_TRUE(Poll().GetButtonUp("Jump"));
}

TEST_F(SdlSource, KeyRepeatsAndTouchMadeMouseEventsAreIgnored) {
    SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A);
    repeat.key.repeat = 1;
    SDL_Event fakeMouse{};
    fakeMouse.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it makes up from touches with this id.
    fakeMouse.button.which = SDL_TOUCH_MOUSEID;
    fakeMouse.button.button = SDL_BUTTON_LEFT;
    source.HandleEvent(&repeat);
    source.HandleEvent(&fakeMouse);
    const InputState frame = Poll();
    EXPECT_FALSE(frame.GetKey(KeyCode::A));
    EXPECT_FALSE(frame.GetMouseButton(0));
    EXPECT_FALSE(frame.mousePresent());
}

TEST_F(SdlSource, TypedTextAndWheelAddUpUntilThePoll) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "h\xC3\xA9");
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    source.HandleEvent(&text);
    source.HandleEvent(&text);
    source.HandleEvent(&wheel);
    const InputState frame = Poll();
    // Two events of three bytes each are joined in order. The hex escape ends at "h" only because
    // that is no hex digit; a letter from a to f there would be swallowed.
    EXPECT_EQ(frame.inputString(), "h\xC3\xA9h\xC3\xA9");
    EXPECT_FLOAT_EQ(frame.mouseScrollDelta().y, 1.5f);
    EXPECT_EQ(Poll().inputString(), "");
}

}  // namespace
}  // namespace engine
