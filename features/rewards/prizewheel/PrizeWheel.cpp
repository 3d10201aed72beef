/*
 * Lays out prize wedges on a disc and spins it to a chosen one. Setup fills prizeItems_, whose
 * order fixes the wedge angles and the meaning of a position. Spin enqueues a command and waits on
 * a promise; the resulting model event reaches OnPrizeWheelRewardGranted, which reports the pick,
 * enqueues the grant unless SkipAutoGrant is set, and starts SpinSequence. When the animation
 * ends, EndSpin completes the promise and Spin returns the item. The event subscription lasts from
 * OnEnable to OnDisable, so a spin needs the wheel enabled.
 */
#include "features/rewards/prizewheel/PrizeWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/BoolText.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/UIUtils.h"
#include "content/ET.h"
#include "content/grants/GrantContextType.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "features/rewards/prizewheel/PrizeWheelItemUI.h"
#include "features/rewards/prizewheel/SpinPrizeWheelCommand.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/RewardGrantsCommand.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/BuildConstants.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/minigames/PrizeWheelComponent.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "ui/device/HapticsManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// An installed asset manager wins on each call. The fallback is a function static, so the returned
// reference stays valid after the call.
Common::IAssetManager& Assets() {
  static Common::EngineAssetManager engineAssets;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed != nullptr ? *installed : engineAssets;
}

// Grants match on subject and amount alone; their type is not compared.
bool SameGrant(const game::Grant& a, const game::Grant& b) {
  return a.grant_subject_id() == b.grant_subject_id() && a.grant_amount() == b.grant_amount();
}

}  // namespace

void PrizeWheel::Setup(std::int32_t prizeWheelEtid) {
  SetupDebugLabel(prizeWheelEtid);
  prizeWheelEtid_ = prizeWheelEtid;
  // The nodes are destroyed before the list is cleared, as the list is what leads to them. With no
  // player or no wheel component the layout then stays empty.
  for (const Engine::Ref<PrizeWheelItemUI>& view : prizeWheelItemUIs_) {
    if (view) Engine::Object::Destroy(&view->GetNode());
  }
  prizeWheelItemUIs_.clear();
  prizeItems_.clear();
  Player* player = GameState::Player();
  const game::EntityTemplate* wheel = ET::Get(prizeWheelEtid);
  if (player != nullptr && wheel != nullptr && wheel->components().has_prize_wheel()) {
    std::int32_t firstRewardIndex = -1;
    prizeItems_ = game::GetPrizeWheelItems(wheel->components().prize_wheel(),
                                           game::RequirementCheck::For(*player, GameTime::Now()), firstRewardIndex);
  }
  // Has to come before the wedges are made, because AddWedge derives each angle from the item's
  // index.
  if (makeJackpotFirst) MoveJackpotFirst();
  for (std::size_t i = 0; i < prizeItems_.size(); ++i) AddWedge(i);
}

void PrizeWheel::SetupDebugLabel(std::int32_t prizeWheelEtid) {
  if (!debugLabel) return;
  const bool release = BuildConstants::ActsAsReleaseBuild();
  debugLabel->GetNode().SetActive(!release);
  // A build that acts as release hides the label and skips the text.
  if (release) return;
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  Player* player = GameState::Player();
  debugLabel->SetText(
      ET::GetName(prizeWheelEtid) +
      "\nHigh CPM RV Loaded: " + Common::BoolText(ads != nullptr && ads->IsHighCPMRewardedAdSlotReady()) +
      "\nNormal RV Loaded: " + Common::BoolText(ads != nullptr && ads->IsRewardedVideoAvailable()) +
      "\nRVs Seen: " + std::to_string(player != nullptr ? player->Record().player_history().rvs_seen() : 0));
}

void PrizeWheel::MoveJackpotFirst() {
  std::optional<std::size_t> jackpot;
  for (std::size_t i = 0; i < prizeItems_.size(); ++i) {
    const game::Grant& grant = prizeItems_[i].grant();
    if (grant.grant_type() != game::ResourceGrant || grant.grant_subject_id() != KnownETs::Coins) continue;
    // A later prize takes the place only with a strictly larger amount.
    if (!jackpot || grant.grant_amount() > prizeItems_[*jackpot].grant().grant_amount()) jackpot = i;
  }
  // This is a swap, so just two prizes move. Coin prizes of 50, 200 and 200 at positions 1, 3 and
  // 5 choose position 3, which trades places with position 0.
  if (jackpot && *jackpot >= 1) std::swap(prizeItems_[0], prizeItems_[*jackpot]);
}

