#pragma once

namespace game {

// Names the components of start-up, the save, the settings and the message box for scenes and
// blueprints: GameManager, SettingsManager, ParticleFXSystem, UserDialogManager, ModalWindowView,
// StatusNotificationsController, NotificationStackView. Call once at start, before the first scene loads;
// a second call does nothing.
void RegisterSaveComponents();

}  // namespace game
