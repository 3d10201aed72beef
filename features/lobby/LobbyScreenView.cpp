/*
 * Runs the lobby screen's tabs: binds tab buttons to features, picks the tab to open on showing,
 * starts scripts once shown, and works out the badge on four of the tabs. Button handlers and the
 * auto-open choice end in a click on a tab button; the tab container then calls back, which
 * refreshes the feature bar and the badges. Badge state is computed afresh from the player record,
 * the managers and the current time on every update. The screen also holds the tile collection it
 * lends to the global slot and the cosmetics tab, so that collection has to be withdrawn before it
 * is replaced or the screen is destroyed.
 */
#include "features/lobby/LobbyScreenView.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeManager.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/achievements/AchievementsManager.h"
#include "features/analytics/Stats.h"
#include "features/lobby/HomeTabContent.h"
#include "features/lobby/LobbyGameSources.h"
#include "features/lobby/LobbyScrollerView.h"
#include "features/lobby/ShopTabContent.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/lobby/TabContent.h"
#include "features/lobby/carousel/LobbyCarouselView.h"
#include "features/tiles/CollectionLevelManager.h"
#include "features/tiles/SetTilesBadgeCommand.h"
#include "features/tiles/TileCollection.h"
#include "features/tiles/TilesTabContent.h"
#include "game/player/player.pb.h"
#include "match/play/TurnProgressChestManager.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/Feature.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/widgets/FeatureBar.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

namespace {

// Game time when a time manager is registered, otherwise the device's UTC clock. The conversion to
// universal time comes first so the result compares directly with the stored Unix markers.
std::int64_t NowUnix() {
  ITimeManager* time = ServiceLocator::Time();
  const Common::DateTime now = time != nullptr ? time->GameTime() : Common::DateTime::UtcNow();
  return static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(now.ToUniversalTime()));
}

// Whole seconds past the marker, or none without the marker.
bool MarkerOlderThanADay(const game::Player& player, const char* timer, std::int64_t nowUnix) {
  // A missing marker gives false, not "infinitely old". The comparison is strict: a marker exactly
  // BadgeAgeSeconds old does not count yet, one second more does.
  const auto found = player.client_timers().find(timer);
  return found != player.client_timers().end() && nowUnix - found->second > LobbyScreenView::BadgeAgeSeconds;
}

// An entry may be present with a false value, so the values are tested rather than whether the map
// is empty.
bool AnyBadgeActive(const game::Player& player) {
  if (!player.has_cosmetics_state()) return false;
  const auto& badges = player.cosmetics_state().badges_active();
  return std::any_of(badges.begin(), badges.end(), [](const auto& entry) { return entry.second; });
}

// Both the button and its badge container are optional; without either, the call does nothing.
void ShowBadge(const Engine::Ref<TabButton>& button, bool shown) {
  if (button && button->BadgeContainer) button->BadgeContainer->SetActive(shown);
}

// Tolerates an unset button, so callers can click a tab without checking that this layout has it.
void Click(const Engine::Ref<TabButton>& button) {
  if (button) button->OnClicked();
}

// True is what stops the chain in OnShown, so a missing script manager reports false and lets the
// next candidate try.
bool StartScripts(game::UxScriptContext context) {
  IUXScriptManager* scripts = ServiceLocator::UXScripts();
  return scripts != nullptr && scripts->LookForAndStartScripts(context, -1, "", -1);
}

}  // namespace

void LobbyScreenView::Init(BaseScene& scene, std::string id) {
  ScreenView::Init(scene, std::move(id));
  if (CosmeticsTabButton) CosmeticsTabButton->SetFeature(KnownETs::FeatureCosmetics);
  if (AchievementsTabButton) AchievementsTabButton->SetFeature(KnownETs::FeatureAchievements);
  if (LeaguesTabButton) LeaguesTabButton->SetFeature(KnownETs::FeatureLeagues);
  if (EventsTabButton) EventsTabButton->SetFeature(KnownETs::FeatureEvents);
  if (DecorationTabButton) DecorationTabButton->SetFeature(KnownETs::FeatureDecoration);
  ProvideTiles();
}

