/*
 * Tests what a character looks like: which armour model, attachments, hair, helmet, texture and
 * skin are shown. Spawn builds a small object tree in code, and the tests then choose an armour,
 * either through the inventory or by writing Fields.Armor, and call UpdateCurrentArmor, which
 * turns the choice into active and inactive child objects. Hair takes a second step: the armour
 * update sets Flags.HairOff and UpdateCurrentHairStyle carries it over to the renderer. Opponents
 * draw their looks from the level's seeded random numbers, so those tests reseed the level and
 * compare two runs.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "game/characters/ArmorAttachment.h"
#include "game/characters/ArmorControl.h"
#include "game/characters/CharacterTemplate.h"
#include "game/core/CharacterProfile.h"
#include "game/core/SkinTemplate.h"
#include "game/core/TemplateBehavior.h"
#include "tests/game/characters/InventoryFixture.h"

namespace test {
namespace {

using game::EquipmentSlot;

// A character with a casual armour and a jacket of two options (the second hides the hair), a hair style, a
// helmet in the head accessories and two skins.
class AppearanceTest : public InventoryFixture {
protected:
    // The order of the skins matters: Spawn adds their objects in this order, and the skin test
    // expects a skin's index to equal its place in this list.
    AppearanceTest() {
        casual = items.Add(game::CharacterControl::CasualArmor, EquipmentSlot::Chest, game::ItemClass::Armor);
        for (const char* id :
             {"d0000000-0000-0000-0000-000000000001", "d0000000-0000-0000-0000-000000000002"}) {
            auto skin = std::make_shared<game::SkinTemplate>();
            skin->id = id;
            skins.push_back(skin);
        }
    }

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child = world.Spawn(name);
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }
    engine::MeshRenderer& Renderer(engine::GameObject& parent, const std::string& name, const char* tag) {
        engine::GameObject& object = Child(parent, name);
        object.SetTag(tag);
        return *object.AddComponent<engine::MeshRenderer>();
    }
    // The renderer hangs on a child named after the option plus "Body". The armour update looks
    // for it by its "Body" tag and logs an error when the chosen option has none.
    game::ArmorModelOptions& Option(engine::GameObject& armor, const std::string& name, bool body = true) {
        engine::GameObject& object = Child(armor, name);
        if (body) Renderer(object, name + "Body", "Body");
        return *object.AddComponent<game::ArmorModelOptions>();
    }

    // Builds the tree under an inactive object, so that nothing starts on a half-built character,
    // then activates it and runs one frame. The order of the armour groups gives the indices used
    // in the tests: casual is 0 and the jacket is 1.
    game::CharacterControl& Spawn(int team, bool ai, bool withCasual = true) {
        engine::GameObject& object = world.Spawn("Dressed");
        object.SetActive(false);
        if (withCasual) {
            engine::GameObject& group = Child(object, "Casual");
            group.AddComponent<game::ArmorControl>()->Armor = casual;
            Option(group, "CasualModel");
        }
        engine::GameObject& jacketGroup = Child(object, "Jacket");
        auto* armor = jacketGroup.AddComponent<game::ArmorControl>();
        armor->Armor = jacket;
        armor->Gender = game::Gender::Any;
        Option(jacketGroup, "JacketOpen");
        // Option 1 of the jacket, after JacketOpen as option 0; a variant number on the worn item
        // selects between them.
        Option(jacketGroup, "JacketHooded").HideHair = true;
        engine::GameObject& hair = Child(object, "Hair");
        hair.AddComponent<game::HairStyleControl>();
        hairRenderer = &Renderer(hair, "HairMesh", "Untagged");
        engine::GameObject& helmet = Child(object, "Helmets");
        helmetRenderer = &Renderer(helmet, "Helmet", "Untagged");
        for (const auto& skin : skins)
            Child(object, "Skin" + skin->id).AddComponent<game::TemplateBehavior>()->Template = skin;
        head = &Renderer(object, "Head", "Head");
        // The list is read only here, so a test has to fill `attachments` before it calls Spawn.
        for (const AttachmentCase& worn : attachments) {
            auto* attachment = Child(object, worn.name).AddComponent<game::ArmorAttachment>();
            attachment->Armor = worn.armor;
            attachment->Any = worn.any;
            attachment->ArmorList = worn.list;
            attachment->HideHair = worn.hideHair;
            attachment->Gender = worn.gender;
        }
        auto& control = *object.AddComponent<game::CharacterControl>();
        control.StaticFields.Team = team;
        control.Flags.IsAI = ai;
        // Points at the group above the helmet mesh, not at the mesh itself, and is set before
        // activation like the other settings.
        control.HeadAccersories = &helmet;
        object.SetActive(true);
        // Lets the components start, so that a test gets a character whose armour, hair and
        // renderers are already collected.
        Frame();
        return control;
    }
    // Looks at the object's own active flag, not at its parents'. A path that finds nothing counts
    // as inactive, so only an EXPECT_TRUE proves that the path is right.
    static bool Active(const game::CharacterControl& c, const char* name) {
        const engine::Transform* found = c.transform().Find(name);
        return found != nullptr && found->gameObject().activeSelf();
    }

    // One attachment for Spawn to create. The attachment test fills it with positional braces, so
    // the order of the fields must not change without changing those lists too.
    struct AttachmentCase {
        std::string name;
        std::shared_ptr<game::Item> armor;
        bool any = false;
        std::vector<std::shared_ptr<game::Item>> list;
        bool hideHair = false;
        game::Gender gender = game::Gender::Any;
    };

    std::shared_ptr<game::Item> casual;
    std::vector<std::shared_ptr<game::SkinTemplate>> skins;
    std::vector<AttachmentCase> attachments;
    // These renderers belong to the character spawned last: each Spawn overwrites them. The world
    // owns the objects.
    engine::MeshRenderer* hairRenderer = nullptr;
    engine::MeshRenderer* helmetRenderer = nullptr;
    engine::MeshRenderer* head = nullptr;
};

TEST_F(AppearanceTest, ThePlayersChestVariantPicksTheModelOptionClampedToTheLast) {
    game::CharacterControl& player = Spawn(0, false);
    const auto coat = Entry(jacket, 1);
    // The jacket has options 0 and 1, so variant 2 is one past the end and must be clamped to 1,
    // the hooded model.
    coat->Variant = 2;
    ASSERT_TRUE(player.Inventory->Add(coat));
    player.Inventory->UseItem(coat);
    // Using the item only selects the armour's index; the models change with the
    // UpdateCurrentArmor call that follows.
    EXPECT_EQ(player.Fields.Armor, 1);
    player.UpdateCurrentArmor();
    EXPECT_TRUE(Active(player, "Jacket/JacketHooded"));
    EXPECT_FALSE(Active(player, "Jacket/JacketOpen"));
    EXPECT_FALSE(Active(player, "Casual/CasualModel"));
    EXPECT_TRUE(player.Flags.HairOff);
    player.UpdateCurrentHairStyle();
    EXPECT_TRUE(hairRenderer->forceRenderingOff);

    // A hidden helmet shows the hair again; the helmet keeps its shadow.
    player.ShowHelmet(false);
    player.UpdateCurrentHairStyle();
    // The hair returns although the hooded jacket is still worn and no armour update has run in
    // between.
    EXPECT_FALSE(hairRenderer->forceRenderingOff);
    EXPECT_EQ(helmetRenderer->shadowCastingMode, engine::ShadowCastingMode::ShadowsOnly);

    // Taking the jacket off goes back to the casual armour.
    player.Inventory->RemoveAll(coat);
    player.UpdateCurrentArmor();
    EXPECT_TRUE(Active(player, "Casual/CasualModel"));
    EXPECT_FALSE(Active(player, "Jacket/JacketHooded"));
}

TEST_F(AppearanceTest, WithoutACasualArmourForTheBodyTheModelsAreHiddenInsteadOfIndexedOutOfRange) {
    game::CharacterControl& player = Spawn(0, false, false);
    const auto coat = Entry(jacket, 1);
    coat->Variant = 1;
    ASSERT_TRUE(player.Inventory->Add(coat));
    player.Inventory->UseItem(coat);
    player.UpdateCurrentArmor();
    ASSERT_TRUE(Active(player, "Jacket/JacketHooded"));
    player.Inventory->RemoveAll(coat);
    // The jacket is the only armour group on this body, so there is no casual index to fall back
    // to and -1 stands for no armour.
    EXPECT_EQ(player.Fields.Armor, -1);
    player.UpdateCurrentArmor();
    EXPECT_FALSE(Active(player, "Jacket/JacketHooded"));
    EXPECT_FALSE(Active(player, "Jacket/JacketOpen"));
    EXPECT_FALSE(player.Flags.HairOff);
    // The update also records the missing armour as the last one applied, instead of keeping the
    // jacket's index.
    EXPECT_EQ(player.Fields.LastArmor, -1);
}

TEST_F(AppearanceTest, AChosenModelWithoutABodyRendererIsReported) {
    game::CharacterControl& opponent = Spawn(1, true);
    engine::GameObject& bare = opponent.transform().Find("Jacket/JacketOpen/JacketOpenBody")->gameObject();
    // Without its tag the renderer is still there but can no longer be found as the body.
    bare.SetTag("Untagged");
    auto* armor = opponent.transform().Find("Jacket")->gameObject().GetComponent<game::ArmorControl>();
    // An opponent's option is drawn at random; with a single one left, the draw must land on
    // JacketOpen, the option just made bare.
    armor->ModelOptions.resize(1);
    // Opponents are dressed by writing the index directly, with no item and no inventory involved;
    // 1 is the jacket group.
    opponent.Fields.Armor = 1;
    opponent.UpdateCurrentArmor();
    EXPECT_EQ(world.log().Errors(),
              (std::vector<std::string>{"Unable to find renderer with tag Body on JacketOpen"}));
}

TEST_F(AppearanceTest, AnOpponentsModelOptionComesFromTheLevelSeed) {
    std::vector<bool> hooded[2];
    for (auto& looks : hooded) {
        // Reseeded before the spawns, so that whatever spawning itself draws is repeated in the
        // second run too.
        level->LevelRnd() = engine::SeededRandom(99);
        for (int i = 0; i < 8; ++i) {
            game::CharacterControl& opponent = Spawn(1, true);
            opponent.Fields.Armor = 1;
            opponent.UpdateCurrentArmor();
            looks.push_back(Active(opponent, "Jacket/JacketHooded"));
        }
    }
    EXPECT_EQ(hooded[0], hooded[1]);
}

TEST_F(AppearanceTest, AttachmentsShowWithTheArmourTheyFitOnTheirBody) {
    // Collar goes with the jacket, Pouches with any armour, and CasualBelt shows that a list
    // narrows `any` down to the armours in it. WomansCollar fits the jacket but not this body, and
    // Hood adds hidden hair.
    attachments = {{"Collar", jacket},
                   {"Pouches", nullptr, true},
                   {"CasualBelt", nullptr, true, {casual}},
                   {"WomansCollar", jacket, false, {}, false, game::Gender::Female},
                   {"Hood", jacket, false, {}, true}};
    game::CharacterControl& player = Spawn(0, false);
    const auto coat = Entry(jacket, 1);
    ASSERT_TRUE(player.Inventory->Add(coat));
    player.Inventory->UseItem(coat);
    player.UpdateCurrentArmor();
    EXPECT_TRUE(Active(player, "Collar"));
    EXPECT_TRUE(Active(player, "Pouches"));
    EXPECT_FALSE(Active(player, "CasualBelt"));
    EXPECT_FALSE(Active(player, "WomansCollar"));
    EXPECT_TRUE(Active(player, "Hood"));
    EXPECT_TRUE(player.Flags.HairOff);  // the open jacket keeps the hair; the hood hides it

    player.Inventory->RemoveAll(coat);
    player.UpdateCurrentArmor();
    EXPECT_FALSE(Active(player, "Collar"));
    EXPECT_TRUE(Active(player, "Pouches"));
    // Back in the casual armour, which is on the belt's list; the pouches have stayed through both
    // outfits.
    EXPECT_TRUE(Active(player, "CasualBelt"));
    EXPECT_FALSE(Active(player, "Hood"));
    EXPECT_FALSE(player.Flags.HairOff);
}

TEST_F(AppearanceTest, TextureVariantsAreDrawnFromTheLevelSeedOnlyWhenTheTemplateAsksForThem) {
    const auto cloth = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
    for (int i = 0; i < 3; ++i)
        textures.push_back(std::make_shared<engine::Texture2D>(4, 4));
    // Spawns a fresh opponent in the jacket and returns the texture its body ends up with, or null
    // when it has no material. The template has to be in place before the armour update, which is
    // where the texture is chosen.
    const auto wornTexture = [&](bool variants) {
        game::CharacterControl& opponent = Spawn(1, true);
        auto temp = std::make_shared<game::CharacterTemplate>();
        temp->MainTextureVariants = variants;
        opponent.CharacterTemplate = temp;
        auto* armor = opponent.transform().Find("Jacket")->gameObject().GetComponent<game::ArmorControl>();
        // Each option gets the same three textures, so the result does not depend on which jacket
        // model is drawn.
        for (const auto& option : armor->ModelOptions) {
            for (const auto& texture : textures)
                option->MainTextureVariants.push_back({texture, 1.0f});
            option->GetComponentInChildren<engine::MeshRenderer>(true)->SetSharedMaterial(cloth);
        }
        opponent.Fields.Armor = 1;
        opponent.UpdateCurrentArmor();
        const engine::Material* material = opponent.selfRenderer->material();
        return material != nullptr ? material->mainTexture() : nullptr;
    };
    // Repeated because one match could be luck: an even draw among three textures would give the
    // first one six times running only once in 729 tries.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(wornTexture(false), textures[0].get());

    std::vector<const engine::Texture*> worn[2];
    for (auto& looks : worn) {
        level->LevelRnd() = engine::SeededRandom(5);
        for (int i = 0; i < 12; ++i)
            looks.push_back(wornTexture(true));
    }
    EXPECT_EQ(worn[0], worn[1]);
    // Two runs that always took the first texture would be equal as well; this shows that the
    // variants were really drawn.
    EXPECT_NE(std::count(worn[0].begin(), worn[0].end(), textures[0].get()), 12);
}

TEST_F(AppearanceTest, AHiddenCharacterStillCastsItsShadow) {
    game::CharacterControl& player = Spawn(0, false);
    ASSERT_TRUE(player.selfRenderer);
    player.SetVisibleCharacter(false);
    EXPECT_EQ(player.selfRenderer->shadowCastingMode, engine::ShadowCastingMode::ShadowsOnly);
    // The body is hidden through its shadow mode alone. Forcing the rendering off is the way the
    // hair is hidden, and here it has to stay unused.
    EXPECT_FALSE(player.selfRenderer->forceRenderingOff);
    player.SetVisibleAll(true);
    EXPECT_EQ(player.selfRenderer->shadowCastingMode, engine::ShadowCastingMode::On);
}

TEST_F(AppearanceTest, SkinsCycleWrappingAndThePlayersChoiceIsSaved) {
    auto profile = std::make_shared<game::CharacterProfile>();
    profile->Equipment.SkinId = skins[1]->id;
    game::CharacterControl& player = Spawn(0, false);
    player.CharacterProfile = profile;
    // Called again by hand because the profile was attached only after Spawn had started the
    // character; this is what picks up the saved skin.
    player.InitializeInventory();
    EXPECT_EQ(player.GetCurrentSkinIndex(), 1);
    player.CycleSkin(1);
    // With two skins, 1 + 1 = 2 wraps to 0, and the step back below goes from 0 to -1 and wraps to
    // 1.
    EXPECT_EQ(player.GetCurrentSkinIndex(), 0);
    EXPECT_EQ(profile->Equipment.SkinId, skins[0]->id);
    player.CycleSkin(-1);
    EXPECT_EQ(player.GetCurrentSkinIndex(), 1);
    EXPECT_EQ(player.Fields.SkinIndex, 1);
    EXPECT_EQ(profile->Equipment.SkinId, skins[1]->id);
}

}  // namespace
}  // namespace test
