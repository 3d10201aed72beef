/*
 * Plays the end of a league season as a chain of fading slides, from the result handed to Display
 * to the task it returns. Show takes the parameters, and Init blanks the slides and starts
 * BeginLoad, which fills the table before the intro fades in. After that the buttons set the pace:
 * the table if the result carries one, the chest and its contents if there is a reward, then the
 * next season. performance_ points into parameters_, while hasLeaderboard_ and myScore_, set
 * during loading, steer the later slides and MarkSeen.
 */
#include "features/leagues/LeagueRewardsDialog.h"

#include <array>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "common/view/UIUtils.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "features/analytics/AdjustManager.h"
#include "features/analytics/Stats.h"
#include "features/leagues/ClaimLeagueRewardsCommand.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueDivisionPyramidView.h"
#include "features/leagues/LeagueLeaderboardCell.h"
#include "features/leagues/LeagueListView.h"
#include "features/leagues/LeagueSeasonEndEvents.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "services/social/leagues/LeagueManager.h"
#include "ui/core/UIManager.h"
#include "ui/device/HapticsManager.h"
#include "ui/device/SoundManager.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ILobbyTabSwitch.h"

namespace Vevidu::Game {
namespace {

using Services::Social::EventLeaderboardMember;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LeagueRewardsDialog"); }

// Null when no league service is registered or when it is of another type, so callers check before
// use.
GameLeagueManager* Leagues() { return dynamic_cast<GameLeagueManager*>(ServiceLocator::Leagues()); }

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

void PlayClip(const char* clip) {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(clip);
}

void PlaySuccessHaptic() {
  if (HapticsManager* haptics = ServiceLocator::Haptics())
    haptics->PlayExpression(HapticsExpression::NotificationSuccess);
}

void SetTouchable(const Engine::Ref<Engine::CanvasGroup>& slide, bool touchable) {
  if (!slide) return;
  slide->interactable = touchable;
  slide->blocksRaycasts = touchable;
}

// The node is switched on before the tween starts. The fade begins from the slide's present alpha,
// which Init has set to 0 for the slides in Canvases.
void FadeIn(const Engine::Ref<Engine::CanvasGroup>& slide) {
  if (!slide) return;
  slide->GetNode().SetActive(true);
  SetTouchable(slide, true);
  Engine::PropertyTweens::Fade(*slide, 1, LeagueRewardsDialog::FadeSeconds);
}

// The slide leaves the taps at once and the frame once it has faded: the slides lie one over another,
// and a faded one would still take the taps meant for the one shown.
void FadeOut(const Engine::Ref<Engine::CanvasGroup>& slide) {
  if (!slide) return;
  SetTouchable(slide, false);
  Engine::PropertyTweens::Fade(*slide, 0, LeagueRewardsDialog::FadeSeconds).OnComplete([slide] {
    // The slide may have been destroyed or faded in again by the time the tween ends, so it is
    // switched off only if it still exists and is still at no alpha.
    if (slide && slide->alpha <= 0) slide->GetNode().SetActive(false);
  });
}

// Gives -1 when there is no player, a value meant to match no record in the table.
std::int64_t CurrentPlayerId() {
  Player* player = GameState::Player();
  return player != nullptr ? player->Record().id() : -1;
}

}  // namespace

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> LeagueRewardsDialog::Display(Services::Social::LeagueReward details, bool openLeagueDialogOnClose) {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // The task is taken first, because the promise is moved into the parameters just below.
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters =
      std::make_shared<LeagueRewardsDialogParams>(std::move(details), std::move(promise), openLeagueDialogOnClose);
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void LeagueRewardsDialog::Show() {
  Stats::Count(StatsAction::leagues_view_end_sequence);
  // This hold on the ad bar is given back by banner_.End() in Close.
  banner_.Begin();
  Init(std::dynamic_pointer_cast<LeagueRewardsDialogParams>(BaseParameters()));
}

void LeagueRewardsDialog::Init(const std::shared_ptr<LeagueRewardsDialogParams>& parameters) {
  SetTouchable(FinalLeaderboardCanvas, false);
  GetNode().SetActive(true);
  parameters_ = parameters;
  // Points into parameters_, which therefore has to be kept for as long as performance_ is used.
  // Parameters of another type come through the cast in Show as null and leave this null too.
  performance_ = parameters_ != nullptr ? &parameters_->RewardTier : nullptr;
  didClaimReward_ = false;
  if (performance_ != nullptr) {
    Stats::CountOnce(StatsAction::view_end_of_league_sequence, {{StatsProp::next_league, performance_->NewLeague}});
  }
  // Every slide starts switched off at alpha 0, so its first FadeIn rises from nothing.
  for (const auto& canvas : Canvases) {
    if (!canvas) continue;
    canvas->GetNode().SetActive(false);
    canvas->alpha = 0;
  }
  // Started without waiting, so the season-end events below are not held up by the loading of
  // profiles.
  Common::TaskExtensions::WrapErrors(BeginLoad());
  LeagueSeasonEndEvents::Fire(performance_, GameState::Player(), AdjustManager::Installed());
}

Engine::Task<void> LeagueRewardsDialog::BeginLoad() {
  // A coroutine can resume after the dialog has been destroyed. This reference then tests false,
  // and the check after the wait returns before a member is touched.
  const Engine::Ref<LeagueRewardsDialog> self(*this);
  if (performance_ == nullptr) co_return;
  SetActive(PromotedState, performance_->DidPromote);
  SetActive(DemotedState, performance_->DidDemote);
  SetActive(StayState, !performance_->DidPromote && !performance_->DidDemote);
  SetActive(Confetti, false);
  if (DivisionsView) DivisionsView->RenderDivisions(*performance_);
  Log().Info("Showing league rewards for season " + std::to_string(performance_->Season));
  // Without a final table hasLeaderboard_ stays false, and the intro's button goes straight past
  // the table slide.
  if (performance_->FinalLeaderboard != nullptr) {
    co_await LoadFinalLeaderboard();
    if (!self) co_return;
  }
  // A reward that holds no grants keeps the chest pictures the dialog came with.
  if (performance_->Reward && !performance_->Reward->Rewards.empty()) SetRewardChestIcon(*performance_->Reward);
  // The intro fades in after the table has loaded, so by the time its button can be tapped
  // hasLeaderboard_ is settled.
  FadeIn(IntroCanvas);
  PlayClip(IntroSound);
  loaded_ = true;
}

Engine::Task<void> LeagueRewardsDialog::LoadFinalLeaderboard() {
  const std::vector<EventLeaderboardMember>& records = performance_->FinalLeaderboard->Members;
  Common::IProfileManager* profiles = ServiceLocator::Profiles();
  std::vector<std::int64_t> ids;
  bool allCached = true;
  for (const EventLeaderboardMember& record : records) {
    ids.push_back(record.PlayerId);
    // With no profile manager nothing counts as cached, so a table with at least one record shows
    // the overlay.
    if (profiles == nullptr || !profiles->GetCachedProfile(record.PlayerId)) allCached = false;
  }
  // Set before the tier is looked up: a result with a table keeps its table slide even if the tier
  // is unknown and the rows stay empty.
  hasLeaderboard_ = true;
  const bool showLoading = !allCached;
  BusyOverlayHold overlay;
  if (showLoading) co_await overlay.Display("", 0, 0, LoadingScreen::DefaultAsset);
  // Runs even when every profile is cached; the cache check decides just whether the overlay is
  // shown.
  if (profiles != nullptr) co_await profiles->LoadPlayerProfiles(std::move(ids));
  GameLeagueManager* leagues = Leagues();
  const Services::Social::LeagueTier* tier =
      leagues != nullptr ? leagues->Service().GetLeagueTier(performance_->CompletedLeague) : nullptr;
  if (tier == nullptr) {
    Log().Error("Failed to get tier config");
  } else {
    const std::int64_t me = CurrentPlayerId();
    for (const EventLeaderboardMember& record : records) {
      // myScore_ stays 0 if the player is not among the records, and MarkSeen later passes it on
      // as it stands.
      if (record.PlayerId == me) myScore_ = record.Score;
    }
    const auto count = static_cast<std::int32_t>(records.size());
    // The first three records go to the podium and the table takes over from index start. With
    // four records start ends at 3 and the table holds the fourth; with two it ends at 2, the
    // third place gets no data and no record is left for the table.
    const std::array<LeagueLeaderboardCell*, 3> podium = {FirstPlaceListItem.Get(), SecondPlaceListItem.Get(),
                                                          ThirdPlaceListItem.Get()};
    std::int32_t start = 0;
    for (std::size_t place = 0; place < podium.size(); ++place) {
      if (records.size() <= place || podium[place] == nullptr || !LeaderboardContents) continue;
      podium[place]->SetData(LeaderboardContents->GetCellData(records[place], tier, count), nullptr);
      ++start;
    }
    if (LeaderboardContents) LeaderboardContents->RenderLeaderboard(records, tier, start);
  }
  if (showLoading) co_await overlay.Hide();
}

void LeagueRewardsDialog::SetRewardChestIcon(const Services::Social::EventRewardTier& rewardTier) {
  // An empty name keeps the default pictures. Otherwise "Gold" gives "UI/Leagues/Chests/Gold" for
  // the closed chest and the same path with "_Open" for the opened one.
  if (rewardTier.IconPrefab.empty()) return;
  const std::string path = ChestFolder + rewardTier.IconPrefab;
  if (RewardClosedChest) Common::TaskExtensions::WrapErrors(Common::UIUtils::SetSprite(RewardClosedChest.Get(), path));
  if (RewardOpenedChest) {
    Common::TaskExtensions::WrapErrors(Common::UIUtils::SetSprite(RewardOpenedChest.Get(), path + "_Open"));
  }
}

void LeagueRewardsDialog::OnIntroContinueClicked() { BeginIntroNextSlide(); }

void LeagueRewardsDialog::BeginIntroNextSlide() {
  FadeOut(IntroCanvas);
  if (hasLeaderboard_) {
    SetTouchable(FinalLeaderboardCanvas, true);
    // The table is switched on, initialised and scrolled to the player's row before its fade
    // starts.
    if (FinalLeaderboardCanvas) FinalLeaderboardCanvas->GetNode().SetActive(true);
    if (LeaderboardContents) {
      LeaderboardContents->Init();
      LeaderboardContents->ScrollToMyPosition(false);
    }
    FadeIn(FinalLeaderboardCanvas);
  } else if (performance_ != nullptr && performance_->Reward) {
    FadeIn(RewardPreviewCanvas);
  } else {
    // With neither table nor reward there is no later slide that would mark the result seen, so it
    // is done here.
    MarkSeen();
    Common::TaskExtensions::WrapErrors(AnimateNextSeason());
  }
}

void LeagueRewardsDialog::OnLeaderboardSlideContinueClicked() { BeginLeaderboardNextSlide(); }

void LeagueRewardsDialog::BeginLeaderboardNextSlide() {
  SetTouchable(FinalLeaderboardCanvas, false);
  FadeOut(FinalLeaderboardCanvas);
  if (performance_ != nullptr && performance_->Reward) {
    FadeIn(RewardPreviewCanvas);
  } else {
    // A result without a reward skips both chest slides, so the result is marked seen on leaving
    // the table.
    MarkSeen();
    Common::TaskExtensions::WrapErrors(AnimateNextSeason());
  }
}

void LeagueRewardsDialog::OnTapRewardChest() {
  PlaySuccessHaptic();
  Common::TaskExtensions::WrapErrors(BeginClaimChest());
}

Engine::Task<void> LeagueRewardsDialog::BeginClaimChest() {
  const Engine::Ref<LeagueRewardsDialog> self(*this);
  if (performance_ == nullptr) co_return;
  // The flag keeps the claim sound to the first tap. It does not stop the command: a second tap
  // sends it again and draws the grants from its answer.
  if (!didClaimReward_) {
    PlayClip(ClaimSound);
    PlaySuccessHaptic();
  }
  didClaimReward_ = true;
  // A copy kept in the coroutine's frame, so the pointer given to Create stays valid across the
  // wait. Without a reward the list is empty and the command is still sent.
  const std::vector<game::Grant> grants =
      performance_->Reward ? performance_->Reward->Rewards : std::vector<game::Grant>{};
  const game::PlayerCommandResult result = co_await game::Enqueue(
      ClaimLeagueRewardsCommand::Create(performance_->Season, performance_->Position, performance_->Note, &grants));
  if (!self) co_return;
  // The widgets are cleared first, so those left over from an earlier tap do not stay beside the
  // new grants.
  for (const auto& widget : Rewards) {
    if (widget) widget->GetNode().SetActive(false);
  }
  // What is drawn comes from the command's answer, not from the reward in the parameters. Without
  // a claim result the next slide still opens, with no widgets on it.
  if (result.has_claim_league_rewards_result()) {
    std::size_t next = 0;
    for (const game::Grant& grant : result.claim_league_rewards_result().grants()) {
      // Grants beyond the number of widgets are not drawn.
      if (next >= Rewards.size()) break;
      ChestOpenedRewardItem* widget = Rewards[next++].Get();
      if (widget == nullptr) continue;
      widget->GetNode().SetActive(true);
      widget->Render(grant, false);
    }
  }
  FadeOut(RewardPreviewCanvas);
  FadeIn(RewardDetailsCanvas);
}

void LeagueRewardsDialog::OnRewardsNextClicked() { OnRewardsNextClickedAsync(); }

void LeagueRewardsDialog::OnRewardsNextClickedAsync() {
  FadeOut(RewardDetailsCanvas);
  MarkSeen();
  Common::TaskExtensions::WrapErrors(AnimateNextSeason());
  // Does not wait for the ladder animation, so the confetti can run alongside it. It is meant for
  // promotions alone.
  SetActive(Confetti, performance_ != nullptr && performance_->DidPromote);
}

// Called on the way to the next season slide, whichever route led there. Close does not call it,
// so a dialog left earlier stays unmarked. The call is not awaited.
void LeagueRewardsDialog::MarkSeen() {
  if (GameLeagueManager* leagues = Leagues()) {
    Common::TaskExtensions::WrapErrors(leagues->MarkLeagueRewardSeen(performance_, myScore_));
  }
}

Engine::Task<void> LeagueRewardsDialog::AnimateNextSeason() {
  FadeIn(NextSeasonCanvas);
  // Animates the result that BeginLoad gave the view through RenderDivisions.
  if (DivisionsView) co_await DivisionsView->AnimatePerformance();
}

void LeagueRewardsDialog::Close() {
  banner_.End();
  if (parameters_ != nullptr && parameters_->OpenLeagueDialogOnClose) {
    UIManager* manager = UIManager::Installed();
    BaseScene* scene = manager != nullptr ? manager->ActiveScene() : nullptr;
    // A missing manager, scene or view ends up as null here, as does a screen that is not a lobby,
    // and the tab switch is then skipped.
    if (auto* lobby = dynamic_cast<ILobbyTabSwitch*>(scene != nullptr ? scene->GetActiveScreenView() : nullptr)) {
      lobby->OnLeaguesButtonClicked();
    }
  }
  if (parameters_ != nullptr && parameters_->Promise) parameters_->Promise->TrySetResult(true);
  BaseDialog::Close();
}

}  // namespace Vevidu::Game