// The tiles tab equips and the chest overlays grow tiles through the manager
// the game runs; a new one (another player) gets a new collection.
void LobbyScreenView::ProvideTiles() {
  // Called from Init and again on each showing, so a manager swapped in between is picked up the
  // next time the screen appears.
  auto* levels = dynamic_cast<CollectionLevelManager*>(ServiceLocator::CollectionLevelManager());
  if (tiles_ == nullptr || levels == nullptr || &tiles_->Levels() != levels) {
    // Must precede the assignment below: that can destroy the old collection while the global slot
    // still holds its raw pointer. A collection installed by someone else is left alone.
    if (tiles_ != nullptr && ITileCollection::Installed() == tiles_.get()) ITileCollection::Install(nullptr);
    tiles_ = levels != nullptr ? std::make_shared<TileCollection>(*levels) : nullptr;
  }
  // Fills the slot only when it is vacant, so another owner's collection is never displaced.
  if (tiles_ != nullptr && ITileCollection::Installed() == nullptr) ITileCollection::Install(tiles_.get());
  auto* tab = CosmeticsTabButton ? dynamic_cast<TilesTabContent*>(CosmeticsTabButton->Contents.Get()) : nullptr;
  // Assigned on every call, null included, because the tab keeps a raw pointer that would
  // otherwise refer to a replaced collection.
  if (tab != nullptr) tab->tiles = tiles_.get();
}

void LobbyScreenView::OnDestroy() {
  // Clears the global slot only if it still points at this screen's collection.
  if (tiles_ != nullptr && ITileCollection::Installed() == tiles_.get()) ITileCollection::Install(nullptr);
  ScreenView::OnDestroy();
}

void LobbyScreenView::Subscribe() {
  ScreenView::Subscribe();
  // The callback captures this, so Unsubscribe has to clear it before the view goes away.
  if (TabContainer) TabContainer->OnActiveTabChanged = [this](TabButton& button) { OnActiveTabChanged(button); };
  if (ViewEventBus* bus = ServiceLocator::ViewEvents())
    bus->Subscribe(game::ViewEvent::kRemoteConfigUpdated, {this, &LobbyScreenView::OnRemoteConfigUpdated});
}

void LobbyScreenView::Unsubscribe() {
  if (TabContainer) TabContainer->OnActiveTabChanged = nullptr;
  // Passes the same object and method pair that Subscribe registered.
  if (ViewEventBus* bus = ServiceLocator::ViewEvents())
    bus->Unsubscribe(game::ViewEvent::kRemoteConfigUpdated, {this, &LobbyScreenView::OnRemoteConfigUpdated});
}

// The button argument is ignored: the bar's visibility is read back from the container's
// ActiveTab, which must therefore be updated before this callback is raised.
void LobbyScreenView::OnActiveTabChanged(TabButton& /*button*/) {
  ShowFeatureBarOnHome();
  StartBadgeUpdate();
}

// The bar's buttons belong to the home tab, which leaves them a band under its top HUD.
void LobbyScreenView::ShowFeatureBarOnHome() const {
  if (FeatureBar* bar = GameState::FeatureBar()) bar->SetHidden(!ActiveTabIs(HomeTabButton));
}

void LobbyScreenView::OnRemoteConfigUpdated(const game::ViewEvent& /*event*/) { StartBadgeUpdate(); }

// Hands the task over without awaiting it, so badges can still change after the caller has
// returned.
void LobbyScreenView::StartBadgeUpdate() { Common::TaskExtensions::WrapErrors(UpdateTabBadges()); }

void LobbyScreenView::OnShowing(bool back) {
  ScreenView::OnShowing(back);
  ProvideTiles();
  if (TabContainer) TabContainer->Init("");
  // With no tab requested, the optional equals none of the names below and the home branch runs;
  // an unrecognised name ends there too.
  const std::optional<std::string> tab = TakeAutoOpenTab();
  if (tab == "events") {
    Click(EventsTabButton);
  } else if (tab == "achievements") {
    Click(AchievementsTabButton);
  } else if (tab == "shop") {
    // Set before the click, so the source is already in place while the click is handled.
    if (ShopTabContent) ShopTabContent->StatsSource = "tab_bar";
    Click(ShopTabButton);
  } else if (tab == "cosmetics") {
    Click(CosmeticsTabButton);
  } else {
    Click(HomeTabButton);
    StartBadgeUpdate();
  }
  ArrangeForCosmeticsExperiment();
  // Applied directly as well, so the bar is right even if the click raised no tab change.
  ShowFeatureBarOnHome();
}

void LobbyScreenView::ArrangeForCosmeticsExperiment() {
  const Player* player = GameState::Player();
  if (player == nullptr || player->GetExperimentVariant("cosmetics", 0) < 1) return;
  // Each to the front in turn, which leaves achievements, cosmetics, home, events, leagues, shop.
  for (const Engine::Ref<TabButton>* button : {&ShopTabButton, &LeaguesTabButton, &EventsTabButton, &HomeTabButton,
                                               &CosmeticsTabButton, &AchievementsTabButton}) {
    // The last button moved ends up first, which is why the list reads in reverse of the resulting
    // order.
    if (*button) (*button)->GetNode().SetAsFirstSibling();
  }
  if (CosmeticsTabButton) CosmeticsTabButton->GetNode().SetActive(true);
  // Leagues and shop share one place: unlocking leagues shows its tab and hides the shop's, and
  // the reverse while it is locked.
  const bool leagues = Feature::IsUnlocked(KnownETs::FeatureLeagues);
  if (LeaguesTabButton) LeaguesTabButton->GetNode().SetActive(leagues);
  if (ShopTabButton) ShopTabButton->GetNode().SetActive(!leagues);
}

