/*
 * Draws a ladder of reward rungs in a dialog and claims the current one, free or after a rewarded
 * video. Show loads the ladder's config; the timer and the cells are then worked out from that
 * config, the player's ladder state and game time. A tap goes from the cell to BeginAdWatch, on to
 * WatchAndClaim and then RewardAdLadderTier, which enqueues the claim and redraws. OnUpdate keeps
 * the timer moving and, through hadAClaim_, has the rungs redrawn when a period ends on screen.
 */
#include "features/ads/AdLadderDialog.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeManager.h"
#include "content/ET.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/ads/AdLadderPeriod.h"
#include "features/ads/WatchToEarnCommands.h"
#include "game/templates/content_localization.pb.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/FlyUpText.h"
#include "ui/widgets/RewardLineItem.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdLadderDialog"); }

Common::DateTime GameNow() {
  if (const ITimeManager* time = ServiceLocator::Time()) return time->GameTime();
  return Common::DateTime::FromUtcTimePoint(Engine::Clock::Main().UtcNow());
}

using Common::N0;

}  // namespace

Engine::Task<bool> AdLadderDialog::Display(std::int32_t adLadderEtid) {
  Engine::Promise<bool> promise;
  Engine::Task<bool> answered = promise.GetTask();
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(std::make_shared<Params>(adLadderEtid, promise));
  return answered;
}

std::vector<AdLadderDialog::FlyUp> AdLadderDialog::FlyUps(const game::AdLadderTier& tier) {
  std::vector<FlyUp> flyUps;
  for (const game::Grant& grant : tier.grants()) {
    // The delay comes from the number of fly-ups already listed, not from the grant's index, so
    // skipped grants leave no gap: a resource, an unsupported grant and 120 ad-free minutes give
    // delays of 0 and 500, the last with an amount of 2.
    const int delay = static_cast<int>(flyUps.size()) * 500;
    if (grant.grant_type() == game::GrantType::ResourceGrant)
      flyUps.push_back({grant.grant_subject_id(), grant.grant_amount(), delay});
    else if (grant.grant_type() == game::GrantType::ExtendAdFreeGrant)  // minutes, shown as whole hours
      flyUps.push_back({KnownETs::FeatureAdFreeGameplay, grant.grant_amount() / 60, delay});
  }
  return flyUps;
}

void AdLadderDialog::Show() {
  const auto* parameters = dynamic_cast<const Params*>(BaseParameters().get());
  Player* player = GameState::Player();
  // Without its own Params or a player the dialog returns before anything is drawn. Past this
  // point config_ has to be filled before UpdateTimer and RenderTierContents, since they read the
  // duration and the tiers from it.
  if (parameters == nullptr || player == nullptr) return;
  entityTemplateId_ = parameters->AdLadderEtid;
  if (const game::EntityTemplate* ladder = player->GetEntityTemplateById(entityTemplateId_))
    config_ = ladder->components().ad_ladder();
  const auto seconds = static_cast<std::int32_t>(Common::DateTimeExtensions::ToUnixTime(GameNow()));
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(ViewedFlag, seconds)));
  UpdateTimer();
  RenderTierContents();
}

void AdLadderDialog::OnUpdate() {
  // Refreshes about twice a second rather than each frame. UpdateTimer stamps lastTick_ itself, so
  // a call from elsewhere also restarts the half second.
  if (Engine::Clock::Main().RealtimeSinceStartup() - lastTick_ > 0.5F) UpdateTimer();
}

void AdLadderDialog::RenderTierContents() {
  for (auto& cell : cells_)
    if (cell) Engine::Object::Destroy(cell.Get());
  cells_.clear();
  Player* player = GameState::Player();
  if (!CellTemplate || !LadderContents || player == nullptr) return;
  const game::AdLadderState* state = player->GetAdLadderState(entityTemplateId_);
  const int current = AdLadderPeriod::CurrentTierForDisplay(state, config_, GameNow());
  // Remembers that claimed rungs are on screen, so UpdateTimer knows to redraw them when the
  // period ends.
  if (current >= 1) hadAClaim_ = true;
  Engine::Node& prototype = CellTemplate->GetNode();
  prototype.SetActive(false);
  for (int i = 0; i < config_.tiers_size(); ++i) {
    const game::AdLadderTier& tier = config_.tiers(i);
    Engine::Node& clone = Engine::Node::Clone(prototype, LadderContents.Get());
    clone.SetName("Tier" + std::to_string(i));
    clone.SetActive(true);
    cells_.emplace_back(&clone);
    // With current at 2 of 4 rungs, 0 and 1 are granted, 2 is open to claim and 3 is locked. If
    // current equals the number of tiers, every cell is granted.
    clone.GetComponent<AdLadderCell>()->OnNewDataReceived(
        {i < current, i <= current, tier.isfree(), {tier.grants().begin(), tier.grants().end()}, i, this});
  }
}

void AdLadderDialog::UpdateTimer() {
  lastTick_ = Engine::Clock::Main().RealtimeSinceStartup();
  Player* player = GameState::Player();
  const game::AdLadderState* state = player != nullptr ? player->GetAdLadderState(entityTemplateId_) : nullptr;
  const Common::DateTime now = GameNow();
  if (state != nullptr && AdLadderPeriod::IsRunningForDisplay(*state, config_, now)) {
    const double left = static_cast<double>(config_.duration_seconds()) - AdLadderPeriod::ElapsedSeconds(*state, now);
    if (TimerLabel) TimerLabel->SetText(Common::StringUtils::FormatTimeDigital(Common::TimeSpan::FromSeconds(left)));
    return;
  }
  if (hadAClaim_) {  // the period ran out on screen: back to the first rung
    // Cleared before the nested call, which would otherwise enter this branch again without end.
    hadAClaim_ = false;
    UpdateTimer();
    RenderTierContents();
  }
  if (TimerLabel)
    TimerLabel->SetText(Common::Loc::alize(game::LocalizationSheet::General, "hour_amount",
                                           {{"amount", N0(config_.duration_seconds() / 3600)}}));
}

