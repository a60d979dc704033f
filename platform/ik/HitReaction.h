#pragma once

#include <vector>

#include <nlohmann/json.hpp>
#include "engine/animation/HumanBodyBones.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "platform/ik/BipedIKModifier.h"

namespace platform {

// A collider whose hits push the biped solver's effector of its bone: the hand of an arm bone, else the body.
struct EffectorHitPoint {
    engine::HumanBodyBones bone = engine::HumanBodyBones::Hips;
    engine::Handle<engine::Collider> collider;
};

// A bone that a bone hit point turns, and by how much of the turn.
struct BoneLink {
    engine::HumanBodyBones bone = engine::HumanBodyBones::Spine;
    engine::Handle<engine::Transform> transform;
    float weight = 1.0f;  // 0..1
};

// A collider whose hits turn its linked bones away from the blow.
struct BoneHitPoint {
    engine::HumanBodyBones bone = engine::HumanBodyBones::Spine;
    engine::Handle<engine::Collider> collider;
    std::vector<BoneLink> links;
};

// The authored form of the hit points: a humanoid bone by its name, a link's weight; an unknown bone name
// is refused.
void to_json(nlohmann::json& json, const EffectorHitPoint& point);
void from_json(const nlohmann::json& json, EffectorHitPoint& point);
void to_json(nlohmann::json& json, const BoneLink& link);
void from_json(const nlohmann::json& json, BoneLink& link);
void to_json(nlohmann::json& json, const BoneHitPoint& point);
void from_json(const nlohmann::json& json, BoneHitPoint& point);

// A hit being played out.
struct HitRecord {
    int colliderId = 0;
    engine::Vector3 force;  // the blow's direction and strength
    engine::Vector3 point;  // world, m
    float time = 0.0f;      // game time of the hit, s
};

// Physical reactions to hits, through the biped solver it is bound to: Hit looks up the hit point of the
// collider; for `duration` seconds of game time, at every solve, an effector hit point pushes its effector
// along the force and a bone hit point turns its linked bones away from it, both fading out.
//
// Authored: the hit points name their bones ({"bone": "Chest", "links": [{"bone": "Spine", "weight": 0.5}]});
// their colliders and the links' transforms are given at run time by whoever binds the rig.
class HitReaction final : public BipedIKModifier {
public:
    static void Fields(engine::FieldTable<HitReaction>& t);

    std::vector<EffectorHitPoint> effectorHitPoints;
    std::vector<BoneHitPoint> boneHitPoints;
    float duration = 0.4f;          // seconds a hit lasts
    float offsetPerForce = 0.05f;   // metres an effector moves per unit of force, at the start
    float degreesPerForce = 10.0f;  // degrees a linked bone turns per unit of force, at the start

    // Starts a reaction for each hit point of `collider`; a collider of no hit point changes nothing.
    void Hit(const engine::Collider* collider, const engine::Vector3& force, const engine::Vector3& point);
    // The hits still playing out (scaled game time), oldest first.
    const std::vector<HitRecord>& activeHits();

protected:
    void Modify(BipedIK& ik) override;

private:
    std::vector<HitRecord> m_hits;
};

}  // namespace platform
