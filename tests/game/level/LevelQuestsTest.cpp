/*
 * Checks how completed quests, quest items and tutorials are remembered. OnInit loads the ids from
 * the active character into the level's own sets, and later completions are tested against those
 * sets before anything is written back to the character or reported to analytics. OnInit therefore
 * has to run before any of the other calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/Quest.h"
#include "game/core/QuestItem.h"
#include "game/core/Tutorial.h"
#include "platform/analytics/Analytics.h"
#include "tests/game/level/ZoneEntryFixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::shared_ptr<game::QuestItem> Item(const std::string& id) {
    auto item = std::make_shared<game::QuestItem>();
    item->Id = id;
    return item;
}

class LevelQuests : public test::ZoneEntryFixture {
protected:
    // "event:id" of every analytics event.
    static std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const platform::AnalyticsRecord& record : platform::Analytics::Records())
            events.push_back(record.name + ":" + record.value);
        return events;
    }
};

TEST_F(LevelQuests, TheSetsStartFromTheActiveCharacter) {
    character->Quests = {"q1"};
    character->QuestItems = {"i1"};
    character->Tutorials = {"t1"};
    // Comes after the lists are filled, since the sets are taken from them here.
    level->OnInit();
    game::Quest quest;
    quest.Id = "q1";
    game::Tutorial tutorial;
    tutorial.Id = "t1";
    EXPECT_TRUE(level->IsCompletedQuest(quest));
    EXPECT_TRUE(level->HasQuestItem(*Item("i1")));
    EXPECT_TRUE(level->IsCompletedTutorial(tutorial));
    EXPECT_FALSE(level->HasQuestItem(*Item("i2")));
}

TEST_F(LevelQuests, ASecondCompletionReportsNothingNewButOffersTheItemsAgain) {
    level->OnInit();
    game::Quest quest;
    quest.Id = "q1";
    quest.CompleteItems = {Item("a"), Item("b")};
    // Item a is held before the quest ends, so completing it reports only b. Looting a single item
    // this way writes it to the character but sends no event.
    level->LootQuestItem(*Item("a"));
    level->CompleteQuest(quest);
    EXPECT_THAT(Events(), ElementsAre("CompleteQuest:q1", "LootQuestItems:b"));
    EXPECT_THAT(character->Quests, ElementsAre("q1"));
    EXPECT_THAT(character->QuestItems, ElementsAre("a", "b"));

    platform::Analytics::ClearRecords();
    // The quest is already complete, so it sends no second event, yet its items are offered again
    // and the newly added c is picked up. This lets a quest that gains items later still hand them
    // out.
    quest.CompleteItems.push_back(Item("c"));
    level->CompleteQuest(quest);
    EXPECT_THAT(Events(), ElementsAre("LootQuestItems:c"));
    EXPECT_THAT(character->QuestItems, ElementsAre("a", "b", "c"));
}

TEST_F(LevelQuests, ATutorialIsCompletedAndReportedOnce) {
    level->OnInit();
    game::Tutorial tutorial;
    tutorial.Id = "t1";
    level->CompleteTutorial(tutorial);
    level->CompleteTutorial(tutorial);
    EXPECT_THAT(Events(), ElementsAre("CompleteTutorial:t1"));
    EXPECT_THAT(character->Tutorials, ElementsAre("t1"));
}

TEST_F(LevelQuests, LootingKnownItemsRewritesNothing) {
    character->QuestItems = {"a"};
    level->OnInit();
    // Emptied behind the level's back, so that any rewrite would show as an id coming back. The
    // level's set still knows a, and the null entry has to be skipped.
    character->QuestItems.clear();
    level->LootQuestItems({Item("a"), nullptr});
    level->LootQuestItem(*Item("a"));
    EXPECT_THAT(character->QuestItems, IsEmpty());
    EXPECT_THAT(Events(), IsEmpty());
}

}  // namespace