// Eight prizes give 45 degrees each. An empty wheel gives 0 instead of dividing by zero.
float PrizeWheel::StepDegrees() const {
  return prizeItems_.empty() ? 0.0F : 360.0F / static_cast<float>(prizeItems_.size());
}

void PrizeWheel::AddWedge(std::size_t position) {
  const game::PrizeWheelItem& item = prizeItems_[position];
  // An item without a prefab gets no view but keeps its slot, since StepDegrees counts items and
  // not views.
  if (item.item_prefab().empty() || !wedgeContainer) return;
  Engine::Node* created = Assets().CreateAsset(item.item_prefab(), "", true);
  if (created == nullptr) return;
  auto* view = created->GetComponent<PrizeWheelItemUI>();
  if (view != nullptr) {
    prizeWheelItemUIs_.emplace_back(*view);
    view->Setup(item);
  }
  Common::UIUtils::SetParent(*created, *wedgeContainer, false);  // keeps the wedge asset's own size
  // The angle is negative, so positions run clockwise from the top. With 8 items and an offset of
  // 0, position 2 gives -90 degrees: the wedge sits at {distance, 0} and is turned to match.
  const float theta = -(static_cast<float>(position) + static_cast<float>(rotationItemOffset)) * StepDegrees();
  const float radians = theta * std::numbers::pi_v<float> / 180.0F;
  // Half the container's height is its radius, and itemDistFromCenter scales it: a height of 400
  // and a factor of 0.5 put wedges 100 from the centre.
  const float distance = 0.5F * wedgeContainer->Rect().GetRect().height * itemDistFromCenter;
  created->Rect().SetAnchoredPosition({-distance * std::sin(radians), distance * std::cos(radians)});
  created->Rect().SetLocalEulerAngles({0, 0, theta});
}

Engine::Task<std::optional<game::PrizeWheelItem>> PrizeWheel::Spin(std::int32_t forcePrizeEtid,
                                                                   std::int32_t forcePrizeAmount,
                                                                   std::int32_t avoidPrizeEtid, std::int32_t avoidQty,
                                                                   std::optional<std::string> skipItSource) {
  // A call during a running spin returns empty at once and leaves that spin alone.
  if (isSpinning_) co_return std::nullopt;
  const Engine::Ref<PrizeWheel> self(*this);
  isSpinning_ = true;
  spinSkipItSource_ = std::move(skipItSource);
  spinPrizeGranted_.reset();
  // The promise must exist, and its task be taken, before the command is enqueued: the event can
  // arrive during that wait, and EndSpin completes and drops pendingSpin_.
  pendingSpin_.emplace();
  const Engine::Task<std::optional<game::PrizeWheelItem>> done = pendingSpin_->GetTask();
  // The result's success is not read: a failed batch panics the game.
  co_await game::Enqueue(
      SpinPrizeWheelCommand::Create(prizeWheelEtid_, forcePrizeEtid, forcePrizeAmount, avoidPrizeEtid, avoidQty));
  co_return co_await done;
}

void PrizeWheel::OnEnable() {
  if (Player* player = GameState::Player()) {
    game::SubscribePrizeWheelRewardGrantedModelEvent(*player, {this, &PrizeWheel::OnPrizeWheelRewardGranted});
  }
}

void PrizeWheel::OnDisable() {
  if (Player* player = GameState::Player()) {
    // Uses the same object and method pair as OnEnable, so that it removes that very subscription.
    game::UnsubscribePrizeWheelRewardGrantedModelEvent(*player, {this, &PrizeWheel::OnPrizeWheelRewardGranted});
  }
}

// Turns the flag false when the exchange's result lists no grants. The flag is shared by pointer,
// so a late answer writes to its own spin's flag and not to that of a newer spin.
Engine::Task<void> PrizeWheel::NoteGranted(Engine::Task<game::PlayerCommandResult> exchange,
                                           std::shared_ptr<bool> granted) {
  const game::PlayerCommandResult paid = co_await exchange;
  *granted = !paid.generic_grants_command_result().grants().empty();
}

