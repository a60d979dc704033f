/*
 * Builds the encounter's prompt text from its primary and secondary teams, skipping a team without
 * a template. Limits of 12 and 1 with the names "Zombie" and "Brute" give "a horde of zombies and
 * brute".
 */
#include "game/world/ZoneEncounter.h"

#include <cctype>

namespace game {
namespace {

// Tested from the highest threshold down, so 10 is a horde, 7 a group and 2 "some"; 1, zero and
// negative limits get no word.
std::string CountWord(int limit) {
    if (limit >= 10) return "a horde of ";
    if (limit >= 5) return "a group of ";
    if (limit >= 2) return "some ";
    return "";
}

std::string InvariantLower(std::string text) {
    // The cast matters: tolower is undefined for negative char values other than EOF.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The pointer refers into the map, so it is good only while that entry exists.
const UnitTeamState* TeamWithTemplate(const UnitTeamMap* teams, UnitTeams team) {
    if (teams == nullptr) return nullptr;
    const auto found = teams->find(team);
    return found != teams->end() && found->second.Template ? &found->second : nullptr;
}

}  // namespace

std::string UnitTeamState::Description() const {
    std::string text = CountWord(Limit) + InvariantLower(Template ? Template->DisplayName : std::string());
    // A limit of 0 also takes the plural, giving "zombies" with no count word.
    if (Limit != 1) text += "s";
    return text;
}

std::string ZoneEncounter::GetDescription() const {
    std::string text;
    if (const UnitTeamState* primary = TeamWithTemplate(Teams.get(), UnitTeams::Primary))
        text += primary->Description();
    if (const UnitTeamState* secondary = TeamWithTemplate(Teams.get(), UnitTeams::Secondary)) {
        if (!text.empty()) text += " and ";
        text += secondary->Description();
    }
    return text;
}

}  // namespace game
