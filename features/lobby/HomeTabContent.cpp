/*
 * Draws the lobby's home panel from the player's record, runs its automatic rewards and prompts,
 * and turns taps into dialogs, screens or a new match. Display renders the whole panel and records
 * the login day; from then on OnUpdate fits the list between the feature bar and the teaser strip
 * at each frame and redraws the ad-free countdown at a slower tick. PromptInterstitial lets
 * callers share one running chain, which pays ended events first and then stops at the first
 * prompt that shows. The reward steps share one scratch list, filled in a first pass and paid from
 * a copy. Services are looked up at each use, and where one is checked for null its part is left
 * out.
 */
#include "features/lobby/HomeTabContent.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeManager.h"
#include "common/view/IAssetManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "features/ladders/racemode/RaceModeHUDButton.h"
#include "features/leagues/LeagueHudButton.h"
#include "features/lobby/DailyTasksPill.h"
#include "features/lobby/HomeTabPrompts.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/LobbyScrollerView.h"
#include "features/profile/FindPlayerDialog.h"
#include "features/rewards/prizewheel/PrizeWheelDialog.h"
#include "features/rewards/temple/TempleHudButton.h"
#include "features/rewards/temple/TempleManager.h"
#include "features/settings/SettingsDialog.h"
#include "features/shop/LTOHUDButton.h"
#include "features/shop/NoAdsBundlePromptDialog.h"
#include "features/shop/PiggyBankHUDButton.h"
#include "features/shop/SubscriptionSignupFlow.h"
#include "features/store/lto/LTOManager.h"
#include "game/events/events_view.pb.h"
#include "game/player/player.pb.h"
#include "match/play/IDailyLeaderboardManager.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/TurnProgressChestManager.h"
#include "match/screen/TurnProgressChestView.h"
#include "player/Player.h"
#include "player/commands/SetCounterCommand.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IAdjustManager.h"
#include "player/rules/Feature.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventInstance.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/widgets/FeatureBar.h"
#include "ui/widgets/FeatureHudButton.h"
#include "ui/widgets/FeatureTeaserHUD.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Without a time manager the system's UTC clock stands in.
Common::DateTime GameNow() {
  ITimeManager* time = ServiceLocator::Time();
  return time != nullptr ? time->GameTime() : Common::DateTime::UtcNow();
}

// The player's local time, for what turns over with the local day: the login day and the progress
// chest's cap.
Common::DateTime LocalNow() {
  ITimeManager* time = ServiceLocator::Time();
  return time != nullptr ? time->LocalTime() : Common::DateTime::Now();
}

// An empty reference is passed over, so a layout may leave a part out without a check at each
// call.
void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

template <class T>
void SetShown(const Engine::Ref<T>& component, bool shown) {
  if (component) component->GetNode().SetActive(shown);
}

// Looks at the node's own flag only: a node switched on under a hidden parent still counts as
// shown.
template <class T>
bool Shown(const Engine::Ref<T>& component) {
  return component && component->GetNode().ActiveSelf();
}

void SetState(const Engine::Ref<StateSwitch>& stateSwitch, const char* state) {
  if (stateSwitch) stateSwitch->SetState(state);
}

BaseScene* ActiveScene() {
  UIManager* manager = UIManager::Installed();
  return manager != nullptr ? manager->ActiveScene() : nullptr;
}

// An empty token means there is nothing to report, so callers can pass on what the manager gives
// them without checking it.
void LogAttribution(IAdjustManager* adjust, const std::string& token) {
  if (adjust != nullptr && !token.empty()) adjust->LogEvent(token);
}

// With no UI manager installed this answers that no dialog is open, so the prompt chain is not
// held up.
bool IsDialogOpen() {
  const UIManager* manager = UIManager::Installed();
  return manager != nullptr && manager->IsDialogOpen();
}

bool IsScriptActive() {
  const IUXScriptManager* scripts = ServiceLocator::UXScripts();
  return scripts != nullptr && scripts->IsScriptActive();
}

