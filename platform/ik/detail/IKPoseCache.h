#pragma once

namespace engine {
class Transform;
}

// Nothing animates a rig's bones back each frame, so what IK writes would stay and build up. So the bones IK
// writes keep their pose from before IK, and in every frame's Animation phase (before the late step where IK
// runs) each of them goes back to it, as an animator would set it; a bone that something else moved since IK
// last wrote it keeps that pose, which becomes its pose from before IK. Solvers call Prepare before reading a
// bone and Written after writing it. Main thread only.
namespace platform::detail {

void PrepareBone(engine::Transform& bone);
void BoneWritten(engine::Transform& bone);

}  // namespace platform::detail
