/*
 * Hands SDL events to the device source and, at each poll, turns the positions and movement it
 * reports from window pixels into render pixels.
 */
#include "engine/window/WindowInputSource.h"

#include "engine/input/InputSnapshot.h"
#include "engine/input/SdlInputSource.h"

namespace engine {

WindowInputSource::WindowInputSource(std::function<ScreenFit()> fit)
    : m_devices(std::make_unique<SdlInputSource>()), m_fit(std::move(fit)) {}

WindowInputSource::~WindowInputSource() = default;

void WindowInputSource::HandleEvent(const void* sdlEvent) {
    m_devices->HandleEvent(sdlEvent);
}

void WindowInputSource::Poll(InputSnapshot& out) {
    m_devices->Poll(out);
    // Asked for once per poll, so the mouse and the touches in one snapshot are converted alike.
    const ScreenFit fit = m_fit();
    out.mousePosition = fit.WindowToScreen(out.mousePosition);
    out.mouseDelta = fit.WindowDeltaToScreen(out.mouseDelta);
    for (TouchContact& touch : out.touches)
        touch.position = fit.WindowToScreen(touch.position);
}

}  // namespace engine
