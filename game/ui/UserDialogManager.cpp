/*
 * Shows one message box at a time in a shared modal window and routes its outcome to the caller's
 * actions. MsgBoxShow packs the actions into an Answer shared by the confirm, cancel and timeout
 * handlers, then fills, wires and opens the window. MsgBoxFrameId holds the id of the latest box,
 * and an Answer closes the window only while its own id still matches.
 */
#include "game/ui/UserDialogManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/RoutineTask.h"
#include "game/effects/ParticleFXSystem.h"

namespace game {

// What the three handlers of one box share.
struct UserDialogManager::Answer {
    std::function<void()> ok;
    std::function<void()> cancel;
    bool hideFX = true;
    engine::Handle<UserDialogManager> manager;
    // The frame number at which the box was requested, used as its id.
    std::int64_t currentMsgBoxFrameId = 0;

    // The action first: one that opens another box (a new id) leaves that box open.
    void Confirm() const {
        if (ok) ok();
        CloseIfCurrent();
        Click(true);
    }
    void Cancel() const {
        if (cancel) cancel();
        CloseIfCurrent();
        // Cancelling clicks only when hideFX is set, while confirming always does.
        Click(hideFX);
    }
    // Running out of time closes the box without calling either action or making a sound.
    void TimeOut() const { CloseIfCurrent(); }

private:
    void Click(bool audible) const {
        UserDialogManager* owner = manager.Get();
        if (owner != nullptr && audible) owner->Play(Sound::ButtonClick);
    }
    void CloseIfCurrent() const {
        UserDialogManager* owner = manager.Get();
        // A late timeout must not close a newer box: one from frame 120 finds 300 here after a box
        // shown at frame 300, and does nothing. The handle is checked because the manager may be
        // gone by then.
        if (owner != nullptr && owner->MsgBoxFrameId == currentMsgBoxFrameId) owner->MsgBoxHide();
    }
};

void UserDialogManager::Fields(engine::FieldTable<UserDialogManager>& t) {
    t.Add("ModalDialog", &UserDialogManager::ModalDialog);
}

void UserDialogManager::MsgBoxShow(std::string text, std::string title, bool cancelButton, bool okButton,
                                   float duration, std::function<void()> ok, std::function<void()> cancel,
                                   bool hideFX, bool popupFX) {
    // Shared ownership keeps the actions alive for as long as any handler may still run.
    auto answer = std::make_shared<Answer>();
    answer->ok = std::move(ok);
    answer->cancel = std::move(cancel);
    answer->hideFX = hideFX;
    answer->manager = this;
    MsgBoxFrameId = engine::Time::FrameCount();
    answer->currentMsgBoxFrameId = MsgBoxFrameId;

    IModalWindow* window = ModalDialog.Get();
    if (window == nullptr) {
        engine::Log::Error("UserDialogManager '{}': no ModalDialog; cannot show the box '{}'",
                           gameObject().name(), title);
        return;
    }
    window->SetDescription(std::move(text));
    window->SetTitle(std::move(title));
    if (popupFX) Play(Sound::Dialog);
    // Drops the previous box's handlers, which would otherwise also run on the next click.
    window->onConfirm().RemoveAllListeners();
    window->onCancel().RemoveAllListeners();
    window->onConfirm().AddListener(*this, [answer] { answer->Confirm(); });
    window->onCancel().AddListener(*this, [answer] { answer->Cancel(); });
    // Needed after the setters, since ModalWindowView's only store the texts.
    window->UpdateUI();
    window->SetCancelButtonVisible(cancelButton);
    window->SetConfirmButtonVisible(okButton);
    window->SetIsOn(false);
    window->Open();
    // A duration of zero or less leaves the box open until it is answered or hidden.
    if (duration > 0.0f) RoutineTask::Delay(duration)->EndWith([answer] { answer->TimeOut(); }, *this);
}

void UserDialogManager::MsgBoxHide() {
    if (IModalWindow* window = ModalDialog.Get()) window->Close();
}

void UserDialogManager::Play(Sound sound) {
    ParticleFXSystem* effects = ParticleFXSystem::Instance();
    if (effects == nullptr || effects->Sounds == nullptr) {
        // Warned once per manager, not for each sound.
        if (!m_reportedNoSounds)
            engine::Log::Warning(
                "UserDialogManager '{}': no effects system with interface sounds; the box is silent",
                gameObject().name());
        m_reportedNoSounds = true;
        return;
    }
    effects->PlayUI(sound == Sound::Dialog ? effects->Sounds->Dialog : effects->Sounds->ButtonClickAudio);
}

// Lets callers check for a window first; without one MsgBoxShow only logs an error and neither
// action ever runs.
bool UserDialogManager::CanShow() const {
    return ModalDialog.Get() != nullptr;
}

}  // namespace game
