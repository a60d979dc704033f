#include "engine/window/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Screen.h"
#include "engine/window/WindowInputSource.h"
#include "engine/window/detail/Gl.h"

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

SDL_Window* AsWindow(void* window) {
    return static_cast<SDL_Window*>(window);
}

void Fail(const char* what) {
    Log::Error("Window: {}: {}", what, SDL_GetError());
}

// Mesa's drivers keep some allocations reachable only from their own globals. SDL unloads them when the last
// window closes, after which sanitizer builds report those allocations as leaks; keeping every library that
// is loaded once the context exists resident for the rest of the run avoids that (a later window would load
// them again anyway).
void KeepGraphicsDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// libdbus, which SDL's video uses for the screen saver and input methods, keeps global allocations until
// dbus_shutdown(); SDL leaves that call to the program, and making it is unsafe while anything else in the
// process may use dbus. The leak checker is told to expect them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// The graphics driver's libraries are loaded at run time, so their thread-local blocks are allocated by
// glibc's __tls_get_addr with malloc. The sanitizer runtime, which records those blocks for the leak check,
// takes one that lands 16 bytes past a page boundary for an older glibc's mmap'd block and reads its size
// and start from the bytes before it, here an allocator chunk header: the exit-time leak check then scans
// from a wild address and its tracer faults. The blocks are heap chunks reachable from glibc's own tables,
// so the leak check still scans what they point at when the runtime leaves __tls_get_addr alone.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (settings.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Fail("SDL video could not start");
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // frames of the window's own size are drawn straight in

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.offscreen) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!window) {
        Fail("the window could not be made");
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Fail("no OpenGL 3.3 core context");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    std::string missing;
    if (!detail::LoadGl(missing)) {
        Log::Error("Window: the OpenGL driver lacks {}", missing);
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    KeepGraphicsDriversLoaded();
    std::unique_ptr<Window> result(new Window(window, context, settings.offscreen));
    Log::Info("Window: {} x {}{} on '{}', OpenGL {} ({})", result->drawableWidth(), result->drawableHeight(),
              settings.fullScreen ? " full screen" : "", SDL_GetCurrentVideoDriver(),
              reinterpret_cast<const char*>(detail::gl.GetString(GL_VERSION)),
              reinterpret_cast<const char*>(detail::gl.GetString(GL_RENDERER)));
    Screen::SetResolution(result->drawableWidth(), result->drawableHeight(), settings.fullScreen);
    result->m_appliedWidth = Screen::width();
    result->m_appliedHeight = Screen::height();
    result->m_appliedFullScreen = Screen::fullScreen();
    return result;
}

Window::Window(void* window, void* context, bool offscreen)
    : m_window(window), m_context(context), m_offscreen(offscreen) {}

Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    SDL_DestroyWindow(AsWindow(m_window));
    SDL_QuitSubSystem(kSubsystems);
}

void Window::PumpEvents(WindowInputSource* input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            Application::Quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m_resized = true;
        }
        if (input) input->HandleEvent(&event);
    }
}

void Window::SyncWithScreen() {
    const bool screenChanged = Screen::width() != m_appliedWidth || Screen::height() != m_appliedHeight ||
                               Screen::fullScreen() != m_appliedFullScreen;
    if (screenChanged) {
        if (Screen::fullScreen() != isFullScreen() &&
            SDL_SetWindowFullscreen(AsWindow(m_window),
                                    Screen::fullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            Fail("full screen could not be switched");
        if (!Screen::fullScreen() &&
            (Screen::width() != drawableWidth() || Screen::height() != drawableHeight()))
            SDL_SetWindowSize(AsWindow(m_window), Screen::width(), Screen::height());
    } else if (m_resized && !isFullScreen()) {
        Screen::SetResolution(drawableWidth(), drawableHeight(), false);
    }
    m_resized = false;
    m_appliedWidth = Screen::width();
    m_appliedHeight = Screen::height();
    m_appliedFullScreen = Screen::fullScreen();
    ApplyVSync(QualitySettings::vSyncCount());
    ApplySleepTimeout(Screen::sleepTimeout());
}

void Window::ApplyVSync(int count) {
    if (count == m_appliedVSync) return;
    m_appliedVSync = count;
    if (m_offscreen) return;  // nothing is shown, so nothing waits for a display
    m_swapWaits = SDL_GL_SetSwapInterval(count) == 0 && count > 0;
    if (count > 0 && !m_swapWaits)
        Log::Info("Window: vertical sync {} is not available ({}); frames are paced by the clock", count,
                  SDL_GetError());
}

// SDL can only allow or stop the screen saver: a timeout of its own falls to the system's setting.
void Window::ApplySleepTimeout(int seconds) {
    if (m_sleepApplied && seconds == m_appliedSleep) return;
    m_sleepApplied = true;
    m_appliedSleep = seconds;
    if (seconds == Screen::kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Window::Swap() {
    SDL_GL_SwapWindow(AsWindow(m_window));
}

int Window::drawableWidth() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(AsWindow(m_window), &width, &height);
    return width;
}

int Window::drawableHeight() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(AsWindow(m_window), &width, &height);
    return height;
}

bool Window::isFullScreen() const {
    return (SDL_GetWindowFlags(AsWindow(m_window)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace engine
