#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace platform::detail {

// The bits of everything a solve reads, in the order the solver adds them. A transform counts by its line of
// parents: each one's identity and local pose, from which every world pose along it follows.
class SolveInputs {
public:
    // Starts empty. One solve at a time on a thread: the buffers are the thread's, kept allocated.
    SolveInputs();

    void Add(float value);
    void Add(int value);
    void Add(const engine::Vector3& v);
    void Add(const engine::Quaternion& q);
    // The transform (nullptr too) and its line of parents, each with its local position, rotation and
    // scale, up to the root or to a transform this solve already added.
    void AddLine(const engine::Transform* transform);

private:
    friend class SolveMemo;
    void AddIdentity(const engine::Transform* transform);

    std::vector<std::uint32_t>& m_bits;
    std::vector<const engine::Transform*>& m_lines;
};

// One solver's last solve: its inputs bit for bit and the writes it made, in order. A solve from the very
// same inputs (a character standing still, reaching for what stands still) would make the very same writes,
// so Repeat makes them again instead. Solvers write through the memo while they solve.
class SolveMemo {
public:
    // True when `inputs` are those of the last solve, whose writes it then makes again. Otherwise it keeps
    // `inputs` and forgets the writes, to record the solve that follows.
    bool Repeat(SolveInputs& inputs);

    void SetPosition(engine::Transform& transform, const engine::Vector3& position);
    void SetRotation(engine::Transform& transform, const engine::Quaternion& rotation);
    void SetLocalRotation(engine::Transform& transform, const engine::Quaternion& rotation);

private:
    enum class Kind : std::uint8_t { Position, Rotation, LocalRotation };
    struct Write {
        engine::Transform* transform;
        Kind kind;
        engine::Quaternion value;  // a position in x, y, z
    };

    std::vector<std::uint32_t> m_inputs;
    std::vector<Write> m_writes;
};

}  // namespace platform::detail