void LobbyScreenView::OnShown(bool back) {
  ScreenView::OnShown(back);
  // Candidates run in priority order and the first that starts a script ends the method. In the
  // conditions below StartScripts stands last, since calling it has an effect and must happen only
  // once the other checks pass.
  if (StartScripts(game::LobbyScreenContext)) {
    Stats::Count(StatsAction::ftue_view_main_lobby, {});
    return;
  }
  const game::Player* player = GameState::PlayerRecord();
  if (player != nullptr && player->has_cosmetics_state() && !ActiveTabIs(CosmeticsTabButton) &&
      AnyBadgeActive(*player) && StartScripts(game::LobbyScreenContextCosmeticsBadged))
    return;
  auto* achievements = dynamic_cast<AchievementsManager*>(ServiceLocator::Achievements());
  if (achievements != nullptr && achievements->IsEnabled() && Feature::IsUnlocked(KnownETs::FeatureAchievements) &&
      !ActiveTabIs(AchievementsTabButton) && StartScripts(game::LobbyScreenContextAchievements))
    return;
  if (ServiceLocator::Events() != nullptr && Feature::IsUnlocked(KnownETs::FeatureEvents) &&
      !ActiveTabIs(EventsTabButton) && StartScripts(game::LobbyScreenContextEvents))
    return;
  // Reached only when no script started, so the interstitial prompt does not compete with one.
  if (TabContainer && TabContainer->ActiveTab && TabContainer->ActiveTab->Contents)
    Common::TaskExtensions::WrapErrors(TabContainer->ActiveTab->Contents->PromptInterstitial());
}

void LobbyScreenView::OnHidding(bool back) {
  if (FeatureBar* bar = GameState::FeatureBar()) bar->HideImmediate();
  ScreenView::OnHidding(back);
}

// Compares identity. An unset button is never active, even when the container has no active tab.
bool LobbyScreenView::ActiveTabIs(const Engine::Ref<TabButton>& button) const {
  return TabContainer && button && TabContainer->ActiveTab.Get() == button.Get();
}

// False on the home tab leaves the key press to the caller; from any other tab it goes home and
// reports the press as handled.
bool LobbyScreenView::OnEscapePressed() {
  if (ActiveTabIs(HomeTabButton)) return false;
  Click(HomeTabButton);
  StartBadgeUpdate();
  return true;
}

void LobbyScreenView::OnHomeButtonClicked() {
  Click(HomeTabButton);
  StartBadgeUpdate();
}

void LobbyScreenView::OnEventsButtonClicked() { Click(EventsTabButton); }

void LobbyScreenView::LockCarousel(std::string_view carouselItemType) {
  auto* home = GetNode().GetComponentInChildren<HomeTabContent>(true);
  // Each step may come up empty, in which case the lock request is dropped and not remembered for
  // later.
  LobbyScrollerView* list = home != nullptr ? home->LobbyScrollerView.Get() : nullptr;
  auto* carousel =
      list != nullptr ? dynamic_cast<LobbyCarouselView*>(list->GetCellViewForType(LobbyCellType::Carousel)) : nullptr;
  if (carousel != nullptr) carousel->Lock(carouselItemType);
}

void LobbyScreenView::OnLeaguesButtonClicked() { Click(LeaguesTabButton); }

void LobbyScreenView::OnAchievementsButtonClicked() { Click(AchievementsTabButton); }

void LobbyScreenView::OnCosmeticsButtonClicked() { Click(CosmeticsTabButton); }

void LobbyScreenView::OnShopTabButtonClicked() {
  if (ShopTabContent) ShopTabContent->StatsSource = "tab_bar";
  Click(ShopTabButton);
}

void LobbyScreenView::OnGemHudClicked() {
  // Opens the same tab as the tab bar does; only the recorded source differs.
  if (ShopTabContent) ShopTabContent->StatsSource = "lobby_hud";
  Click(ShopTabButton);
}

bool LobbyScreenView::TilesBadgeCheckDue(std::int64_t nowUnix) {
  const game::Player* player = GameState::PlayerRecord();
  return player != nullptr && MarkerOlderThanADay(*player, "clear_tiles_badge", nowUnix);
}

