/*
 * Decides who has won a round from the number of members in each team's roster, then announces it.
 * Check recounts the teams and calls Decide at most once per round, guarded by IsVictorySet;
 * EndWithoutTeams closes a won round that later loses every team. A defeat ends the round at once,
 * while a victory leaves IsRoundOver false, so play can go on. LiveTeams is shared: Check fills it
 * and Decide draws the celebrating team and a fallback winner from it.
 */
#include "game/level/RoundOutcome.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/core/CharacterProfile.h"

namespace game {
namespace {

constexpr int kOutcomeTeams = 4;  // rosters 0 (the player's side) to 3 decide the round

}  // namespace

// Searches from the back, so of several characters not run by AI the one added last is returned.
CharacterControl* RoundOutcome::ActivePlayer(const TeamStatus* roster) {
    if (roster == nullptr) return nullptr;
    for (auto member = roster->Characters.rbegin(); member != roster->Characters.rend(); ++member) {
        CharacterControl* character = member->Get();
        if (character != nullptr && !character->Flags.IsAI) return character;
    }
    return nullptr;
}

void RoundOutcome::Check(game::GameStatus status) {
    // Rebuilt before the early returns below, so the list is current even when the round is over
    // or the status is not Playing.
    LiveTeams.clear();
    int playerSide = 0;
    int otherSides = 0;
    // Rosters past 3 (bystanders of the Misc side and the like) are ticked but decide no outcome.
    for (const auto& [team, roster] : Teams) {
        if (team >= kOutcomeTeams) continue;
        // Counts roster entries without asking whether a member is alive, so a dead character
        // counts until it is taken off the roster.
        const int members = static_cast<int>(roster.Characters.size());
        (team == 0 ? playerSide : otherSides) += members;
        if (members > 0) LiveTeams.push_back(team);
    }
    if (State.IsRoundOver) return;
    // Stays set once a team has had a member; this tells a round whose teams are gone from one
    // that has not begun.
    if (!LiveTeams.empty()) PlayersCreated = true;
    if (status != game::GameStatus::Playing) return;

    const CharacterControl* player = Player.Get();
    const CharacterProfile* profile = player != nullptr ? player->CharacterProfile.get() : nullptr;
    // With permanent death a living player blocks the decision, a victory included.
    if (profile != nullptr && profile->IsPermanentDeath && !player->IsDead()) return;

    // A round that nobody has joined yet (play before the first character started) is not decided.
    if (PlayersCreated && (playerSide == 0 || otherSides == 0)) {
        // Kept current on every check; the round itself is decided once.
        State.IsVictory = playerSide > 0;
        if (!State.IsVictorySet) Decide(State.IsVictory);
    }
    // A round won earlier still ends once no team at all is left.
    if (!State.IsRoundOver && LiveTeams.empty() && PlayersCreated) EndWithoutTeams();
}

void RoundOutcome::Decide(bool victory) {
    if (StatusUI != nullptr) StatusUI->SetActive(true);
    State.IsVictorySet = true;

    CharacterControl* player = Player.Get();
    const bool playerDead = player == nullptr || player->IsDead();
    // Defeat is tested first, so kills do not matter there. A victory with 0 kills reads kSafeText
    // and earns no reward; one with 2 kills reads kClearedText and is rewarded if the player is
    // alive.
    const char* text = !victory ? kDefeatText : State.Kills <= 0 ? kSafeText : kClearedText;
    const bool rewarded = victory && State.Kills > 0 && !playerDead;
    if (StatusLabelText != nullptr) StatusLabelText->SetText(text);
    engine::Log::Info("The round is decided: {} ('{}')", victory ? "victory" : "defeat", text);

    // After a defeat several teams may be left; only the first one listed celebrates.
    if (!LiveTeams.empty()) {
        for (const auto& member : Teams[LiveTeams.front()].Characters) {
            CharacterControl* character = member.Get();
            engine::Animator* animator =
                character != nullptr && !character->IsDead() ? character->Animator() : nullptr;
            if (animator == nullptr) continue;
            animator->SetTrigger("Victory");
            animator->SetBool("IsPlayer", character == player);
        }
    }
    // Set for a victory too, and before EndScreen is called, because OnEndScreen measures its
    // button delay from this time.
    State.RoundOverTime = engine::Time::time();
    if (rewarded && OfferRewards) OfferRewards(*player);

    // A defeat credits the player's slayer. If that gives nobody, a random member of the first
    // live team is taken; the range cannot be empty, as LiveTeams lists only teams with members.
    Winner = victory ? player : player != nullptr ? player->Fields.Slayer.Get() : nullptr;
    if (!Winner && !LiveTeams.empty()) {
        const auto& members = Teams[LiveTeams.front()].Characters;
        Winner =
            members[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(members.size())))];
    }
    CharacterControl* winner = Winner.Get();
    if (winner != nullptr && winner->Flags.IsAI && winner->StaticFields.Team >= 1) {
        if (engine::Animator* animator = winner->Animator()) animator->SetBool("IsPlayer", true);
    }
    if (!victory) {
        State.IsRoundOver = true;
        if (EndScreen) EndScreen();
    }
}

void RoundOutcome::EndWithoutTeams() {
    // Overrides the earlier victory, so the end screen treats the round as lost and does not wait
    // for the exit trigger.
    State.IsVictory = false;
    if (StatusLabelText != nullptr) StatusLabelText->SetText(kDefeatText);
    State.RoundOverTime = engine::Time::time();
    State.IsRoundOver = true;
    engine::Log::Info("No team is left; the round ends ('{}')", kDefeatText);
    if (EndScreen) EndScreen();
}

}  // namespace game
