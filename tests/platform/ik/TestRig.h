/*
 * Builds a chain of named objects in the shape of a person and gives tests three things: the
 * joints grouped as the solver wants them, a snapshot of the pose, and loose targets to aim at.
 * The constructor places the bones from the hips outward, because each bone needs its parent's
 * pointer to be set already. A test can take PoseBits before and after some work and compare the
 * two vectors to see whether a bone moved.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "platform/ik/BipedReferences.h"

namespace iktest {

// A T-posed humanoid of plain transforms, feet on y = 0, facing +z, with a barrel in the right hand pointing
// forward.
struct TestRig {
    // Plain pointers: the rig has no destructor that destroys these objects, and a copied rig
    // points at the same bones.
    engine::GameObject* root = nullptr;
    engine::Transform *hips, *spine, *chest, *neck, *head;
    engine::Transform *leftUpperArm, *leftLowerArm, *leftHand;
    engine::Transform *rightUpperArm, *rightLowerArm, *rightHand, *barrel;
    engine::Transform *leftUpperLeg, *leftLowerLeg, *leftFoot;
    engine::Transform *rightUpperLeg, *rightLowerLeg, *rightFoot;

    TestRig() {
        root = engine::GameObject::Create("Character");
        hips = Bone("Hips", &root->transform(), {0, 1.0f, 0});
        spine = Bone("Spine", hips, {0, 1.1f, 0});
        chest = Bone("Chest", spine, {0, 1.3f, 0});
        neck = Bone("Neck", chest, {0, 1.5f, 0});
        head = Bone("Head", neck, {0, 1.6f, 0});
        leftUpperArm = Bone("LeftUpperArm", chest, {-0.2f, 1.45f, 0});
        leftLowerArm = Bone("LeftLowerArm", leftUpperArm, {-0.5f, 1.45f, 0});
        leftHand = Bone("LeftHand", leftLowerArm, {-0.78f, 1.45f, 0});
        rightUpperArm = Bone("RightUpperArm", chest, {0.2f, 1.45f, 0});
        rightLowerArm = Bone("RightLowerArm", rightUpperArm, {0.5f, 1.45f, 0});
        rightHand = Bone("RightHand", rightLowerArm, {0.78f, 1.45f, 0});
        // Sits 0.3 ahead of the hand and 0.05 above it, so the aiming line does not pass through
        // the wrist.
        barrel = Bone("Barrel", rightHand, {0.78f, 1.5f, 0.3f});
        leftUpperLeg = Bone("LeftUpperLeg", hips, {-0.1f, 0.95f, 0});
        // The knee is 0.02 ahead of the line from hip to ankle, so the three joints define a bend
        // plane. The arms have no such offset and are exactly straight.
        leftLowerLeg = Bone("LeftLowerLeg", leftUpperLeg, {-0.1f, 0.5f, 0.02f});
        leftFoot = Bone("LeftFoot", leftLowerLeg, {-0.1f, 0.05f, 0});
        rightUpperLeg = Bone("RightUpperLeg", hips, {0.1f, 0.95f, 0});
        rightLowerLeg = Bone("RightLowerLeg", rightUpperLeg, {0.1f, 0.5f, 0.02f});
        rightFoot = Bone("RightFoot", rightLowerLeg, {0.1f, 0.05f, 0});
    }

    platform::BipedReferences References() const {
        platform::BipedReferences references;
        references.pelvis = hips;
        references.leftArm = {leftUpperArm, leftLowerArm, leftHand};
        references.rightArm = {rightUpperArm, rightLowerArm, rightHand};
        references.leftLeg = {leftUpperLeg, leftLowerLeg, leftFoot};
        references.rightLeg = {rightUpperLeg, rightLowerLeg, rightFoot};
        return references;
    }

    // Every bone's local position and rotation, bit for bit, root first.
    std::vector<std::uint32_t> PoseBits() const {
        // Gives 19 transforms times 7 floats, 133 words. Comparing bits is stricter than comparing
        // floats: 0.0 and -0.0 differ, while an unchanged NaN still matches itself.
        std::vector<std::uint32_t> bits;
        for (const engine::Transform* bone :
             {&root->transform(), hips, spine, chest, neck, head, leftUpperArm, leftLowerArm, leftHand,
              rightUpperArm, rightLowerArm, rightHand, barrel, leftUpperLeg, leftLowerLeg, leftFoot,
              rightUpperLeg, rightLowerLeg, rightFoot}) {
            const engine::Vector3& p = bone->localPosition();
            const engine::Quaternion& q = bone->localRotation();
            for (const float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
                bits.push_back(std::bit_cast<std::uint32_t>(value));
        }
        return bits;
    }

    static engine::Transform* Bone(const char* name, engine::Transform* parent,
                                   const engine::Vector3& position) {
        engine::GameObject* bone = engine::GameObject::Create(name);
        // Positions are given in world space, so the parent is attached first: the spine at 1.1
        // under hips at 1.0 ends up 0.1 above them locally.
        bone->transform().SetParent(parent);
        bone->transform().SetPosition(position);
        return &bone->transform();
    }
};

// Left without a parent, so moving the rig does not carry the target along.
inline engine::Transform* Target(const engine::Vector3& position) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform().SetPosition(position);
    return &target->transform();
}

}  // namespace iktest
