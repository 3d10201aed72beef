/*
 * Declares the boss defeat dialog and its parameters. The opener's promise travels in the
 * parameters and is resolved on closing, while a player flag remembers that the dialog was shown.
 */
#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/competitions/tuning_ladders.pb.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class TextLabel;

class DuelJourneyBossDefeatedDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/DuelJourney/DuelJourneyBossDefeatedDialog";

  explicit DuelJourneyBossDefeatedDialogParams(std::shared_ptr<Engine::Promise<bool>> promise);

  // Empty again after the first Close, which takes it out to resolve it.
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// Celebrates the first defeat of the current event's boss. Resolves once,
// when it closes: true when the player asked for the collection.
class DuelJourneyBossDefeatedDialog : public BaseDialog {
  ENGINE_COMPONENT(DuelJourneyBossDefeatedDialog)
  ENGINE_REFS(BaseDialog, bodyText, bossContainer)
 public:
  // Set to 1 by Show and read by HasSeen; both must use the same key.
  static constexpr const char* SeenFlag = "DuelJourneyBossDefeatedDialog_seen";

  static Engine::Task<bool> Display();
  static bool HasSeen();

  void Show() override;
  void Close() override;
  void GoToCollection();
  void SetBossIcon(const game::DuelJourneyLocalComponent::Character& boss);

  Engine::Ref<TextLabel> bodyText;
  Engine::Ref<Engine::Node> bossContainer;

 private:
  // Kept from Show until Close, which needs the promise; null if the dialog was opened with
  // parameters of another type.
  std::shared_ptr<DuelJourneyBossDefeatedDialogParams> parameters_;
  // Stays false unless GoToCollection runs, so a plain close resolves to false.
  bool goToCollection_ = false;
};

}  // namespace Vevidu::Game
