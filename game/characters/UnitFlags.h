/*
 * Holds one character's on/off state as plain booleans and describes each of them to the record
 * system, so that authored data can set them by name. The defaults apply as soon as a UnitFlags is
 * created, and Fields only pairs a text name with a member pointer without changing any value. The
 * two lists run in the same order and have to be kept in step by hand.
 */
#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// A character's changing switches, in their authored order. All false except IsDirty (true until the
// first Initialize). Authored values on a blueprint are applied over these defaults.
struct UnitFlags {
    bool IsDead = false;
    bool IsRagdollDeath = false;
    bool IsAI = false;
    bool IsGod = false;
    bool IsReloading = false;
    // The one switch that starts on, so a newly made record already counts as dirty unless
    // authored data turns it off.
    bool IsDirty = true;
    bool IsInputDisabled = false;
    bool _DEBUG_IS_PLAYER_LOS = false;
    bool CriticalDeath = false;
    bool Exploded = false;
    bool Frenzy = false;
    bool ForceShowHair = false;
    bool IsFloating = false;
    bool IsDestroyed = false;
    // The registered name in Fields has exactly this spelling. Authored records are keyed by that
    // text, so the member and the text are separate things to change.
    bool IsIntialized = false;
    bool IsInMelee = false;
    bool IsBurning = false;
    bool AlwaysAim = false;
    bool LootEvent = false;
    bool WeaponMelee = false;
    bool Cheering = false;
    bool IsCrawling = false;
    bool ArmorChanged = false;
    bool IsScopeActive = false;
    bool IsTargetBehind = false;
    bool IsGetUp = false;
    bool IsEncounter = false;
    bool HairOff = false;
    bool IsSprinting = false;
    bool IsTeamStateChanged = false;
    bool FirstPerson = false;
    bool ManualAim = false;
    bool StaticCameraRotation = false;
    bool IsUsing = false;
    // Off by default, like CanLookRotate below, so a record that leaves it out starts with it off.
    bool CanRotate = false;
    bool CanLookRotate = false;
    bool IsTrading = false;
    bool HeadOff = false;
    bool IsGhost = false;

    // Registers every switch above under its own member name. A new switch needs a default in the
    // struct and an Add line here; with the member alone it would compile and keep its default,
    // but the record would not know it. Renaming a member does not change the text beside it, so
    // existing data keeps its key.
    static void Fields(engine::RecordFields<UnitFlags>& f) {
        f.Add("IsDead", &UnitFlags::IsDead);
        f.Add("IsRagdollDeath", &UnitFlags::IsRagdollDeath);
        f.Add("IsAI", &UnitFlags::IsAI);
        f.Add("IsGod", &UnitFlags::IsGod);
        f.Add("IsReloading", &UnitFlags::IsReloading);
        f.Add("IsDirty", &UnitFlags::IsDirty);
        f.Add("IsInputDisabled", &UnitFlags::IsInputDisabled);
        f.Add("_DEBUG_IS_PLAYER_LOS", &UnitFlags::_DEBUG_IS_PLAYER_LOS);
        f.Add("CriticalDeath", &UnitFlags::CriticalDeath);
        f.Add("Exploded", &UnitFlags::Exploded);
        f.Add("Frenzy", &UnitFlags::Frenzy);
        f.Add("ForceShowHair", &UnitFlags::ForceShowHair);
        f.Add("IsFloating", &UnitFlags::IsFloating);
        f.Add("IsDestroyed", &UnitFlags::IsDestroyed);
        f.Add("IsIntialized", &UnitFlags::IsIntialized);
        f.Add("IsInMelee", &UnitFlags::IsInMelee);
        f.Add("IsBurning", &UnitFlags::IsBurning);
        f.Add("AlwaysAim", &UnitFlags::AlwaysAim);
        f.Add("LootEvent", &UnitFlags::LootEvent);
        f.Add("WeaponMelee", &UnitFlags::WeaponMelee);
        f.Add("Cheering", &UnitFlags::Cheering);
        f.Add("IsCrawling", &UnitFlags::IsCrawling);
        f.Add("ArmorChanged", &UnitFlags::ArmorChanged);
        f.Add("IsScopeActive", &UnitFlags::IsScopeActive);
        f.Add("IsTargetBehind", &UnitFlags::IsTargetBehind);
        f.Add("IsGetUp", &UnitFlags::IsGetUp);
        f.Add("IsEncounter", &UnitFlags::IsEncounter);
        f.Add("HairOff", &UnitFlags::HairOff);
        f.Add("IsSprinting", &UnitFlags::IsSprinting);
        f.Add("IsTeamStateChanged", &UnitFlags::IsTeamStateChanged);
        f.Add("FirstPerson", &UnitFlags::FirstPerson);
        f.Add("ManualAim", &UnitFlags::ManualAim);
        f.Add("StaticCameraRotation", &UnitFlags::StaticCameraRotation);
        f.Add("IsUsing", &UnitFlags::IsUsing);
        f.Add("CanRotate", &UnitFlags::CanRotate);
        f.Add("CanLookRotate", &UnitFlags::CanLookRotate);
        f.Add("IsTrading", &UnitFlags::IsTrading);
        f.Add("HeadOff", &UnitFlags::HeadOff);
        f.Add("IsGhost", &UnitFlags::IsGhost);
    }
};

}  // namespace game
