/*
 * Shows the entry screen of a run and resolves the task from Display with whether the player goes
 * on to play. Show fills the widgets from the manager's current state and then marks the run as
 * seen; during a cooldown OnUpdate keeps the timer text current and calls Setup again once the
 * time has passed. Both ways to play, directly or through the PlayAgain coroutine, set play_
 * before Close, which passes that value on as the answer.
 */
#include "features/rewards/pickprize/PickPrizeLandingDialog.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "features/rewards/pickprize/PickPrizeDialogParams.h"
#include "features/rewards/pickprize/PickPrizeWidgets.h"
#include "features/shop/TicketPurchaseDialog.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Absent flags read as this, which no run's low bits match before a run exists.
constexpr std::int32_t Unseen = -1;

// Keeps the low 32 bits of the id: 0x100000005 becomes 5, and ids that differ by a multiple of
// 2^32 share a flag value.
std::int32_t RunFlag(std::int64_t runId) { return static_cast<std::int32_t>(runId & 0xFFFFFFFF); }

// An absent flag answers whatever default it is asked with.
bool FlagAbsent(const Player& player, const char* key) {
  // Two probes are needed because a stored 0 passes the first and a stored 1 the second; an absent
  // flag alone passes both.
  return player.GetFlag(key, 0) == 0 && player.GetFlag(key, 1) == 1;
}

void CountPlay(const char* type) {
  if (IStats* stats = ServiceLocator::Stats()) stats->Count(StatsAction::pap_play, {{StatsProp::type, type}});
}

}  // namespace

Engine::Task<bool> PickPrizeLandingDialog::Display() { return PickPrizeDialogParams::Show(Asset); }

bool PickPrizeLandingDialog::HasSeen() {
  Player* player = GameState::Player();
  if (player == nullptr) return false;
  return player->GetFlag(FlagKey, Unseen) == RunFlag(PickPrizeManager::Installed().GetState().id());
}

bool PickPrizeLandingDialog::ShouldDisplay() { return PickPrizeManager::Installed().IsUnlocked() && !HasSeen(); }

void PickPrizeLandingDialog::SetSeen() {
  const std::int32_t flag = RunFlag(PickPrizeManager::Installed().GetState().id());
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(FlagKey, flag)));
}

PickPrizeManager::LandingDialog PickPrizeLandingDialog::Hook() {
  // The same test as HasSeen, but against the run id the manager passes in; without a player it
  // counts as unseen.
  return {.HasSeen =
              [](std::int64_t runId) {
                Player* player = GameState::Player();
                return player != nullptr && player->GetFlag(FlagKey, Unseen) == RunFlag(runId);
              },
          .Display = [] { return Display(); }};
}

void PickPrizeLandingDialog::Show() {
  // Setup goes first because it chooses play_first from the absence of the flag that SetSeen
  // writes.
  Setup();
  SetSeen();
}

void PickPrizeLandingDialog::Setup() {
  // Cleared first because OnUpdate reruns Setup when the time is up, and the timer must then stop
  // unless the state is still cooling down.
  onCooldown_ = false;
  const PickPrizeManager& manager = PickPrizeManager::Installed();
  const game::PickPrizeState record = manager.GetState();
  if (record.cooldown()) {
    if (stateSwitch) stateSwitch->SetState(record.completed_count() == 1 ? "play_again_rv" : "play_again");
    const std::string cost = std::to_string(manager.GetPlayAgainCoinCost());
    for (const Engine::Ref<TextLabel>& label : playAgainCostLabel) {
      if (label) label->SetText(cost);
    }
    cooldownTimestamp_ = game::ToDateTime(record.cooldown_timestamp());
    onCooldown_ = true;
    if (rewardPath) rewardPath->Setup(true);
    // Needs onCooldown_ and the timestamp set above; fills the timer at once instead of at the
    // next update.
    OnUpdate();
    return;
  }
  Player* player = GameState::Player();
  const bool neverSeen = player == nullptr || FlagAbsent(*player, FlagKey);
  if (stateSwitch) stateSwitch->SetState(neverSeen ? "play_first" : "play");
  if (rewardPath) rewardPath->Setup(false);
}

void PickPrizeLandingDialog::OnUpdate() {
  BaseDialog::OnUpdate();
  if (!onCooldown_) return;
  const Common::DateTime now = GameTime::Now();
  if (now > cooldownTimestamp_) {
    Setup();
    return;
  }
  if (timerLabel) timerLabel->SetText(Common::StringUtils::FormatTimeShort(cooldownTimestamp_ - now, true));
}

void PickPrizeLandingDialog::OnPlayClicked() {
  play_ = true;
  Close();
}

void PickPrizeLandingDialog::OnPlayAgainClicked(bool watchRv) {
  Common::TaskExtensions::WrapErrors(PlayAgain(watchRv));
}

Engine::Task<void> PickPrizeLandingDialog::PlayAgain(bool watchRv) {
  // The dialog may go away during an await, so self is tested after each one before members are
  // touched.
  const Engine::Ref<PickPrizeLandingDialog> self(*this);
  const PickPrizeManager& manager = PickPrizeManager::Installed();
  if (watchRv) {
    const bool watched = co_await WatchVideo();
    if (!self || !watched) co_return;
    // The video replaces the price: with a cost of 0 the manager's balance check passes for any
    // balance that is not negative.
    const bool played = co_await manager.PlayAgain(0);
    if (!self || !played) co_return;
    CountPlay("rv");
  } else {
    const std::int32_t cost = manager.GetPlayAgainCoinCost();
    const bool played = co_await manager.PlayAgain(cost);
    if (!self) co_return;
    // A refusal does not close the dialog, so the player can buy tickets and press again.
    if (!played) {
      Common::TaskExtensions::WrapErrors(TicketPurchaseDialog::Display());
      co_return;
    }
    CountPlay("gems");
  }
  play_ = true;
  Close();
}

Engine::Task<bool> PickPrizeLandingDialog::WatchVideo() {
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  if (ads == nullptr) co_return false;
  AdPromptResult prompt{.ShouldShow = true, .Reason = VideoSource};
  Engine::Task<VideoAdDisplayResult> video = ads->Spawn(std::move(prompt), VideoSource, std::string(), -1, false);
  const VideoAdDisplayResult result = co_await video;
  co_return result.ShouldReward;
}

void PickPrizeLandingDialog::Close() {
  const auto parameters = BaseParameters();
  BaseDialog::Close();
  PickPrizeDialogParams::Complete(parameters, play_);
}

}  // namespace Vevidu::Game