// Oldest event first: the record's maps keep no order of their own.
template <class Map>
std::vector<std::int64_t> EventIds(const Map& states) {
  std::vector<std::int64_t> ids;
  ids.reserve(states.size());
  for (const auto& [id, state] : states) ids.push_back(id);
  // Ids are compared as numbers, the lowest standing for the oldest.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Due when the counter has reached the step and moved a whole step past the value of the last pop.
bool PopDue(std::int32_t counter, std::int32_t lastPop, std::int32_t step) {
  // With a step of 5 and a last pop at 12, a counter of 16 is not due (16 - 12 = 4) and 17 is. The
  // first test matters when the last pop is below zero: it keeps a counter under one step from
  // being due.
  return counter >= step && counter - lastPop >= step;
}

// What one pop needs: `source` and `dailyTab` open the dialog, and `stored` is then written to
// `flag`, where it serves as the last pop's value for the next PopDue.
struct DailyLeaderboardPop {
  const char* flag;
  std::int32_t stored;
  const char* source;
  bool dailyTab;
};

// The daily case first; the weekly one only when the daily is not due.
std::optional<DailyLeaderboardPop> DuePop(const Player& player) {
  const game::DailyLeaderboardState& state = player.Record().daily_leaderboard_state();
  const std::int32_t turns = state.player_history_turns_recorded();
  // A flag never written reads as 0, so the first pop is due once the counter reaches one full
  // step.
  if (PopDue(turns, player.GetFlag(HomeTabContent::DailyPopFlag, 0), HomeTabContent::DailyPopTurns))
    return DailyLeaderboardPop{HomeTabContent::DailyPopFlag, turns, "auto_daily", true};
  const std::int32_t wins = state.num_weekly_wins();
  if (PopDue(wins, player.GetFlag(HomeTabContent::WeeklyPopFlag, 0), HomeTabContent::WeeklyPopWins))
    return DailyLeaderboardPop{HomeTabContent::WeeklyPopFlag, wins, "auto_weekly", false};
  return std::nullopt;
}

}  // namespace

void HomeTabContent::Init(TabButton& button) {
  BaseHomeTabContent::Init(button);
  // The tab bar initialises its panels at every showing; the list only once.
  if (LobbyScrollerView && !listInitialized_) {
    listInitialized_ = true;
    LobbyScrollerView->Init();
  }
  // Set up unseen: each display fades it in.
  if (FeatureTeaserHUD) FeatureTeaserHUD->Init(false);
}

void HomeTabContent::Display() {
  // Filled before the base class displays the panel, so it does not come up with the contents of
  // its last showing.
  Render();
  RenderFeatureTeasers();
  BaseHomeTabContent::Display();
  if (ViewEventBus* bus = ServiceLocator::ViewEvents()) {
    game::ViewEvent event;
    event.mutable_home_tab_shown();
    bus->RaiseEvent(std::move(event), false);
  }
  TryFireDailyLoginEvent();
}

void HomeTabContent::Hide() { BaseHomeTabContent::Hide(); }

void HomeTabContent::Subscribe() {
  // Makes a repeated Subscribe harmless: the handlers are taken off before they are added, so an
  // offer's change is not handled twice.
  Unsubscribe();
  Player* player = GameState::Player();
  if (player == nullptr) return;
  game::SubscribeStartLTOModelEvent(*player, {this, &HomeTabContent::OnLTOUpdateEvent});
  game::SubscribeMarkLTOCompleteModelEvent(*player, {this, &HomeTabContent::OnLTOUpdateEvent});
  // Set only after both handlers are on. Without a player the method has left by now, and
  // Unsubscribe then has nothing to do.
  subscribed_ = true;
}

void HomeTabContent::Unsubscribe() {
  if (!subscribed_) return;
  // Cleared before the player is looked up, so the flag is down even when the player is already
  // gone. The pairs of object and method below must match those in Subscribe, or the handlers
  // would stay on.
  subscribed_ = false;
  Player* player = GameState::Player();
  if (player == nullptr) return;
  game::UnsubscribeStartLTOModelEvent(*player, {this, &HomeTabContent::OnLTOUpdateEvent});
  game::UnsubscribeMarkLTOCompleteModelEvent(*player, {this, &HomeTabContent::OnLTOUpdateEvent});
}

// Prompts set on this object take precedence over the game's own, so the chain can be run without
// real dialogs.
HomeTabPrompts& HomeTabContent::Prompts() const { return prompts_ != nullptr ? *prompts_ : HomeTabPrompts::Game(); }

