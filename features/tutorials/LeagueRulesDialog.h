#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class Carousel;

class LeagueRulesDialogParams : public BaseDialogParams {
 public:
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// The league rules on a page carousel. Before the league tutorial is done
// the ways out stay hidden until every page was seen; that first completion
// sets the dialog's own flag and reports the tutorial's league action, and
// closing then celebrates the points and waits for the report. Later views
// show the ways out at once and pay nothing. The display answers true once.
class LeagueRulesDialog : public BaseDialog {
  ENGINE_COMPONENT(LeagueRulesDialog)
  ENGINE_REFS(BaseDialog, Slides, CloseButton, ContinueButton)
 public:
  static constexpr const char* LeaguesTutorialFlag = "LeaguesTutorialAutoPrompt";
  static constexpr const char* CompletionAction = "CompleteLeagueTutorial";

  void Show() override;
  void Close() override;
  void OnUnderlayClicked();
  void OnComplete();

  bool FirstTimeView() const { return firstTimeView_; }
  bool DidAward() const { return didAward_; }

  Engine::Ref<Carousel> Slides;
  Engine::Ref<Engine::Node> CloseButton;
  Engine::Ref<Engine::Node> ContinueButton;

 protected:
  explicit LeagueRulesDialog(std::string completionFlag = {}) : completionFlag_(std::move(completionFlag)) {}
  static Engine::Task<bool> Display(std::shared_ptr<LeagueRulesDialogParams> parameters);
  void OnDestroy() override;

 private:
  void SetButtonsShown(bool shown);
  Engine::Task<void> BeginClose();
  Engine::Task<void> Award();
  Engine::Task<void> LogLeagueAction();
  void CompletePromise();

  std::string completionFlag_;
  std::shared_ptr<Engine::Promise<bool>> promise_;
  std::shared_ptr<Engine::Promise<bool>> logLeagueActionPromise_;
  bool firstTimeView_ = false;
  bool didAward_ = false;
  bool closing_ = false;
};

class Rules2DialogParams : public LeagueRulesDialogParams {
 public:
  static constexpr const char* Asset = "UI/FTUE/RuleDialog2";
  Rules2DialogParams() { AssetName = Asset; }
};

class Rules2Dialog : public LeagueRulesDialog {
  ENGINE_COMPONENT(Rules2Dialog)
 public:
  static constexpr const char* CompletedFlag = "RuleDialog2AutoPrompt";
  Rules2Dialog() : LeagueRulesDialog(CompletedFlag) {}
  static Engine::Task<bool> Display();
};

class Rules3DialogParams : public LeagueRulesDialogParams {
 public:
  static constexpr const char* Asset = "UI/FTUE/RuleDialog3";
  Rules3DialogParams() { AssetName = Asset; }
};

class Rules3Dialog : public LeagueRulesDialog {
  ENGINE_COMPONENT(Rules3Dialog)
 public:
  static constexpr const char* CompletedFlag = "RuleDialog3AutoPrompt";
  Rules3Dialog() : LeagueRulesDialog(CompletedFlag) {}
  static Engine::Task<bool> Display();
};

}  // namespace Vevidu::Game
