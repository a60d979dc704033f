/*
 * Writes the canvas trees as indented text. Dump settles the layout and collects the root
 * canvases, then DumpObject walks each tree depth first and asks Describe for a bracket per
 * component. The whole result is built up in one string passed down the recursion.
 */
#include "engine/ui/UiTreeDump.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Escaping keeps a text on one line and its closing quote unmistakable: the three characters a"b
// come out as "a\"b". Backslashes are doubled for the same reason, so an escape can be told from a
// literal one.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

// The first cast that matches decides the bracket, so a type deriving from one tested here is
// shown as that type unless its own test comes earlier. A component that matches none gives an
// empty string, which DumpObject leaves out.
std::string Describe(const Component& component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    // Only behaviours have an enabled switch; any other component gets no "disabled" mark.
    const std::string off = behaviour && !behaviour->enabled() ? " disabled" : "";
    const auto notInteractable = [](const Selectable& s) {
        return s.IsInteractable() ? "" : " not interactable";
    };
    if (const auto* c = dynamic_cast<const Canvas*>(&component))
        return fmt::format("[Canvas order={}{}]", c->sortingOrder, off);
    if (const auto* b = dynamic_cast<const Button*>(&component))
        return fmt::format("[Button{}{}]", notInteractable(*b), off);
    if (const auto* t = dynamic_cast<const Toggle*>(&component))
        return fmt::format("[Toggle {}{}{}]", t->isOn() ? "on" : "off", notInteractable(*t), off);
    if (const auto* s = dynamic_cast<const Slider*>(&component))
        return fmt::format("[Slider {}{}{}]", s->value(), notInteractable(*s), off);
    if (const auto* f = dynamic_cast<const InputField*>(&component))
        return fmt::format("[InputField {}{}{}]", Quoted(f->text()), notInteractable(*f), off);
    if (const auto* r = dynamic_cast<const ScrollRect*>(&component)) {
        const Vector2 p = r->normalizedPosition();
        return fmt::format("[ScrollRect {},{}{}]", p.x, p.y, off);
    }
    if (const auto* t = dynamic_cast<const Text*>(&component))
        return fmt::format("[Text {}{}]", Quoted(t->DisplayedText()), off);
    if (const auto* i = dynamic_cast<const Image*>(&component)) {
        std::string text = "[Image";
        if (i->sprite) text += " sprite=" + i->sprite->name();
        // The fill amount is printed only for the Filled type, so other images do not show it.
        if (i->type == ImageType::Filled) text += fmt::format(" fill={}", i->fillAmount());
        return text + off + "]";
    }
    if (const auto* g = dynamic_cast<const CanvasGroup*>(&component)) {
        std::string text = "[CanvasGroup";
        // A group with alpha 1 and both switches on reads just [CanvasGroup]; only departures from
        // that are printed.
        if (g->alpha != 1.0f) text += fmt::format(" alpha={}", g->alpha);
        if (!g->blocksRaycasts) text += " no-raycasts";
        if (!g->interactable) text += " not interactable";
        return text + off + "]";
    }
    return {};
}

// Children are visited even below an inactive object. The mark comes from the object's own switch,
// so an active child of an inactive parent carries none. At depth 2 the name follows four spaces.
void DumpObject(const GameObject& object, int depth, std::string& out) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + object.name();
    if (!object.activeSelf()) out += " (inactive)";
    for (int i = 0; i < object.componentCount(); ++i)
        if (const std::string part = Describe(object.GetComponentAt(i)); !part.empty()) out += " " + part;
    out += "\n";
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        DumpObject(t.GetChild(i)->gameObject(), depth + 1, out);
}

}  // namespace

std::string UiTreeDump::Dump() {
    // Values such as scroll positions depend on laid-out sizes, so layout comes before any
    // reading.
    LayoutRebuilder::RebuildAll();
    // Drawn roots in draw order, then those that draw nothing (disabled or inactive) in creation order.
    std::vector<Canvas*> roots;
    Canvas::CanvasesInDrawOrder(roots);
    // Nested canvases are dropped from the roots because they are printed inside their root's
    // tree.
    std::erase_if(roots, [](const Canvas* c) { return !c->isRootCanvas(); });
    std::vector<Canvas*> all;
    Object::FindObjectsOfType(all, true);
    // This search finds the drawn canvases again, so the lookup in roots keeps a tree from being
    // printed twice.
    for (Canvas* canvas : all)
        if (canvas->isRootCanvas() && std::find(roots.begin(), roots.end(), canvas) == roots.end())
            roots.push_back(canvas);
    std::string out;
    for (const Canvas* canvas : roots)
        DumpObject(canvas->gameObject(), 0, out);
    return out;
}

}  // namespace engine
