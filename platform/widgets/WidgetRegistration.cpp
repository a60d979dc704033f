/*
 * Ties each component type to the string that stands for it in the registry. The strings are
 * written out by hand, so renaming a class leaves its registered name unchanged.
 */
#include "platform/widgets/WidgetRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "platform/widgets/DescriptionPopup.h"
#include "platform/widgets/ModalWindow.h"
#include "platform/widgets/NotificationStack.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/ScaleTween.h"
#include "platform/widgets/TextIconButton.h"
#include "platform/widgets/Unmask.h"

namespace platform {

void RegisterWidgetTypes() {
    // WidgetWindow has no entry of its own, being only the base that concrete windows share.
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    registry.Register<ModalWindow>("ModalWindow");
    registry.Register<DescriptionPopup>("DescriptionPopup");
    registry.Register<NotificationStack>("NotificationStack");
    registry.Register<TextIconButton>("TextIconButton");
    registry.Register<ProgressBar>("ProgressBar");
    registry.Register<ScaleTween>("ScaleTween");
    registry.Register<Unmask>("Unmask");
    registry.Register<MaskCover>("MaskCover");
}

}  // namespace platform