Engine::Task<void> HomeTabContent::PromptInterstitial() {
  // A new chain starts only when none is running; a second caller meanwhile waits for the same
  // one, so two visits in a row do not run the prompts side by side.
  if (!chain_ || chain_->IsCompleted()) chain_.emplace(RunPromptChain());
  // A copy held by this coroutine: once the chain has ended, another call may replace `chain_`
  // while this one is still to resume.
  const Engine::Task<void> running = *chain_;
  co_await running;
}

Engine::Task<void> HomeTabContent::RunPromptChain() {
  // The chain outlives a lobby that is left meanwhile; the panel stays readable until it ends.
  const std::shared_ptr<Engine::Object> pin = shared_from_this();
  // The match ends' reports a kill or a fault left go again at every visit, beside the prompts and whatever
  // dialog or script is up (a level-up's dialog after a boot): their sends may wait long.
  if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora()) {
    // Started but not awaited, so a slow send does not delay the rewards and prompts below.
    Common::TaskExtensions::WrapErrors(pellmora->Reports().ReportAllLeft());
  }
  if (IsDialogOpen()) co_return;
  // The script check comes after the frame's end, so a script that starts in the course of this
  // frame is still noticed.
  co_await Engine::EndOfFrame();
  if (IsScriptActive()) co_return;
  // What ended is paid before any prompt: a prompt due at every visit (an unclaimed league season) would
  // otherwise keep the rewards from ever being paid.
  co_await AutoPopHighScoreEventReward();
  // The results of these three steps are not looked at: paying a reward does not use up the
  // visit's one prompt.
  co_await AutoPopTotalScoreEventReward();
  co_await AutoPopDailyLeaderboardReward();
  // The ranking challenge's results pay its ended days and weeks: owed too, so before any prompt as well.
  if (co_await Prompts().CheckRankingChallengeRewards()) co_return;
  // From here on each step that shows something ends the chain, so the order of the calls is the
  // order of precedence.
  if (PromptSkipItOrPlanner()) co_return;
  co_await PromptTheOthers();
}

// Returns true when it has put up a prompt, which ends the chain. The skip-it intro goes before
// the planner.
bool HomeTabContent::PromptSkipItOrPlanner() {
  HomeTabPrompts& prompts = Prompts();
  if (prompts.ShouldShowSkipItIntro()) {
    prompts.ShowSkipItIntro();
    return true;
  }
  std::shared_ptr<InterstitialResult> prompt = prompts.GetPlannerPrompt();
  if (prompt == nullptr) return false;
  // Not awaited: the prompt counts as shown once it is started, and the chain may end while its
  // dialog is still open.
  Common::TaskExtensions::WrapErrors(prompts.ShowPlannerPrompt(std::move(prompt)));
  return true;
}

Engine::Task<void> HomeTabContent::PromptTheOthers() {
  HomeTabPrompts& prompts = Prompts();
  // The first prompt that applies ends the method, so moving a block changes which of two due
  // prompts the player sees at this visit.
  if (prompts.ShouldShowRankingChallengeIntro()) {
    Common::TaskExtensions::WrapErrors(prompts.ShowRankingChallengeIntro());
    co_return;
  }
  if (prompts.TryShowFeatureUnlockedDialog()) co_return;
  // A season without a dialog of its own is marked announced and leaves the visit to the next prompt.
  if (prompts.ShouldShowSeasonalStart() && prompts.ShowSeasonalStart()) co_return;
  if (prompts.ShouldShowSeasonalReminder() && prompts.ShowSeasonalReminder()) co_return;
  if (AutoPopDailyLeaderboardDialog()) co_return;
  if (prompts.ShouldShowPickPrize()) {
    Common::TaskExtensions::WrapErrors(prompts.BeginPickPrize("auto_popup"));
    co_return;
  }
  // The reminder has to be awaited, as its answer decides whether the temple is opened or the
  // piggy bank gets its turn.
  if (co_await prompts.TryShowTempleReminder()) {
    Common::TaskExtensions::WrapErrors(prompts.BeginTemple("reminder_popup", false));
    co_return;
  }
  // Last in line, so it needs no return of its own.
  if (prompts.ShouldShowPiggyBank()) prompts.ShowPiggyBank("auto_popup");
}

