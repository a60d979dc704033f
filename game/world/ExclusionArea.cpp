/*
 * Start takes the box collider from the same object, and FindAndExclude later tests the leaves
 * below a given root against that box, so it has an effect only once Start has run.
 */
#include "game/world/ExclusionArea.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"

namespace game {
namespace {

// An inactive object ends the descent, as nothing beneath it can be active in the hierarchy.
void CollectActiveLeaves(engine::Transform& transform, std::vector<engine::Transform*>& leaves) {
    if (!transform.gameObject().activeInHierarchy()) return;
    if (transform.childCount() == 0) {
        leaves.push_back(&transform);
        return;
    }
    for (int i = 0; i < transform.childCount(); ++i)
        CollectActiveLeaves(*transform.GetChild(i), leaves);
}

}  // namespace

void ExclusionArea::Start() {
    m_box = GetComponent<engine::BoxCollider>();
    if (!m_box)
        engine::Log::Warning("ExclusionArea on '{}': no box collider; it excludes nothing",
                             gameObject().name());
}

void ExclusionArea::FindAndExclude(engine::Transform& root) const {
    const engine::BoxCollider* box = m_box.Get();
    if (box == nullptr || !box->isActiveAndEnabled()) {
        engine::Log::Warning("ExclusionArea on '{}': no enabled box collider; nothing is excluded",
                             gameObject().name());
        return;
    }
    const engine::Bounds bounds = box->bounds();
    // Gathered in full before the first piece is switched off, so deactivation cannot disturb the
    // walk.
    std::vector<engine::Transform*> leaves;
    CollectActiveLeaves(root, leaves);
    // Only the position counts: a piece that reaches into the box from a position outside it
    // stays.
    for (engine::Transform* leaf : leaves)
        if (bounds.Contains(leaf->position())) leaf->gameObject().SetActive(false);
}

}  // namespace game
