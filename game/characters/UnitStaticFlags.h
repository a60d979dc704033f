#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// How a body falls at death; stored as these numbers.
enum class BodyTypes { AnimatedRagdoll = 0, NoRagdoll = 1, Ragdoll = 2 };

// A character's switches for its whole life, in their authored order.
struct UnitStaticFlags {
    bool NavAgentMovement = false;  // the agent moves and turns the body itself
    bool CanGoFrenzy = false;       // may enter run mode
    BodyTypes BodyType = BodyTypes::AnimatedRagdoll;
    bool CanJump = true;  // off-mesh links are crossed by the link mover, not completed at once
    bool CanUse = false;
    bool CanSprint = false;
    bool IsAutoFireDisabled = false;
    bool IsTeamLeader = false;
    bool HasCharacteIK = false;  // a CharacterIK was found at start

    static void Fields(engine::RecordFields<UnitStaticFlags>& f) {
        f.Add("NavAgentMovement", &UnitStaticFlags::NavAgentMovement);
        f.Add("CanGoFrenzy", &UnitStaticFlags::CanGoFrenzy);
        f.Add("BodyType", &UnitStaticFlags::BodyType);
        f.Add("CanJump", &UnitStaticFlags::CanJump);
        f.Add("CanUse", &UnitStaticFlags::CanUse);
        f.Add("CanSprint", &UnitStaticFlags::CanSprint);
        f.Add("IsAutoFireDisabled", &UnitStaticFlags::IsAutoFireDisabled);
        f.Add("IsTeamLeader", &UnitStaticFlags::IsTeamLeader);
        f.Add("HasCharacteIK", &UnitStaticFlags::HasCharacteIK);
    }
};

}  // namespace game
