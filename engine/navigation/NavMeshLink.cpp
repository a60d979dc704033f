/*
 * Keeps at most one link in the world for the component, remembered by its instance id. Enabling
 * and UpdateLink both replace it, and disabling removes it.
 */
#include "engine/navigation/NavMeshLink.h"

#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

void NavMeshLink::Fields(FieldTable<NavMeshLink>& t) {
    t.Add("startPoint", &NavMeshLink::startPoint);
    t.Add("endPoint", &NavMeshLink::endPoint);
    t.Add("width", &NavMeshLink::width).Min(0.0);
    t.Add("bidirectional", &NavMeshLink::bidirectional);
    t.Add("area", &NavMeshLink::area).Range(0.0, 15.0);
    t.Method("UpdateLink", &NavMeshLink::UpdateLink);
}

void NavMeshLink::UpdateLink() {
    NavMesh::RemoveLink(m_instance);
    // Cleared before the early return, so a disabled component does not hold the id of a removed
    // link.
    m_instance = {};
    if (!isActiveAndEnabled()) return;
    NavMeshLinkData data;
    // Converted to world space once, here, so later moves of the object do not reach the link.
    data.startPosition = transform().TransformPoint(startPoint);
    data.endPosition = transform().TransformPoint(endPoint);
    data.width = width;
    data.bidirectional = bidirectional;
    data.area = area;
    m_instance = NavMesh::AddLink(data);
}

void NavMeshLink::OnDisable() {
    NavMesh::RemoveLink(m_instance);
    m_instance = {};
}

}  // namespace engine
