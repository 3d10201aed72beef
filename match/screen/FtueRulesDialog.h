#pragma once

#include <memory>

#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "player/ports/IStats.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class Carousel;

class FtueRulesDialogParams : public BaseDialogParams {
 public:
  FtueRulesDialogParams(std::shared_ptr<Engine::Promise<bool>> promise, std::string assetName)
      : Promise(std::move(promise)) {
    AssetName = std::move(assetName);
  }

  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// A page carousel of the game's rules for the first-time player. The way out
// shows only once every page was seen, so the underlay closes it only then;
// the back key always closes it. Its display answers true once, on the first
// close.
class FtueRulesDialog : public BaseDialog {
  ENGINE_COMPONENT(FtueRulesDialog)
  ENGINE_REFS(BaseDialog, Slides, CloseButton, ContinueButton)
 public:
  static constexpr const char* BasicRules = "UI/FTUE/FtueBasicRules";
  static constexpr const char* ScoreRules = "UI/FTUE/FtueScoreRules";
  static constexpr const char* ComboRules = "UI/FTUE/FtueComboRules";
  static constexpr const char* MajorHandRules = "UI/FTUE/FtueMajorHandRules";
  static constexpr const char* GameRules = "UI/FTUE/FtueGameRules";
  static constexpr const char* BasicRulesFlag = "ftue_basic_rules";
  static constexpr const char* NoTutorialPopupExperiment = "no_tutorial_popup";

  // Until the basic page was closed once, and only with the tutorial pop-ups on.
  static bool ShouldShowBasicRules();
  static Engine::Task<bool> DisplayBasicRules();
  static Engine::Task<bool> DisplayScoreRules();
  static Engine::Task<bool> DisplayComboRules();
  static Engine::Task<bool> DisplayMajorHandRules();
  // The whole rules, without stats: what the match's help button opens.
  static Engine::Task<bool> DisplayGameRules();
  static Engine::Task<bool> DisplayRules(const char* assetPath, StatsAction startAction, StatsAction finishedAction);
  static Engine::Task<bool> Display(const char* assetName);

  void Show() override;
  void Close() override;
  void OnUnderlayClicked();

  Engine::Ref<Carousel> Slides;
  Engine::Ref<Engine::Node> CloseButton;
  Engine::Ref<Engine::Node> ContinueButton;

 protected:
  // A dialog destroyed without a close (its scene went) still answers its caller.
  void OnDestroy() override;

 private:
  void OnComplete();
  void CompletePromise();

  std::shared_ptr<Engine::Promise<bool>> promise_;
};

}  // namespace Vevidu::Game
