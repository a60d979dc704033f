#pragma once

#include <span>

#include "engine/physics/detail/Bullet.h"

namespace engine::detail {

// Bullet's dynamics world, with bodies at rest left asleep beside what does not touch them. Bullet's island
// builder wakes every body that shares a manifold with a kinematic object, even a manifold of bounds that
// merely overlap and a kinematic object that stands still, and it merges islands by overlapping bounds: a
// body lying still would never sleep beside a living character, nor beside another body still settling.
// Here islands are merged by manifolds that hold points (and by joints), and a kinematic object wakes only
// the bodies it has points with, and only in a step it moved into.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration);

    // The kinematic bodies that did not move before the coming step; kept until the next call.
    void SetResting(std::span<btRigidBody* const> resting) { m_resting = resting; }

protected:
    void solveConstraints(btContactSolverInfo& info) override;

private:
    std::span<btRigidBody* const> m_resting;
};

}  // namespace engine::detail
