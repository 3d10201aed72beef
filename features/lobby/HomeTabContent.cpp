#include "features/lobby/HomeTabContent.h"

#include <algorithm>
#include <utility>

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
#include "features/ladders/racemode/RaceModeHUDButton.h"
#include "features/leagues/LeagueHudButton.h"
#include "features/lobby/DailyTasksPill.h"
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
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/widgets/FeatureHudButton.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Common::DateTime GameNow() {
  ITimeManager* time = ServiceLocator::Time();
  return time != nullptr ? time->GameTime() : Common::DateTime::UtcNow();
}

Common::DateTime LocalNow() {
  ITimeManager* time = ServiceLocator::Time();
  return time != nullptr ? time->LocalTime() : Common::DateTime::Now();
}

void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

template <class T>
void SetShown(const Engine::Ref<T>& component, bool shown) {
  if (component) component->GetNode().SetActive(shown);
}

void SetState(const Engine::Ref<StateSwitch>& stateSwitch, const char* state) {
  if (stateSwitch) stateSwitch->SetState(state);
}

BaseScene* ActiveScene() {
  UIManager* manager = UIManager::Installed();
  return manager != nullptr ? manager->ActiveScene() : nullptr;
}

void LogAttribution(IAdjustManager* adjust, const std::string& token) {
  if (adjust != nullptr && !token.empty()) adjust->LogEvent(token);
}

}  // namespace

void HomeTabContent::Init(TabButton& button) {
  BaseHomeTabContent::Init(button);
  // The tab bar initialises its panels at every showing; the list only once.
  if (LobbyScrollerView && !listInitialized_) {
    listInitialized_ = true;
    LobbyScrollerView->Init();
  }
}

void HomeTabContent::Display() {
  Render();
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
  Unsubscribe();
  Player* player = GameState::Player();
  if (player == nullptr) return;
  game::SubscribeStartLTOModelEvent(*player, {this, &HomeTabContent::OnLTOUpdateEvent});
  game::SubscribeMarkLTOCompleteModelEvent(*player, {this, &HomeTabContent::OnLTOUpdateEvent});
  subscribed_ = true;
}

void HomeTabContent::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  Player* player = GameState::Player();
  if (player == nullptr) return;
  game::UnsubscribeStartLTOModelEvent(*player, {this, &HomeTabContent::OnLTOUpdateEvent});
  game::UnsubscribeMarkLTOCompleteModelEvent(*player, {this, &HomeTabContent::OnLTOUpdateEvent});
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
  if (CollectionLevelContainer && CollectionLevelContainer->Parent() != nullptr) {
    const bool skipIts = Feature::IsUnlocked(KnownETs::FeatureSkipIts);
    SetState(TopHudStateSwitch, skipIts ? "skip_its" : "default");
    const int children = static_cast<int>(CollectionLevelContainer->Parent()->Children().size());
    CollectionLevelContainer->SetSiblingIndex(skipIts ? children - 2 : 1);
  }
  SetState(VipSwitch, player != nullptr && player->IsSubscriptionActive() ? "vip_subscribed" : "ad_free");
  const bool chest = player != nullptr && Feature::IsUnlocked(KnownETs::FeatureTurnsProgressChest) &&
                     !TurnProgressChestManager::IsStateCapped(*player, LocalNow());
  SetState(ChestButtonSwitch, chest ? "chest" : "normal");
  if (chest && ChestView) ChestView->Render();
  RenderAdFreeTime();
  RenderTopLeft();
  RenderLTO();
  RenderBottomLeftPills();
}

void HomeTabContent::RenderAdFreeTime() {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr || !record->has_ad_free_date()) {
    SetShown(NoAdsTextContainer, false);
    return;
  }
  const Common::DateTime until = Common::DateTimeExtensions::FromUnixTime(record->ad_free_date().seconds());
  const Common::DateTime now = GameNow().ToUniversalTime();
  const bool counting = until > now;
  if (counting && NoAdsTimerLabel) NoAdsTimerLabel->SetText(Common::StringUtils::FormatTime(until - now, 2));
  SetShown(NoAdsTextContainer, counting);
}

