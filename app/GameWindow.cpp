/*
 * Ties a window, the viewer that draws in it and the window's input into one object. Open builds
 * them in that order and returns nullptr if either of the first two fails. Each frame is then
 * framed by BeforeFrame, which handles events, and AfterFrame, which shows the picture.
 */
#include "app/GameWindow.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/window/PngWriter.h"
#include "engine/window/Viewer.h"
#include "engine/window/Window.h"
#include "engine/window/WindowInputSource.h"

namespace app {

std::unique_ptr<GameWindow> GameWindow::Open(const LaunchOptions& options, bool offscreen, bool readsBack) {
    engine::WindowSettings settings;
    settings.title = engine::Application::productName();
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    // Offscreen overrides --fullscreen, so the fallback in GameApp can pass the same options
    // again.
    settings.fullScreen = options.fullscreen && !offscreen;
    settings.offscreen = offscreen;
    std::unique_ptr<engine::Window> window = engine::Window::Open(settings);
    if (!window) return nullptr;
    std::unique_ptr<engine::Viewer> viewer = engine::Viewer::Create();
    if (!viewer) return nullptr;
    viewer->SetKeepsFrames(readsBack);
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<GameWindow> result(new GameWindow(std::move(window), std::move(viewer)));
    // A script's input source, installed first, keeps driving the game; the window then only draws.
    if (!offscreen && engine::Input::source() == nullptr) {
        const engine::Window* shown = result->m_window.get();
        // The fit is worked out on each call, so it follows a resized window. The raw pointer
        // stays valid because the destructor removes this source before the window goes.
        auto input = std::make_unique<engine::WindowInputSource>([shown] {
            return engine::ScreenFit(engine::Screen::width(), engine::Screen::height(),
                                     shown->drawableWidth(), shown->drawableHeight());
        });
        result->m_input = input.get();
        engine::Input::SetSource(std::move(input));
    }
    return result;
}

GameWindow::GameWindow(std::unique_ptr<engine::Window> window, std::unique_ptr<engine::Viewer> viewer)
    : m_window(std::move(window)), m_viewer(std::move(viewer)) {}

GameWindow::~GameWindow() {
    // Clears the source only if it is still this window's own, so one set later by someone else
    // survives.
    if (m_input && engine::Input::source() == m_input) engine::Input::SetSource(nullptr);
}

void GameWindow::BeforeFrame() {
    // m_input is null when a script drives the game or the window is offscreen; events are pumped
    // all the same.
    m_window->PumpEvents(m_input);
    m_window->SyncWithScreen();
}

void GameWindow::AfterFrame() {
    if (m_window->offscreen()) return;
    m_viewer->Present(m_window->drawableWidth(), m_window->drawableHeight());
    m_window->Swap();
}

bool GameWindow::offscreen() const {
    return m_window->offscreen();
}

bool GameWindow::swapWaits() const {
    return m_window->swapWaits();
}

bool GameWindow::WriteScreenshot(const std::string& path) const {
    // Relies on Open having been called with readsBack set.
    const engine::RgbaImage frame = m_viewer->ReadFrame();
    if (frame.empty()) {
        engine::Log::Error("screenshot: no frame was drawn; nothing written to {}", path);
        return false;
    }
    if (!engine::PngWriter::Write(path, frame)) return false;
    engine::Log::Info("screenshot: {} x {} written to {}", frame.width, frame.height, path);
    return true;
}

}  // namespace app
