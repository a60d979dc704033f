#pragma once

#include <memory>

namespace engine {

namespace detail {
struct BakedNavMesh;
}

// A baked navigation mesh, not yet in the world: NavMesh::AddNavMeshData puts it there. Cheap to copy
// (the bake is shared and never changes); the same data may be added several times.
class NavMeshData {
public:
    NavMeshData() = default;
    explicit NavMeshData(std::shared_ptr<const detail::BakedNavMesh> baked) : m_baked(std::move(baked)) {}

    // No walkable tile: adding it does nothing.
    bool empty() const;
    int tileCount() const;
    const std::shared_ptr<const detail::BakedNavMesh>& baked() const { return m_baked; }

private:
    std::shared_ptr<const detail::BakedNavMesh> m_baked;
};

// Names one added data set. Ids are never reused, so an instance removed stays invalid.
struct NavMeshDataInstance {
    int id = 0;
    // Still in the world.
    bool valid() const;
    bool operator==(const NavMeshDataInstance&) const = default;
};

}  // namespace engine