void HomeTabContent::RenderTopLeft() {
  const TempleManager temple;
  if (TempleHudButton && temple.IsActive()) {
    TempleHudButton->GetNode().SetActive(true);
    TempleHudButton->OnRefreshNeeded = [this] { RenderTopLeft(); };
    TempleHudButton->Setup();
    return;
  }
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
}

void HomeTabContent::RenderLTO() {
  if (activeLTO_) {
    Engine::Object::Destroy(activeLTO_.Get());
    activeLTO_ = nullptr;
  }
  LTOManager* offers = LTOManager::Installed();
  const game::Player* record = GameState::PlayerRecord();
  Common::IAssetManager* assets = ServiceLocator::Assets();
  if (offers == nullptr || record == nullptr || assets == nullptr) return;
  const std::vector<const game::EntityTemplate*> active = offers->GetActiveLtos(true);
  if (active.empty() || active.front() == nullptr) return;
  const game::EntityTemplate& offer = *active.front();
  const auto state = record->lto_state().find(offer.entity_template_id());
  if (state == record->lto_state().end()) return;
  const game::LimitedTimeOfferComponent& config = offer.components().lto();
  if (!config.has_presentation() || config.presentation().hud_path().empty()) return;
  Engine::Node* created = assets->CreateAsset(config.presentation().hud_path(), "", true);
  if (created == nullptr) return;
  auto* button = created->GetComponent<LTOHUDButton>();
  if (button == nullptr) {
    Engine::Object::Destroy(created);
    return;
  }
  button->Init(state->second, this);
  activeLTO_ = created;
  if (LTOContanier) created->SetParent(LTOContanier.Get(), false);
}

void HomeTabContent::RenderBottomLeftPills() {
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

std::int32_t HomeTabContent::LoginDayIndex(const Common::DateTime& localNow) {
  const Common::DateTime start(2025, 1, 1, 0, 0, 0, Common::DateTimeKind::Local);
  return (localNow - start).Days();
}

void HomeTabContent::TryFireDailyLoginEvent() {
  Player* player = GameState::Player();
  if (player == nullptr) return;
  const std::int32_t day = LoginDayIndex(LocalNow());
  // A clock moved back reads an earlier day, which is not reported again.
  if (player->GetFlag(DailyLoginKey, -1) >= day) return;
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(DailyLoginKey, day)));
  IAdjustManager* adjust = ServiceLocator::Adjust();
  if (adjust != nullptr) LogAttribution(adjust, adjust->LoginDayToken());
  const std::int32_t days = player->GetCounterValue(DailyLoginKey) + 1;
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetCounterCommand::Create(DailyLoginKey, days)));
  if (adjust == nullptr) return;
  if (days % 5 == 0) LogAttribution(adjust, adjust->FifthLoginDayToken());
  LogAttribution(adjust, adjust->LoginMilestoneToken(days));
}

void HomeTabContent::OnUpdate() {
  const float now = Engine::Clock::Main().RealtimeSinceStartup();
  if (now - lastTick_ <= tickRate) return;
  lastTick_ = now;
  RenderAdFreeTime();
}

void HomeTabContent::OnNewGameClicked() {
  if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora())
    Common::TaskExtensions::WrapErrors(pellmora->BeginPlayNewMatch("lobby"));
}

void HomeTabContent::OnPlayerStatsClicked() {
  if (BaseScene* scene = ActiveScene()) scene->ShowScreen("PlayerStats");
}

void HomeTabContent::OnSettingsClicked() { Common::TaskExtensions::WrapErrors(SettingsDialog::Display()); }

void HomeTabContent::OnVipClicked() { Common::TaskExtensions::WrapErrors(SubscriptionSignupFlow::Begin(false, "")); }

void HomeTabContent::OnAdsFreeClicked() {
  const Player* player = GameState::Player();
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
  if (auto* lobby = dynamic_cast<LobbyScreenView*>(scene != nullptr ? scene->GetActiveScreenView() : nullptr))
    lobby->OnCosmeticsButtonClicked();
}

}  // namespace Vevidu::Game
