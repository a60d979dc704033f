#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace test {

// Writes every contact callback of its object to Journal() as "<own object>: <Callback> <other object>" (and
// its OnDestroy as "<own object>: OnDestroy"), and keeps the last Collision's data.
class ContactLog : public engine::Behaviour,
                   public engine::ICollisionListener,
                   public engine::ITriggerListener {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    std::vector<engine::ContactPoint> lastContacts;
    engine::Vector3 lastRelativeVelocity;
    engine::Vector3 lastImpulse;
    engine::Rigidbody* lastRigidbody = nullptr;
    // Runs after each trigger callback, with the other collider.
    std::function<void(engine::Collider&)> onTrigger;

    void OnCollisionEnter(const engine::Collision& c) override { Keep("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Keep("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Keep("CollisionExit", c); }
    void OnTriggerEnter(engine::Collider& other) override { Trigger("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Trigger("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Trigger("TriggerExit", other); }
    void OnDestroy() override { Journal().push_back(gameObject().name() + ": OnDestroy"); }

private:
    void Note(const char* callback, engine::Collider& other) {
        Journal().push_back(gameObject().name() + ": " + callback + " " + other.gameObject().name());
    }
    void Trigger(const char* callback, engine::Collider& other) {
        Note(callback, other);
        if (onTrigger) onTrigger(other);
    }
    void Keep(const char* callback, const engine::Collision& c) {
        Note(callback, *c.collider);
        lastContacts.assign(c.contacts.begin(), c.contacts.end());
        lastRelativeVelocity = c.relativeVelocity;
        lastImpulse = c.impulse;
        lastRigidbody = c.rigidbody;
    }
};

// A fresh world with the engine's layer names, plus helpers for small scenes of boxes and spheres.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        engine::LayerMask::ResetLayerNames();
        ContactLog::Journal().clear();
        m_hook = engine::Runtime::Get().AddSystemHook(engine::Phase::PhysicsCallbacks, 1000,
                                                      [this] { ++m_steps; });
    }
    ~PhysicsTest() override { engine::Runtime::Get().RemoveSystemHook(m_hook); }

    // Runs frames until `count` more fixed steps have run (each with its callbacks).
    void FixedSteps(int count) {
        const int target = m_steps + count;
        for (int guard = 0; m_steps < target && guard < 2 * count + 2; ++guard)
            world.Step(0.02f);
        ASSERT_EQ(m_steps, target);
    }

    engine::GameObject& Object(const std::string& name, const engine::Vector3& position, int layer = 0) {
        engine::GameObject& object = world.Spawn(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }
    engine::BoxCollider& Box(const std::string& name, const engine::Vector3& position,
                             const engine::Vector3& size, int layer = 0) {
        auto* box = Object(name, position, layer).AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return *box;
    }
    engine::SphereCollider& Ball(const std::string& name, const engine::Vector3& position, float radius,
                                 int layer = 0) {
        auto* ball = Object(name, position, layer).AddComponent<engine::SphereCollider>();
        ball->SetRadius(radius);
        return *ball;
    }
    // The journal's lines that start with `prefix`.
    static std::vector<std::string> JournalOf(const std::string& prefix) {
        std::vector<std::string> lines;
        for (const std::string& line : ContactLog::Journal()) {
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        }
        return lines;
    }
    // A 20 m x 1 m x 20 m floor whose top is at y = 0.
    engine::BoxCollider& Floor() { return Box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }

    TestWorld world;

private:
    engine::HookId m_hook = 0;
    int m_steps = 0;
};

}  // namespace test
