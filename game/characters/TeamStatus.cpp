/*
 * Keeps a team's member list and, once per update, ticks the members and recomputes the team's
 * totals from those left. Each change to the list through these methods takes a new revision,
 * which lets holders of a copy notice it.
 */
#include "game/characters/TeamStatus.h"

#include <algorithm>

#include "game/characters/CharacterControl.h"

namespace game {

void TeamStatus::Add(CharacterControl& character) {
    const engine::Handle<CharacterControl> handle(&character);
    if (std::find(Characters.begin(), Characters.end(), handle) != Characters.end()) return;
    Characters.push_back(handle);
    MembersChanged();
}

void TeamStatus::Remove(CharacterControl& character) {
    if (std::erase(Characters, engine::Handle<CharacterControl>(&character)) > 0) MembersChanged();
}

void TeamStatus::Update() {
    m_destroyed.clear();
    // The ticks may add or remove members; they walk the roster as it was.
    m_ticked.assign(Characters.begin(), Characters.end());
    for (const engine::Handle<CharacterControl>& member : m_ticked) {
        CharacterControl* character = member.Get();
        if (character == nullptr || character->Flags.IsDestroyed) {
            m_destroyed.push_back(member);
        } else if (character->gameObject().activeInHierarchy()) {
            character->UpdateManaged();
        }
    }
    // Removal waits until the ticks are over and works on the live list, so members added during
    // them are kept.
    for (const engine::Handle<CharacterControl>& gone : m_destroyed)
        std::erase(Characters, gone);
    if (!m_destroyed.empty()) MembersChanged();

    TeamLeader.Reset();
    HasPlayer = false;
    const int previousCount = m_lastMembersCount;
    m_lastMembersCount = static_cast<int>(Characters.size());
    float total = 0.0f;
    for (const engine::Handle<CharacterControl>& member : Characters) {
        CharacterControl* character = member.Get();
        if (character == nullptr) continue;  // destroyed by another member's tick; dropped next update
        if (character->IsPlayer()) HasPlayer = true;
        // No break here, so the last match in roster order wins: a flagged leader gives way to a
        // character not run by AI that comes later.
        if (character->StaticFlags.IsTeamLeader || !character->Flags.IsAI) TeamLeader = member;
        total += character->StaticFields.Health;
        // A changed head count flags every remaining member: when four become three, all three are
        // told.
        if (m_lastMembersCount != previousCount) character->Flags.IsTeamStateChanged = true;
    }
    TotalHealth = total;
}

}  // namespace game
