/*
 * Binds a counter to a resource and keeps its label in step with the player's balance. Init stores
 * the binding, shows the balance at once and subscribes to the player's change events; a matching
 * event then counts the label to the new balance. Disabling drops the subscription, and enabling
 * reads the balance afresh to make up for missed events. The widgets also share a registry, which
 * GrantRewardWithDoober searches for a visible counter to fly a reward to before it enqueues the
 * grant.
 */
#include "ui/widgets/ResourceWidget.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include <fmt/format.h>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/text/CultureInfo.h"
#include "common/view/ViewObjectExtensions.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/AssetComponent.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ScreenView.h"
#include "ui/widgets/Doober.h"
#include "ui/widgets/IResourceDialogs.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ResourceWidget"); }

// Holds plain pointers and owns nothing, so a widget must take itself out before it dies. New
// widgets go to the back, which keeps creation order.
std::vector<ResourceWidget*>& Registry() {
  static std::vector<ResourceWidget*> widgets;
  return widgets;
}

constexpr float FlightSeconds = 0.5F;
constexpr const char* LobbyScreenId = "Lobby";

// A missing manager, scene or screen counts as not being in the lobby, so a tap on the gem counter
// then opens the premium shop.
bool OnLobbyScreen() {
  UIManager* ui = UIManager::Installed();
  BaseScene* scene = ui ? ui->ActiveScene() : nullptr;
  ScreenView* screen = scene ? scene->GetActiveScreenView() : nullptr;
  return screen != nullptr && screen->Id() == LobbyScreenId;
}

}  // namespace

// Copies only the wiring and StatsSource. The binding, the tween and the subscription stay at
// their defaults: the tween's callbacks and the subscription point at the other widget, so a copy
// needs its own Init. It enters the registry through its own OnCreate.
ResourceWidget::ResourceWidget(const ResourceWidget& other)
    : Engine::Component(other),
      CurrencyLabel(other.CurrencyLabel),
      Icon(other.Icon),
      IconRt(other.IconRt),
      StatsSource(other.StatsSource),
      Tooltip(other.Tooltip),
      BadgeContainer(other.BadgeContainer),
      BadgeLabel(other.BadgeLabel),
      DooberMarker(other.DooberMarker) {}

// Covers a widget that is destroyed without OnDestroy; erasing a pointer that is no longer listed
// does nothing.
ResourceWidget::~ResourceWidget() { std::erase(Registry(), this); }

const std::vector<ResourceWidget*>& ResourceWidget::LiveWidgets() { return Registry(); }

void ResourceWidget::OnCreate() { Register(); }

void ResourceWidget::Register() {
  Registry().push_back(this);
  registered_ = true;
}

// Also runs before a widget is bound: with etid 0 the first two calls return early and the badge
// is left alone.
void ResourceWidget::OnEnable() {
  SetToCurrentValue();
  Subscribe();
  UpdateBadge();
}

void ResourceWidget::OnDisable() { UnSubscribe(); }

// The tween's callbacks capture this, so it must be killed before the widget goes away.
void ResourceWidget::OnDestroy() {
  UnSubscribe();
  KillTween();
  std::erase(Registry(), this);
}

void ResourceWidget::Init(std::int32_t resourceEtid) {
  Player* player = GameState::Player();
  Init(player ? player->GetEntityTemplateById(resourceEtid) : nullptr);
}

// A rejected template returns before anything is changed, so an earlier binding stays in force.
void ResourceWidget::Init(const game::EntityTemplate* resourceEt) {
  if (resourceEt == nullptr) return;
  if (!resourceEt->components().has_resource()) {
    Log().Error(fmt::format("cannot init resource widget with etid {0} missing Resource component",
                            resourceEt->entity_template_id()));
    return;
  }
  // The binding comes first because the calls below work from these two fields.
  resourceEt_ = resourceEt;
  resourceEtid_ = resourceEt->entity_template_id();
  SetToCurrentValue();
  SetIcon();
  Subscribe();
  UpdateBadge();
}

int ResourceWidget::Balance(bool floorAtZero) const {
  Player* player = GameState::Player();
  if (player == nullptr) return 0;
  const int value = player->GetResourceValue(resourceEtid_, GameTime::Now(), true);
  return floorAtZero ? std::max(value, 0) : value;
}

// The running count is stopped first; otherwise its next step would overwrite the amount set here.
void ResourceWidget::SetToCurrentValue() {
  if (resourceEtid_ == 0) return;
  KillTween();
  currentRenderedAmount_ = Balance(true);
  if (CurrencyLabel) CurrencyLabel->SetText(std::to_string(currentRenderedAmount_));
}

void ResourceWidget::SetAmount(int amount) {
  currentRenderedAmount_ = std::max(amount, 0);
  if (CurrencyLabel) CurrencyLabel->SetText(std::to_string(currentRenderedAmount_));
}

// Counts from the amount on display, so a change that arrives mid-count goes on from there. The
// target is not floored: from 5 with a balance of −3 the tween runs down to −3, while SetAmount
// holds the label at 0 once it gets there.
void ResourceWidget::TweenToCurrentValue(float duration) {
  KillTween();
  const int target = Balance(false);
  tween_ = Engine::Tweens::To<int>([this] { return currentRenderedAmount_; }, [this](int v) { SetAmount(v); }, target,
                                   duration)
               .SetEase(Engine::Ease::OutSine)
               .SetTarget(*this);
}

void ResourceWidget::KillTween() { tween_.Kill(); }

