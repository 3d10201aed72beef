/*
 * Turns a failure into texts, up to two actions and the buttons for them, and carries out the
 * action that is clicked. Show and ShowAsError follow the same order: set the texts, reset both
 * actions, let the solution fill them in, then update the buttons from the result. The primary,
 * secondary and close buttons read those stored actions when clicked and end in TakeAction.
 * Resetting and uploading logs run apart from them and do not depend on the solution.
 */
#include "ui/loading/PanicPopup.h"

#include <string>
#include <vector>

#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "game/templates/content_localization.pb.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/loading/IAppShell.h"
#include "ui/loading/IBuildEnvironment.h"
#include "ui/loading/ILocalIdentity.h"
#include "ui/loading/ILogSpool.h"
#include "ui/loading/ITraceLog.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.PanicPopup"); }

// An unset label is skipped, so a popup without one still shows the rest.
void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Gives the number and not the name: None is logged as "1".
std::string ActionName(PanicPopup::PanicAction action) { return std::to_string(static_cast<std::int32_t>(action)); }

// "Type: " before the header, spaced as the player's language writes it ("Type : " in French); in English when
// the panic comes before any sheet.
std::string TypeHeader(const std::string& header) {
  constexpr const char* kKey = "panic_error_type";
  if (!Common::Loc::HasKey(game::LocalizationSheet::System, kKey)) return "Type: " + header;
  return Common::Loc::alize(game::LocalizationSheet::System, kKey, {{"type", header}});
}

}  // namespace

// The message, not the body, becomes the popup's text, and the header stays without the type
// prefix.
void PanicPopup::Show(const std::string& resFailureHeader, const std::string& /*resFailureBody*/,
                      const std::string& resFailureMessage, PanicSolution resFailurePanicSolution) {
  SetText(HeaderText, resFailureHeader);
  SetText(BodyText, resFailureMessage);
  panicSolution_ = resFailurePanicSolution;
  // A panic always offers a way out, whatever its solution.
  PrimaryAction = PanicAction::Restart;
  SecondaryAction = PanicAction::None;
  // Unknown and None change nothing here, so the Restart set above remains. The buttons must be
  // updated afterwards, as they are built from both actions.
  SetActionsFromSolution(resFailurePanicSolution);
  SetButtonStatesFromActions();
}

void PanicPopup::ShowAsError(const std::string& resFailureHeader, const std::string& resFailureBody,
                             const std::string& resFailureMessage, PanicSolution resFailurePanicSolution) {
  Log().Info("Showing the panic popup as an error, reason: " + resFailureMessage);
  // Without a build environment this counts as outside production, so an AppDown panic shows its
  // message and not its body.
  const bool production = Build != nullptr && Build->IsProduction();
  if (resFailurePanicSolution == PanicSolution::AppDown && production) {
    SetText(BodyText, resFailureBody);
    SetText(HeaderText, TypeHeader(resFailureHeader));
  } else {
    SetText(BodyText, resFailureMessage);
    SetText(HeaderText,
            resFailurePanicSolution == PanicSolution::Update ? resFailureHeader : TypeHeader(resFailureHeader));
  }
  panicSolution_ = resFailurePanicSolution;
  // Clears what an earlier call left. Unlike Show there is no default Restart, so Unknown and None
  // end with both buttons hidden.
  PrimaryAction = PanicAction::None;
  SecondaryAction = PanicAction::None;
  SetActionsFromSolution(resFailurePanicSolution);
  SetButtonStatesFromActions();
  if (ResetButton) ResetButton->SetActive(!IsReleaseBuild());
}

// Sets just the actions its solution asks for and never clears one, so callers must reset both
// first. Otherwise a DeleteUserBlob from an earlier Restart would survive into an Update.
void PanicPopup::SetActionsFromSolution(PanicSolution solution) {
  switch (solution) {
    case PanicSolution::Update: PrimaryAction = PanicAction::GoToStore; break;
    case PanicSolution::AppDown: PrimaryAction = PanicAction::Restart; break;
    case PanicSolution::Restart:
      PrimaryAction = PanicAction::Restart;
      if (!IsReleaseBuild()) SecondaryAction = PanicAction::DeleteUserBlob;
      break;
    case PanicSolution::Unknown:
    case PanicSolution::None: break;
  }
}

// A missing build environment counts as release, which keeps deleting and resetting out of reach
// when the kind of build is unknown.
bool PanicPopup::IsReleaseBuild() const { return Build == nullptr || Build->IsReleaseBuild(); }

