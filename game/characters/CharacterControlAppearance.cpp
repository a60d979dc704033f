/*
 * Chooses which armour, hair, skin and attachment objects of a character are shown, mostly by
 * switching child objects on and off and by recording the chosen index. UpdateCurrentArmor and
 * UpdateCurrentHairStyle compare the wanted index with the last one applied, so they can be called
 * repeatedly at little cost. They share the hair and head flags: armour sets them and the hair
 * update reads them, so armour has to be updated first for the hair to match. The cached head and
 * body renderers serve later visibility changes.
 */
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "game/characters/ArmorAttachment.h"
#include "game/characters/ArmorControl.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/WeaponControl.h"
#include "game/core/CharacterControlBaseConfig.h"
#include "game/core/CharacterProfile.h"
#include "game/core/HairStyle.h"
#include "game/core/ILevelRandom.h"
#include "game/core/MathExtensions.h"
#include "game/core/Provider.h"
#include "game/core/SkinTemplate.h"
#include "game/core/TemplateBehavior.h"

namespace game {

// The first model with the wanted id that fits the current gender wins, and its index in Armors is
// returned with it. Models marked Any fit every gender, so their place in the list decides whether
// they come before a specific one.
CharacterControl::ModelChoice<ArmorControl> CharacterControl::GetChestArmor(std::string_view armorId) const {
    for (std::size_t i = 0; i < Armors.size(); ++i) {
        ArmorControl* armor = Armors[i].Get();
        if (armor == nullptr || armor->Armor == nullptr || armor->Armor->id != armorId) continue;
        if (armor->Gender == Gender::Any || armor->Gender == StaticFields.Gender)
            return {armor, static_cast<int>(i)};
    }
    return {};
}

// Unlike armour, hair has no match for every gender: the style must be made for exactly the
// current one. Entries without a HairStyle template are passed over.
CharacterControl::ModelChoice<HairStyleControl> CharacterControl::GetHairStyle(
    std::string_view hairStyleId) const {
    for (std::size_t i = 0; i < HairStyles.size(); ++i) {
        HairStyleControl* hair = HairStyles[i].Get();
        if (hair == nullptr || hair->Gender != StaticFields.Gender) continue;
        const TemplateBehavior* style = hair->GetComponent<TemplateBehavior>();
        const auto hairStyle = style != nullptr ? style->Cast<HairStyle>() : nullptr;
        if (hairStyle != nullptr && hairStyle->id == hairStyleId) return {hair, static_cast<int>(i)};
    }
    return {};
}

namespace {

engine::Renderer* RendererWithTag(const engine::GameObject& object, std::string_view tag) {
    std::vector<engine::Renderer*> renderers;
    object.GetComponentsInChildren(renderers, true);
    for (engine::Renderer* renderer : renderers)
        if (renderer->CompareTag(tag)) return renderer;
    return nullptr;
}

void SetActive(engine::GameObject& object, bool active) {
    if (object.activeSelf() != active) object.SetActive(active);
}

// A hidden renderer still casts its shadow, and its object stays active, so the skin and armour
// selection is not disturbed.
void SetVisible(engine::Renderer& renderer, bool visible) {
    renderer.shadowCastingMode =
        visible ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::ShadowsOnly;
}

}  // namespace

// Stores the gender that the armour, hair and attachment choices read, so it must run before them.
// The gender and head renderer are updated even when there is no animator.
void CharacterControl::SetGender(game::Gender gender, float layerWeight) {
    if (engine::Animator* animator = Animator()) {
        // All body layers are cleared first, so the layer of a previous body cannot stay blended
        // in. Male and female bodies end with all four at zero.
        for (const int layer : {CutifyLayer, ZombifyLayer, MechifyLayer, BrutalizeLayer})
            animator->SetLayerWeight(layer, 0.0f);
        const CharacterControlBaseConfig& config = Config();
        if (gender == Gender::Zombie) animator->SetLayerWeight(ZombifyLayer, layerWeight);
        if (gender == Gender::Mutant) animator->SetLayerWeight(BrutalizeLayer, layerWeight);
        if (gender == Gender::Mech) animator->SetLayerWeight(MechifyLayer, layerWeight);
        // A body without a controller of its own in the configuration keeps the one it has.
        if (gender == Gender::Male && config.RuntimeAnimatorController)
            animator->SetRuntimeAnimatorController(config.RuntimeAnimatorController);
        if (gender == Gender::Female && config.RuntimeAnimatorControllerAlt)
            animator->SetRuntimeAnimatorController(config.RuntimeAnimatorControllerAlt);
        animator->SetInteger("Gender", static_cast<int>(gender));
    }
    StaticFields.Gender = gender;
    // UpdateCurrentArmor hides the head through this cached renderer.
    headRenderer = RendererWithTag(gameObject(), "Head");
}

// This can switch HairOff on but never off, so the caller must set the flag for the new armour
// before calling it. A null armour is still passed on to each attachment, which decides for itself
// whether to show.
void CharacterControl::UpdateArmorAttachments(const Item* armor) {
    for (const auto& handle : ArmorAttachments) {
        ArmorAttachment* attachment = handle.Get();
        if (attachment == nullptr) continue;
        const bool shown = attachment->ShowsWith(armor, StaticFields.Gender);
        SetActive(attachment->gameObject(), shown);
        if (shown && attachment->HideHair) Flags.HairOff = true;
    }
}

void CharacterControl::UpdateCurrentArmor() {
    if (Fields.LastArmor == Fields.Armor) return;
    // Recorded before any work is done, so an index without a model logs its warning once rather
    // than on every call.
    Fields.LastArmor = Fields.Armor;
    if (Armors.empty()) return;
    // Covers the options of every armour rather than just the previous one, so the result does not
    // depend on what was active before.
    const auto hideAll = [this] {
        for (const auto& handle : Armors)
            if (ArmorControl* armor = handle.Get())
                for (const auto& option : armor->ModelOptions)
                    if (option) SetActive(option->gameObject(), false);
    };
    // A negative or too large index becomes null and takes the bare path below.
    ArmorControl* armor = Fields.Armor >= 0 && Fields.Armor < static_cast<int>(Armors.size())
                              ? Armors[static_cast<std::size_t>(Fields.Armor)].Get()
                              : nullptr;
    if (armor == nullptr || armor->ModelOptions.empty()) {
        // Nothing to show (no casual armour for this body, or a model group without options): bare.
        hideAll();
        Flags.HairOff = Flags.HeadOff = false;
        UpdateArmorAttachments(nullptr);
        engine::Log::Warning("{} has no armour model {} to show", GetName(), Fields.Armor);
        return;
    }
    const int last = static_cast<int>(armor->ModelOptions.size()) - 1;
    // The first option is the fallback when the player does not wear this armour in its slot and
    // no level random source exists.
    int index = 0;
    InventoryItemRef worn;
    CharacterInventoryManager* inventory = Inventory.Get();
    if (IsPlayer() && inventory != nullptr && armor->Armor != nullptr &&
        inventory->Equipment().IsEquipedSlot(armor->Armor->EquipmentSlot, worn)) {
        // The item's variant picks the model, so a player's look follows the worn item. With three
        // options, a variant of -1 gives 0 and a variant of 7 gives 2.
        index = std::clamp(std::max(worn->Variant, 0), 0, last);
    } else if (ILevelRandom* level = Provider<ILevelRandom>::Get()) {
        std::vector<const ArmorModelOptions*> options;
        for (const auto& option : armor->ModelOptions)
            options.push_back(option.Get());
        // Drawing from the level's random source ties the choice to the level instead of the
        // global generator. The clamp keeps an out-of-range sample from indexing past the list.
        index = std::clamp(MathExtensions::Sample(options, level->LevelRnd()), 0, last);
    }
    ArmorModelOptions* chosen = armor->ModelOptions[static_cast<std::size_t>(index)].Get();
    hideAll();
    if (chosen == nullptr) return;
    Flags.HairOff = chosen->HideHair;
    Flags.HeadOff = chosen->HideHead;
    SetActive(chosen->gameObject(), true);
    engine::Renderer* body = RendererWithTag(chosen->gameObject(), "Body");
    if (body == nullptr) {
        engine::Log::Error("Unable to find renderer with tag Body on {}", chosen->gameObject().name());
    } else {
        // SetVisibleCharacter acts on this renderer, so it has to follow the model now shown.
        selfRenderer = body;
        // The UV set goes through a property block on this one renderer, so the shared material is
        // not changed for others using it.
        if (const auto material = body->sharedMaterial(); material != nullptr && material->enableInstancing) {
            engine::MaterialPropertyBlock block;
            block.SetInt("_UVSet", chosen->UVSet);
            body->SetPropertyBlock(block);
        }
        if (const MainTextureVariant* variant = ChooseTextureVariant(*chosen))
            if (engine::Material* material = body->material()) material->SetMainTexture(variant->MainTexture);
    }
    // Comes after HairOff has been taken from the chosen option, because an attachment may still
    // add to it.
    UpdateArmorAttachments(armor->Armor.get());
    if (engine::Renderer* head = headRenderer.Get()) head->forceRenderingOff = Flags.HeadOff;
}

// Returns null only when the option has no variants. The first variant is used unless there are
// several, the character's template allows variation and a level random source is present. The
// pointer refers into the option's own list.
const MainTextureVariant* CharacterControl::ChooseTextureVariant(const ArmorModelOptions& option) const {
    const auto& variants = option.MainTextureVariants;
    if (variants.empty()) return nullptr;
    int index = 0;
    ILevelRandom* level = Provider<ILevelRandom>::Get();
    if (variants.size() > 1 && CharacterTemplate != nullptr && CharacterTemplate->MainTextureVariants &&
        level != nullptr) {
        index = std::clamp(MathExtensions::Sample(variants, level->LevelRnd()), 0,
                           static_cast<int>(variants.size()) - 1);
    }
    return &variants[static_cast<std::size_t>(index)];
}

void CharacterControl::UpdateCurrentHairStyle() {
    // An index outside the list, such as -1, hides every style.
    if (Fields.LastHairStyle != StaticFields.HairStyle) {
        Fields.LastHairStyle = StaticFields.HairStyle;
        for (std::size_t i = 0; i < HairStyles.size(); ++i)
            if (HairStyleControl* hair = HairStyles[i].Get())
                SetActive(hair->gameObject(), static_cast<int>(i) == StaticFields.HairStyle);
    }
    const int current = StaticFields.HairStyle;
    if (current < 0 || current >= static_cast<int>(HairStyles.size()) ||
        !HairStyles[static_cast<std::size_t>(current)])
        return;
    // Applied on every call, even with an unchanged style, because the armour or the helmet
    // setting may have changed the flags since.
    if (engine::Renderer* renderer = HairStyles[static_cast<std::size_t>(current)]->Renderer())
        renderer->forceRenderingOff = Flags.HairOff && !Flags.ForceShowHair;
}

void CharacterControl::SetSkin(int index) {
    Fields.SkinIndex = index;
    for (std::size_t i = 0; i < Skins.size(); ++i)
        if (TemplateBehavior* skin = Skins[i].Get())
            SetActive(skin->gameObject(), static_cast<int>(i) == index);
}

// An empty id picks a random skin, and an id that matches none leaves the current skin as it is.
// The body renderer is looked up again afterwards because a different skin object may now be
// active.
void CharacterControl::SetSkinById(std::string_view skinId) {
    if (skinId.empty()) {
        SetRandomSkin();
    } else {
        for (std::size_t i = 0; i < Skins.size(); ++i) {
            TemplateBehavior* skin = Skins[i].Get();
            if (skin != nullptr && skin->Template != nullptr && skin->Template->id == skinId) {
                SetSkin(static_cast<int>(i));
                break;
            }
        }
    }
    if (engine::Renderer* body = RendererWithTag(gameObject(), "Body")) selfRenderer = body;
}

void CharacterControl::SetRandomSkin() {
    const int chosen = engine::Random::Range(0, static_cast<int>(Skins.size()));
    for (std::size_t i = 0; i < Skins.size(); ++i)
        if (TemplateBehavior* skin = Skins[i].Get())
            SetActive(skin->gameObject(), static_cast<int>(i) == chosen);
}

// Reads the active objects rather than SkinIndex, so it also finds a skin picked by SetRandomSkin,
// which does not write that field. With no active skin it returns 0.
int CharacterControl::GetCurrentSkinIndex() const {
    for (std::size_t i = 0; i < Skins.size(); ++i)
        if (const TemplateBehavior* skin = Skins[i].Get(); skin != nullptr && skin->gameObject().activeSelf())
            return static_cast<int>(i);
    return 0;
}

void CharacterControl::CycleSkin(int step) {
    const int count = static_cast<int>(Skins.size());
    if (count == 0) return;
    // The second modulo handles negative steps. With 4 skins, going back one from 0 gives -1, then
    // 3 after adding the count, while going forward from 3 gives 0.
    const int next = ((GetCurrentSkinIndex() + step) % count + count) % count;
    SetSkin(next);
    const TemplateBehavior* skin = Skins[static_cast<std::size_t>(next)].Get();
    // The profile keeps the template id rather than the index, in the form that SetSkinById looks
    // up.
    if (CharacterProfile != nullptr && skin != nullptr && skin->Template != nullptr)
        CharacterProfile->Equipment.SkinId = skin->Template->id;
}

void CharacterControl::SetVisibleCharacter(bool visible) {
    if (engine::Renderer* body = selfRenderer.Get()) SetVisible(*body, visible);
}

void CharacterControl::SetVisibleAttachments(engine::GameObject* group, bool visible) {
    if (group == nullptr) return;
    std::vector<engine::Renderer*> renderers;
    group->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* renderer : renderers)
        SetVisible(*renderer, visible);
}

// Only the current hair style is touched; the others are inactive objects. Groups that are not set
// are skipped, and the weapon handles its own parts.
void CharacterControl::SetVisibleAll(bool visible) {
    SetVisibleCharacter(visible);
    for (const auto* group : {&HairAccersories, &HeadAccersories, &BackAccersories, &BodyAccersories})
        SetVisibleAttachments(group->Get(), visible);
    const int hair = StaticFields.HairStyle;
    if (hair >= 0 && hair < static_cast<int>(HairStyles.size()) && HairStyles[static_cast<std::size_t>(hair)])
        SetVisibleAttachments(&HairStyles[static_cast<std::size_t>(hair)]->gameObject(), visible);
    if (WeaponControl* weapon = Weapon.Get()) weapon->SetVisible(visible);
}

void CharacterControl::ShowHelmet(bool value) {
    SetVisibleAttachments(HeadAccersories.Get(), value);
    // Hiding the helmet lets hair show even where the armour asks for it to be off. The flag takes
    // effect at the next UpdateCurrentHairStyle.
    Flags.ForceShowHair = !value;
}

}  // namespace game
