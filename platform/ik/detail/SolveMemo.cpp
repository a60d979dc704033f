/*
 * Lets a solver skip its work when nothing it reads has changed. The solver packs its inputs into
 * 32-bit words and hands them to Repeat. On a match the recorded writes are replayed; otherwise
 * the record is emptied and the solver writes through the Set methods, which apply a value and
 * append it. The buffers belong to the thread, so a second SolveInputs made during a solve would
 * clear the first one's.
 */
#include "platform/ik/detail/SolveMemo.h"

#include <algorithm>
#include <bit>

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
    m_bits.clear();
    m_lines.clear();
}

void SolveInputs::Add(float value) {
    // Bits are compared, not values: 0.0 and -0.0 count as different inputs, and a NaN matches one
    // with the same bits.
    m_bits.push_back(std::bit_cast<std::uint32_t>(value));
}

void SolveInputs::Add(int value) {
    m_bits.push_back(static_cast<std::uint32_t>(value));
}

void SolveInputs::Add(const engine::Vector3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
}

void SolveInputs::Add(const engine::Quaternion& q) {
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
}

void SolveInputs::AddIdentity(const engine::Transform* transform) {
    const auto address = reinterpret_cast<std::uintptr_t>(transform);
    m_bits.push_back(static_cast<std::uint32_t>(address));
    // Widened to 64 bits first, since shifting a 32-bit address by 32 would be undefined.
    m_bits.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(address) >> 32));
}

void SolveInputs::AddLine(const engine::Transform* transform) {
    for (const engine::Transform* t = transform; t != nullptr; t = t->parent()) {
        AddIdentity(t);
        // The identity goes in before this check, so the words still say where this line joins one
        // already added.
        if (std::find(m_lines.begin(), m_lines.end(), t) != m_lines.end()) return;
        m_lines.push_back(t);
        Add(t->localPosition());
        Add(t->localRotation());
        Add(t->localScale());
    }
    AddIdentity(nullptr);
}

bool SolveMemo::Repeat(SolveInputs& inputs) {
    if (inputs.m_bits == m_inputs) {
        for (const Write& write : m_writes) {
            switch (write.kind) {
                case Kind::Position:
                    write.transform->SetPosition({write.value.x, write.value.y, write.value.z});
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
    // The swap leaves the old words' storage in the thread's buffer for the next solve to reuse.
    m_inputs.swap(inputs.m_bits);
    m_writes.clear();
    return false;
}

void SolveMemo::SetPosition(engine::Transform& transform, const engine::Vector3& position) {
    transform.SetPosition(position);
    m_writes.push_back({&transform, Kind::Position, {position.x, position.y, position.z, 0.0f}});
}

void SolveMemo::SetRotation(engine::Transform& transform, const engine::Quaternion& rotation) {
    transform.SetRotation(rotation);
    m_writes.push_back({&transform, Kind::Rotation, rotation});
}

void SolveMemo::SetLocalRotation(engine::Transform& transform, const engine::Quaternion& rotation) {
    transform.SetLocalRotation(rotation);
    m_writes.push_back({&transform, Kind::LocalRotation, rotation});
}

}  // namespace platform::detail