Engine::Task<bool> HomeTabContent::AutoPopHighScoreEventReward() {
  return AutoPopScoreEventReward(ScoreEventKind::HighScore);
}

Engine::Task<bool> HomeTabContent::AutoPopTotalScoreEventReward() {
  return AutoPopScoreEventReward(ScoreEventKind::TotalScore);
}

// Gives null for an event that is unknown, still running or without a leaderboard, so callers
// simply pass over it. The end is checked before the leaderboard is asked for, which spares a
// running event the wait.
Engine::Task<const Services::Social::EventInstance*> HomeTabContent::EndedEventWithLeaderboard(std::int64_t eventId) {
  const Services::Social::EventInstance* event = Prompts().GetEvent(eventId);
  if (event == nullptr || !event->HasEnded()) co_return nullptr;
  if (!co_await Prompts().HasLeaderboard(*event)) co_return nullptr;
  co_return event;
}

// Works in two passes: the first lists every ended event that has a reward, the second pays them
// one after the other. High and total score differ only in the record's map and in the prompts'
// methods.
Engine::Task<bool> HomeTabContent::AutoPopScoreEventReward(ScoreEventKind kind) {
  const std::shared_ptr<Engine::Object> pin = shared_from_this();
  scratchEventRewards_.clear();
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) co_return false;
  const bool high = kind == ScoreEventKind::HighScore;
  // Ids, not the map: paying a reward removes its state.
  for (const std::int64_t id :
       high ? EventIds(record->event_high_score_states()) : EventIds(record->event_total_score_states())) {
    const Services::Social::EventInstance* event = co_await EndedEventWithLeaderboard(id);
    if (event == nullptr) continue;
    const ScoreEventReward reward = high ? Prompts().GetHighScoreReward(*event) : Prompts().GetTotalScoreReward(*event);
    // No tier means that there is nothing to pay for this event.
    if (reward.rewardTier == nullptr) continue;
    // The last two values, score and daily, matter only to the daily leaderboard's payment, so
    // they are filled with 0 and false here.
    scratchEventRewards_.push_back({event, reward.rewardedRank, reward.rewardTier, 0, false});
  }
  // A copy: a second chain may clear the list while this one pays.
  for (const ScratchEventReward entry : std::vector<ScratchEventReward>(scratchEventRewards_)) {
    if (high) {
      co_await Prompts().TriggerHighScoreReward(*entry.EventInstance, entry.Rank, entry.EventReward);
    } else {
      co_await Prompts().TriggerTotalScoreReward(*entry.EventInstance, entry.Rank, entry.EventReward);
    }
  }
  // Every path returns false: a payment never asks the chain to stop.
  co_return false;
}

Engine::Task<bool> HomeTabContent::AutoPopDailyLeaderboardReward() {
  const std::shared_ptr<Engine::Object> pin = shared_from_this();
  scratchEventRewards_.clear();
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr || !record->has_daily_leaderboard_state()) co_return false;
  const game::DailyLeaderboardState& state = record->daily_leaderboard_state();
  // Both lists of ids are copied before the first wait, so the record's maps are not being walked
  // while other code may change them.
  std::vector<std::int64_t> daily = EventIds(state.daily_leaderboard_event_states());
  std::vector<std::int64_t> weekly = EventIds(state.weekly_leaderboard_event_states());
  // Daily boards are listed before weekly ones and are therefore paid first; both calls add to the
  // same scratch list.
  co_await ListDailyLeaderboardRewards(std::move(daily), true);
  co_await ListDailyLeaderboardRewards(std::move(weekly), false);
  for (const ScratchEventReward entry : std::vector<ScratchEventReward>(scratchEventRewards_)) {
    co_await Prompts().TriggerDailyLeaderboardReward(*entry.EventInstance, entry.Rank, entry.EventReward, entry.IsDaily,
                                                     entry.Score);
  }
  co_return false;
}

