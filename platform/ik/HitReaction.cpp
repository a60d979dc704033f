/*
 * Records hits and plays them back in each biped solve as fading effector offsets and bone turns.
 * Hit stores a record if the collider belongs to a configured point. Modify, called by the solver,
 * drops expired records through activeHits and matches the rest to the points by collider instance
 * id. Offsets wait on the effectors for the solve that follows, while bones are turned at once.
 * The JSON functions carry bones by name and leave out colliders and transforms.
 */
#include "platform/ik/HitReaction.h"

#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/detail/IKMath.h"
#include "platform/ik/detail/IKPoseCache.h"

namespace platform {

namespace {

// Shoulder and arm bones share the effector of their side's hand; every other bone, head and legs
// included, moves the body.
IKEffector& EffectorOf(BipedIK& ik, engine::HumanBodyBones bone) {
    using B = engine::HumanBodyBones;
    switch (bone) {
        case B::LeftShoulder:
        case B::LeftUpperArm:
        case B::LeftLowerArm:
        case B::LeftHand:
            return ik.leftHand;
        case B::RightShoulder:
        case B::RightUpperArm:
        case B::RightLowerArm:
        case B::RightHand:
            return ik.rightHand;
        default:
            return ik.body;
    }
}

// Turns the bone the way a force acting at `point` would spin it about its own position, with the
// axis at right angles to lever and force. The new rotation multiplies from the left, so the axis
// is a world one.
void Turn(engine::Transform& bone, const engine::Vector3& force, const engine::Vector3& point,
          float degrees) {
    engine::Vector3 axis = engine::Vector3::Cross(point - bone.position(), force);
    // A force aimed straight through the bone's position has no lever and gives no axis, so one
    // level with the ground and across the force is used.
    if (axis.SqrMagnitude() < 1e-8f) axis = engine::Vector3::Cross(engine::Vector3::Up(), force);
    detail::PrepareBone(bone);
    bone.SetRotation(engine::Quaternion::AngleAxis(degrees, axis) * bone.rotation());
    detail::BoneWritten(bone);
}

// Throws a JSON exception for an unknown name, as a missing key does, so bad data stops the load
// of that entry instead of picking some bone.
engine::HumanBodyBones ReadBone(const nlohmann::json& json) {
    const std::string name = json.at("bone").get<std::string>();
    const std::optional<engine::HumanBodyBones> bone = engine::HumanBoneFromName(name);
    if (!bone) throw nlohmann::json::other_error::create(501, "unknown humanoid bone '" + name + "'", &json);
    return *bone;
}

}  // namespace

void to_json(nlohmann::json& json, const EffectorHitPoint& point) {
    json = {{"bone", std::string(engine::HumanBoneName(point.bone))}};
}

void from_json(const nlohmann::json& json, EffectorHitPoint& point) {
    point.bone = ReadBone(json);
}

void to_json(nlohmann::json& json, const BoneLink& link) {
    json = {{"bone", std::string(engine::HumanBoneName(link.bone))}, {"weight", link.weight}};
}

void from_json(const nlohmann::json& json, BoneLink& link) {
    link.bone = ReadBone(json);
    // Without a stored weight the link keeps the one it has.
    link.weight = json.value("weight", link.weight);
}

void to_json(nlohmann::json& json, const BoneHitPoint& point) {
    json = {{"bone", std::string(engine::HumanBoneName(point.bone))}, {"links", point.links}};
}

void from_json(const nlohmann::json& json, BoneHitPoint& point) {
    point.bone = ReadBone(json);
    // Missing links give an empty list, replacing what the point held before.
    point.links = json.value("links", std::vector<BoneLink>{});
}

void HitReaction::Fields(engine::FieldTable<HitReaction>& t) {
    t.Add("effectorHitPoints", &HitReaction::effectorHitPoints);
    t.Add("boneHitPoints", &HitReaction::boneHitPoints);
    t.Add("duration", &HitReaction::duration).Min(0.0);
    t.Add("offsetPerForce", &HitReaction::offsetPerForce);
    t.Add("degreesPerForce", &HitReaction::degreesPerForce);
}

void HitReaction::Hit(const engine::Collider* collider, const engine::Vector3& force,
                      const engine::Vector3& point) {
    if (collider == nullptr) return;
    bool known = false;
    for (const EffectorHitPoint& hitPoint : effectorHitPoints)
        known = known || hitPoint.collider.Get() == collider;
    for (const BoneHitPoint& hitPoint : boneHitPoints)
        known = known || hitPoint.collider.Get() == collider;
    // Stored once even when several points share the collider, because Modify applies a record to
    // each matching point.
    if (known) m_hits.push_back(HitRecord{collider->GetInstanceID(), force, point, engine::Time::time()});
}

const std::vector<HitRecord>& HitReaction::activeHits() {
    const float now = engine::Time::time();
    // With a duration of 0 a hit expires at once, as 0 >= 0 holds.
    std::erase_if(m_hits, [&](const HitRecord& hit) { return now - hit.time >= duration; });
    return m_hits;
}

void HitReaction::Modify(BipedIK& ik) {
    const float now = engine::Time::time();
    for (const HitRecord& hit : activeHits()) {
        const float left =
            duration > 0.0f ? engine::Mathf::Clamp01(1.0f - (now - hit.time) / duration) : 0.0f;
        // Squared, so the reaction drops quickly and then eases out: 0.25 s into a duration of 0.5
        // s, left is 0.5 and fade 0.25.
        const float fade = left * left;
        if (fade <= 0.0f) continue;
        for (const EffectorHitPoint& hitPoint : effectorHitPoints) {
            const engine::Collider* collider = hitPoint.collider.Get();
            if (collider == nullptr || collider->GetInstanceID() != hit.colliderId) continue;
            // Added rather than assigned, so overlapping hits and other modifiers sum up.
            EffectorOf(ik, hitPoint.bone).positionOffset += hit.force * (offsetPerForce * fade);
        }
        for (const BoneHitPoint& hitPoint : boneHitPoints) {
            const engine::Collider* collider = hitPoint.collider.Get();
            if (collider == nullptr || collider->GetInstanceID() != hit.colliderId) continue;
            for (const BoneLink& link : hitPoint.links) {
                if (engine::Transform* bone = link.transform.Get()) {
                    // Each turn starts from the bone's current rotation, so several hits or links
                    // on one bone build on each other.
                    Turn(
                        *bone, hit.force, hit.point,
                        degreesPerForce * hit.force.Magnitude() * fade * engine::Mathf::Clamp01(link.weight));
                }
            }
        }
    }
}

}  // namespace platform
