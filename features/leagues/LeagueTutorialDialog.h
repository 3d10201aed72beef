#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class Carousel;

class LeagueTutorialDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Leagues/LeaguesTutorialDialog";
  LeagueTutorialDialogParams() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// How leagues work, on a carousel of slides. On a first view the ways out
// stay hidden until every slide was seen; that completion records the
// tutorial as done and logs its league action once, and closing then
// celebrates the points and waits for the log, so both are finished when the
// display task answers true.
class LeagueTutorialDialog : public BaseDialog {
  ENGINE_COMPONENT(LeagueTutorialDialog)
  ENGINE_REFS(BaseDialog, Slides, CloseButton, ContinueButton)
 public:
  static constexpr const char* CompletedFlag = "LeaguesTutorialAutoPrompt";
  static constexpr const char* CompletionAction = "CompleteLeagueTutorial";

  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;
  void OnUnderlayClicked();
  void OnComplete();

  bool FirstTimeView() const { return firstTimeView_; }
  bool DidAward() const { return didAward_; }

  Engine::Ref<Carousel> Slides;
  Engine::Ref<Engine::Node> CloseButton;
  Engine::Ref<Engine::Node> ContinueButton;

 private:
  void SetButtonsShown(bool shown);
  Engine::Task<void> BeginClose();
  Engine::Task<void> AwardAndClose();
  Engine::Task<void> LogLeagueAction();

  std::shared_ptr<LeagueTutorialDialogParams> parameters_;
  std::shared_ptr<Engine::Promise<bool>> promise_;
  std::shared_ptr<Engine::Promise<bool>> logLeagueActionPromise_;
  bool firstTimeView_ = false;
  bool didAward_ = false;
  bool closing_ = false;
};

}  // namespace Vevidu::Game
