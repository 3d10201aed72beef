/*
 * Draws the shop's chest buttons and carries out taps on them. Render works out when each cooldown
 * ends from the player's record and the tuning, keeps those ends in two fields, and sizes the
 * buttons by how many are shown. OnUpdate rewrites the countdown labels from the stored ends and
 * calls Render again once one has passed. A chest tap goes through ChestClickedAsync, which holds
 * the click guard, to ClaimChest, which plays the video or checks the price, sends the command,
 * shows the grants and redraws.
 */
#include "features/shop/ShopChestsView.h"

#include <optional>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/StringUtils.h"
#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "features/analytics/Stats.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "features/store/shop/ShopChestCommand.h"
#include "match/play/TurnProgressChestManager.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

// Falls back to the default instance, so callers can read the tuning without a null check.
const game::TurnProgressChestComponent& Chests() {
  const game::TurnProgressChestComponent* chests = TurnProgressChestManager::TurnProgressChestComponent();
  return chests != nullptr ? *chests : game::TurnProgressChestComponent::default_instance();
}

// A balance equal to the cost is enough: 50 pays a cost of 50 but not one of 51.
bool CanPay(Player& player, std::int32_t cost) {
  return player.GetResourceValue(KnownETs::PremiumCurrency, GameTime::Now(), true) >= cost;
}

void SetState(const Engine::Ref<StateSwitch>& states, const std::string& state) {
  if (StateSwitch* target = states.Get()) target->SetState(state);
}

}  // namespace

std::function<Engine::Task<bool>()> ShopChestsView::OpenShopWheel;

void ShopChestsView::Render(std::shared_ptr<ShopViewItem> item) {
  // A claim in flight keeps its guard: a cooldown ending mid-claim redraws too.
  viewItem_ = std::move(item);
  // Both ends are cleared first because the two render methods store one only while its cooldown
  // still runs. A passed end left here would make RenderTimers ask for a redraw at every tick.
  rvChestReset_.reset();
  rvRouletteReset_.reset();
  Player* player = GameState::Player();
  // Without a player the variant is 0, which hides the wheel and keeps the paid chest.
  const int variant = player != nullptr ? player->GetExperimentVariant(RouletteExperiment, 0) : 0;
  const int chests = RenderChests(variant);
  const int roulette = RenderRoulette(variant);
  // Fills the labels now instead of at the next tick. This follows the switches because
  // RenderTimer passes over labels that are inactive.
  RenderRvTimer();
  RenderRvRouletteTimer();
  // Variant 0 shows 2 chests and no wheel, so the sum is 2 and the width 480 by default. Variant 1
  // for someone who never paid gives 1 + 1, still 480. Variant 2 gives 2 + 1 = 3, hence 320.
  const float width = chests + roulette == 3 ? ButtonWidth3 : ButtonWidth2;
  for (const auto& rect : ButtonRects) {
    if (Engine::Node* node = rect.Get()) {
      node->Rect().SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
    }
  }
}

void ShopChestsView::Refresh() {
  if (viewItem_) Render(viewItem_);
}

// Returns how many chest buttons are shown, which Render needs for the width.
int ShopChestsView::RenderChests(int rouletteShopExperiment) {
  Player* player = GameState::Player();
  const game::TurnProgressChestTuning& rv = Chests().shop_rv_chest();
  const game::TurnProgressChestTuning& paid = Chests().shop_paid_chest();
  SetState(RvChestTypeSwitch, rv.chest_type());
  std::string rvState = Active;
  if (player != nullptr && player->Record().has_cosmetics_state() &&
      player->Record().cosmetics_state().has_last_shop_chest_rv()) {
    // A claim at 12:00:00 with a 3600 second cooldown ends at 13:00:00. The comparison below is
    // strict, so at exactly that moment the chest is active again.
    const Common::DateTime end = game::ToDateTime(player->Record().cosmetics_state().last_shop_chest_rv())
                                     .AddSeconds(rv.shop_rv_cooldown_seconds());
    if (end > GameTime::Now()) {
      rvChestReset_ = end;
      rvState = Cooldown;
    }
  }
  SetState(RvChestTimerSwitch, rvState);

  // A missing player counts as never having paid. RenderRoulette uses the same test, so in variant
  // 1 the wheel takes the place of the paid chest.
  const bool neverPaid = player == nullptr || player->Record().lifetime_spend_cents() == 0;
  const bool hidePaid = rouletteShopExperiment == 1 && neverPaid;
  if (Engine::Node* container = PaidChestContainer.Get()) container->SetActive(!hidePaid);
  SetState(PaidChestTypeSwitch, paid.chest_type());
  if (PaidChestCostLabel) {
    PaidChestCostLabel->SetText(Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{paid.shop_cost()}));
  }
  if (Engine::Button* button = PaidChestButton.Get()) {
    // This reflects the balance at drawing time only; ClaimChest checks it again at the tap.
    button->SetInteractable(player != nullptr && CanPay(*player, paid.shop_cost()));
  }
  return hidePaid ? 1 : 2;
}

int ShopChestsView::RenderRoulette(int rouletteShopExperiment) {
  Player* player = GameState::Player();
  const bool neverPaid = player == nullptr || player->Record().lifetime_spend_cents() == 0;
  // From variant 2 on the wheel is shown to everybody, in variant 1 only to those who never paid.
  const bool shown = rouletteShopExperiment >= 2 || (rouletteShopExperiment == 1 && neverPaid);
  if (!shown) {
    if (Engine::Node* container = RvRouletteContainer.Get()) container->SetActive(false);
    rvRouletteReset_.reset();
    return 0;
  }
  if (Engine::Node* container = RvRouletteContainer.Get()) container->SetActive(true);
  // With no earlier spin on record there is no cooldown to count, so no end is stored.
  if (player == nullptr || !player->Record().has_last_shop_roulette_rv()) {
    SetState(RvRouletteTimerSwitch, Active);
    return 1;
  }
  const Common::DateTime end = game::ToDateTime(player->Record().last_shop_roulette_rv())
                                   .AddSeconds(player->Tuning().shop_roulette_cooldown_seconds());
  if (end > GameTime::Now()) {
    rvRouletteReset_ = end;
    SetState(RvRouletteTimerSwitch, Cooldown);
  } else {
    SetState(RvRouletteTimerSwitch, Active);
  }
  return 1;
}

