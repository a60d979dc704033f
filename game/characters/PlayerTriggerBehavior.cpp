/*
 * Passes physics trigger events on to OnEnter, OnStay and OnExit for colliders that ValidateTarget
 * accepts, resizing the watched sphere on the way in and out. Start, or a later FindSphere, must
 * have recorded the sphere and its radius first.
 */
#include "game/characters/PlayerTriggerBehavior.h"

#include <vector>

#include "game/characters/CharacterControl.h"

namespace game {

namespace {

constexpr float kInsideScale = 1.2f;

}  // namespace

void PlayerTriggerBehavior::Start() {
    UnitTrigger::Start();
    FindSphere();
}

void PlayerTriggerBehavior::FindSphere() {
    std::vector<engine::SphereCollider*> spheres;
    GetComponents(spheres);
    for (engine::SphereCollider* sphere : spheres) {
        if (!sphere->isTrigger()) continue;
        m_sphere = sphere;
        m_radius = sphere->radius();
        return;
    }
}

void PlayerTriggerBehavior::OnTriggerEnter(engine::Collider& other) {
    CharacterControl* character = nullptr;
    if (!ValidateTarget(other, character)) return;
    // Scaled from the recorded radius rather than the current one, so repeated entries do not add
    // up: 1.5 becomes 1.8 each time, and leaving restores 1.5.
    if (engine::SphereCollider* sphere = m_sphere.Get()) sphere->SetRadius(m_radius * kInsideScale);
    OnEnter(*character);
}

void PlayerTriggerBehavior::OnTriggerStay(engine::Collider& other) {
    CharacterControl* character = nullptr;
    if (ValidateTarget(other, character)) OnStay(*character);
}

void PlayerTriggerBehavior::OnTriggerExit(engine::Collider& other) {
    CharacterControl* character = nullptr;
    if (!ValidateTarget(other, character)) return;
    if (engine::SphereCollider* sphere = m_sphere.Get()) sphere->SetRadius(m_radius);
    OnExit(*character);
}

}  // namespace game
