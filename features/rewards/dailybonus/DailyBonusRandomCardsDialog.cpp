/*
 * Runs the random-cards dialog from opening to its result. Display queues the dialog and returns a
 * task that Close completes. Show rebuilds the view from the player's record, so a dialog reopened
 * halfway carries on where it was. Taps then go through a small set of flags: the first pick sets
 * pendingRestart_, which blocks further taps until a play-again button clears it and the other
 * cards are shuffled, and the second pick ends the game. Grants are read from the record through
 * State, while claims go out as commands.
 */
#include "features/rewards/dailybonus/DailyBonusRandomCardsDialog.h"

#include <random>
#include <string>
#include <utility>

#include "common/Guid.h"
#include "common/ListExtensions.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "features/rewards/dailybonus/DailyBonusCommands.h"
#include "features/rewards/dailybonus/DailyBonusDialogParams.h"
#include "features/rewards/dailybonus/DailyBonusManager.h"
#include "features/rewards/dailybonus/DailyBonusRandomCard.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"
#include "ui/device/HapticsManager.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {

namespace {

// The wait before the cards that were not picked turn over. The picked card's own animation ends
// after 0.8 seconds, so the rest follow it.
constexpr float RestRevealSeconds = 0.9F;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DailyBonusRandomCardsDialog"); }

float RandomBelow(float limit) {
  static std::minstd_rand generator(Engine::Random::NextSeed());
  return std::uniform_real_distribution<float>(0, limit)(generator);
}

void PlaySound(const char* clip, float delay = 0) {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(clip, delay);
}

void Hide(const Engine::Ref<Engine::CanvasGroup>& panel) {
  if (panel) panel->GetNode().SetActive(false);
}

// Activated at no opacity, then faded in over half a second after one.
void FadeIn(const Engine::Ref<Engine::CanvasGroup>& panel) {
  if (!panel) return;
  panel->GetNode().SetActive(true);
  panel->alpha = 0;
  Engine::PropertyTweens::Fade(*panel, 1, 0.5F).Delay(1);
}

void ShowAtOnce(const Engine::Ref<Engine::CanvasGroup>& panel) {
  if (!panel) return;
  panel->GetNode().SetActive(true);
  panel->alpha = 1;
}

}  // namespace

Engine::Task<bool> DailyBonusRandomCardsDialog::Display(std::int32_t entityTemplateId, bool fromFtue) {
  auto parameters = std::make_shared<DailyBonusDialogRandomCardsParams>(entityTemplateId, fromFtue);
  // The task is taken before the parameters are moved into ShowDialog, since the local pointer is
  // empty after the move.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

// Points into the live record and is looked up again by each method instead of being kept. Null
// covers a missing player, missing parameters, a bonus without a state and a state of another
// kind.
const game::DailyBonusRandomCardsPersistentState* DailyBonusRandomCardsDialog::State() const {
  Player* player = GameState::Player();
  if (player == nullptr || parameters_ == nullptr) return nullptr;
  const game::DailyBonusState* state = DailyBonusManager::Of(*player).GetState(parameters_->EntityTemplateId);
  return state != nullptr && state->has_random_cards() ? &state->random_cards() : nullptr;
}

// A gratis account counts as a subscriber even without an active subscription.
bool DailyBonusRandomCardsDialog::IsSubscriber() {
  Player* player = GameState::Player();
  return player != nullptr && (player->Record().gratis_account() || player->IsSubscriptionActive());
}

void DailyBonusRandomCardsDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<DailyBonusDialogRandomCardsParams>(BaseParameters());
  if (parameters_ != nullptr) fromFtue_ = parameters_->FromFTUE;
  for (const auto* panel : {&BottomSectionSubscriber, &BottomSectionNonSubscriber, &BottomSectionOver, &CloseButton}) {
    Hide(*panel);
  }
  // Init turns every card face down, so it has to come before the free card is shown again below.
  for (std::size_t i = 0; i < Cards.size(); ++i) {
    if (Cards[i]) Cards[i]->Init(*this, static_cast<std::int32_t>(i));
  }
  const game::DailyBonusRandomCardsPersistentState* state = State();
  if (state == nullptr) {
    Log().Error("The daily bonus has no random cards to show");
    return;
  }
  if (!state->first_card_claimed()) return;
  // Reopened after the free card: it shows where it was tapped, the rest stay face down.
  hasDonePrimaryCard_ = true;
  DidRevealReward = true;
  // The cast makes a negative index very large, so -1 fails the range test just as an index past
  // the last card does, and no card is turned.
  const auto index = static_cast<std::size_t>(state->first_card_player_index());
  if (index < Cards.size() && Cards[index]) {
    primaryCard_ = Cards[index];
    Cards[index]->RevealImmediate(state->first_card(), true);
  }
  if (state->second_card_claimed()) {
    hasDoneSecondCard_ = true;
    ShowPicksUsed(false);
    return;
  }
  // The free card is used but the cards have not been dealt again, so taps stay blocked until a
  // play-again button is pressed. A subscriber gets no close button at this point; it appears once
  // the second pick is used.
  pendingRestart_ = true;
  if (IsSubscriber()) {
    ShowAtOnce(BottomSectionSubscriber);
  } else {
    FadeIn(BottomSectionNonSubscriber);
    FadeIn(CloseButton);
  }
}

