#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "player/pipeline/PanicSolution.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class IAppShell;
class IBuildEnvironment;
class ILocalIdentity;
class ILogSpool;
class ITraceLog;
class TextLabel;

// The popup shown when the game cannot go on: a header, a text and up to two
// buttons whose actions follow from the panic's solution. Every action ends
// the run of the game; the popup never closes itself. It lives on the boot
// scene, outside the dialog layers; its owner sets the services.
class PanicPopup : public Engine::Component {
  ENGINE_COMPONENT(PanicPopup)
  ENGINE_REFS(Component, HeaderText, BodyText, ButtonGO, ButtonText, SecondaryButtonGO, SecondaryButtonText,
              CloseButtonGO, ResetButton)
 public:
  enum class PanicAction : std::int32_t { Unknown = 0, None = 1, Restart = 2, GoToStore = 3, DeleteUserBlob = 4 };

  static constexpr const char* ResetWarningBody = "This will delete ALL your saved data and start over";

  void Show(const std::string& resFailureHeader, const std::string& resFailureBody,
            const std::string& resFailureMessage, PanicSolution resFailurePanicSolution);
  // Marks the header as an error type and offers the reset button outside
  // release builds.
  void ShowAsError(const std::string& resFailureHeader, const std::string& resFailureBody,
                   const std::string& resFailureMessage, PanicSolution resFailurePanicSolution);

  void OnActionClicked();
  void OnSecondaryActionClicked();
  void OnCloseClicked();
  void OnResetButtonClicked();
  void OnUploadLogsClicked();

  static bool IsActionSet(PanicAction action) { return action > PanicAction::None; }
  bool HasOnlyOneAction() const;
  PanicAction GetOnlyPossibleAction() const;
  PanicSolution ShownSolution() const { return panicSolution_; }

  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> BodyText;
  Engine::Ref<Engine::Node> ButtonGO;
  Engine::Ref<TextLabel> ButtonText;
  Engine::Ref<Engine::Node> SecondaryButtonGO;
  Engine::Ref<TextLabel> SecondaryButtonText;
  // Optional: shown only when exactly one action is set.
  Engine::Ref<Engine::Node> CloseButtonGO;
  // Optional: deletes all saved data, outside release builds.
  Engine::Ref<Engine::Node> ResetButton;
  PanicAction PrimaryAction = PanicAction::None;
  PanicAction SecondaryAction = PanicAction::None;

  // Not owned; set by the owner. A missing one skips what needs it.
  IAppShell* Shell = nullptr;
  IBuildEnvironment* Build = nullptr;
  ILocalIdentity* Identity = nullptr;
  ILogSpool* LogSpool = nullptr;
  ITraceLog* Trace = nullptr;

 private:
  bool IsReleaseBuild() const;
  void SetActionsFromSolution(PanicSolution solution);
  void SetButtonStatesFromActions();
  void SetButtonStatesFromAction(const Engine::Ref<Engine::Node>& buttonGo, const Engine::Ref<TextLabel>& buttonText,
                                 PanicAction action);
  void TakeAction(PanicAction action);
  void OnForgetMeConfirmed(bool confirmed);

  PanicSolution panicSolution_ = PanicSolution::Unknown;
};

}  // namespace Vevidu::Game
