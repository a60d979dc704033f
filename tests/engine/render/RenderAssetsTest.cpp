/*
 * Checks that materials, meshes, textures and render settings get the right values from JSON text
 * or from their defaults. A small template parses a text and passes the result to the type's own
 * reader, with a path that serves for error messages and for naming the asset. Broken input is
 * judged by what is returned, since some faults keep a default and others give no asset, and by
 * the errors in the world's log. The final test shows that render settings are shared state which
 * ends with the world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// T must offer a static FromJson that takes the parsed value and the reader and returns a shared
// pointer. Text that does not parse gives null without calling it, so null can mean either bad
// syntax or a refused asset.
template <class T>
std::shared_ptr<T> Read(std::string_view text, const char* source) {
    JsonReader reader(source);
    const std::optional<Json> json = ParseJson(text, source);
    return json ? T::FromJson(*json, reader) : nullptr;
}

TEST(MaterialFile, ReadsShaderValuesKeywordsAndQueue) {
    test::TestWorld world;
    const auto material = Read<Material>(R"({
        "shader": "Skybox/Procedural", "renderQueue": 1000, "enableInstancing": true,
        "keywords": ["_SUNDISK_HIGH_QUALITY"],
        "floats": {"_Exposure": 1.3}, "ints": {"_Mode": 2},
        "colors": {"_SkyTint": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}},
        "vectors": {"_Wind": {"x": 1, "y": 0, "z": 0, "w": 2}},
        "textures": {"_MainTex": {"offset": {"x": 0.25, "y": 0}, "scale": {"x": 2, "y": 2}}}
    })",
                                         "Materials/Sky.json");
    ASSERT_NE(material, nullptr);
    // The "_MainTex" entry has an offset and scale but no texture, and that is accepted without an
    // error.
    EXPECT_THAT(world.log().Errors(), IsEmpty());
    // The name is the file's part of the path, without folder or extension.
    EXPECT_EQ(material->name(), "Sky");
    EXPECT_EQ(material->shader().name(), "Skybox/Procedural");
    EXPECT_EQ(material->renderQueue(), 1000);
    EXPECT_TRUE(material->enableInstancing);
    EXPECT_TRUE(material->IsKeywordEnabled("_SUNDISK_HIGH_QUALITY"));
    // The value 1.3 has no exact binary form, so this comparison allows for rounding; the 0.5 and
    // 0.25 used below are exact.
    EXPECT_FLOAT_EQ(material->GetFloat("_Exposure"), 1.3f);
    EXPECT_EQ(material->GetInt("_Mode"), 2);
    EXPECT_EQ(material->GetColor("_SkyTint"), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(material->GetVector("_Wind"), Vector4(1, 0, 0, 2));
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), Vector2(0.25f, 0));
    EXPECT_EQ(material->GetTextureScale("_MainTex"), Vector2(2, 2));
}

// One bad value does not cost the whole material. It loads with the "Standard" shader because none
// is given, and the faulty entries read as if they had never been set.
TEST(MaterialFile, BadValuesAreReportedAndKeepTheirDefaults) {
    test::TestWorld world;
    const auto material = Read<Material>(
        R"({"floats": {"_A": "high"}, "textures": {"_MainTex": {"texture": "Textures/Nowhere"}}})",
        "Materials/Bad.json");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader().name(), "Standard");
    EXPECT_EQ(material->GetFloat("_A"), 0.0f);
    EXPECT_EQ(material->GetTexture("_MainTex"), nullptr);
    // ElementsAre fixes both number and order: the float's error comes before the texture's, and
    // nothing else may be logged. The first must name the file and the property, so that the
    // culprit can be found.
    EXPECT_THAT(world.log().Errors(), ElementsAre(AllOf(HasSubstr("Materials/Bad.json"), HasSubstr("_A")),
                                                  HasSubstr("no asset at 'Textures/Nowhere'")));
}

TEST(MeshFile, ReadsAPrimitiveOrVerticesAndTriangles) {
    test::TestWorld world;
    const auto cube = Read<Mesh>(R"({"primitive": "Cube"})", "Meshes/Box.json");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->vertexCount(), 24);
    EXPECT_EQ(cube->name(), "Box");
    // A mesh read by primitive name keeps its built-in mark, while the one given by vertices below
    // has none.
    EXPECT_EQ(cube->primitive(), PrimitiveType::Cube);
    const auto triangle = Read<Mesh>(R"({"vertices": [{"x": 0, "y": 0, "z": 0}, {"x": 0, "y": 1, "z": 0},
        {"x": 1, "y": 0, "z": 0}], "triangles": [0, 1, 2]})",
                                     "Meshes/Tri.json");
    ASSERT_NE(triangle, nullptr);
    // The file lists no normals or bounds, so both are derived on loading. This vertex order faces
    // -z.
    EXPECT_EQ(triangle->normals()[2], Vector3(0, 0, -1));
    EXPECT_EQ(triangle->bounds().max(), Vector3(1, 1, 0));
    EXPECT_EQ(triangle->primitive(), std::nullopt);
    EXPECT_THAT(world.log().Errors(), IsEmpty());
}

TEST(MeshFile, AnUnknownPrimitiveOrBadTrianglesGiveNoMesh) {
    test::TestWorld world;
    EXPECT_EQ(Read<Mesh>(R"({"primitive": "Torus"})", "Meshes/A.json"), nullptr);
    // Index 4 points past the single vertex, so the mesh is refused outright instead of being
    // returned without triangles.
    EXPECT_EQ(Read<Mesh>(R"({"vertices": [{"x": 0}], "triangles": [0, 0, 4]})", "Meshes/B.json"), nullptr);
    // Contains, not ElementsAre, because both files write to the same log and the test does not
    // fix how many errors there are.
    EXPECT_THAT(world.log().Errors(),
                Contains(AllOf(HasSubstr("Meshes/A.json"), HasSubstr("'Torus' is no primitive"))));
    EXPECT_THAT(world.log().Errors(), Contains(AllOf(HasSubstr("Meshes/B.json"), HasSubstr("triangles"))));
}

TEST(TextureFile, FillsWithAColourOrTakesPixels) {
    test::TestWorld world;
    const auto plain = Read<Texture2D>(R"({"width": 2, "height": 2, "wrapMode": 1,
        "color": {"r": 1, "g": 0, "b": 0, "a": 1}})",
                                       "Textures/Red.json");
    ASSERT_NE(plain, nullptr);
    // (1, 1) is the last pixel of the 2 x 2 texture, so the fill must have reached the end.
    EXPECT_EQ(plain->GetPixel(1, 1), Color::Red());
    EXPECT_EQ(plain->wrapMode, TextureWrapMode::Clamp);
    const auto strip = Read<Texture2D>(R"({"width": 2, "height": 1, "pixels": [
        {"r": 0, "g": 0, "b": 0, "a": 1}, {"r": 1, "g": 1, "b": 1, "a": 1}]})",
                                       "Textures/Strip.json");
    // Pixels run along x first: the second entry in the list lands at (1, 0).
    EXPECT_EQ(strip->GetPixel(1, 0), Color::White());
    const auto wrong =
        Read<Texture2D>(R"({"width": 0, "height": 2, "pixels": [{"r": 1}]})", "Textures/Wrong.json");
    // The width of 0 is reported and raised to 1. The texture then needs 1 x 2 = 2 colours, and
    // since the list holds 1 it is rejected and the pixels stay white.
    EXPECT_EQ(wrong->width(), 1);
    EXPECT_EQ(wrong->GetPixel(0, 1), Color::White());
    // The log spans all three reads, so the exact match also proves that the first two raised no
    // errors.
    EXPECT_THAT(world.log().Errors(),
                ElementsAre(HasSubstr("size of 0"), HasSubstr("'pixels' holds 1 colours")));
}

TEST(RenderSettings, GoBackToTheirDefaultsWhenTheWorldResets) {
    {
        test::TestWorld world;
        RenderSettings& settings = RenderSettings::Current();
        // Each field set here is moved away from its default, so the checks after the scope can
        // tell a reset from a value that never changed.
        settings.fog = true;
        settings.fogMode = FogMode::Linear;
        settings.ambientSkyColor = Color::Red();
        settings.skybox = std::make_shared<Material>(Shader::Find("Skybox/Procedural"));
    }
    const RenderSettings& settings = RenderSettings::Current();
    EXPECT_FALSE(settings.fog);
    EXPECT_EQ(settings.fogMode, FogMode::ExponentialSquared);
    // Compared with a newly built object, so the test holds even if the default colour is changed.
    EXPECT_EQ(settings.ambientSkyColor, RenderSettings().ambientSkyColor);
    EXPECT_EQ(settings.skybox, nullptr);
}

}  // namespace
}  // namespace engine
