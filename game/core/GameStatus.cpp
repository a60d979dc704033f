/*
 * Keeps one table of status values and names, read both by enumeration listings and by the name
 * look-up.
 */
#include "game/core/GameStatus.h"

#include <array>

namespace game {
namespace {

// The size is fixed: a thirteenth entry does not compile until the 12 is raised.
constexpr std::array<EnumEntry<GameStatus>, 12> kEntries{{
    {GameStatus::None, "None"},
    {GameStatus::Playing, "Playing"},
    {GameStatus::Menu, "Menu"},
    {GameStatus::Loading, "Loading"},
    {GameStatus::EndScreen, "EndScreen"},
    {GameStatus::Restart, "Restart"},
    {GameStatus::ReadyToStart, "ReadyToStart"},
    {GameStatus::Exit, "Exit"},
    {GameStatus::StartGenerator, "StartGenerator"},
    {GameStatus::Market, "Market"},
    {GameStatus::Map, "Map"},
    {GameStatus::Dialog, "Dialog"},
}};

}  // namespace

// The argument only selects the overload by type; the span stays valid because the table is
// static.
std::span<const EnumEntry<GameStatus>> EnumEntries(GameStatus) {
    return kEntries;
}

std::string GameStatusName(GameStatus status) {
    for (const EnumEntry<GameStatus>& entry : kEntries) {
        if (entry.value == status) return std::string(entry.name);
    }
    return std::to_string(static_cast<int>(status));
}

}  // namespace game
