/*
 * Keeps the leagues tab up to date along two paths. Enabling it starts Display, which renders at
 * once, awaits the tutorial if that was never completed, loads the table and last offers an
 * unclaimed reward. Meanwhile OnUpdate repeats Render at intervals, which redraws the countdown,
 * booster, icon and tier strip but leaves the table alone. The coroutines hold a Ref to the view
 * and test it after their waits, because the view can be destroyed while they are suspended.
 */
#include "features/leagues/LeagueView.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "common/view/IProfileManager.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/analytics/Stats.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueActionsDialog.h"
#include "features/leagues/LeagueBoosterDialog.h"
#include "features/leagues/LeagueBoosterTier.h"
#include "features/leagues/LeagueDivisionsDialog.h"
#include "features/leagues/LeagueListView.h"
#include "features/leagues/LeagueRewardsDialog.h"
#include "features/leagues/LeagueTutorialDialog.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/leagues/LeagueManager.h"
#include "ui/core/UIManager.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

// Null when no manager is installed and also when the installed one is of another type, so callers
// have one case to test.
GameLeagueManager* Leagues() { return dynamic_cast<GameLeagueManager*>(ServiceLocator::Leagues()); }

// A missing player and an unset flag both give -1, and the callers treat anything below 1 as not
// done yet.
std::int32_t Flag(const char* name) {
  const Player* player = GameState::Player();
  return player != nullptr ? player->GetFlag(name, -1) : -1;
}

float Now() { return Engine::Clock::Main().RealtimeSinceStartup(); }

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LeagueView"); }

}  // namespace

void LeagueView::OnEnable() { Common::TaskExtensions::WrapErrors(Display()); }

void LeagueView::OnUpdate() {
  // lastUpdated_ starts at the lowest float, so the difference is huge and the first update
  // renders if nothing has done so before.
  if (Now() - lastUpdated_ > RefreshSeconds) Render();
}

Engine::Task<void> LeagueView::Display() {
  const Engine::Ref<LeagueView> self(*this);
  GetNode().SetActive(true);
  SafeSetExtensions::SafeSetActive(ScorePointsMessage.Get(), false);
  if (LeaderboardContents) LeaderboardContents->Init();
  Stats::Count(StatsAction::leagues_view_main_dialog, {{StatsProp::source, ""}});
  SafeSetExtensions::SafeSetActive(PointsBadge.Get(), Flag(PointsInfoFlag) < 1);
  Render();
  // This is the same flag name that LeagueTutorialDialog writes on completion, so the prompt
  // returns on each visit until the slides have been seen through.
  if (Flag(TutorialPromptFlag) < 1) {
    co_await LeagueTutorialDialog::Display();
    if (!self) co_return;
  }
  co_await BeginLoad();
  if (!self) co_return;
  GameLeagueManager* leagues = Leagues();
  const Services::Social::LeagueReward* result = leagues != nullptr ? leagues->GetFirstUnclaimedReward() : nullptr;
  UIManager* manager = UIManager::Installed();
  // The reward gives way to any dialog the player opened during the load; it stays unclaimed here,
  // so a later visit can offer it.
  if (result != nullptr && manager != nullptr && !manager->IsDialogOpen()) {
    co_await LeagueRewardsDialog::Display(*result, false);
  }
}

// Fills the table from the stored leaderboard, refreshing it first when it is missing, stale or
// dirty. A fresh board whose members all have cached profiles goes through without the overlay.
Engine::Task<void> LeagueView::BeginLoad() {
  const Engine::Ref<LeagueView> self(*this);
  GameLeagueManager* leagues = Leagues();
  if (leagues == nullptr) co_return;
  // Read only before the first wait; the board is fetched again after it.
  const auto& stored = leagues->Service().LeagueLeaderboard();
  BusyOverlayHold overlay;
  // A restart while the load waits takes the manager (and then the view) with it: each wait asks for them again.
  const auto stillHere = [&self, &leagues] {
    leagues = Leagues();
    return self && leagues != nullptr;
  };
  if (stored == nullptr || stored->IsStale() || stored->IsDirty) {
    co_await overlay.Display("", 0, 0, LoadingScreen::DefaultAsset);
    if (!stillHere()) co_return;
    co_await leagues->RefreshLeaderboard();
    if (!stillHere()) co_return;
  }
  // The refresh may replace the board: hold the one shown.
  const std::shared_ptr<Services::Social::EventLeaderboard> board = leagues->Service().LeagueLeaderboard();
  if (board == nullptr) {
    co_await overlay.Hide();
    co_return;
  }
  SafeSetExtensions::SafeSetActive(ScorePointsMessage.Get(), board->Members.empty());
  std::vector<std::int64_t> ids;
  // One uncached member is enough to bring up the overlay. The profiles are requested either way,
  // and the ids are moved into that call, so they can't be used after it.
  bool allCached = true;
  Common::IProfileManager* profiles = ServiceLocator::Profiles();
  for (const auto& member : board->Members) {
    ids.push_back(member.PlayerId);
    if (profiles == nullptr || !profiles->GetCachedProfile(member.PlayerId)) allCached = false;
  }
  if (!allCached) co_await overlay.Display("", 0, 0, LoadingScreen::DefaultAsset);
  if (!stillHere()) co_return;
  profiles = ServiceLocator::Profiles();
  if (profiles != nullptr) co_await profiles->LoadPlayerProfiles(std::move(ids));
  if (!stillHere()) co_return;
  const Services::Social::LeagueTier* tier = leagues->CurrentTier();
  // Not fatal: the table is still rendered, with a null tier passed to it.
  if (tier == nullptr) Log().Error("Failed to find current tier");
  if (LeaderboardContents) {
    LeaderboardContents->RenderLeaderboard(board->Members, tier, 0);
    LeaderboardContents->ScrollToMyPosition(false);
  }
  co_await overlay.Hide();
}