// The ids are taken by value, so the coroutine owns them across its waits. It only adds to the
// scratch list; clearing it is up to the caller.
Engine::Task<void> HomeTabContent::ListDailyLeaderboardRewards(std::vector<std::int64_t> eventIds, bool isDaily) {
  for (const std::int64_t id : eventIds) {
    const Services::Social::EventInstance* event = co_await EndedEventWithLeaderboard(id);
    if (event == nullptr) continue;
    const DailyLeaderboardReward reward = Prompts().GetDailyLeaderboardReward(*event, isDaily);
    if (reward.rewardTier == nullptr) continue;
    // Here the score and the daily mark are real: the payment needs them to tell a day's board
    // from a week's.
    scratchEventRewards_.push_back({event, reward.rewardedRank, reward.rewardTier, reward.score, isDaily});
  }
}

bool HomeTabContent::AutoPopDailyLeaderboardDialog() {
  HomeTabPrompts& prompts = Prompts();
  const Player* player = GameState::Player();
  if (!prompts.IsDailyLeaderboardUnlocked() || player == nullptr || !player->Record().has_daily_leaderboard_state())
    return false;
  // No pop within the first seconds after the start, counted in real time. Nothing is stored on
  // this path, so the pop stays due for a later visit.
  if (Engine::Clock::Main().RealtimeSinceStartup() < DailyPopQuietSeconds) return false;
  if (!prompts.HasActiveDailyAndWeeklyBoards()) return false;
  const std::optional<DailyLeaderboardPop> pop = DuePop(*player);
  if (!pop) return false;
  Common::TaskExtensions::WrapErrors(prompts.ShowDailyLeaderboard(pop->source, pop->dailyTab));
  // Stores the counter as it was at this pop, from which the next one is counted: with a step of
  // 5, a pop at 12 makes the next one due at 17. Without this write the dialog would come up at
  // every visit.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(pop->flag, pop->stored)));
  return true;
}

void HomeTabContent::OnLTOUpdateEvent(game::ModelEvent& /*event*/) { RenderLTO(); }

void HomeTabContent::Render() {
  if (LobbyScrollerView) LobbyScrollerView->Refresh(false, false);
  for (const Engine::Ref<PlayerProfileWidget>& widget : ProfileWidget)
    if (widget) widget->SetupAsMe();
  if (CoinWidget) CoinWidget->Init(KnownETs::Coins);
  if (CollectionLevelResource) CollectionLevelResource->Init(KnownETs::ResourceCollectionLevel);
  const Player* player = GameState::Player();
  SetShown(PlayerStatsButton, player != nullptr && player->Record().has_player_stats());
  SetShown(CollectionLevelContainer, Feature::IsUnlocked(KnownETs::FeatureCosmetics));
  IDailyLeaderboardManager* daily = ServiceLocator::DailyLeaderboardManager();
  SetShown(DailyLeaderboardPillContainer, daily != nullptr && daily->IsFeatureUnlocked());
  // The container changes its place among its parent's children along with the top row's layout,
  // so it needs a parent to be moved in.
  if (CollectionLevelContainer && CollectionLevelContainer->Parent() != nullptr) {
    const bool skipIts = Feature::IsUnlocked(KnownETs::FeatureSkipIts);
    SetState(TopHudStateSwitch, skipIts ? "skip_its" : "default");
    const int children = static_cast<int>(CollectionLevelContainer->Parent()->Children().size());
    // With skip-its unlocked it goes to the last place but one, which is index 3 among 5 children;
    // otherwise it takes the second place, index 1.
    CollectionLevelContainer->SetSiblingIndex(skipIts ? children - 2 : 1);
  }
  // Without a player the button falls back to the ad-free offer.
  SetState(VipSwitch, player != nullptr && player->IsSubscriptionActive() ? "vip_subscribed" : "ad_free");
  // The null check has to come first, as the cap check below dereferences the player.
  const bool chest = player != nullptr && Feature::IsUnlocked(KnownETs::FeatureTurnsProgressChest) &&
                     !TurnProgressChestManager::IsStateCapped(*player, LocalNow());
  SetState(ChestButtonSwitch, chest ? "chest" : "normal");
  // The chest's view is drawn only while its state is the one shown.
  if (chest && ChestView) ChestView->Render();
  RenderAdFreeTime();
  RenderTopLeft();
  RenderLTO();
  RenderBottomLeftPills();
}