// Worked out afresh from the player's state and the clock, so BeginAdWatch can tell when a cell
// was drawn before a claim or a period's end.
int AdLadderDialog::CurrentTier() const {
  const Player* player = GameState::Player();
  const game::AdLadderState* state = player != nullptr ? player->GetAdLadderState(entityTemplateId_) : nullptr;
  return AdLadderPeriod::CurrentTierForDisplay(state, config_, GameNow());
}

Engine::Task<bool> AdLadderDialog::BeginAdWatch(int currTier) {
  // One rung at a time, and only the current one: a second tap while a claim waits would claim the next rung,
  // which may want a video, or a rung of a ladder already spent.
  if (claiming_ || currTier != CurrentTier()) co_return false;
  claiming_ = true;
  // The dialog may be gone by the time the claim ends, so claiming_ is reset only if self still
  // points to it.
  const Engine::Ref<AdLadderDialog> self(*this);
  bool claimed = false;
  try {
    claimed = co_await WatchAndClaim(currTier);
  } catch (...) {
    // The flag has to be cleared on failure too, or no later tap could claim; the error then goes
    // on to the caller.
    if (self) claiming_ = false;
    throw;
  }
  if (self) claiming_ = false;
  co_return claimed;
}

Engine::Task<bool> AdLadderDialog::WatchAndClaim(int currTier) {
  // CurrentTier is not capped at the number of tiers, so the range is checked before the tier is
  // read.
  if (currTier < 0 || currTier >= config_.tiers_size()) co_return false;
  // A copy, since it is used again after the coroutine has waited for the video.
  const game::AdLadderTier tier = config_.tiers(currTier);
  if (tier.isfree()) {
    co_await RewardAdLadderTier(tier);
    co_return true;
  }
  Log().Info("Starting to watch ad ad for tier " + std::to_string(currTier));
  const AdPromptResult verdict{true, "W2E Tier " + std::to_string(currTier)};
  std::string currency = "Unknown";
  int amount = 0;
  for (const game::Grant& grant : tier.grants()) {
    // Only resource grants describe the reward to the video service; with several the last one
    // counts, and with none it stays Unknown and 0.
    if (grant.grant_type() != game::GrantType::ResourceGrant) continue;
    currency = ET::GetName(grant.grant_subject_id());
    amount = grant.grant_amount();
  }
  IRewardedVideoAds* videos = ServiceLocator::RewardedVideos();
  VideoAdDisplayResult result;
  if (videos != nullptr) result = co_await videos->Spawn(verdict, "ad_ladder", currency, amount, false);
  if (result.ShouldReward) {
    co_await RewardAdLadderTier(tier);
    co_return true;
  }
  // A video that finished but earned no reward ends quietly; the alert is for one that did not
  // finish.
  if (!result.FinishedSuccessfully)
    Common::TaskExtensions::WrapErrors(
        AlertDialog::Display(Common::Loc::alize(game::LocalizationSheet::General, "ad_failed_title"),
                             Common::Loc::alize(game::LocalizationSheet::General, "ad_failed_body"), "", true));
  co_return false;
}

Engine::Task<void> AdLadderDialog::RewardAdLadderTier(game::AdLadderTier rewards) {
  // Awaited first, so the fly-ups and the redraw follow the claim, and if it throws neither
  // happens.
  co_await game::Enqueue(ClaimAdLadderRewardCommand::Create(entityTemplateId_));
  for (const FlyUp& flyUp : FlyUps(rewards))
    Common::TaskExtensions::WrapErrors(FlyUpText::Play(flyUp.Etid, flyUp.Amount, flyUp.DelayMs, false));
  UpdateTimer();
  RenderTierContents();
}

void AdLadderCell::OnNewDataReceived(Data data) {
  currData_ = std::move(data);
  if (currTier_ != currData_.TierNum) {
    for (auto& line : Rewards)
      if (line) line->CleanUp();
  }
  // Hides every line first, because RenderRewards switches on just those that have a grant.
  for (auto& line : Rewards)
    if (line) line->GetNode().SetActive(false);
  currTier_ = currData_.TierNum;
  // Granted wins over unlocked, so the three backgrounds exclude one another.
  const bool active = currData_.IsUnlocked && !currData_.HasGranted;
  if (LockedBackground) LockedBackground->SetActive(!currData_.HasGranted && !currData_.IsUnlocked);
  if (ActiveBackground) ActiveBackground->SetActive(active);
  if (GrantedBackground) GrantedBackground->SetActive(currData_.HasGranted);
  if (WatchButton) WatchButton->SetActive(active);
  if (CostSwitch) CostSwitch->SetState(currData_.IsFree ? FreeState : WatchState);
  for (auto& label : Ranklabels)
    if (label) label->SetText(N0(currTier_ + 1));
  RenderRewards();
}

void AdLadderCell::RenderRewards() {
  for (std::size_t i = 0; i < currData_.Grants.size() && i < Rewards.size(); ++i) {
    if (!Rewards[i]) continue;
    Rewards[i]->GetNode().SetActive(true);
    Rewards[i]->Render(currData_.Grants[i]);
  }
}

void AdLadderCell::OnWatchAdClicked() {
  // Sends the rung this cell was drawn with; BeginAdWatch turns it down if that is no longer the
  // current one.
  if (currData_.ContainingDialog != nullptr)
    Common::TaskExtensions::WrapErrors(currData_.ContainingDialog->BeginAdWatch(currData_.TierNum));
}

}  // namespace Vevidu::Game
