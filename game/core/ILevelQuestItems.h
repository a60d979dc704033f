#pragma once

namespace game {

class QuestItem;

// The quest items the level's player has collected, for the containers and pickups that hold one; offered
// by the level controller through Provider<ILevelQuestItems>.
class ILevelQuestItems {
public:
    virtual ~ILevelQuestItems() = default;

    virtual bool HasQuestItem(const QuestItem& item) const = 0;
    // Records the item as collected (and completes what it completes).
    virtual void LootQuestItem(const QuestItem& item) = 0;
};

}  // namespace game
