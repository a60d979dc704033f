/*
 * Checks the links a baker creates from the edge of a raised platform to ground beyond it. The
 * fixture builds the level and the settings; a test adjusts them, bakes and then generates links,
 * because the links start from the edges of the baked mesh. A landing depends on both a physics
 * probe and the navigation mesh, so helper boxes that just one of the two can see let a case
 * change one condition at a time. The remaining tests call the baker again or directly to check
 * replacement, removal, single links and debug records.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Json.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/world/NavLinkDebugRecord.h"
#include "game/world/NavmeshBaker.h"
#include "tests/game/world/NavTestLevel.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using engine::Vector3;
using worldtest::AddBox;
using worldtest::AddFloor;

// The area for nav-only ledges; an area mask of 1 << 3 then accepts them and leaves out the
// ordinary floor.
constexpr int kLedgeArea = 3;
constexpr int kUnbakedLayer = 9;

std::shared_ptr<engine::Blueprint> LinkBlueprint(const char* name) {
    engine::JsonReader reader(name);
    // For "JumpLink" this gives an object of that name with one NavMeshLink component. The name is
    // carried over to the created object, which is how the tests tell a jump from a fall.
    const std::optional<engine::Json> json = engine::ParseJson(
        std::string(R"({"name": ")") + name + R"(", "components": [{"type": "NavMeshLink"}]})", name);
    return engine::Blueprint::FromJson(*json, reader);
}

// A 2 m high platform (x -6..0) standing on a floor that runs on to x 10; the links go off the platform's
// +x edge. Default settings: probes 0, 0.5, 1 and 1.5 m out, up to a 6 m fall, jumps up to 1.5 m.
class Ledge : public ::testing::Test {
public:  // the case table arranges the fixture
    void SetUp() override {
        // The link blueprints made below refer to this component by its type name, so it is
        // registered before they are read.
        engine::ComponentRegistry::Get().Register<engine::NavMeshLink>("NavMeshLink");
        root = &world.Spawn("Level");
        root->AddComponent<engine::NavMeshSurface>()->layerMask = ~(1 << kUnbakedLayer);
        AddFloor(*root, "Floor", -6, -3, 10, 3);
        // The box is 2 high around y 1, so it stands on the floor's top at y 0 and its own top is
        // at y 2.
        AddBox(*root, "Platform", {-3, 1, 0}, {6, 2, 6});
        baker = &world.Spawn<NavmeshBaker>("Baker");
        baker->Root = root;
        settings.steps = 4;
        settings.maxHorizontalJump = 2.0f;
        settings.maxVerticalFall = 6.0f;
        settings.jumpLinkBlueprint = LinkBlueprint("JumpLink");
        settings.fallLinkBlueprint = LinkBlueprint("FallLink");
    }
    void BakeAndLink() {
        // One surface must be built before links are generated. A failed assertion leaves just
        // this helper, so no links are made and the calling test goes on to its own checks.
        ASSERT_EQ(baker->Bake(), 1);
        baker->GenerateLinks(settings);
    }
    // A box that only the physics sees (the bake leaves its layer out).
    void AddUnbakedBox(Vector3 centre, Vector3 size) {
        AddBox(*root, "Physics-only box", centre, size).SetLayer(kUnbakedLayer);
    }
    // A walkable box of area kLedgeArea that only the navigation sees (the probes go through it).
    void AddNavOnlyBox(Vector3 centre, Vector3 size) {
        // This does not use AddBox, whose collider would also stop the physics probes.
        engine::GameObject& box = world.Spawn("Nav-only box");
        box.transform().SetParent(&root->transform());
        box.transform().SetPosition(centre);
        auto* geometry = box.AddComponent<engine::NavMeshGeometry>();
        geometry->size = size;
        geometry->area = kLedgeArea;
    }

    test::TestWorld world;
    engine::GameObject* root = nullptr;
    NavmeshBaker* baker = nullptr;
    NavLinkGeneratorSettings settings;
};

enum class Made { None, Jump, Fall };

struct LinkCase {
    const char* name;
    std::function<void(Ledge&)> arrange;
    Made made;
};

class LedgeLinks : public Ledge, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LedgeLinks, MakeTheExpectedKindOfLinkOrNone) {
    // The case is arranged before the bake, so the boxes it adds can become part of the mesh.
    GetParam().arrange(*this);
    BakeAndLink();
    if (GetParam().made == Made::None) {
        EXPECT_THAT(baker->m_CreatedLinks, testing::IsEmpty());
        return;
    }
    // The loop below would pass without checking anything if there were no links, so an empty list
    // has to fail here.
    ASSERT_THAT(baker->m_CreatedLinks, testing::Not(testing::IsEmpty()));
    const std::string kind = GetParam().made == Made::Jump ? "JumpLink" : "FallLink";
    for (const auto& handle : baker->m_CreatedLinks) {
        const engine::NavMeshLink* link = handle.Get();
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->gameObject().name(), kind);
        EXPECT_EQ(link->transform().parent(), &root->transform());
        // The link keeps its end points relative to its own transform, so they are turned into
        // world positions before they are compared with the platform.
        const Vector3 start = link->transform().TransformPoint(link->startPoint);
        const Vector3 end = link->transform().TransformPoint(link->endPoint);
        EXPECT_NEAR(start.y, 2.0f, 0.3f);
        EXPECT_LT(start.x, 0.0f);  // on the platform
        EXPECT_GT(end.x, 0.0f);    // beyond it
        EXPECT_GT(start.y - end.y, settings.minVerticalJump);
        EXPECT_TRUE(link->linkInstance().valid());
        EXPECT_GT(link->width, 0.0f);
    }
}

// The drop is 2 m. With the default jump height of 1.5 m it is a fall, with 2.5 m it is a jump,
// and with a minimum of 2.5 m it is too small for either. A fall limit of 1.5 m ends the probe
// above the floor.
INSTANTIATE_TEST_SUITE_P(
    Cases, LedgeLinks,
    ::testing::Values(
        LinkCase{"ADropAboveTheJumpHeightFalls", [](Ledge&) {}, Made::Fall},
        LinkCase{"ADropWithinTheJumpHeightJumps", [](Ledge& t) { t.settings.maxVerticalJump = 2.5f; },
                 Made::Jump},
        LinkCase{"ADropBelowTheMinimumMakesNone", [](Ledge& t) { t.settings.minVerticalJump = 2.5f; },
                 Made::None},
        LinkCase{"NoStepsMakeNone", [](Ledge& t) { t.settings.steps = 0; }, Made::None},
        LinkCase{"ACeilingOverTheWayMakesNone",
                 [](Ledge& t) {
                     // The box spans y 3.0 to 3.4 and x -1 to 2, so it hangs one metre above the
                     // platform's top and across its edge. The bake leaves it out, so the mesh is
                     // the same as without it.
                     t.AddUnbakedBox({0.5f, 3.2f, 0}, {3, 0.4f, 6});
                 },
                 Made::None},
        LinkCase{"AFallShorterThanTheDropFindsNoGround", [](Ledge& t) { t.settings.maxVerticalFall = 1.5f; },
                 Made::None},
        // The only ground the area mask takes is a nav-only ledge out from the platform's edge.
        LinkCase{"ALandingBelowTheEdgeIsTaken",
                 [](Ledge& t) {
                     // The ledge's top is at y 1 and it spans x 2..5. The drop from the platform
                     // is then 1 m, within the jump height of 1.5 m, which is why a jump is
                     // expected here.
                     t.AddNavOnlyBox({3.5f, 0.5f, 0}, {3, 1, 6});
                     t.settings.navMeshAreaMask = 1 << kLedgeArea;
                 },
                 Made::Jump},
        LinkCase{"ALandingHigherThanTheEdgeIsRejected",
                 [](Ledge& t) {
                     // The top is at y 3, one metre above the platform, so the drop is -1.
                     t.AddNavOnlyBox({3.5f, 1.5f, 0}, {3, 3, 6});
                     t.settings.navMeshAreaMask = 1 << kLedgeArea;
                     t.settings.minVerticalJump = -5.0f;  // so that only the height rule stands in the way
                 },
                 Made::None},
        // A nav-only ledge out to the side: the way to it turns about 55 to 70 degrees from the edge normal.
        LinkCase{"ALandingOffToTheSideBeyondTheMaximumAngleIsRejected",
                 [](Ledge& t) {
                     // The ledge spans x 1..4 and z 3.5..6.5, past the platform's side at z 3,
                     // with its top at y 1.
                     t.AddNavOnlyBox({2.5f, 0.5f, 5}, {3, 1, 3});
                     t.settings.navMeshAreaMask = 1 << kLedgeArea;
                     t.settings.maxVerticalFall = 8.0f;
                     t.settings.maxAngleFromEdgeNormal = 20.0f;
                 },
                 Made::None},
        LinkCase{"ALandingOffToTheSideWithinTheMaximumAngleIsTaken",
                 [](Ledge& t) {
                     t.AddNavOnlyBox({2.5f, 0.5f, 5}, {3, 1, 3});
                     t.settings.navMeshAreaMask = 1 << kLedgeArea;
                     t.settings.maxVerticalFall = 8.0f;
                     // The ledge and the fall limit are the same as in the case before, so the
                     // angle limit alone decides: 80 degrees admits the turn that 20 degrees
                     // refused.
                     t.settings.maxAngleFromEdgeNormal = 80.0f;
                 },
                 Made::Jump},
        LinkCase{"ALandingStraightOutBelowTheMinimumAngleIsRejected",
                 [](Ledge& t) { t.settings.minAngleFromEdgeNormal = 30.0f; }, Made::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ledge, GeneratingAgainReplacesTheLinksAndRemoveLinksTakesThemAll) {
    BakeAndLink();
    const std::size_t first = baker->m_CreatedLinks.size();
    ASSERT_GT(first, 0u);
    // The mesh is not baked again, so the same edges give the same number of links. Keeping the
    // old ones as well would double the count found under the root.
    baker->GenerateLinks(settings);
    std::vector<engine::NavMeshLink*> links;
    root->GetComponentsInChildren(links, true);
    EXPECT_EQ(links.size(), first);

    baker->RemoveLinks();
    root->GetComponentsInChildren(links, true);
    EXPECT_THAT(links, testing::IsEmpty());
}

TEST_F(Ledge, ALandingOnTheEdgesOwnLineIsRejected) {
    ASSERT_EQ(baker->Bake(), 1);
    const NavEdge edge{{-0.5f, 2, -1}, {-0.5f, 2, 1}};
    const Vector3 midpoint{-0.5f, 2, 0};
    // This call shows that the probe makes a link when the edge is the platform's own; the next
    // call changes nothing but the edge.
    ASSERT_NE(baker->CreateNavLink(root->transform(), settings, edge, midpoint, Vector3::Right()), nullptr);

    // The same probe out from a line that runs through every landing it can find on the floor below.
    const NavEdge underLandings{{0, 0, 0}, {1, 0, 0}};
    // The probe goes out along +x at z 0 and lands on the floor at y 0, so its landings lie on the
    // x axis, which is the line through this edge.
    EXPECT_EQ(baker->CreateNavLink(root->transform(), settings, underLandings, midpoint, Vector3::Right()),
              nullptr);
}

TEST_F(Ledge, DebugRecordsKeepTheValuesThatMadeEachLink) {
    // The flag is set before the links are generated, since the record is attached to a link as it
    // is made.
    baker->m_AttachDebugToLinks = true;
    BakeAndLink();
    ASSERT_THAT(baker->m_CreatedLinks, testing::Not(testing::IsEmpty()));
    const engine::NavMeshLink* link = baker->m_CreatedLinks.front().Get();
    const auto* record = link->GetComponent<NavLinkDebugRecord>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->midpoint, link->transform().position());
    // The physics hit is on the floor's top at y 0, not on the platform the link starts from.
    EXPECT_NEAR(record->physicsHit.y, 0.0f, 1e-3f);
    EXPECT_NEAR(record->raisedStart.y - record->midpoint.y, settings.agentHeight, 1e-4f);
}

TEST_F(Ledge, AMeshWithoutEdgesKeepsTheLinksThatExist) {
    BakeAndLink();
    const std::size_t made = baker->m_CreatedLinks.size();
    ASSERT_GT(made, 0u);
    // Clearing takes the baked data out, so the next call finds no edges. It then has nothing to
    // replace the links with and leaves them in place.
    baker->Clear();
    baker->GenerateLinks(settings);
    EXPECT_EQ(baker->m_CreatedLinks.size(), made);
    EXPECT_THAT(world.log().Warnings(), testing::Contains(testing::HasSubstr("no boundary edge")));
}

}  // namespace
}  // namespace game
