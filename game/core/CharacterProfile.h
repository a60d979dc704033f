#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "game/core/AnalyticsPlayerStats.h"
#include "game/core/CharacterEquipment.h"
#include "game/core/CharacterIndicators.h"
#include "game/core/EquipmentSlot.h"
#include "game/core/Gender.h"
#include "game/core/IHashCodeVersion.h"
#include "game/core/InventoryItem.h"
#include "game/core/SavedAssetReference.h"
#include "game/core/WorldMap.h"
#include "game/core/WorldState.h"
#include "game/core/ZoneIds.h"
#include "game/core/ZoneInfo.h"

namespace game {

class PlayerStartInventory;

// The saved record of one character. Saved fields are written in declaration order under their own names.
class CharacterProfile : public IHashCodeVersion {
public:
    static constexpr const char* kDefaultZone = ZoneIds::SurvivorCamp;
    static constexpr const char* kStartInventoryPath = "Config/PlayerStartInventory";

    std::string Id;  // a new GUID text
    CharacterEquipment Equipment;
    std::vector<InventoryItemRef> Inventory;
    std::vector<std::string> Quests;      // completed quest ids
    std::vector<std::string> QuestItems;  // looted quest-item ids
    std::vector<std::string> Tutorials;   // completed tutorial ids
    CharacterIndicators Indicators = CharacterIndicators::Default();
    int WeaponSlot = 0;  // equipment slot of the weapon in hand; 16 after Initialize
    bool IsInitialized = false;
    std::string CurrentZone;  // zone template id
    game::WorldMap WorldMap;
    game::WorldState WorldState;
    SavedAssetReference<game::PlayerStartInventory> PlayerStartInventory;
    std::vector<ZoneInfo> Zones;
    float Health = 0.0f;
    int CameraSetting = 0;
    game::Gender Gender = game::Gender::Male;  // the constructor draws Male or Female
    int HairStyle = 0;
    bool IsCharacterCreated = false;
    int CharacterCustomizationRevision = 0;
    bool IsRandomized = false;
    std::string Name;
    int GameDifficulty = 0;  // index into the level's difficulty list
    bool IsPermanentDeath = false;
    bool AutoFire = false;
    AnalyticsPlayerStats PlayerStats;

    bool CameraAutoFollow = false;  // not saved

    // A new Id; Female when an engine random value in [0, 1] is above 0.5, else Male.
    CharacterProfile();

    static void Fields(engine::RecordFields<CharacterProfile>& f);

    // The start state of a new character: the start inventory (copies of the asset's entries, with new
    // InstanceIds; the primary weapon, secondary weapon and chest equipped), the world-map start, the
    // default zone, weapon slot 16. Without the start-inventory asset (logged) the inventory stays empty.
    void Initialize();

    // This character's part of the profile's integrity hash, for save format versions 1 to 3. Throws
    // std::invalid_argument "Unsupported profile version {v}." for any other version.
    int GetHashCodeWithVersion(int version) const override;
};

}  // namespace game