void LeagueView::Render() {
  // Stamped before the manager is checked, so that without a manager the next attempt also waits
  // for the interval instead of coming every frame.
  lastUpdated_ = Now();
  GameLeagueManager* leagues = Leagues();
  if (leagues == nullptr) return;
  const Common::TimeSpan left = leagues->TimeTillNextLeague();
  SafeSetExtensions::SafeSetText(RemainingTime,
                                 left.TotalSeconds() <= 0 ? "Soon!" : Common::StringUtils::FormatTime(left, 2));
  RenderBooster();
  const std::string current = leagues->Service().CurrentLeague();
  // The icon nodes are named after the league ids, and that name is the whole match. A league
  // without an icon leaves them all hidden.
  for (const Engine::Ref<Engine::Node>& icon : LeagueIcons) {
    if (icon) icon->SetActive(icon->Name() == current);
  }
  RenderStrip();
}

// Relies on Render having found a manager just before, as it does not test for null itself.
void LeagueView::RenderStrip() {
  GameLeagueManager* leagues = Leagues();
  const std::size_t index = leagues->Service().GetLeagueTierIndex(leagues->Service().CurrentLeague());
  for (std::size_t i = 0; i < LeagueTiers.size(); ++i) {
    // With the current index at 2 of 5 the entries read prev, prev, current, next, next. An index
    // past the end would mark all of them prev, and the check below then leaves the strip where it
    // is.
    SafeSetExtensions::SafeSetState(LeagueTiers[i], i < index ? "prev" : i == index ? "current" : "next");
  }
  Engine::Node* container = LeagueTiersContainer.Get();
  if (container == nullptr || container->Parent() == nullptr || index >= LeagueTiers.size() || !LeagueTiers[index]) {
    return;
  }
  const float visible = container->Parent()->Rect().Size().x;
  const float entryX = LeagueTiers[index]->GetNode().Rect().AnchoredPosition().x;
  container->Rect().SetAnchoredPosition({StripOffset(entryX, visible, container->Rect().Size().x), 0});
}

// The order of the two clamps matters. For entry 1000, a visible width of 1080 and a strip of
// 1820, the target is 1000 - 540 = 460, under the limit of 740, so the result is -460. For a strip
// of 700 the limit is -380, and the later max lifts that to 0, which keeps a short strip at its
// left edge.
float LeagueView::StripOffset(float entryX, float visibleWidth, float stripWidth) {
  float target = entryX - visibleWidth * 0.5F;
  target = std::min(target, stripWidth - visibleWidth);
  target = std::max(target, 0.0F);
  return -target;
}

void LeagueView::RenderBooster() {
  if (!LeagueBoosterTier) return;
  const bool unlocked = Feature::IsUnlocked(KnownETs::FeatureLeaguesBooster);
  LeagueBoosterTier->GetNode().SetActive(unlocked);
  if (unlocked) LeagueBoosterTier->RenderEmbedded();
}

void LeagueView::OnPointsInfoClicked() {
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(PointsInfoFlag, 1)));
  // Hidden by hand because Render never looks at the badge; only Display reads the flag again.
  SafeSetExtensions::SafeSetActive(PointsBadge.Get(), false);
  Common::TaskExtensions::WrapErrors(LeagueActionsDialog::Display());
}

void LeagueView::OnDivisionsInfoClicked() { Common::TaskExtensions::WrapErrors(LeagueDivisionsDialog::Display()); }

void LeagueView::OnLeaguesTutorialClicked() { Common::TaskExtensions::WrapErrors(LeagueTutorialDialog::Display()); }

void LeagueView::OnLeagueBoosterUpsellClicked() { Common::TaskExtensions::WrapErrors(UpsellThenRender()); }

Engine::Task<void> LeagueView::UpsellThenRender() {
  const Engine::Ref<LeagueView> self(*this);
  const std::shared_ptr<LeagueBoosterDialogParams> parameters = LeagueBoosterDialog::Display("leagues_tab");
  // The local shared pointer keeps the parameters, and the promise inside them, alive during the
  // wait. With null parameters the booster is simply redrawn at once.
  if (parameters != nullptr) co_await parameters->Promise.GetTask();
  if (self) RenderBooster();
}

}  // namespace Vevidu::Game
