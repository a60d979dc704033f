#include "platform/ik/detail/IKPoseCache.h"

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace platform::detail {

namespace {

struct BonePose {
    engine::Handle<engine::Transform> bone;
    int id = 0;                    // the bone's instance id
    engine::Vector3 basePosition;  // local, before IK
    engine::Quaternion baseRotation;
    engine::Vector3 writtenPosition;  // local, as IK left it
    engine::Quaternion writtenRotation;
};

bool Same(const engine::Vector3& a, const engine::Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool Same(const engine::Quaternion& a, const engine::Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

class PoseCache {
public:
    static PoseCache& Get() {
        static PoseCache cache;
        return cache;
    }

    BonePose& Of(engine::Transform& bone) {
        const int id = bone.GetInstanceID();
        Recent& recent = m_recent[static_cast<unsigned>(id) % m_recent.size()];
        if (recent.id == id) return m_poses[recent.index];
        auto [entry, added] = m_index.try_emplace(id, m_poses.size());
        if (added) {
            BonePose& pose = m_poses.emplace_back();
            pose.bone = &bone;
            pose.id = id;
            pose.basePosition = pose.writtenPosition = bone.localPosition();
            pose.baseRotation = pose.writtenRotation = bone.localRotation();
        }
        recent = {id, entry->second};
        return m_poses[entry->second];
    }

private:
    PoseCache() {
        engine::Runtime& runtime = engine::Runtime::Get();
        runtime.AddSystemHook(engine::Phase::Animation, 0, [this] { RestoreAll(); });
        runtime.WorldReset().Subscribe([this] {
            m_poses.clear();
            m_index.clear();
            ForgetRecent();
        });
    }

    void ForgetRecent() { m_recent.fill({}); }

    // Every bone back to its pose from before IK, written only where IK left it otherwise: a write stales the
    // world pose of every transform below the bone.
    void RestoreAll() {
        bool removed = false;
        for (std::size_t i = 0; i < m_poses.size();) {
            BonePose& pose = m_poses[i];
            engine::Transform* bone = pose.bone.Get();
            if (bone == nullptr) {
                RemoveAt(i);
                removed = true;
                continue;
            }
            const bool moved = !Same(pose.writtenPosition, pose.basePosition) ||
                               !Same(pose.writtenRotation, pose.baseRotation);
            if (moved && Same(bone->localPosition(), pose.writtenPosition) &&
                Same(bone->localRotation(), pose.writtenRotation)) {
                bone->SetLocalPositionAndRotation(pose.basePosition, pose.baseRotation);
            } else {
                pose.basePosition = bone->localPosition();
                pose.baseRotation = bone->localRotation();
            }
            pose.writtenPosition = pose.basePosition;
            pose.writtenRotation = pose.baseRotation;
            ++i;
        }
        if (removed) ForgetRecent();
    }

    // The last pose takes the freed place.
    void RemoveAt(std::size_t i) {
        m_index.erase(m_poses[i].id);
        if (i + 1 != m_poses.size()) {
            m_poses[i] = m_poses.back();
            m_index[m_poses[i].id] = i;
        }
        m_poses.pop_back();
    }

    std::vector<BonePose> m_poses;
    std::unordered_map<int, std::size_t> m_index;  // a bone's place in m_poses, by its instance id
    // The places last looked up, by instance id modulo the size, in front of the map: a solve looks up each
    // of its bones before and after it writes them. Instance ids are never 0.
    struct Recent {
        int id = 0;
        std::size_t index = 0;
    };
    std::array<Recent, 256> m_recent{};
};

}  // namespace

void PrepareBone(engine::Transform& bone) {
    PoseCache::Get().Of(bone);
}

void BoneWritten(engine::Transform& bone) {
    BonePose& pose = PoseCache::Get().Of(bone);
    pose.writtenPosition = bone.localPosition();
    pose.writtenRotation = bone.localRotation();
}

}  // namespace platform::detail