bool ShopChestsView::RenderTimer(const Engine::Ref<TextLabel>& label, const std::optional<Common::DateTime>& end) {
  TextLabel* text = label.Get();
  // A hidden label returns false even after its end has passed, so an inactive view does not ask
  // for redraws.
  if (text == nullptr || !text->GetNode().ActiveInHierarchy() || !end) return false;
  const Common::DateTime now = GameTime::Now();
  if (now > *end) return true;
  text->SetText(Common::StringUtils::FormatTime(*end - now, 2));
  return false;
}

bool ShopChestsView::RenderRvTimer() { return RenderTimer(RvCooldownLabel, rvChestReset_); }

bool ShopChestsView::RenderRvRouletteTimer() { return RenderTimer(RvRouletteCooldownLabel, rvRouletteReset_); }

bool ShopChestsView::RenderTimers() {
  // Both calls are made before the results are joined. Written as one || expression, an ended
  // chest cooldown would skip the wheel's label.
  const bool chest = RenderRvTimer();
  const bool roulette = RenderRvRouletteTimer();
  return chest || roulette;
}

void ShopChestsView::OnUpdate() {
  const float now = Engine::Clock::Main().RealtimeSinceStartup();
  // Limits the label work to about once per 0.05 seconds, however high the frame rate is.
  if (lastTick_ >= 0 && now - lastTick_ <= TickSeconds) return;
  lastTick_ = now;
  if (RenderTimers() && viewItem_) Render(viewItem_);
}

void ShopChestsView::OnRvChestClicked() {
  // Taps during a claim are dropped, not queued. The same guard holds back the paid chest and the
  // wheel.
  if (isClicking_) return;
  Common::TaskExtensions::WrapErrors(ChestClickedAsync(true));
}

void ShopChestsView::OnPaidChestClicked() {
  if (isClicking_) return;
  Common::TaskExtensions::WrapErrors(ChestClickedAsync(false));
}

void ShopChestsView::OnRvRouletteClicked() {
  if (isClicking_) return;
  Common::TaskExtensions::WrapErrors(RvRouletteAsync());
}

Engine::Task<void> ShopChestsView::ChestClickedAsync(bool isRv) {
  isClicking_ = true;
  try {
    co_await ClaimChest(isRv);
  } catch (...) {
    // The guard must be released on failure too, or every later tap would be ignored. The error is
    // then passed on to WrapErrors.
    isClicking_ = false;
    throw;
  }
  isClicking_ = false;
}

Engine::Task<void> ShopChestsView::ClaimChest(bool isRv) {
  Player* player = GameState::Player();
  if (player == nullptr) co_return;
  // Stays empty for the paid chest; for the video chest it carries the video result's source into
  // the command.
  std::optional<std::string> skipItSource;
  if (isRv) {
    IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
    if (ads == nullptr || !ads->IsRewardedVideoAvailable()) co_return;
    // Named first: g++ 12 mishandles a braced temporary argument inside a coroutine.
    AdPromptResult prompt{true, Source};
    // The video comes before the command, so an unrewarded video ends here with nothing claimed.
    const VideoAdDisplayResult video = co_await ads->Spawn(prompt, Source, "", -1, true);
    if (!video.ShouldReward || AlertDialog::ShowsSkipItRefusal(video.SkipItSource)) co_return;
    skipItSource = video.SkipItSource;
  } else if (!CanPay(*player, Chests().shop_paid_chest().shop_cost())) {
    co_return;
  }
  const game::PlayerCommandResult result =
      co_await game::Enqueue(SkipItExchangeCommand::Create(ShopChestCommand::Create(isRv, false), skipItSource));
  // A chest refused (its cooldown still ran) answers without grants: nothing to open.
  if (result.successful() && result.has_generic_grants_command_result()) {
    Stats::Count(StatsAction::shop_chest_claimed, {{StatsProp::type, std::string(isRv ? "rv" : "paid")}});
    // Not awaited, so the chest overlay does not wait for the flag to be stored.
    if (isRv) Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(BadgeFlag, 0)));
    const Engine::Ref<StateSwitch>& types = isRv ? RvChestTypeSwitch : PaidChestTypeSwitch;
    // Copied out of the switch before the overlay is awaited, since a redraw in the meantime may
    // set another type. It is empty when the switch or its state is missing.
    std::string chestType = types && types->State() ? *types->State() : std::string();
    const auto& granted = result.generic_grants_command_result().grants();
    std::vector<game::Grant> grants(granted.begin(), granted.end());
    co_await ChestOverlayDialog::Display(std::move(chestType), std::move(grants), false);
  }
  // Runs after a refused command as well, so the buttons show the current balance and cooldown
  // either way.
  if (viewItem_) Render(viewItem_);
}

Engine::Task<void> ShopChestsView::RvRouletteAsync() {
  // Calling an empty std::function throws, so this check comes first. The wheel's own answer is
  // not used: the view redraws whatever it was.
  if (!OpenShopWheel) co_return;
  co_await OpenShopWheel();
  if (viewItem_) Render(viewItem_);
}

}  // namespace Vevidu::Game