// Handles both picks. The flags, not the record, decide which pick a tap is, so a second tap can't
// repeat a claim while the first command is still on its way.
void DailyBonusRandomCardsDialog::OnCardTapped(DailyBonusRandomCard& card) {
  if (pendingRestart_ || hasDoneSecondCard_ || parameters_ == nullptr) return;
  const game::DailyBonusRandomCardsPersistentState* state = State();
  if (state == nullptr) return;
  const std::int32_t id = parameters_->EntityTemplateId;
  if (!hasDonePrimaryCard_) {
    // A copy, because the state belongs to the record and the grant is still needed after the
    // claim has been enqueued.
    const game::Grant grant = state->first_card();
    Common::TaskExtensions::WrapErrors(game::Enqueue(ClaimDailyBonusCommand::Create(id, &grant, card.Index)));
    // Must run before hasDonePrimaryCard_ is set: Reveal adds the second card's reward to the
    // other cards only while that flag is false.
    Reveal(grant, card);
    pendingRestart_ = true;
    hasDonePrimaryCard_ = true;
    primaryCard_ = card;
    if (IsSubscriber()) {
      FadeIn(BottomSectionSubscriber);
    } else {
      FadeIn(BottomSectionNonSubscriber);
      FadeIn(CloseButton);
    }
    return;
  }
  // The free card stays face up through the shuffle and can't be picked again.
  if (&card == primaryCard_.Get()) return;
  const game::Grant grant = state->second_card();
  Common::TaskExtensions::WrapErrors(game::Enqueue(ClaimDailyBonusCommand::Create(id, &grant, card.Index)));
  hasDoneSecondCard_ = true;
  Reveal(grant, card);
  ShowPicksUsed(true);
}

void DailyBonusRandomCardsDialog::ShowPicksUsed(bool fade) {
  if (Subtitle) Subtitle->SetActive(false);
  for (const auto* panel : {&BottomSectionOver, &CloseButton}) {
    if (fade) {
      FadeIn(*panel);
    } else {
      ShowAtOnce(*panel);
    }
  }
}

// Turns the picked card, then fills the others with the rest of the deal. With five cards and
// three missed rewards, the first pick leaves four cards for the three missed rewards plus the
// second one. On the second pick the free card is left out too, so three cards show the three
// missed rewards.
void DailyBonusRandomCardsDialog::Reveal(const game::Grant& grant, DailyBonusRandomCard& card) {
  PlaySound("DailyBonusCardFlip");
  if (HapticsManager* haptics = ServiceLocator::Haptics()) haptics->PlayExpression(HapticsExpression::ImpactMedium);
  card.Reveal(grant, 0, true);
  const game::DailyBonusRandomCardsPersistentState* state = State();
  std::vector<game::Grant> rewards;
  if (state != nullptr) {
    rewards.assign(state->missed_cards().begin(), state->missed_cards().end());
    if (!hasDonePrimaryCard_) rewards.push_back(state->second_card());
  }
  Common::ListExtensions::Shuffle(rewards);
  std::vector<DailyBonusRandomCard*> others;
  for (const auto& other : Cards) {
    if (other && other.Get() != &card && other.Get() != primaryCard_.Get()) others.push_back(other.Get());
  }
  Common::ListExtensions::Shuffle(others);
  PlaySound("DailyBonusCardRestReveal", RestRevealSeconds);
  // Stops at the shorter list, so a surplus card stays face down and a surplus reward isn't shown.
  for (std::size_t i = 0; i < others.size() && i < rewards.size(); ++i) {
    // The added part of up to 0.1 seconds gives each card its own start, between 0.9 and 1.0
    // seconds after the tap.
    others[i]->Reveal(rewards[i], RestRevealSeconds + RandomBelow(0.1F), false);
  }
  DidRevealReward = true;
}

