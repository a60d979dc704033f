#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/navigation/NavMeshLink.h"
#include "game/world/NavEdge.h"
#include "game/world/NavLinkGeneratorSettings.h"

namespace game {

// Rebuilds the navigation of a generated level at run time: the navigation surfaces under Root, and
// optionally jump and drop links along the mesh's boundary edges.
class NavmeshBaker final : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> Root;  // set before each bake; not authored
    std::shared_ptr<NavLinkGeneratorSettings> navLinkGenerator;
    bool m_AttachDebugToLinks = false;  // keep a NavLinkDebugRecord on each generated link
    bool m_ShowCreatedLinks = false;    // an editor aid; not read at run time
    std::vector<engine::Handle<engine::NavMeshLink>> m_CreatedLinks;  // made by the last GenerateLinks

    static void Fields(engine::FieldTable<NavmeshBaker>& t);

    // Takes the data of every navigation surface under Root (inactive ones too) out of the world.
    void Clear();
    // Builds every enabled surface under Root that is active in the hierarchy; a disabled one stays
    // cleared. Returns how many bakes gave a mesh.
    int Bake();
    // Replaces the links under Root by new ones along the boundary of the navigation mesh now in the world.
    // Nothing changes when the mesh has no boundary edge.
    void GenerateLinks(const NavLinkGeneratorSettings& settings);
    // Destroys at once every object under Root that carries a navigation link.
    void RemoveLinks();
    // The first of `settings.steps` probes out from the edge's `midpoint` along `normal` that finds a landing
    // passing every test, made into a link under `parent`; nullptr when none does.
    engine::NavMeshLink* CreateNavLink(engine::Transform& parent, const NavLinkGeneratorSettings& settings,
                                       const NavEdge& edge, const engine::Vector3& midpoint,
                                       const engine::Vector3& normal);
};

}  // namespace game
