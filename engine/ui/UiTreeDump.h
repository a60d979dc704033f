#pragma once

#include <string>

namespace engine {

// A text picture of the UI for --dump-ui and tests: every canvas tree (roots in draw order), one line per
// object, two spaces of indent per level, the object's name, "(inactive)" when it is switched off itself,
// then a bracket per UI component: [Canvas order=0], [Button], [Button not interactable],
// [Toggle on], [Slider 0.5], [InputField "text"], [ScrollRect 0,1], [Text "shown text"],
// [Image sprite=name fill=0.5], [CanvasGroup alpha=0.5 no-raycasts not interactable]; a disabled component
// reads "disabled" in its bracket. Texts are shown as a reader sees them, with \n and \" escaped.
class UiTreeDump {
public:
    static std::string Dump();
};

}  // namespace engine
