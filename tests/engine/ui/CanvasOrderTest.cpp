/*
 * Checks the order in which canvases are drawn by comparing lists of their names. Every test
 * builds canvases, changes them and asks Canvas for the current order again, so nothing is carried
 * over between checks. Sorting order decides between canvases of one kind, and creation order
 * breaks ties.
 */
#include <string>
#include <vector>

#include "UiWorld.h"

namespace engine {
namespace {

using NameList = std::vector<std::string>;

class CanvasOrder : public UiWorld {
protected:
    static std::vector<std::string> Names() {
        std::vector<Canvas*> canvases;
        Canvas::CanvasesInDrawOrder(canvases);
        std::vector<std::string> names;
        for (const Canvas* canvas : canvases)
            names.push_back(canvas->gameObject().name());
        return names;
    }
};

// Ties in sorting order keep creation order, whatever was switched off and on or destroyed in between.
TEST_F(CanvasOrder, TiesKeepCreationOrderThroughDeactivationAndDestroys) {
    MakeCanvas("A");
    GameObject* b = MakeCanvas("B");
    GameObject* c = MakeCanvas("C");
    // B and C go off by different means and come back in reverse, C first. An order kept by time
    // of enabling would give A, C, B.
    b->SetActive(false);
    c->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Names(), (NameList{"A"}));
    c->GetComponent<Canvas>()->SetEnabled(true);
    b->SetActive(true);
    EXPECT_EQ(Names(), (NameList{"A", "B", "C"}));

    Object::DestroyImmediate(b);
    // D is made after B is gone and must still come last, not in the place B left.
    MakeCanvas("D");
    EXPECT_EQ(Names(), (NameList{"A", "C", "D"}));
    Object::Destroy(c);  // deferred: gone from the draw order once destroyed at the frame's end
    Step();
    EXPECT_EQ(Names(), (NameList{"A", "D"}));
}

TEST_F(CanvasOrder, CameraCanvasesComeFirstThenSortingOrderAndNestedBatchesOnlyWithOverrideSorting) {
    MakeCanvas("Overlay", -5);
    // Its order of 10 is the highest here, yet it comes first because of its render mode.
    GameObject* camera = MakeCanvas("Camera", 10);
    camera->GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
    GameObject* root = MakeCanvas("Root", 0);
    GameObject* nested = MakeRect("Nested", root, {0, 0}, {10, 10});
    // Without overrideSorting it is drawn as part of Root and gets no entry of its own.
    nested->AddComponent<Canvas>();
    GameObject* batch = MakeRect("Batch", root, {0, 0}, {10, 10});
    auto* own = batch->AddComponent<Canvas>();
    // Batch sorts by its own -10, ahead of Overlay at -5 and Root at 0.
    own->overrideSorting = true;
    own->sortingOrder = -10;
    EXPECT_EQ(Names(), (NameList{"Camera", "Batch", "Overlay", "Root"}));
    root->GetComponent<Canvas>()->SetEnabled(false);  // a disabled root draws none of its batches
    EXPECT_EQ(Names(), (NameList{"Camera", "Overlay"}));
}

TEST_F(CanvasOrder, ResetWorldLeavesNoCanvas) {
    MakeCanvas("A");
    Runtime::Get().Reset();
    EXPECT_TRUE(Names().empty());
    // A canvas made after the reset must be listed again, and alone.
    MakeCanvas("B");
    EXPECT_EQ(Names(), (NameList{"B"}));
}

}  // namespace
}  // namespace engine
