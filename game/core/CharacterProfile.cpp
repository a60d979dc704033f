/*
 * Creates, saves and hashes the record of one character. The constructor gives a profile an Id and
 * a gender; Initialize then fills in the start state, and Fields tells the JSON layer which
 * members are saved and under which names. GetHashCodeWithVersion folds the members into one int,
 * choosing weights and terms by save format version. Hashes are tied to saved data, so the
 * constants and the terms of an existing version have to stay as they are.
 */
#include "game/core/CharacterProfile.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/math/Hash.h"
#include "engine/math/Random.h"
#include "game/core/Extensions.h"
#include "game/core/Guid.h"
#include "game/core/PlayerStartInventory.h"
#include "game/core/SaveHash.h"

namespace game {
namespace {

// Save format constants of the character hash: one weight per field, in the order of Weights.
struct Weights {
    // The tables below are filled by position, so a field added or moved here shifts each weight
    // after it.
    int id, equipment, isInitialized, inventory, weaponSlot, currentZone, zones, questItems, quests,
        tutorials, worldMap, indicators;
};
constexpr Weights kVersion1{101, 103, 107, 109, 113, 127, 131, 137, 139, 149, 151, 1};
constexpr int kVersion1Offset = 0x7F4A7C15;
// Shared by versions 2 and 3.
constexpr Weights kVersion2{211, 223, 227, 229, 233, 239, 241, 251, 257, 263, 269, 271};
constexpr int kDifficultyWeight = 277;
constexpr int kPermanentDeathWeight = 281;
constexpr int kVersion2Offset = 0x1CE4E5B9;

const engine::Vector3 kWorldMapStart{0.083f, 0.0f, -0.577f};
constexpr int kMainWeaponSlot = static_cast<int>(EquipmentSlot::Main_Weapon);

// XOR makes the result independent of list order. An empty list gives 0, and two equal texts
// cancel out, so the lists are expected to hold each id once.
int TextListHash(const std::vector<std::string>& texts) {
    int hash = 0;
    for (const std::string& text : texts)
        hash ^= SaveHash::Text(text);
    return hash;
}

}  // namespace

// Before :: C++ looks up only types and namespaces, so Gender::Female still means the enum
// although a member is also called Gender.
CharacterProfile::CharacterProfile()
    : Id(Guid::NewText()), Gender(engine::Random::Value() > 0.5f ? Gender::Female : Gender::Male) {}

// The strings are the names in the save, separate from the C++ names: renaming a member must leave
// its string alone, or older saves lose that value. The order follows the declarations in the
// header.
void CharacterProfile::Fields(engine::RecordFields<CharacterProfile>& f) {
    f.Add("Id", &CharacterProfile::Id)
        .Add("Equipment", &CharacterProfile::Equipment)
        .Add("Inventory", &CharacterProfile::Inventory)
        .Add("Quests", &CharacterProfile::Quests)
        .Add("QuestItems", &CharacterProfile::QuestItems)
        .Add("Tutorials", &CharacterProfile::Tutorials)
        .Add("Indicators", &CharacterProfile::Indicators)
        .Add("WeaponSlot", &CharacterProfile::WeaponSlot)
        .Add("IsInitialized", &CharacterProfile::IsInitialized)
        .Add("CurrentZone", &CharacterProfile::CurrentZone)
        .Add("WorldMap", &CharacterProfile::WorldMap)
        .Add("WorldState", &CharacterProfile::WorldState)
        .Add("PlayerStartInventory", &CharacterProfile::PlayerStartInventory)
        .Add("Zones", &CharacterProfile::Zones)
        .Add("Health", &CharacterProfile::Health)
        .Add("CameraSetting", &CharacterProfile::CameraSetting)
        .Add("Gender", &CharacterProfile::Gender)
        .Add("HairStyle", &CharacterProfile::HairStyle)
        .Add("IsCharacterCreated", &CharacterProfile::IsCharacterCreated)
        .Add("CharacterCustomizationRevision", &CharacterProfile::CharacterCustomizationRevision)
        .Add("IsRandomized", &CharacterProfile::IsRandomized)
        .Add("Name", &CharacterProfile::Name)
        .Add("GameDifficulty", &CharacterProfile::GameDifficulty)
        .Add("IsPermanentDeath", &CharacterProfile::IsPermanentDeath)
        .Add("AutoFire", &CharacterProfile::AutoFire)
        .Add("PlayerStats", &CharacterProfile::PlayerStats);
}

// Replaces only the members set below. Quests, Zones, WorldState, Health and the rest keep their
// values, so calling this on a used profile is not a full reset.
void CharacterProfile::Initialize() {
    // The type needs game:: because inside this class the plain name means the member.
    const auto startInventory = engine::Resources::Load<game::PlayerStartInventory>(kStartInventoryPath);
    PlayerStartInventory.asset = startInventory;
    WorldMap.IsDead = true;
    WorldMap.Position = kWorldMapStart;
    WorldMap.CursorPosition.x = kWorldMapStart.x;
    WorldMap.CursorPosition.z = kWorldMapStart.z;
    CurrentZone = kDefaultZone;
    Inventory.clear();
    Equipment = CharacterEquipment();
    if (startInventory == nullptr) {
        engine::Log::Error("Character '{}': no start inventory at '{}'; starting with an empty inventory", Id,
                           kStartInventoryPath);
    } else {
        for (const InventoryItem& authored : startInventory->Items) {
            // A copy with its own identity: the asset itself is never changed.
            auto entry = std::make_shared<InventoryItem>(authored);
            // Set before the entry is stored or equipped, so both steps see the new identity.
            entry->InstanceId = Guid::NewText();
            Inventory.push_back(entry);
            // Matched by Id, not InstanceId. The three tests are independent: entries that share
            // an Id are each passed to EquipItem, in list order.
            if (entry->Id == startInventory->primaryWeapon.Id) Equipment.EquipItem(entry, false);
            if (entry->Id == startInventory->secondaryWeapon.Id) Equipment.EquipItem(entry, false);
            if (entry->Id == startInventory->chest.Id) Equipment.EquipItem(entry, false);
        }
    }
    WeaponSlot = kMainWeaponSlot;
    IsInitialized = true;
}

int CharacterProfile::GetHashCodeWithVersion(int version) const {
    // Tested first, since the choice of weights below would treat any number other than 1 as
    // version 2.
    if (version < 1 || version > 3)
        throw std::invalid_argument(fmt::format("Unsupported profile version {}.", version));
    const Weights& w = version == 1 ? kVersion1 : kVersion2;
    // Inventory and Zones use an order-independent hash, so sorting either list leaves the result
    // unchanged.
    const int terms[] = {
        SaveHash::Term(SaveHash::Text(Id), w.id),
        SaveHash::Term(Equipment.GetHashCode(), w.equipment),
        SaveHash::Term(IsInitialized ? 1 : 0, w.isInitialized),
        SaveHash::Term(Extensions::GetOrderIndependentHashCode(Inventory), w.inventory),
        SaveHash::Term(WeaponSlot, w.weaponSlot),
        SaveHash::Term(SaveHash::Text(CurrentZone), w.currentZone),
        SaveHash::Term(Extensions::GetOrderIndependentHashCode(Zones), w.zones),
        SaveHash::Term(TextListHash(QuestItems), w.questItems),
        SaveHash::Term(TextListHash(Quests), w.quests),
        SaveHash::Term(TextListHash(Tutorials), w.tutorials),
        SaveHash::Term(WorldMap.GetHashCode(), w.worldMap),
        SaveHash::Term(Indicators.GetHashCode(), w.indicators),
    };
    int hash = version == 1 ? kVersion1Offset : kVersion2Offset;
    // Hash::Add stands in for +, because plain int addition from an offset this large could
    // overflow, which is undefined in C++.
    for (const int term : terms)
        hash = engine::Hash::Add(hash, term);
    // Version 1 hashes end here, without difficulty, permanent death or world state. Versions 2
    // and 3 differ only in the number handed to WorldState.
    if (version == 1) return hash;
    hash = engine::Hash::Add(hash, SaveHash::Term(GameDifficulty, kDifficultyWeight));
    hash = engine::Hash::Add(hash, SaveHash::Term(IsPermanentDeath ? 1 : 0, kPermanentDeathWeight));
    return engine::Hash::Add(hash, WorldState.GetHashCode(version));
}

}  // namespace game