bool LobbyScreenView::ShopBadgeShown(std::int64_t nowUnix) {
  const Player* player = GameState::Player();
  if (player == nullptr || !Feature::IsUnlocked(KnownETs::FeatureCosmetics)) return false;
  if (player->GetFlag("shop_badge_clear", 0) != 0) return false;
  const game::Player& record = player->Record();
  // Three games played give no badge, four can.
  if (!record.has_player_stats() || record.player_stats().games_played() < 4) return false;
  // With no chest time recorded there is no cooldown to wait for, so the badge shows at once.
  if (!record.has_cosmetics_state() || !record.cosmetics_state().has_last_shop_chest_rv()) return true;
  const game::TurnProgressChestComponent* chests = TurnProgressChestManager::TurnProgressChestComponent();
  const std::int64_t cooldown = chests != nullptr ? chests->shop_rv_chest().shop_rv_cooldown_seconds() : 0;
  // Inclusive: with a last time of 10000 and a cooldown of 3600, the badge returns at 13600.
  // Without chest settings the cooldown is 0.
  return record.cosmetics_state().last_shop_chest_rv().seconds() + cooldown <= nowUnix;
}

bool LobbyScreenView::EventsBadgeShown(std::int64_t nowUnix, bool somethingToPlay) {
  const game::Player* player = GameState::PlayerRecord();
  return somethingToPlay && player != nullptr && MarkerOlderThanADay(*player, "event_tab_badge", nowUnix);
}

bool LobbyScreenView::EventsHaveSomethingToPlay() {
  const LobbyListSources sources = MakeGameLobbySources();
  // Any one of the three sources is enough.
  return sources.HighScoreFreePlay() || sources.TotalScoreFreePlay() || sources.DuelJourneyOpen();
}

void LobbyScreenView::UpdateAchievementsBadge() {
  std::int64_t count = 0;
  if (auto* achievements = dynamic_cast<AchievementsManager*>(ServiceLocator::Achievements())) {
    // Single achievements count only when claimable. Group ones also count while unseen, and one
    // that is both adds just 1: two claimable singles and one unseen group give 3.
    for (const game::EntityTemplate* et : achievements->GetActiveAchievements())
      if (et != nullptr && achievements->IsAchievementTierClaimable(*et)) ++count;
    for (const game::EntityTemplate* et : achievements->GetActiveGroupAchievements())
      if (et != nullptr &&
          (achievements->IsAchievementTierClaimable(*et) || !achievements->HasAchievementBeenSeen(*et)))
        ++count;
  }
  ShowBadge(AchievementsTabButton, count >= 1);
  // Written also at 0, while the badge is hidden.
  if (AchievementsTabButton && AchievementsTabButton->BadgeText)
    AchievementsTabButton->BadgeText->SetText(Common::CultureInfo::CurrentCulture().FormatN0(count));
}

Engine::Task<void> LobbyScreenView::UpdateTabBadges() {
  Player* player = GameState::Player();
  if (player == nullptr) co_return;
  const std::int64_t now = NowUnix();
  // Stays false without cosmetics state or with a non-zero cosmetics_v2 variant, which hides the
  // badge below whatever the record holds.
  bool cosmetics = false;
  if (player->Record().has_cosmetics_state() && player->GetExperimentVariant("cosmetics_v2", 0) == 0) {
    auto* tiles = dynamic_cast<CollectionLevelManager*>(ServiceLocator::CollectionLevelManager());
    // The marker check limits how often affordability is evaluated; a player without the marker
    // gets no command here.
    if (TilesBadgeCheckDue(now) && tiles != nullptr) {
      ITimeManager* time = ServiceLocator::Time();
      const Common::DateTime gameNow = time != nullptr ? time->GameTime() : Common::DateTime::UtcNow();
      const std::int32_t currency = tiles->CanAffordAnyTile(*player, gameNow);
      if (currency >= 1) {
        game::PlayerCommand command = SetTilesBadgeCommand::Create(currency);
        const game::PlayerCommandResult result = co_await game::Enqueue(std::move(command));
        // The outcome is not needed, since the badge is decided from the record as it stands
        // afterwards.
        static_cast<void>(result);
      }
    }
    // Read after the command, so a badge it sets shows at once.
    cosmetics = AnyBadgeActive(player->Record());
  }
  ShowBadge(CosmeticsTabButton, cosmetics);
  UpdateAchievementsBadge();
  // Uses the time taken before the command was awaited, so the shop and events checks share one
  // instant.
  ShowBadge(ShopTabButton, ShopBadgeShown(now));
  ShowBadge(EventsTabButton, EventsBadgeShown(now, EventsHaveSomethingToPlay()));
}

}  // namespace Vevidu::Game
