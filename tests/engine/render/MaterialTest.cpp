/*
 * Checks how materials hold shader properties, keywords and a render queue, and how renderers
 * share a material or get a copy of their own. The fixture gives three cubes the same material, so
 * a change made through one renderer can be compared against its neighbours. The remaining tests
 * use materials alone or the shader's static functions, whose global values and keywords are
 * cleared when a test world ends. Tests that count logged errors create their world first, because
 * the log is read from it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/CreatePrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class MaterialTest : public ::testing::Test {
protected:
    // The world is declared before the material and is therefore built first, ahead of the cubes
    // created in the body.
    MaterialTest() : shared(std::make_shared<Material>(Shader::Find("Standard"))) {
        shared->SetName("Rock");
        shared->SetColor(Color::Gray());
        // The loop variable is a reference to the pointer, so each assignment fills the array slot
        // itself.
        for (MeshRenderer*& renderer : renderers) {
            renderer = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
            renderer->SetSharedMaterial(shared);
        }
    }

    test::TestWorld world;
    std::shared_ptr<Material> shared;
    // Plain pointers that own nothing; they refer to components of the cubes made in the
    // constructor.
    std::array<MeshRenderer*, 3> renderers{};
};

TEST_F(MaterialTest, AMaterialInstanceChangesOneRendererAndNotTheOthers) {
    // The first call to material() copies the shared material, puts the copy in the renderer's
    // slot and appends " (Instance)" to its name. Later calls return that same copy, and
    // sharedMaterial() then reports it too.
    Material* own = renderers[1]->material();
    ASSERT_NE(own, nullptr);
    own->SetColor(Color::Red());
    EXPECT_EQ(renderers[1]->material(), own);
    EXPECT_EQ(renderers[1]->sharedMaterial().get(), own);
    EXPECT_EQ(own->name(), "Rock (Instance)");
    EXPECT_EQ(renderers[0]->sharedMaterial(), shared);
    EXPECT_EQ(renderers[2]->sharedMaterial(), shared);
    EXPECT_EQ(shared->color(), Color::Gray());
    EXPECT_EQ(own->shader().name(), "Standard");
}

TEST_F(MaterialTest, AssigningAnotherSharedMaterialDropsTheInstance) {
    Material* own = renderers[0]->material();
    own->SetFloat("_Glossiness", 0.9f);
    auto other = std::make_shared<Material>(Shader::Find("Unlit"));
    renderers[0]->SetSharedMaterial(other);
    // The new instance is made from the material just assigned, so the glossiness of 0.9 written
    // to the earlier instance is not carried over and the unset property reads 0.
    Material* fresh = renderers[0]->material();
    EXPECT_NE(fresh, own);
    EXPECT_EQ(fresh->shader().name(), "Unlit");
    EXPECT_EQ(fresh->GetFloat("_Glossiness"), 0.0f);
}

// A block sits on the renderer beside its material. Unlike material(), setting one makes no
// instance, so the renderer still points at the shared material afterwards.
TEST_F(MaterialTest, APropertyBlockOverridesForOneRendererWithoutTouchingTheMaterial) {
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::Blue());
    renderers[2]->SetPropertyBlock(block);
    EXPECT_TRUE(renderers[2]->HasPropertyBlock());
    EXPECT_FALSE(renderers[0]->HasPropertyBlock());
    MaterialPropertyBlock read;
    renderers[2]->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::Blue());
    EXPECT_EQ(renderers[2]->sharedMaterial(), shared);
    EXPECT_EQ(shared->color(), Color::Gray());
    // Setting an empty block removes the override instead of storing a block without values.
    renderers[2]->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(renderers[2]->HasPropertyBlock());
}

TEST_F(MaterialTest, MaterialsListsEveryOwnCopy) {
    // Slots 0 and 2 hold the same material, yet materials() must give each slot a separate copy.
    // The null slot stays null and keeps its place, so indices still match the slots.
    renderers[0]->SetSharedMaterials({shared, nullptr, shared});
    const std::vector<Material*> own = renderers[0]->materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], own[2]);
    EXPECT_EQ(own[1], nullptr);
    EXPECT_EQ(renderers[1]->sharedMaterial(), shared);
}

// Ints and floats read back through each other's getters, and so do colours and vectors, with r,
// g, b, a matching x, y, z, w. The offset and scale are set before the texture to show that
// assigning a texture keeps them.
TEST(Material, ValuesOfEveryKindReadBackAndSimilarKindsShareASlot) {
    Material material(Shader::Find("Standard"));
    material.SetInt("_Mode", 3);
    material.SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 0.4f));
    material.SetVector("_Wind", Vector4(1, 2, 3, 4));
    material.SetTextureOffset("_MainTex", Vector2(0.5f, 0));
    material.SetTextureScale("_MainTex", Vector2(2, 2));
    material.SetTexture("_MainTex", Texture2D::whiteTexture());
    EXPECT_EQ(material.GetFloat("_Mode"), 3.0f);
    EXPECT_EQ(material.GetInt("_Mode"), 3);
    EXPECT_EQ(material.GetVector("_Tint"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(material.GetColor("_Wind"), Color(1, 2, 3, 4));
    EXPECT_EQ(material.mainTexture(), Texture2D::whiteTexture().get());
    EXPECT_EQ(material.mainTextureOffset(), Vector2(0.5f, 0));
    EXPECT_EQ(material.mainTextureScale(), Vector2(2, 2));
    EXPECT_TRUE(material.HasProperty("_Wind"));
    EXPECT_FALSE(material.HasProperty("_Unset"));
    // Unset properties give neutral values: a scale of one and an identity matrix, not zeros.
    EXPECT_EQ(material.GetTextureScale("_Unset"), Vector2::One());
    EXPECT_EQ(material.GetMatrix("_Unset"), Matrix4x4::Identity());
}

TEST(Material, CopyPropertiesTakesValuesAndKeywordsButKeepsShaderAndQueue) {
    Material from(Shader::Find("A"));
    from.SetFloat("_X", 1.0f);
    from.EnableKeyword("FOG");
    Material to(Shader::Find("B"));
    to.SetRenderQueue(3000);
    to.SetFloat("_Y", 2.0f);
    to.EnableKeyword("LUT");
    // The copy replaces the target's values and keywords and does not merge them: "_Y" and "LUT"
    // vanish while "_X" and "FOG" arrive.
    to.CopyPropertiesFromMaterial(from);
    EXPECT_EQ(to.shader().name(), "B");
    EXPECT_EQ(to.renderQueue(), 3000);
    EXPECT_EQ(to.GetFloat("_X"), 1.0f);
    EXPECT_FALSE(to.HasProperty("_Y"));
    EXPECT_TRUE(to.IsKeywordEnabled("FOG"));
    EXPECT_FALSE(to.IsKeywordEnabled("LUT"));
}

TEST(Material, KeywordsAndTheRenderQueue) {
    Material material(Shader::Find("Standard"));
    EXPECT_EQ(material.renderQueue(), Shader::DefaultRenderQueue);
    material.SetRenderQueue(2450);
    EXPECT_EQ(material.renderQueue(), 2450);
    // -1 is not stored as a queue; it withdraws the material's own setting, so the shader's
    // default shows again.
    material.SetRenderQueue(-1);
    EXPECT_EQ(material.renderQueue(), Shader::DefaultRenderQueue);
    material.EnableKeyword("_EMISSION");
    // Keywords are a set, not a counter: after enabling twice, a single disable switches it off.
    // Disabling one that was never on does nothing.
    material.EnableKeyword("_EMISSION");
    EXPECT_TRUE(material.IsKeywordEnabled("_EMISSION"));
    material.DisableKeyword("_EMISSION");
    material.DisableKeyword("NEVER_ON");
    EXPECT_FALSE(material.IsKeywordEnabled("_EMISSION"));
}

// A null shader given to the constructor or to SetShader ends in the same fallback, so shader()
// can be dereferenced afterwards.
TEST(Material, ANullShaderIsLoggedAndReplaced) {
    test::TestWorld world;
    Material material(nullptr);
    EXPECT_EQ(material.shader().name(), "Hidden/InternalErrorShader");
    material.SetShader(nullptr);
    EXPECT_EQ(material.shader().name(), "Hidden/InternalErrorShader");
    EXPECT_EQ(Shader::Find(""), nullptr);
    EXPECT_EQ(world.log().Errors().size(), 3u);
}

// Comparing pointers from Find shows that repeated lookups give the same shader object, which lets
// code compare shaders by address. Ids are tested for being stable and distinct, not for
// particular numbers.
TEST(Shader, PropertyIdsAndShadersAreOnePerNameForTheRun) {
    const int id = Shader::PropertyToID("_StarsDensity");
    EXPECT_EQ(Shader::PropertyToID("_StarsDensity"), id);
    EXPECT_NE(Shader::PropertyToID("_Exposure"), id);
    EXPECT_EQ(Shader::Find("Skybox/Procedural"), Shader::Find("Skybox/Procedural"));
}

TEST(Shader, GlobalsAndGlobalKeywordsLastUntilTheWorldResets) {
    {
        test::TestWorld world;
        Shader::SetGlobalFloat("_Wetness", 0.5f);
        Shader::SetGlobalTexture("_MaskTex", Texture2D::whiteTexture());
        Shader::EnableKeyword("DITHERING_ON");
        // Written by name and read by id: both forms reach the same global.
        EXPECT_EQ(Shader::GetGlobalFloat(Shader::PropertyToID("_Wetness")), 0.5f);
        EXPECT_EQ(Shader::GetGlobalTexture("_MaskTex"), Texture2D::whiteTexture().get());
        EXPECT_TRUE(Shader::IsKeywordEnabled("DITHERING_ON"));
        Shader::DisableKeyword("DITHERING_ON");
        EXPECT_FALSE(Shader::IsKeywordEnabled("DITHERING_ON"));
        // Enabled once more before the scope closes; without this the keyword would already be off
        // and the last check would prove nothing about the reset.
        Shader::EnableKeyword("DITHERING_ON");
    }
    // The world's destructor has run by now, so these reads must see the state of a fresh start.
    EXPECT_EQ(Shader::GetGlobalFloat("_Wetness"), 0.0f);
    EXPECT_EQ(Shader::GetGlobalTexture("_MaskTex"), nullptr);
    EXPECT_FALSE(Shader::IsKeywordEnabled("DITHERING_ON"));
}

}  // namespace
}  // namespace engine
