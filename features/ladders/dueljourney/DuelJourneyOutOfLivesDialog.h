#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/ladders/dueljourney/DuelJourneyCommands.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class ResourceWidget;
class TextLabel;

class DuelJourneyOutOfLivesDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/DuelJourney/DuelJourneyOutOfLivesDialog";

  explicit DuelJourneyOutOfLivesDialogParams(std::shared_ptr<Engine::Promise<bool>> promise);

  // True: revived; false: gave up.
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// Offered when the ladder has no life left: revive with coins (or, for a
// player who never paid, a rewarded video) or give up and climb again from
// level 1. It stays open until one of them has been recorded; the back key
// does nothing.
class DuelJourneyOutOfLivesDialog : public BaseDialog {
  ENGINE_COMPONENT(DuelJourneyOutOfLivesDialog)
  ENGINE_REFS(BaseDialog, coinWidget, heartTemplate, coinCostLabel, rvButtonContainer, playButtonContainer)
 public:
  static constexpr const char* Source = DuelJourneyReviveCommand::ChargeSource;
  static constexpr const char* ShopSource = "dj_out_of_lives";

  static Engine::Task<bool> Display();

  void Show() override;
  void OnEscapePressed() override {}
  // True for the video button, false for the coin button.
  void OnResumeClicked(bool rv);
  void OnVideoClicked() { OnResumeClicked(true); }
  void OnCoinsClicked() { OnResumeClicked(false); }
  void OnGiveUpClicked();

  Engine::Ref<ResourceWidget> coinWidget;
  Engine::Ref<Engine::Node> heartTemplate;
  std::vector<Engine::Ref<TextLabel>> coinCostLabel;
  Engine::Ref<Engine::Node> rvButtonContainer;
  Engine::Ref<Engine::Node> playButtonContainer;

 private:
  Engine::Task<void> BeginRevive(std::int32_t coinCost);
  // A skip-it that stood in for the video (`skipItSource`) goes with the revive, and only with it.
  Engine::Task<void> Revive(std::int32_t coinCost, std::optional<std::string> skipItSource);
  Engine::Task<void> GiveUp();
  void Resolve(bool revived);

  std::shared_ptr<DuelJourneyOutOfLivesDialogParams> parameters_;
  // One revive or give-up at a time.
  bool busy_ = false;
};

}  // namespace Vevidu::Game
