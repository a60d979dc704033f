#include "platform/ik/detail/IKPoseCache.h"

#include <array>
#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace platform::detail {

namespace {

struct BonePose {
    engine::Handle<engine::Transform> bone;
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
        if (recent.id == id) return *recent.pose;
        auto [entry, added] = m_poses.try_emplace(id);
        if (added) {
            entry->second.bone = &bone;
            entry->second.basePosition = entry->second.writtenPosition = bone.localPosition();
            entry->second.baseRotation = entry->second.writtenRotation = bone.localRotation();
        }
        recent = {id, &entry->second};
        return entry->second;
    }

private:
    PoseCache() {
        engine::Runtime& runtime = engine::Runtime::Get();
        runtime.AddSystemHook(engine::Phase::Animation, 0, [this] { RestoreAll(); });
        runtime.WorldReset().Subscribe([this] {
            m_poses.clear();
            ForgetRecent();
        });
    }

    void ForgetRecent() { m_recent.fill({}); }

    void RestoreAll() {
        if (std::erase_if(m_poses, [](const auto& entry) { return !entry.second.bone; }) > 0) ForgetRecent();
        for (auto& [id, pose] : m_poses) {
            engine::Transform& bone = *pose.bone;
            if (Same(bone.localPosition(), pose.writtenPosition) &&
                Same(bone.localRotation(), pose.writtenRotation)) {
                bone.SetLocalPositionAndRotation(pose.basePosition, pose.baseRotation);
            } else {
                pose.basePosition = bone.localPosition();
                pose.baseRotation = bone.localRotation();
            }
            pose.writtenPosition = pose.basePosition;
            pose.writtenRotation = pose.baseRotation;
        }
    }

    std::unordered_map<int, BonePose> m_poses;  // by the bone's instance id
    // The poses last looked up, by instance id modulo the size, in front of the map: a solve looks up each of
    // its bones before and after it writes them. Instance ids are never 0; entries stay put in the map
    // until erased.
    struct Recent {
        int id = 0;
        BonePose* pose = nullptr;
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
