#include "game/ui/UiRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/FadeAlpha.h"
#include "game/ui/HUDController.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/ModalWindowView.h"
#include "game/ui/NotificationStackView.h"
#include "game/ui/SettingsManager.h"
#include "game/ui/StatusNotificationsController.h"
#include "game/ui/UIElementController.h"
#include "game/ui/UserDialogManager.h"

namespace game {

void RegisterUiTypes() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    registry.Register<FadeAlpha>("FadeAlpha");
    registry.Register<UIElementController>("UIElementController");
    registry.Register<LoadingScreen>("LoadingScreen");
    registry.Register<SettingsManager>("SettingsManager");
    registry.Register<UserDialogManager>("UserDialogManager");
    registry.Register<ModalWindowView>("ModalWindowView");
    registry.Register<StatusNotificationsController>("StatusNotificationsController");
    registry.Register<NotificationStackView>("NotificationStackView");
    registry.Register<HUDController>("HUDController");
}

}  // namespace game
