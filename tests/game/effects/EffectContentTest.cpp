/*
 * Loads real effect resources and checks that they are usable, then checks the names by which they
 * are found. A kind's name doubles as its resource name, so a wrong name would break loading. The
 * test world's log collects whatever the loads report.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "game/core/CoreRegistration.h"
#include "game/core/ParticleFXType.h"
#include "game/core/RandomAudioEvent.h"
#include "game/effects/AudioEffect.h"
#include "game/effects/EffectsRegistration.h"
#include "tests/support/TestWorld.h"

namespace {

// The effect resources the weapons use; each loads cleanly and, where it sounds, plays a sound event with
// clips.
TEST(EffectContent, TheWeaponEffectsLoadAndTheirSoundsHaveClips) {
    test::TestWorld world;
    // Blueprints refer to components by type name, so the types are registered before the first
    // load.
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    game::RegisterCoreTypes();
    game::RegisterEffectsTypes();
    using game::ParticleFXType;
    for (ParticleFXType type :
         {ParticleFXType::PistolFire, ParticleFXType::RifleFire, ParticleFXType::ShotgunFire,
          ParticleFXType::MeleeFire, ParticleFXType::BulletWhoosh, ParticleFXType::DirtImpact,
          ParticleFXType::MetalImpact, ParticleFXType::BloodBullet, ParticleFXType::RifleReload,
          ParticleFXType::ShotgunReload}) {
        const std::string name(game::ParticleFXTypeName(type));
        // All kinds run through the same assertions, so the trace puts the kind's name into a
        // failure message.
        SCOPED_TRACE(name);
        const auto blueprint = engine::Resources::Load<engine::Blueprint>(name);
        ASSERT_NE(blueprint, nullptr);
        engine::GameObject* effect = blueprint->Instantiate();
        ASSERT_NE(effect, nullptr);
        // An effect without a sound component is accepted. One that has it must carry a random
        // event: the cast gives null for a missing event as well as for another type.
        if (const auto* sound = effect->GetComponent<game::AudioEffect>()) {
            const auto event = std::dynamic_pointer_cast<game::RandomAudioEvent>(sound->AudioEvent);
            ASSERT_NE(event, nullptr);
            ASSERT_FALSE(event->clips.empty());
            EXPECT_NE(event->clips[0], nullptr);
            EXPECT_GT(event->clips[0]->length(), 0.0f);
        }
    }
    // Checked after the loop, so a message logged for any of the kinds fails the test.
    EXPECT_TRUE(world.log().Errors().empty());
    EXPECT_TRUE(world.log().Warnings().empty());
}

// The last check casts the count itself, which belongs to no kind, so the lookup needs an answer
// for values outside the enum.
TEST(EffectContent, EveryKindIsNamedForItsResource) {
    EXPECT_EQ(game::ParticleFXTypeName(game::ParticleFXType::None), "None");
    EXPECT_EQ(game::ParticleFXTypeName(game::ParticleFXType::PistolFire), "PistolFire");
    EXPECT_EQ(game::ParticleFXTypeName(game::ParticleFXType::ArrowWhoosh), "ArrowWhoosh");
    EXPECT_EQ(game::ParticleFXTypeName(static_cast<game::ParticleFXType>(game::kParticleFXTypeCount)), "");
}

}  // namespace
