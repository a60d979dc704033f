#pragma once

#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/math/SeededRandom.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/TeamStatus.h"
#include "game/core/ILevelRandom.h"
#include "game/core/ILevelStatus.h"
#include "game/core/ITemplateLookup.h"
#include "game/core/LevelState.h"
#include "game/core/TemplateDataBase.h"

namespace game {

// A level without the game's flow, for the test level, the character tests and benches: it bakes the
// scene's navigation surfaces, holds the four team rosters and ticks them every frame in status Playing.
// Offers ILevelStatus, ITeamRosters, ILevelRandom (seeded with `seed`) and, with an authored template
// database, ITemplateLookup while it exists. With logInterval above 0 it logs where the player is, that
// often.
class SandboxLevel final : public engine::Behaviour,
                           public ILevelStatus,
                           public ITeamRosters,
                           public ILevelRandom,
                           public ITemplateLookup {
public:
    std::shared_ptr<TemplateDataBase> ItemData;  // the items the characters may carry
    float logInterval = 0.0f;                    // s of game time between position lines; 0 logs none
    int seed = 0;                                // of the content generator, from the start

    std::map<int, TeamStatus> Teams;  // rosters 0 to 3, and those of other teams made on demand

    static void Fields(engine::FieldTable<SandboxLevel>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    game::GameStatus GameStatus() const override { return m_status; }
    void SetGameStatus(game::GameStatus status) { m_status = status; }
    bool IsPaused() const override { return false; }
    bool IsPlaying() const override { return m_status == game::GameStatus::Playing; }
    bool IsInGame() const override { return IsPlaying(); }
    bool IsInMenu() const override { return m_status == game::GameStatus::Menu; }
    bool IsInMarket() const override { return m_status == game::GameStatus::Market; }
    bool IsWorldMap() const override { return m_status == game::GameStatus::Map; }
    bool IsEndScreen() const override { return m_status == game::GameStatus::EndScreen; }
    bool IsExiting() const override { return m_status == game::GameStatus::Exit; }
    bool IsLoading() const override { return m_status == game::GameStatus::Loading; }
    LevelState& State() override { return m_state; }
    TeamStatus* FindTeam(int team) override;
    TeamStatus& FindOrAddTeam(int team) override { return Teams[team]; }
    std::map<int, TeamStatus>& Rosters() override { return Teams; }
    engine::SeededRandom& LevelRnd() override { return m_rnd; }
    TemplateDataBase* Templates() const override { return ItemData.get(); }

private:
    void LogPlayer();

    game::GameStatus m_status = game::GameStatus::Playing;
    LevelState m_state = LevelState::Default();
    float m_nextLog = 0.0f;
    engine::SeededRandom m_rnd{0};
};

}  // namespace game
