#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class CanvasGroup;
class Node;
}  // namespace Engine

namespace game {
class DailyBonusRandomCardsPersistentState;
class Grant;
}  // namespace game

namespace Vevidu::Game {

class DailyBonusDialogRandomCardsParams;
class DailyBonusRandomCard;

// The random-cards deal as a row of face-down cards. The first tap reveals
// the stored free card wherever the player tapped and the rest of the deal as
// what was missed; playing again (a subscriber at once, anyone else after an
// interstitial) deals the other cards back face down, and the second tap
// reveals the second card. Each tap enqueues its claim without waiting: the
// dialog never decides a reward, it shows what the record holds.
class DailyBonusRandomCardsDialog : public BaseDialog {
  ENGINE_COMPONENT(DailyBonusRandomCardsDialog)
  ENGINE_REFS(BaseDialog, Cards, BottomSectionSubscriber, BottomSectionNonSubscriber, BottomSectionOver, CloseButton,
              ShufflePoint, Subtitle)
 public:
  static constexpr const char* InterstitialReason = "Show an ad to non subscribers for daily puzzle";
  static constexpr const char* InterstitialTrigger = "DailyPuzzle";

  // Completes when the dialog closes, with whether a reward was showing.
  static Engine::Task<bool> Display(std::int32_t entityTemplateId, bool fromFtue);

  std::vector<Engine::Ref<DailyBonusRandomCard>> Cards;
  Engine::Ref<Engine::CanvasGroup> BottomSectionSubscriber;
  Engine::Ref<Engine::CanvasGroup> BottomSectionNonSubscriber;
  Engine::Ref<Engine::CanvasGroup> BottomSectionOver;
  Engine::Ref<Engine::CanvasGroup> CloseButton;
  Engine::Ref<Engine::Node> ShufflePoint;
  // The call to pick a card above the row; it goes once both picks are used.
  Engine::Ref<Engine::Node> Subtitle;

  bool DidRevealReward = false;

  void Show() override;
  void Close() override;
  void OnCardTapped(DailyBonusRandomCard& card);
  void OnPlayAgainAdsClicked();
  void OnPlayAgainSubscriberClicked();
  void OnCloseClicked();

  bool HasDonePrimaryCard() const { return hasDonePrimaryCard_; }
  bool HasDoneSecondCard() const { return hasDoneSecondCard_; }
  bool PendingRestart() const { return pendingRestart_; }

 private:
  const game::DailyBonusRandomCardsPersistentState* State() const;
  static bool IsSubscriber();
  void Reveal(const game::Grant& grant, DailyBonusRandomCard& card);
  void ShowPicksUsed(bool fade);
  Engine::Task<void> ShowAdThenShuffle();
  Engine::Task<void> ShuffleRemainingCards();

  std::shared_ptr<DailyBonusDialogRandomCardsParams> parameters_;
  Engine::Ref<DailyBonusRandomCard> primaryCard_;
  bool hasDonePrimaryCard_ = false;
  bool hasDoneSecondCard_ = false;
  bool pendingRestart_ = false;
  bool fromFtue_ = false;
};

}  // namespace Vevidu::Game
