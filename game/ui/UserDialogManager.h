#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/core/ComponentSingleton.h"
#include "game/ui/IModalWindow.h"

namespace game {

// The one modal message box of the scene. Never queued: a new box replaces the open one's texts and
// actions, and the frame number of each call (MsgBoxFrameId) keeps a replaced box's late answer or
// time-out from closing the new one.
class UserDialogManager final : public ComponentSingleton<UserDialogManager> {
public:
    engine::Handle<IModalWindow> ModalDialog;  // authored: the window
    std::int64_t MsgBoxFrameId = 0;            // frame number of the last MsgBoxShow

    static void Fields(engine::FieldTable<UserDialogManager>& t);

    // Shows the box. duration > 0 closes it by itself after that many seconds of real time. ok / cancel
    // run on the buttons' clicks (either may be empty); hideFX: the cancel button clicks audibly; popupFX:
    // the dialog sound plays on opening.
    void MsgBoxShow(std::string text, std::string title = {}, bool cancelButton = true, bool okButton = true,
                    float duration = 0.0f, std::function<void()> ok = {}, std::function<void()> cancel = {},
                    bool hideFX = true, bool popupFX = true);
    // Closes the window at once, whoever opened it.
    void MsgBoxHide();
    // A window is set, so a box can be shown and answered.
    bool CanShow() const;

private:
    struct Answer;
    enum class Sound { Dialog, ButtonClick };

    // Through the effects system's interface sounds; a scene without them is reported once.
    void Play(Sound sound);

    bool m_reportedNoSounds = false;
};

}  // namespace game