void DailyBonusRandomCardsDialog::OnPlayAgainAdsClicked() {
  pendingRestart_ = false;
  Hide(CloseButton);
  Hide(BottomSectionNonSubscriber);
  Common::TaskExtensions::WrapErrors(ShowAdThenShuffle());
}

void DailyBonusRandomCardsDialog::OnPlayAgainSubscriberClicked() {
  // From here until the next reveal the close handler does nothing, and closing by another way
  // reports that no reward was showing.
  DidRevealReward = false;
  pendingRestart_ = false;
  Hide(BottomSectionSubscriber);
  Common::TaskExtensions::WrapErrors(ShuffleRemainingCards());
}

Engine::Task<void> DailyBonusRandomCardsDialog::ShowAdThenShuffle() {
  const Engine::Ref<DailyBonusRandomCardsDialog> self(*this);
  DidRevealReward = false;
  if (IRewardedVideoAds* ads = ServiceLocator::RewardedVideos()) {
    // The outcome is not looked at: the cards are dealt again whether or not an advert played.
    try {
      AdPromptResult prompt{.ShouldShow = true, .Reason = InterstitialReason};
      Engine::Task<VideoAdDisplayResult> advert =
          ads->SpawnInterstitial(std::move(prompt), Common::Guid::NewGuid(), InterstitialTrigger);
      co_await advert;
    } catch (const std::exception& error) {
      Log().Warn(std::string("The interstitial failed: ") + error.what());
    }
  }
  // The dialog may have been closed during the advert, so no member is touched before this check.
  if (!self) co_return;
  co_await ShuffleRemainingCards();
}

Engine::Task<void> DailyBonusRandomCardsDialog::ShuffleRemainingCards() {
  const Engine::Ref<DailyBonusRandomCardsDialog> self(*this);
  PlaySound("DailyBonusCardRestReveal");
  // Holds Refs because cards can disappear during the wait below. The free card is skipped and
  // keeps its place and its face.
  std::vector<Engine::Ref<DailyBonusRandomCard>> dealt;
  for (const auto& card : Cards) {
    if (!card || card.Get() == primaryCard_.Get()) continue;
    card->Hide(RandomBelow(0.2F));
    dealt.push_back(card);
  }
  Common::ListExtensions::Shuffle(dealt);
  // Long enough for each card to be face down before it flies: the latest starts to turn just
  // under 0.2 seconds in and swaps sides 0.15 seconds later, at about 0.35.
  co_await Engine::Delay(400);
  if (!self || !ShufflePoint) co_return;
  float delay = 0;
  for (const auto& card : dealt) {
    if (card) card->FlyToPoint(*ShufflePoint, delay);
    delay += 0.05F;
  }
  PlaySound("DailyBonusCardShuffle");
  // The delay runs on from the first loop, so the flights back start after the last flight out has
  // started. With four cards the flights out start at 0, 0.05, 0.1 and 0.15 seconds and the first
  // return at 0.2, just as the first card arrives.
  for (const auto& card : dealt) {
    if (card) card->ResetBackToOrigin(delay);
    delay += 0.05F;
  }
}

void DailyBonusRandomCardsDialog::OnCloseClicked() {
  if (DidRevealReward) Close();
}

void DailyBonusRandomCardsDialog::Close() {
  // The parameters and the flag are copied before the base class closes the dialog, so the waiting
  // task gets its answer without reading members afterwards.
  const auto parameters = parameters_;
  const bool revealed = DidRevealReward;
  BaseDialog::Close();
  if (parameters != nullptr && parameters->Promise) parameters->Promise->TrySetResult(revealed);
}

}  // namespace Vevidu::Game
