/*
 * Loads an Animator the way authored content does: a blueprint names a controller by path,
 * Resources finds it in the content directory, and Instantiate builds the object tree. SetUp
 * points that directory at the test data through an environment variable, and TearDown restores
 * it, since the variable is shared by the whole process.
 */
#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using ::testing::IsEmpty;

// Content read from tests/engine/animation/data/ for the length of a test.
class AuthoredAnimator : public ::testing::Test {
protected:
    // The old value is copied into a string first, as setenv may invalidate the pointer from
    // getenv. UnloadAll follows the change, so assets cached from another directory are not
    // reused.
    void SetUp() override {
        if (const char* previous = std::getenv("SURVIVAL_CONTENT_DIR")) m_previous = previous;
        const auto data = std::filesystem::path(__FILE__).parent_path() / "data";
        setenv("SURVIVAL_CONTENT_DIR", data.c_str(), 1);
        Resources::UnloadAll();
        Runtime::Get().Reset();
    }
    void TearDown() override {
        Runtime::Get().Reset();
        Resources::UnloadAll();
        if (m_previous) {
            // Restores the old value, even an empty one; the other branch removes a variable that
            // did not exist before.
            setenv("SURVIVAL_CONTENT_DIR", m_previous->c_str(), 1);
        } else {
            unsetenv("SURVIVAL_CONTENT_DIR");
        }
    }

    // The child names have to match the humanBones paths. Returns null when the blueprint cannot
    // be read, so callers assert on it first.
    GameObject* InstantiateHero() {
        JsonReader reader("Blueprints/Hero");
        const auto blueprint = Blueprint::FromJson(Json::parse(R"({
          "name": "Hero",
          "components": [{"type": "Animator", "fields": {
            "controller": "Controllers/TestCharacter", "applyRootMotion": true, "speed": 2, "updateMode": 1,
            "humanBones": {"Hips": "Hips", "Head": "Hips/Head"}}}],
          "children": [{"name": "Hips", "children": [{"name": "Head"}]}]
        })"),
                                                   reader);
        return blueprint ? blueprint->Instantiate() : nullptr;
    }

private:
    std::optional<std::string> m_previous;
};

TEST_F(AuthoredAnimator, BlueprintFieldsLoadTheControllerAndTheBoneMap) {
    ScopedLogCapture log;
    GameObject* hero = InstantiateHero();
    ASSERT_NE(hero, nullptr);
    Animator* animator = hero->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // Compares shared pointers, so Resources has to hand out the same object and not an equal
    // copy.
    EXPECT_EQ(animator->runtimeAnimatorController(),
              Resources::Load<AnimatorController>("Controllers/TestCharacter"));
    EXPECT_EQ(animator->GetLayerIndex("Upper"), 1);
    EXPECT_TRUE(animator->applyRootMotion);
    EXPECT_FLOAT_EQ(animator->speed, 2.0f);
    EXPECT_EQ(animator->updateMode, AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(animator->isHuman());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), hero->transform().Find("Hips/Head"));
    // Checked last, after the bone lookup, since a bad bone map is only reported on use.
    EXPECT_THAT(log.All(), IsEmpty());
}

// The copy shares the controller object but starts with Speed at its default 0, not 0.7, and finds
// the Head in its own tree.
TEST_F(AuthoredAnimator, LiveCopyPlaysTheSameControllerWithItsOwnStateAndBones) {
    GameObject* hero = InstantiateHero();
    ASSERT_NE(hero, nullptr);
    Animator* original = hero->GetComponent<Animator>();
    original->SetFloat("Speed", 0.7f);
    GameObject* copy = Object::Instantiate(*hero);
    Animator* animator = copy->GetComponent<Animator>();
    EXPECT_EQ(animator->runtimeAnimatorController(), original->runtimeAnimatorController());
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);  // run-time state is not an authored field
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), copy->transform().Find("Hips/Head"));
}

}  // namespace
}  // namespace engine