void ResourceWidget::SetIcon() {
  const game::AssetRef* icon = resourceEt_ && resourceEt_->components().has_asset()
                                   ? game::GetIcon(&resourceEt_->components().asset())
                                   : nullptr;
  if (icon == nullptr) {
    Log().Error(fmt::format("cannot set icon for resource widget etid {0} has no Asset component",
                            resourceEt_ ? std::to_string(resourceEt_->entity_template_id()) : std::string()));
    return;
  }
  if (!Icon) return;
  if (!iconRt_) iconRt_ = Icon->GetNode();
  // Removes what hangs under the icon's node before the bound resource's icon is requested.
  Common::ViewObjectExtensions::DestroyAllChildren(Icon->GetNode());
  UIManager* ui = UIManager::Installed();
  if (ui == nullptr) return;
  const auto address = Common::AssetAddress::FromRecord(*icon);
  Common::TaskExtensions::WrapErrors(ui->SetIcon(*Icon, &address));
}

// Both Init and OnEnable call this, so any earlier subscription is dropped first and one change
// starts one count.
void ResourceWidget::Subscribe() {
  UnSubscribe();
  if (resourceEtid_ == 0) return;
  Player* player = GameState::Player();
  if (player == nullptr) return;
  game::SubscribeResourceChangedModelEvent(*player, {this, &ResourceWidget::OnResourceChanged});
  subscribedTo_ = player;
}

// Clearing the pointer makes repeated calls harmless, as when OnDisable is followed by OnDestroy.
void ResourceWidget::UnSubscribe() {
  // A player that is no longer the current one may be gone already.
  if (subscribedTo_ != nullptr && subscribedTo_ == GameState::Player())
    game::UnsubscribeResourceChangedModelEvent(*subscribedTo_, {this, &ResourceWidget::OnResourceChanged});
  subscribedTo_ = nullptr;
}

void ResourceWidget::OnResourceChanged(game::ModelEvent& event) {
  if (resourceEtid_ == 0) return;
  // The event names its resource as decimal text, so the bound id is converted before comparing.
  if (event.resource_changed().resource_changed() != std::to_string(resourceEtid_)) return;
  TweenToCurrentValue(1);
}

// Only the collection-level counter drives a badge. Without a player record the count is 0 and the
// badge is hidden.
void ResourceWidget::UpdateBadge() {
  if (resourceEtid_ != KnownETs::ResourceCollectionLevel) return;
  const game::Player* record = GameState::PlayerRecord();
  const int uncollected = record ? record->collection_level_thresholds_uncollected_size() : 0;
  if (BadgeContainer) BadgeContainer->SetActive(uncollected > 0);
  if (BadgeLabel) BadgeLabel->SetText(Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{uncollected}));
}

// Chooses by the bound id; an unbound counter or another resource falls to the default and opens
// nothing.
void ResourceWidget::OnCurrencyClicked() {
  IResourceDialogs* dialogs = IResourceDialogs::Installed();
  if (dialogs == nullptr) return;
  switch (resourceEtid_) {
    case KnownETs::ResourceEventTicket: dialogs->DisplayTicketPurchase(); break;
    case KnownETs::ResourceCollectionLevel: dialogs->DisplayCollectionLevel("lobby", -1); break;
    case KnownETs::PremiumCurrency:
      if (OnLobbyScreen()) {
        dialogs->OnLobbyGemHudClicked();
      } else {
        dialogs->DisplayPremiumShop(StatsSource);
      }
      break;
    default: break;
  }
}

// The source is taken by value because the coroutine still needs it after the flight has suspended
// it.
Engine::Task<void> ResourceWidget::GrantRewardWithDoober(std::int32_t grantEtid, std::int32_t grantAmount,
                                                         std::string source) {
  ResourceWidget* target = nullptr;
  // Takes the first match in creation order. Without one the flight is skipped and the grant is
  // enqueued straight away.
  for (ResourceWidget* widget : Registry()) {
    if (!widget->IsDestroyed() && widget->GetNode().ActiveInHierarchy() && widget->resourceEtid_ == grantEtid) {
      target = widget;
      break;
    }
  }
  if (target != nullptr) {
    Engine::Node& marker = target->DooberMarker ? *target->DooberMarker : target->GetNode();
    // The fly-up is only a view: when it cannot play, the reward is still granted.
    try {
      Doober* doober = co_await Doober::Spawn(nullptr, &marker, false, grantEtid);
      // Must be set before the flight starts, which is awaited on the next line.
      doober->FlyDuration = FlightSeconds;
      co_await doober->JustPlayFly();
    } catch (const std::exception& fault) {
      Log().Error(std::string("The reward fly-up failed: ") + fault.what());
    }
  }
  Engine::Task<game::PlayerCommandResult> granted =
      game::Enqueue(GrantResourceCommand::Create(grantEtid, grantAmount, source, ""));
  // A null task means there is nothing to await; it is logged and the coroutine ends normally.
  if (granted.IsNull()) {
    Log().Error(fmt::format("The reward {} x{} from {} could not be granted", grantEtid, grantAmount, source));
    co_return;
  }
  co_await granted;
}

// Until this runs the counter is registered with etid 0, so a gem reward passes it over.
void ResourceGemWidget::OnStart() { Init(KnownETs::PremiumCurrency); }

void ResourceSkipItWidget::OnStart() { Init(KnownETs::ResourceSkipIts); }

void ResourceSkipItWidget::OnClicked() {
  if (IResourceDialogs* dialogs = IResourceDialogs::Installed()) dialogs->DisplaySkipItsShop();
}

// Replaces the base version without calling it, so OnCreate binds the counter instead of listing
// it.
void TicketResourceWidget::Register() { Init(KnownETs::ResourceEventTicket); }

}  // namespace Vevidu::Game
