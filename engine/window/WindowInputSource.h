#pragma once

#include <functional>
#include <memory>

#include "engine/input/InputSource.h"
#include "engine/window/ScreenFit.h"

namespace engine {

class SdlInputSource;

// The window's input: SDL's keyboard, mouse, game controllers and touch (SdlInputSource), with every
// position and movement taken from window pixels to screen (render) pixels, as the UI and the cameras
// count them.
class WindowInputSource final : public InputSource {
public:
    // `fit` tells, at each poll, how the render size sits in the window now.
    explicit WindowInputSource(std::function<ScreenFit()> fit);
    ~WindowInputSource() override;

    // sdlEvent points at an SDL_Event.
    void HandleEvent(const void* sdlEvent);
    void Poll(InputSnapshot& out) override;

private:
    std::unique_ptr<SdlInputSource> m_devices;
    std::function<ScreenFit()> m_fit;
};

}  // namespace engine
