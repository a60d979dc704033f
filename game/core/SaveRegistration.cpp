/*
 * Fills the engine's shared component registry with the types that scene data may refer to by
 * text, pairing each class with a name.
 */
#include "game/core/SaveRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/effects/ParticleFXSystem.h"
#include "game/ui/ModalWindowView.h"
#include "game/ui/NotificationStackView.h"
#include "game/ui/StatusNotificationsController.h"
#include "game/ui/UserDialogManager.h"

namespace game {

void RegisterSaveComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    // The text is the key that scenes and blueprints use, so renaming a class must leave its text
    // unchanged or existing data stops finding it.
    registry.Register<GameManager>("GameManager");
    registry.Register<SettingsManager>("SettingsManager");
    registry.Register<ParticleFXSystem>("ParticleFXSystem");
    registry.Register<UserDialogManager>("UserDialogManager");
    registry.Register<ModalWindowView>("ModalWindowView");
    registry.Register<StatusNotificationsController>("StatusNotificationsController");
    registry.Register<NotificationStackView>("NotificationStackView");
}

}  // namespace game