void HomeTabContent::RenderAdFreeTime() {
  const game::Player* record = GameState::PlayerRecord();
  // No date means ad-free time was not granted, so the text is hidden.
  if (record == nullptr || !record->has_ad_free_date()) {
    SetShown(NoAdsTextContainer, false);
    return;
  }
  const Common::DateTime until = Common::DateTimeExtensions::FromUnixTime(record->ad_free_date().seconds());
  // The stored end is in Unix seconds, hence the conversion to UTC before the two are compared; a
  // local time would shift the end by the zone's offset.
  const Common::DateTime now = GameNow().ToUniversalTime();
  // At the very second of the end the time counts as over, so the label does not show a zero.
  const bool counting = until > now;
  if (counting && NoAdsTimerLabel) NoAdsTimerLabel->SetText(Common::StringUtils::FormatTime(until - now, 2));
  SetShown(NoAdsTextContainer, counting);
}

void HomeTabContent::RenderTopLeft() {
  const TempleManager temple;
  if (TempleHudButton && temple.IsActive()) {
    // The corner is the temple's: the tile's card waits for the temple to end.
    SetState(CosmeticsStateSwitch, "hidden");
    TempleHudButton->GetNode().SetActive(true);
    // Set before Setup, so that a refresh asked for during Setup is not lost. It comes back to
    // this method, which hands the corner to the tile once the temple is no longer active.
    TempleHudButton->OnRefreshNeeded = [this] { RenderTopLeft(); };
    TempleHudButton->Setup();
    return;
  }
  // Reached only without an active temple. Hiding the button here clears what an earlier render
  // left in the corner.
  SetShown(TempleHudButton, false);
  RenderTile();
}

void HomeTabContent::RenderTile() {
  if (!Feature::IsUnlocked(KnownETs::FeatureCosmetics)) {
    SetState(CosmeticsStateSwitch, "hidden");
    return;
  }
  SetState(CosmeticsStateSwitch, "unlocked");
  const game::Player* record = GameState::PlayerRecord();
  std::int32_t tile = -1;
  std::int32_t level = 1;
  if (record != nullptr && record->has_cosmetics_state()) {
    tile = record->cosmetics_state().equipped_tile_etid();
    const auto found = record->cosmetics_state().tile_states().find(tile);
    if (found != record->cosmetics_state().tile_states().end()) level = found->second.level();
  }
  UIManager* ui = UIManager::Installed();
  if (ui != nullptr && CosmeticsGameCard) ui->SetTile(tile, level, *CosmeticsGameCard);
  // The shown card is a picture in its slot, whose own button takes the taps on it.
  Engine::Node* slot = CosmeticsGameCard ? CosmeticsGameCard->Parent() : nullptr;
  // Without a card there is no slot to search for buttons.
  if (slot == nullptr) return;
  for (Engine::Node* card : slot->Children()) {
    for (Engine::Button* button : card->GetComponentsInChildren<Engine::Button>(true)) button->SetInteractable(false);
  }
}

void HomeTabContent::RenderLTO() {
  // The old button goes before any of the checks below can leave the method, so an offer that has
  // ended disappears even when no other takes its place.
  if (activeLTO_) {
    Engine::Object::Destroy(activeLTO_.Get());
    activeLTO_ = nullptr;
  }
  LTOManager* offers = LTOManager::Installed();
  const game::Player* record = GameState::PlayerRecord();
  Common::IAssetManager* assets = ServiceLocator::Assets();
  if (offers == nullptr || record == nullptr || assets == nullptr) return;
  const std::vector<const game::EntityTemplate*> active = offers->GetActiveLtos(true);
  // Only the first active offer gets a button; further ones wait until it is gone.
  if (active.empty() || active.front() == nullptr) return;
  const game::EntityTemplate& offer = *active.front();
  const auto state = record->lto_state().find(offer.entity_template_id());
  // The button is set up from the player's state of the offer, so an offer without one is not
  // shown.
  if (state == record->lto_state().end()) return;
  const game::LimitedTimeOfferComponent& config = offer.components().lto();
  if (!config.has_presentation() || config.presentation().hud_path().empty()) return;
  Engine::Node* created = assets->CreateAsset(config.presentation().hud_path(), "", true);
  if (created == nullptr) return;
  auto* button = created->GetComponent<LTOHUDButton>();
  if (button == nullptr) {
    // The asset was already created, so it must be destroyed here or it would stay behind with
    // nobody holding it.
    Engine::Object::Destroy(created);
    return;
  }
  button->Init(state->second, this);
  // Remembered so that the next render can destroy it.
  activeLTO_ = created;
  if (LTOContanier) created->SetParent(LTOContanier.Get(), false);
}