void PrizeWheel::OnPrizeWheelRewardGranted(game::ModelEvent& event) {
  const std::int32_t position = event.prize_wheel_reward_granted().prize_index();
  // The position names a wedge of this view's own layout; the event's list is not read.
  // A position the layout lacks (an empty layout, or one laid out before an item's
  // requirements changed) ends the spin with nothing, so that its dialog can close.
  if (position < 0 || static_cast<std::size_t>(position) >= prizeItems_.size()) {
    EndSpin(std::nullopt);
    return;
  }
  const game::PrizeWheelItem& item = prizeItems_[static_cast<std::size_t>(position)];
  // Runs before the animation and whatever SkipAutoGrant says; dialogs that pay the prize
  // themselves depend on it.
  if (onGrantPicked_) onGrantPicked_(item.grant(), item.chest_type());
  // Granted as the spin starts, in the batch that follows the spin's own: a game that dies during
  // the animation keeps the prize the player has already watched a video for.
  if (!SkipAutoGrant) {
    // A caller's prizeCommand_ can replace the plain reward command; either one is then wrapped in
    // the exchange command.
    game::PlayerCommand prize =
        prizeCommand_ ? prizeCommand_(item.grant())
                      : RewardGrantsCommand::Create(std::vector<game::Grant>{item.grant()}, GrantContextType::Roulette);
    // Taking the source out clears it, so it applies to this spin alone.
    const std::optional<std::string> skipItSource = std::exchange(spinSkipItSource_, std::nullopt);
    Engine::Task<game::PlayerCommandResult> paid =
        game::Enqueue(SkipItExchangeCommand::Create(std::move(prize), skipItSource));
    // Starts as true, and only an exchange with a source can turn it false. It is created before
    // NoteGranted, which takes its own share of it.
    spinPrizeGranted_ = std::make_shared<bool>(true);
    if (skipItSource) {
      Common::TaskExtensions::WrapErrors(NoteGranted(std::move(paid), spinPrizeGranted_));
    } else {
      Common::TaskExtensions::WrapErrors(paid);
    }
  }
  StartRoutine(SpinSequence(position));
}

// Sets an absolute angle on both containers, which keeps the jackpot layer in line with the
// wedges.
void PrizeWheel::SetDiscRotation(float degrees) {
  if (wedgeContainer) wedgeContainer->Rect().SetLocalEulerAngles({0, 0, degrees});
  if (jackpotContainer) jackpotContainer->Rect().SetLocalEulerAngles({0, 0, degrees});
}

Engine::Routine PrizeWheel::SpinSequence(std::int32_t position) {
  if (PlaySound) {
    if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(SpinSound);
  }
  // Turning the disc by the opposite of the wedge's own angle brings that wedge to the top:
  // position 2 of 8 sits at -90, so the target is 90 with an offset of 0.
  const float target = (static_cast<float>(position) + static_cast<float>(rotationItemOffset)) * StepDegrees();
  const float start = wedgeContainer ? wedgeContainer->Rect().LocalEulerAngles().z : 0.0F;
  // Whole turns do not change where the disc rests: a target of 90 with 5 rotations ends at -1710,
  // the same direction as 90.
  const float end = target - spinRotations * 360.0F;
  float elapsed = 0;
  if (arrow) {
    // The wobble repeats without end (-1 loops) until the loop below stops it.
    wobble_ = Engine::PropertyTweens::Rotate(*arrow, {0, 0, WobbleDegrees}, WobbleSeconds)
                  .SetEase(Engine::Ease::InBack)
                  .SetLoops(-1, Engine::LoopType::Yoyo);
  }
  bool wobbling = arrow.Get() != nullptr;
  while (elapsed < spinDuration) {
    co_await Engine::Wait::EndOfFrame();
    elapsed += static_cast<float>(Engine::Clock::Main().DeltaTime());
    // The last frame can overshoot the duration. At 1.1 of it EaseOut gives 1.001, which the clamp
    // brings back to 1.
    const float k = std::clamp(EaseOut(spinDuration > 0 ? elapsed / spinDuration : 1.0F), 0.0F, 1.0F);
    SetDiscRotation(start + (end - start) * k);
    // The wobble ends shortly before the disc does. The wobbling flag makes this happen once, and
    // a new tween brings the arrow back to 0.
    if (wobbling && elapsed > spinDuration - WobbleStopBeforeEnd) {
      wobbling = false;
      wobble_.SetLoops(0);
      wobble_.Complete();
      if (arrow) {
        Engine::PropertyTweens::Rotate(*arrow, {0, 0, 0}, WobbleReturnSeconds).SetEase(Engine::Ease::OutBack);
      }
    }
  }
  SetDiscRotation(end);
  const game::PrizeWheelItem item = prizeItems_[static_cast<std::size_t>(position)];
  if (PlaySound) {
    if (HapticsManager* haptics = ServiceLocator::Haptics())
      haptics->PlayExpression(HapticsExpression::NotificationSuccess);
  }
  // A null flag means the wheel made no grant for this spin, so its caller pays, and the item is
  // still returned. A false flag means the exchange granted nothing, so the spin returns empty.
  const bool granted = spinPrizeGranted_ == nullptr || *spinPrizeGranted_;
  EndSpin(granted ? std::optional(item) : std::nullopt);
}

