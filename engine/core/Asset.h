#pragma once

#include <memory>
#include <string>

namespace engine {

// The base of every loaded asset (clips, meshes, materials, controllers, templates, configs). Assets are
// shared: held by std::shared_ptr, one object per path per run (engine/assets' Resources keeps them).
class Asset : public std::enable_shared_from_this<Asset> {
public:
    virtual ~Asset() = default;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // The content path it was loaded from; empty for assets made at run time.
    const std::string& path() const { return m_path; }
    // Positive and stable across runs (the loader sets it from the stable text hash of its path), so it
    // never equals an object's id; 0 until set.
    int GetInstanceID() const { return m_instanceId; }
    void SetIdentity(std::string path, int instanceId) {
        m_path = std::move(path);
        m_instanceId = instanceId;
    }

private:
    std::string m_name;
    std::string m_path;
    int m_instanceId = 0;
};

}  // namespace engine