void HomeTabContent::RenderBottomLeftPills() {
  // All four are hidden first, as an earlier render may have shown a different pill, which would
  // otherwise stay beside the new one.
  SetShown(RaceModeHudButton, false);
  SetShown(DailyTasksPill, false);
  SetShown(PiggyBankHudButton, false);
  SetShown(LeagueHudButton, false);
  // At most one pill: the first unlocked of race mode, daily tasks, piggy bank, leagues.
  if (Feature::IsUnlocked(KnownETs::FeatureRaceMode)) {
    SetShown(RaceModeHudButton, true);
    if (RaceModeHudButton) RaceModeHudButton->Setup();
  } else if (Feature::IsUnlocked(KnownETs::FeatureDailyTasks)) {
    SetShown(DailyTasksPill, true);
    if (DailyTasksPill) DailyTasksPill->Setup();
  } else if (Feature::IsUnlocked(KnownETs::FeaturePiggyBank)) {
    SetShown(PiggyBankHudButton, true);
    if (PiggyBankHudButton) PiggyBankHudButton->Render();
  } else if (Feature::IsUnlocked(KnownETs::FeatureLeagues)) {
    SetShown(LeagueHudButton, true);
    if (LeagueHudButton) LeagueHudButton->Init();
  }
}

void HomeTabContent::RenderFeatureTeasers() {
  if (FeatureTeaserHUD) FeatureTeaserHUD->FadeIn(TeaserFadeDelay);
  FitListAboveTeasers();
}

// Every frame: the strip rises with the ad bar, and the list's end follows it.
void HomeTabContent::FitListAboveTeasers() {
  if (!FeatureTeaserHUD || !LobbyScrollerView) return;
  Engine::RectTransform& list = LobbyScrollerView->GetNode().Rect();
  // The list's own bottom is noted once, before the first change. Read any later it would include
  // the raise, and the list could not come down again when the teasers go.
  if (!listBottom_) listBottom_ = list.OffsetMin().y;
  const bool shown = Shown(FeatureTeaserHUD->PrimaryButton) || Shown(FeatureTeaserHUD->AspirationButton);
  const float stripTop = FeatureTeaserHUD->GetNode().Rect().OffsetMax().y;
  // With an own bottom of 100, a strip top of 180 and a gap of 20, the list ends at 200; with a
  // strip top of 50 the sum is 70 and the list stays at 100.
  const float bottom = shown ? std::max(*listBottom_, stripTop + TeaserListGap) : *listBottom_;
  // Set only on a change, since this runs at every frame.
  if (bottom != list.OffsetMin().y) list.SetOffsetMin({list.OffsetMin().x, bottom});
}

// Every frame: a bar with a second row of buttons reaches over the row under it, which moves down by that row.
void HomeTabContent::KeepClearOfFeatureBar() {
  const FeatureBar* bar = GameState::FeatureBar();
  // No bar counts as no drop, so the row moves back up when the bar goes.
  const float drop = bar != nullptr ? bar->DropBelowOneRow() : 0;
  if (drop == barDrop_) return;
  // Only the difference is applied. When the drop grows from 0 to 90 everything moves down by 90;
  // back at 0, `by` is -90 and moves it up again. `barDrop_` must therefore always hold what has
  // been applied so far.
  const float by = drop - barDrop_;
  barDrop_ = drop;
  for (const Engine::Ref<Engine::Node>& node : UnderFeatureBar) {
    if (!node) continue;
    const Engine::Vec2 at = node->Rect().AnchoredPosition();
    node->Rect().SetAnchoredPosition({at.x, at.y - by});
  }
  if (!LobbyScrollerView) return;
  Engine::RectTransform& list = LobbyScrollerView->GetNode().Rect();
  // Lowers only the list's top edge; its bottom edge belongs to FitListAboveTeasers.
  list.SetOffsetMax({list.OffsetMax().x, list.OffsetMax().y - by});
}