// The state is cleared before the promise is completed, so code resumed by the result can start
// another spin without having its new promise wiped.
void PrizeWheel::EndSpin(std::optional<game::PrizeWheelItem> item) {
  isSpinning_ = false;
  if (!pendingSpin_) return;
  auto pending = *pendingSpin_;  // a copy shares the promise's state
  pendingSpin_.reset();
  pending.TrySetResult(std::move(item));
}

// Chooses a prize without spinning or granting. It builds a fresh item list instead of using
// prizeItems_, because firstRewardIndex refers to the list's own order and Setup may have moved
// the jackpot.
std::optional<game::PrizeWheelItem> PrizeWheel::DrawPrize() const {
  Player* player = GameState::Player();
  const game::EntityTemplate* wheel = ET::Get(prizeWheelEtid_);
  if (player == nullptr || wheel == nullptr || !wheel->components().has_prize_wheel()) return std::nullopt;
  std::int32_t firstRewardIndex = -1;
  const std::vector<game::PrizeWheelItem> items = game::GetPrizeWheelItems(
      wheel->components().prize_wheel(), game::RequirementCheck::For(*player, GameTime::Now()), firstRewardIndex);
  if (items.empty()) return std::nullopt;
  // The same rule as the spin command's, drawn on the device: the record changes only through commands.
  const game::RollExclusive roll = [](std::int32_t min, std::int32_t maxExclusive) {
    return Engine::Random::Range(min, maxExclusive);
  };
  // A firstRewardIndex of 0 or more decides the prize outright; otherwise it is rolled.
  const std::int32_t winner = firstRewardIndex >= 0 ? firstRewardIndex : game::ChooseWinningPrize(items, roll);
  if (winner < 0 || static_cast<std::size_t>(winner) >= items.size()) return std::nullopt;
  return items[static_cast<std::size_t>(winner)];
}

// Jumps straight to the angle SpinSequence would end on, less the full turns. The first matching
// wedge is used, and without a match the disc stays put.
void PrizeWheel::SetArrowOnGrant(const game::Grant& grant) {
  for (std::size_t i = 0; i < prizeItems_.size(); ++i) {
    if (!SameGrant(prizeItems_[i].grant(), grant)) continue;
    SetDiscRotation((static_cast<float>(i) + static_cast<float>(rotationItemOffset)) * StepDegrees());
    return;
  }
}

// The pointer leads into prizeItems_, so it must not be kept past the next Setup.
const game::PrizeWheelItem* PrizeWheel::GetItemWithGrant(const game::Grant* grant) const {
  if (grant == nullptr) return nullptr;
  for (const game::PrizeWheelItem& item : prizeItems_) {
    if (SameGrant(item.grant(), *grant)) return &item;
  }
  return nullptr;
}

// Tells two cases apart: "none" for no grant at all, "unknown" for a grant that this layout does
// not hold.
std::string PrizeWheel::GetItemIdWithGrant(const game::Grant* grant) const {
  if (grant == nullptr) return "none";
  const game::PrizeWheelItem* item = GetItemWithGrant(grant);
  return item != nullptr ? item->item_id() : "unknown";
}

// A cubic curve that starts fast and slows to a stop: halfway through the time, 0.5 gives 0.875 of
// the turn.
float PrizeWheel::EaseOut(float t) { return 1.0F - std::pow(1.0F - t, 3.0F); }

}  // namespace Vevidu::Game
