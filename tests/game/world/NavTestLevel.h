#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"

namespace worldtest {

// A static box collider (which the navigation bake and the physics queries both see) under `parent`.
inline engine::GameObject& AddBox(engine::GameObject& parent, const char* name, engine::Vector3 center,
                                  engine::Vector3 size) {
    engine::GameObject* box = engine::GameObject::Create(name);
    box->transform().SetParent(&parent.transform());
    box->transform().SetPosition(center);
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
    return *box;
}

// A floor slab whose top is at `top`, over x minX..maxX and z minZ..maxZ.
inline engine::GameObject& AddFloor(engine::GameObject& parent, const char* name, float minX, float minZ,
                                    float maxX, float maxZ, float top = 0.0f) {
    return AddBox(parent, name, {(minX + maxX) * 0.5f, top - 0.25f, (minZ + maxZ) * 0.5f},
                  {maxX - minX, 0.5f, maxZ - minZ});
}

// The navigation mesh has ground within 0.3 m of `point`.
inline bool OnMesh(engine::Vector3 point) {
    engine::NavMeshHit hit;
    return engine::NavMesh::SamplePosition(point, hit, 0.3f, engine::NavMesh::AllAreas);
}

}  // namespace worldtest
