#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view into the world from its object's transform (looking along forward()). The conversions follow
// CameraView: viewport points 0..1 over the camera's rect, screen points in pixels from the bottom left of
// the screen (or of the target texture), z in metres in front of the camera.
class Camera final : public Behaviour {
public:
    float fieldOfView = 60.0f;     // vertical, degrees, 1e-5..179
    float nearClipPlane = 0.3f;    // metres
    float farClipPlane = 1000.0f;  // metres
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height, metres
    float depth = 0.0f;             // cameras render in ascending depth
    int cullingMask = -1;           // layers drawn, one bit a layer
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    // Clears the stencil buffer after the lighting pass, so effects drawn later can use it afresh.
    bool clearStencilAfterLightingPass = false;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the screen or target it fills, 0..1
    // Renders into this texture instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera tagged "MainCamera" on an active object, in creation order; nullptr if none.
    static Camera* Main();
    // The enabled cameras on active objects, in enable order; `out` is cleared first.
    static void GetAllCameras(std::vector<Camera*>& out);
    static int allCamerasCount();
    // Raised for every camera as it renders, before and after (after the OnPreRender / OnPostRender of the
    // components on its object).
    static Event<Camera&>& onPreRender();
    static Event<Camera&>& onPostRender();

    // Width / height: the pixel rect's unless SetAspect fixed one.
    float aspect() const;
    void SetAspect(float aspect) { m_aspect = aspect; }
    void ResetAspect() { m_aspect = 0.0f; }
    // rect (clamped to 0..1) over the target texture, or over Screen.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    CameraView View() const;
    Matrix4x4 projectionMatrix() const { return View().ProjectionMatrix(); }
    Matrix4x4 worldToCameraMatrix() const { return View().WorldToCameraMatrix(); }

    Vector3 WorldToViewportPoint(const Vector3& world) const { return View().WorldToViewportPoint(world); }
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const {
        return View().ViewportToWorldPoint(viewport);
    }
    Vector3 WorldToScreenPoint(const Vector3& world) const { return View().WorldToScreenPoint(world); }
    Vector3 ScreenToWorldPoint(const Vector3& screen) const { return View().ScreenToWorldPoint(screen); }
    Vector3 ScreenToViewportPoint(const Vector3& screen) const {
        return View().ScreenToViewportPoint(screen);
    }
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const {
        return View().ViewportToScreenPoint(viewport);
    }
    Ray ViewportPointToRay(const Vector3& viewport) const { return View().ViewportPointToRay(viewport); }
    Ray ScreenPointToRay(const Vector3& screen) const { return View().ScreenPointToRay(screen); }

    void OnEnable() override;
    void OnDisable() override;

    static void Fields(FieldTable<Camera>& t);

private:
    float m_aspect = 0.0f;  // 0: from the pixel rect
};

}  // namespace engine
