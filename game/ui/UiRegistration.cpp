/*
 * Ties each interface component class to the text name under which scenes and blueprints refer to
 * it, through the one registry that ComponentRegistry::Get returns. The classes are named as
 * template arguments, so each one's header is included above.
 */
#include "game/ui/UiRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/ButtonHold.h"
#include "game/ui/ButtonInputEventListner.h"
#include "game/ui/CanvasAutoRotate.h"
#include "game/ui/CanvasScaleResolution.h"
#include "game/ui/CanvasZeroAlpha.h"
#include "game/ui/EnableDisableAudioFX.h"
#include "game/ui/FadeAlpha.h"
#include "game/ui/HUDController.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MapController.h"
#include "game/ui/ModalWindowView.h"
#include "game/ui/MovementPad.h"
#include "game/ui/NotificationStackView.h"
#include "game/ui/ProgressLoop.h"
#include "game/ui/SettingsManager.h"
#include "game/ui/StatusNotificationsController.h"
#include "game/ui/TabControl.h"
#include "game/ui/TabPage.h"
#include "game/ui/UIElementController.h"
#include "game/ui/UserDialogManager.h"

namespace game {

// The strings are separate from the class names: renaming a class leaves stored scenes readable as
// long as its string stays, while changing a string breaks the scenes that use it. A new interface
// component needs both its include and a line here before a scene can name it.
void RegisterUiTypes() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    registry.Register<FadeAlpha>("FadeAlpha");
    registry.Register<UIElementController>("UIElementController");
    registry.Register<LoadingScreen>("LoadingScreen");
    // Listed although its Fields table is empty: a component with nothing to load still needs a
    // name to be placed in a scene.
    registry.Register<SettingsManager>("SettingsManager");
    registry.Register<UserDialogManager>("UserDialogManager");
    registry.Register<ModalWindowView>("ModalWindowView");
    registry.Register<StatusNotificationsController>("StatusNotificationsController");
    registry.Register<NotificationStackView>("NotificationStackView");
    registry.Register<HUDController>("HUDController");
    registry.Register<ButtonHold>("ButtonHold");
    // The string repeats the spelling of the class, and data naming this component must use the
    // same spelling.
    registry.Register<ButtonInputEventListner>("ButtonInputEventListner");
    registry.Register<MovementPad>("MovementPad");
    registry.Register<TabControl>("TabControl");
    registry.Register<TabPage>("TabPage");
    registry.Register<CanvasScaleResolution>("CanvasScaleResolution");
    registry.Register<CanvasAutoRotate>("CanvasAutoRotate");
    registry.Register<EnableDisableAudioFX>("EnableDisableAudioFX");
    registry.Register<ProgressLoop>("ProgressLoop");
    registry.Register<CanvasZeroAlpha>("CanvasZeroAlpha");
    registry.Register<MapController>("MapController");
}

}  // namespace game
