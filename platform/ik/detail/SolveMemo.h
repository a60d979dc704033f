#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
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

    void Add(float value) { Append(value); }
    void Add(int value) { Append(value); }
    void Add(const engine::Vector3& v) { Append(v); }
    void Add(const engine::Quaternion& q) { Append(q); }
    // The transform (nullptr too) and its line of parents, each with its local position, rotation and
    // scale, up to the root or to a transform this solve already added.
    void AddLine(const engine::Transform* transform);

private:
    friend class SolveMemo;
    // The bits of a value of floats (and pointers) as they lie in memory.
    template <class T>
    void Append(const T& value) {
        static_assert(sizeof(T) % sizeof(std::uint32_t) == 0 && std::is_trivially_copyable_v<T>);
        constexpr std::size_t kWords = sizeof(T) / sizeof(std::uint32_t);
        if (m_count + kWords > m_bits.size()) m_bits.resize(2 * (m_count + kWords));
        std::memcpy(m_bits.data() + m_count, &value, sizeof(T));
        m_count += kWords;
    }

    std::vector<std::uint32_t>& m_bits;  // the first m_count words hold the inputs
    std::size_t m_count = 0;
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
    // Made again as the local value each write left where that sets the very same bits, which spares the
    // way through the parent's world pose.
    enum class Kind : std::uint8_t { LocalPosition, Rotation, LocalRotation };
    struct Write {
        engine::Transform* transform;
        Kind kind;
        engine::Quaternion value;  // a position in x, y, z
    };
    void RecordRotation(engine::Transform& transform, Kind kind, const engine::Quaternion& rotation);

    std::vector<std::uint32_t> m_inputs;
    std::vector<Write> m_writes;
};

}  // namespace platform::detail
