/*
 * Keeps one list of enabled cameras for the whole program and turns a camera's settings into the
 * pixel rectangle and CameraView that the conversions use. OnEnable appends to the list and
 * OnDisable removes from it, while Main and GetAllCameras read it and check each entry again. View
 * gathers pose, lens, aspect and pixel rectangle into one value, with the aspect coming from the
 * pixel rectangle unless one was set.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Holds handles rather than pointers, so readers must test each entry for null before use. A world
// reset empties the list but leaves the two events alone.
struct Cameras {
    std::vector<Handle<Camera>> enabled;  // in enable order
    Event<Camera&> preRender;
    Event<Camera&> postRender;

    Cameras() {
        // Capturing this is sound because the only instance is the static in TheCameras, which
        // lasts until the program exits.
        Runtime::Get().WorldReset().Subscribe([this] { enabled.clear(); });
    }
};

Cameras& TheCameras() {
    static Cameras cameras;
    return cameras;
}

}  // namespace

void Camera::Fields(FieldTable<Camera>& t) {
    // Half of 179 degrees is 89.5, just short of the 90 at which the tangent in
    // CameraView::HalfHeightAt has no finite value.
    t.Add("fieldOfView", &Camera::fieldOfView).Range(1e-5, 179.0);
    t.Add("nearClipPlane", &Camera::nearClipPlane).Min(1e-5);
    t.Add("farClipPlane", &Camera::farClipPlane).Min(1e-5);
    t.Add("orthographic", &Camera::orthographic);
    t.Add("orthographicSize", &Camera::orthographicSize);
    t.Add("depth", &Camera::depth);
    t.Add("cullingMask", &Camera::cullingMask);
    t.Add("clearFlags", &Camera::clearFlags);
    t.Add("backgroundColor", &Camera::backgroundColor);
    t.Add("clearStencilAfterLightingPass", &Camera::clearStencilAfterLightingPass);
}

Camera* Camera::Main() {
    Camera* main = nullptr;
    for (const Handle<Camera>& handle : TheCameras().enabled) {
        Camera* camera = handle.Get();
        // The list is in enable order, so a camera switched off and on moves to its end; choosing
        // by id keeps the answer the same. Of ids -10 and -24, -10 wins.
        if (!camera || !camera->CompareTag("MainCamera") || !camera->isActiveAndEnabled()) continue;
        // Instance ids count down, so the larger id was made first.
        if (!main || camera->GetInstanceID() > main->GetInstanceID()) main = camera;
    }
    return main;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (const Handle<Camera>& handle : TheCameras().enabled) {
        if (Camera* camera = handle.Get(); camera && camera->isActiveAndEnabled()) out.push_back(camera);
    }
}

// Counts through GetAllCameras so both apply the same filter, at the cost of building a temporary
// vector on each call.
int Camera::allCamerasCount() {
    std::vector<Camera*> cameras;
    GetAllCameras(cameras);
    return static_cast<int>(cameras.size());
}

Event<Camera&>& Camera::onPreRender() {
    return TheCameras().preRender;
}

Event<Camera&>& Camera::onPostRender() {
    return TheCameras().postRender;
}

void Camera::OnEnable() {
    RenderSystem::Get();  // joins the Render phase
    TheCameras().enabled.emplace_back(this);
}

void Camera::OnDisable() {
    // Also sweeps out handles that no longer resolve to a camera.
    std::erase_if(TheCameras().enabled, [this](const Handle<Camera>& h) { return !h || h.Get() == this; });
}

Rect Camera::pixelRect() const {
    const float width =
        targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
    const float height =
        targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
    // The edges are clamped, not the size, so a rect at x 0.5 with width 1 on a 1920 pixel target
    // covers 960 to 1920.
    const float xMin = std::clamp(rect.xMin(), 0.0f, 1.0f);
    const float yMin = std::clamp(rect.yMin(), 0.0f, 1.0f);
    const float xMax = std::clamp(rect.xMax(), 0.0f, 1.0f);
    const float yMax = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(xMin * width, yMin * height, xMax * width, yMax * height);
}

int Camera::pixelWidth() const {
    // Adding a half before the cast rounds to the nearest pixel: 959.6 gives 960.
    return static_cast<int>(pixelRect().width + 0.5f);
}

int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height + 0.5f);
}

float Camera::aspect() const {
    if (m_aspect > 0.0f) return m_aspect;
    const Rect pixels = pixelRect();
    // A target without height yields 1 instead of a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

// The result is a snapshot that later changes to the camera don't reach. The conversions in the
// header build a new one per call, so for many points keep one view and use it directly.
CameraView Camera::View() const {
    CameraView view;
    view.position = transform().position();
    view.rotation = transform().rotation();
    view.orthographic = orthographic;
    view.fieldOfView = fieldOfView;
    view.orthographicSize = orthographicSize;
    view.aspect = aspect();
    view.nearClipPlane = nearClipPlane;
    view.farClipPlane = farClipPlane;
    view.pixelRect = pixelRect();
    return view;
}

}  // namespace engine
