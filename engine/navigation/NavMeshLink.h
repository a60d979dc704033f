#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/navigation/NavMeshLinkData.h"

namespace engine {

// An off-mesh link between two points given in the object's local space, in the world while enabled.
// Moving the object does not move the link: call UpdateLink.
class NavMeshLink final : public Behaviour {
public:
    Vector3 startPoint{0.0f, 0.0f, -2.5f};  // m, local
    Vector3 endPoint{0.0f, 0.0f, 2.5f};     // m, local
    float width = 0.0f;                     // m, >= 0
    bool bidirectional = true;
    int area = 0;  // 0..15

    // Puts the link where the fields and the transform now say (when enabled).
    void UpdateLink();
    NavMeshLinkInstance linkInstance() const { return m_instance; }

    static void Fields(FieldTable<NavMeshLink>& t);

    void OnEnable() override { UpdateLink(); }
    void OnDisable() override;

private:
    NavMeshLinkInstance m_instance;
};

}  // namespace engine