// Comparing the two flags with != is an exclusive or: false when both actions are set and also
// when neither is.
bool PanicPopup::HasOnlyOneAction() const { return IsActionSet(PrimaryAction) != IsActionSet(SecondaryAction); }

PanicPopup::PanicAction PanicPopup::GetOnlyPossibleAction() const {
  if (!HasOnlyOneAction()) return PanicAction::None;
  return IsActionSet(PrimaryAction) ? PrimaryAction : SecondaryAction;
}

// Has to run after every change of the actions, as nothing else brings the buttons in line with
// them.
void PanicPopup::SetButtonStatesFromActions() {
  SetButtonStatesFromAction(ButtonGO, ButtonText, PrimaryAction);
  SetButtonStatesFromAction(SecondaryButtonGO, SecondaryButtonText, SecondaryAction);
  if (CloseButtonGO) CloseButtonGO->SetActive(HasOnlyOneAction());
}

// Shows the button with its localized label, or hides it and clears the label when there is no
// action. Without a button node the label is left alone too.
void PanicPopup::SetButtonStatesFromAction(const Engine::Ref<Engine::Node>& buttonGo,
                                           const Engine::Ref<TextLabel>& buttonText, PanicAction action) {
  if (!buttonGo) return;
  const char* key = nullptr;
  switch (action) {
    case PanicAction::Unknown:
    case PanicAction::None:
      buttonGo->SetActive(false);
      SetText(buttonText, "");
      return;
    case PanicAction::Restart: key = "panic_restart"; break;
    case PanicAction::GoToStore: key = "panic_go_to_store"; break;
    case PanicAction::DeleteUserBlob: key = "delete_user_blob"; break;
  }
  // Reached for a value outside the enumerators, since each named case sets a key or returns. The
  // button then keeps its previous state.
  if (key == nullptr) {
    Log().Error("Unhandled Panic Action " + ActionName(action) + " set for button");
    return;
  }
  buttonGo->SetActive(true);
  SetText(buttonText, Common::Loc::alize(game::LocalizationSheet::System, key));
}

void PanicPopup::OnActionClicked() { TakeAction(PrimaryAction); }

void PanicPopup::OnSecondaryActionClicked() { TakeAction(SecondaryAction); }

// Close stands for the single action on offer. With two it would have to choose and with none it
// has nothing to do, so both are logged and ignored.
void PanicPopup::OnCloseClicked() {
  if (!HasOnlyOneAction()) {
    Log().Error(
        "Clicked Panic Close when there is either no valid actions or more than one valid action, doing nothing");
    return;
  }
  TakeAction(GetOnlyPossibleAction());
}

// Unknown and None fall through to the error log; a known action whose service is missing does
// nothing and logs nothing.
void PanicPopup::TakeAction(PanicAction action) {
  switch (action) {
    case PanicAction::Restart:
      if (Shell != nullptr) Shell->Restart();
      return;
    case PanicAction::GoToStore:
      if (Shell != nullptr) Shell->GoToStore();
      return;
    case PanicAction::DeleteUserBlob:
      // The local identity is deleted before the game is told to quit, while the game is still
      // running.
      if (Identity != nullptr) Identity->DangerFlushLocalIdentity();
      if (Shell != nullptr) Shell->Quit();
      return;
    case PanicAction::Unknown:
    case PanicAction::None: break;
  }
  Log().Error("Unhandled Panic Action Taken: " + ActionName(action));
}

void PanicPopup::OnResetButtonClicked() {
  // The answer arrives later, when the popup may be gone, so the callback holds a Ref and checks
  // it instead of capturing this.
  Engine::Ref<PanicPopup> self(*this);
  ConfirmDialog::DisplayWarning(ResetWarningBody, [self](bool confirmed) {
    if (self) self->OnForgetMeConfirmed(confirmed);
  });
}

// Declining leaves everything as it was. Confirming deletes first and then restarts, where the
// DeleteUserBlob action quits.
void PanicPopup::OnForgetMeConfirmed(bool confirmed) {
  if (!confirmed) return;
  if (Identity != nullptr) Identity->DangerFlushLocalIdentity();
  if (Shell != nullptr) Shell->Restart();
}

void PanicPopup::OnUploadLogsClicked() {
  Log().Error("Upload 1");
  // Without a spool the list is empty, so "Got 0 logs" is logged and an empty list goes to the
  // trace.
  const std::vector<std::string> lines = LogSpool != nullptr ? LogSpool->GrabLogs() : std::vector<std::string>{};
  Log().Error("Got " + std::to_string(lines.size()) + " logs");
  if (Trace != nullptr) Trace->ManualWrite(lines);
}

}  // namespace Vevidu::Game
