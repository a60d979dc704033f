#include "platform/ik/detail/SolveMemo.h"

#include <algorithm>

namespace platform::detail {

namespace {

std::vector<std::uint32_t>& BitsBuffer() {
    static thread_local std::vector<std::uint32_t> bits;
    return bits;
}

std::vector<const engine::Transform*>& LinesBuffer() {
    static thread_local std::vector<const engine::Transform*> lines;
    return lines;
}

}  // namespace

SolveInputs::SolveInputs() : m_bits(BitsBuffer()), m_lines(LinesBuffer()) {
    m_lines.clear();
}

void SolveInputs::AddLine(const engine::Transform* transform) {
    // One block per transform: its identity, and its local pose unless this solve added it before.
    struct Local {
        const engine::Transform* transform;
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale;
    };
    static_assert(sizeof(Local) == sizeof(void*) + 10 * sizeof(float));
    for (const engine::Transform* t = transform; t != nullptr; t = t->parent()) {
        if (std::find(m_lines.begin(), m_lines.end(), t) != m_lines.end()) {
            Append(t);
            return;
        }
        m_lines.push_back(t);
        Append(Local{t, t->localPosition(), t->localRotation(), t->localScale()});
    }
    Append(static_cast<const engine::Transform*>(nullptr));
}

bool SolveMemo::Repeat(SolveInputs& inputs) {
    const std::uint32_t* bits = inputs.m_bits.data();
    if (inputs.m_count == m_inputs.size() &&
        std::memcmp(bits, m_inputs.data(), inputs.m_count * sizeof(std::uint32_t)) == 0) {
        for (const Write& write : m_writes) {
            switch (write.kind) {
                case Kind::LocalPosition:
                    write.transform->SetLocalPosition({write.value.x, write.value.y, write.value.z});
                    break;
                case Kind::Rotation:
                    write.transform->SetRotation(write.value);
                    break;
                case Kind::LocalRotation:
                    write.transform->SetLocalRotation(write.value);
                    break;
            }
        }
        return true;
    }
    m_inputs.assign(bits, bits + inputs.m_count);
    m_writes.clear();
    return false;
}

void SolveMemo::SetPosition(engine::Transform& transform, const engine::Vector3& position) {
    transform.SetPosition(position);
    const engine::Vector3& local = transform.localPosition();
    m_writes.push_back({&transform, Kind::LocalPosition, {local.x, local.y, local.z, 0.0f}});
}

void SolveMemo::SetRotation(engine::Transform& transform, const engine::Quaternion& rotation) {
    transform.SetRotation(rotation);
    RecordRotation(transform, Kind::Rotation, rotation);
}

void SolveMemo::SetLocalRotation(engine::Transform& transform, const engine::Quaternion& rotation) {
    transform.SetLocalRotation(rotation);
    RecordRotation(transform, Kind::LocalRotation, rotation);
}

// A local rotation is set normalised: the one left comes back bit for bit when normalising it changes
// nothing, else the write is made again as it was.
void SolveMemo::RecordRotation(engine::Transform& transform, Kind kind, const engine::Quaternion& rotation) {
    const engine::Quaternion& local = transform.localRotation();
    const engine::Quaternion again = engine::Quaternion::Normalize(local);
    if (std::memcmp(&again, &local, sizeof(local)) == 0) {
        m_writes.push_back({&transform, Kind::LocalRotation, local});
    } else {
        m_writes.push_back({&transform, kind, rotation});
    }
}

}  // namespace platform::detail
