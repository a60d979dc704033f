#pragma once

namespace engine {

class RenderTexture;

// Implemented by a component on a camera's object: called in the Render phase around that camera's
// frame, while the component is active and enabled.
class ICameraRenderHandler {
public:
    virtual ~ICameraRenderHandler() = default;
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}
};

// Implemented by a component on a camera's object to finish its image. The camera's effects run in component
// order, each reading the previous one's result as `source` and writing `destination`; the last one writes
// the camera's target texture, or the screen when `destination` is nullptr. An effect that draws nothing
// into `destination` (Graphics::Blit) leaves it as it was.
class IImageEffect {
public:
    virtual ~IImageEffect() = default;
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
};

}  // namespace engine
