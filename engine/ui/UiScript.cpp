/*
 * Finds a clickable control by object name or shown label text and taps its centre through the
 * scripted input source. Layout is rebuilt first, then each candidate's centre is ray cast, and
 * the tap is sent only when the topmost hit resolves to that control's own object.
 */
#include "engine/ui/UiScript.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {
namespace {

// The object's own name is tried first, so labels are gathered only when it differs. A label on a
// disabled or inactive text does not count.
bool Named(const Selectable& control, std::string_view name) {
    if (control.gameObject().name() == name) return true;
    std::vector<Text*> labels;
    control.GetComponentsInChildren(labels);
    for (const Text* label : labels)
        if (label->isActiveAndEnabled() && label->DisplayedText() == name) return true;
    return false;
}

}  // namespace

bool UiScript::Click(ScriptedInputSource& source, std::string_view name) {
    // The tap point and the ray cast both depend on the rects, so layout must be settled before
    // either is worked out.
    LayoutRebuilder::RebuildAll();
    std::vector<Selectable*> controls;
    Object::FindObjectsOfType(controls);
    std::vector<UIRaycastResult> hits;
    std::string blocked;
    bool found = false;
    for (Selectable* control : controls) {
        if (dynamic_cast<IPointerClickHandler*>(control) == nullptr || !control->isActiveAndEnabled() ||
            !control->IsInteractable() || !Named(*control, name))
            continue;
        const RectTransform* rect = control->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        found = true;
        const Vector2 centre = rect->ScreenRect().center();
        UIRaycaster::RaycastAll(centre, hits);
        GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
        // The topmost graphic may be a child of the control, so the handler it resolves to is
        // compared, not the graphic itself.
        if (ExecuteEvents::GetEventHandler<IPointerClickHandler>(top) == &control->gameObject()) {
            source.Tap(centre);
            return true;
        }
        // Among several controls of one name the first obstacle is the one logged; a later control
        // can still take the tap.
        if (blocked.empty())
            blocked = top ? "it is covered by '" + top->name() + "'" : "the ray cast does not reach it";
    }
    if (found)
        Log::Error("click {}: {}", name, blocked);
    else
        Log::Error("click {}: no active, interactable button of that name or label", name);
    return false;
}

}  // namespace engine
