/*
 * Records finished tutorials, finished quests and looted quest items. The level's sets decide
 * whether an id is new; only then is the whole set copied into the active character's profile.
 */
#include "game/core/CharacterProfile.h"
#include "game/level/LevelController.h"
#include "platform/analytics/Analytics.h"

namespace game {

void LevelController::CompleteTutorial(const game::Tutorial& tutorial) {
    if (!TutorialHash.Add(tutorial.Id)) return;
    if (const std::shared_ptr<CharacterProfile> character = ActiveCharacter())
        character->Tutorials = TutorialHash.Items();
    platform::Analytics::LogEvent("CompleteTutorial", "id", tutorial.Id);
}

void LevelController::CompleteQuest(const Quest& quest) {
    if (QuestsHash.Add(quest.Id)) {
        if (const std::shared_ptr<CharacterProfile> character = ActiveCharacter())
            character->Quests = QuestsHash.Items();
        platform::Analytics::LogEvent("CompleteQuest", "id", quest.Id);
    }
    // Outside the test on purpose: a repeated quest still offers its items, and QuestItemsCache
    // filters out those already held.
    LootQuestItems(quest.CompleteItems);
}

// The profile is written once, after the loop. For the ids a, null, a, b there are two events and
// one write.
void LevelController::LootQuestItems(const std::vector<std::shared_ptr<QuestItem>>& items) {
    bool looted = false;
    for (const std::shared_ptr<QuestItem>& item : items) {
        if (item == nullptr || !QuestItemsCache.Add(item->Id)) continue;
        looted = true;
        platform::Analytics::LogEvent("LootQuestItems", "id", item->Id);
    }
    if (!looted) return;
    if (const std::shared_ptr<CharacterProfile> character = ActiveCharacter())
        character->QuestItems = QuestItemsCache.Items();
}

// Records a single item as the list version does, but sends no analytics event.
void LevelController::LootQuestItem(const QuestItem& item) {
    if (!QuestItemsCache.Add(item.Id)) return;
    if (const std::shared_ptr<CharacterProfile> character = ActiveCharacter())
        character->QuestItems = QuestItemsCache.Items();
}

}  // namespace game