// Counts whole days from the start of 2025 in local time: any hour of January 1 gives 0, and 8 in
// the morning of January 3 gives 2. The index thus changes at the player's midnight.
std::int32_t HomeTabContent::LoginDayIndex(const Common::DateTime& localNow) {
  const Common::DateTime start(2025, 1, 1, 0, 0, 0, Common::DateTimeKind::Local);
  return (localNow - start).Days();
}

void HomeTabContent::TryFireDailyLoginEvent() {
  Player* player = GameState::Player();
  if (player == nullptr) return;
  // Compared with the day stored at the last report. A player never reported has -1, which is
  // below day 0, so the first login counts.
  const std::int32_t day = LoginDayIndex(LocalNow());
  // A clock moved back reads an earlier day, which is not reported again.
  if (player->GetFlag(DailyLoginKey, -1) >= day) return;
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(DailyLoginKey, day)));
  IAdjustManager* adjust = ServiceLocator::Adjust();
  if (adjust != nullptr) LogAttribution(adjust, adjust->LoginDayToken());
  // Counts days with a login, whether or not they follow each other. The new value is worked out
  // here because the tokens below need it as well.
  const std::int32_t days = player->GetCounterValue(DailyLoginKey) + 1;
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetCounterCommand::Create(DailyLoginKey, days)));
  // Comes after both commands, so the days are counted even without an attribution manager.
  if (adjust == nullptr) return;
  // A stored count of 4 becomes 5 and reports the fifth-day token; 10 and 15 do so too. The
  // milestone token is asked for on each new day and skipped when empty.
  if (days % 5 == 0) LogAttribution(adjust, adjust->FifthLoginDayToken());
  LogAttribution(adjust, adjust->LoginMilestoneToken(days));
}

void HomeTabContent::OnUpdate() {
  FitListAboveTeasers();
  KeepClearOfFeatureBar();
  const float now = Engine::Clock::Main().RealtimeSinceStartup();
  // The layout above follows every frame, while the countdown's text waits until more than
  // `tickRate` has passed in real time.
  if (now - lastTick_ <= tickRate) return;
  lastTick_ = now;
  RenderAdFreeTime();
}

void HomeTabContent::OnNewGameClicked() {
  // A tutorial that points at the button takes its tap as its step's; no match starts under a running tutorial.
  if (const IUXScriptManager* scripts = ServiceLocator::UXScripts(); scripts != nullptr && scripts->IsScriptActive())
    return;
  if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora())
    Common::TaskExtensions::WrapErrors(pellmora->BeginPlayNewMatch("lobby"));
}

void HomeTabContent::OnPlayerStatsClicked() {
  // With no active scene the tap does nothing.
  if (BaseScene* scene = ActiveScene()) scene->ShowScreen("PlayerStats");
}

void HomeTabContent::OnSettingsClicked() { Common::TaskExtensions::WrapErrors(SettingsDialog::Display()); }

void HomeTabContent::OnVipClicked() { Common::TaskExtensions::WrapErrors(SubscriptionSignupFlow::Begin(false, "")); }

void HomeTabContent::OnAdsFreeClicked() {
  const Player* player = GameState::Player();
  // Variant 0, and likewise no player at all, gets the first bundle; any other variant gets the
  // second.
  const bool firstBundle = player == nullptr || player->GetExperimentVariant(AdFreeBundleExperiment, 0) == 0;
  Common::TaskExtensions::WrapErrors(
      NoAdsBundlePromptDialog::Display(firstBundle ? KnownETs::AdFreeIapBundle : KnownETs::AdFreeIapBundle02));
}

void HomeTabContent::OnPrizeWheelHudPillClicked() {
  Common::TaskExtensions::WrapErrors(PrizeWheelDialog::Display(false));
}
void HomeTabContent::OnFindPlayerClicked() { Common::TaskExtensions::WrapErrors(FindPlayerDialog::Display()); }

void HomeTabContent::OnTileClicked() {
  BaseScene* scene = ActiveScene();
  // The cast gives null when there is no scene, no screen or a screen other than the lobby, and
  // the tap is then dropped.
  if (auto* lobby = dynamic_cast<LobbyScreenView*>(scene != nullptr ? scene->GetActiveScreenView() : nullptr))
    lobby->OnCosmeticsButtonClicked();
}

}  // namespace Vevidu::Game
