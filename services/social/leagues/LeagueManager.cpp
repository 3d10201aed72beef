/*
 * Holds the player's league state and sends the league commands. Init takes the profile, the
 * configuration and the optional board from the initial reply, and the queries then answer from
 * that state without a request. Each command method builds a command bound to this manager and
 * awaits it through Post, the one way out to the social service. UpdateMyState swaps in a new
 * profile, and with it the player's season, league and rewards.
 */
#include "services/social/leagues/LeagueManager.h"

#include <utility>

#include "common/DictionaryExtensions.h"
#include "common/text/BoolText.h"
#include "common/time/ITimeProvider.h"
#include "engine/core/Logger.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/PlayerProfile.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/ClaimLeagueRewardsCommand.h"
#include "services/social/leagues/IncrementLeagueScoreCommand.h"
#include "services/social/leagues/LeagueAdminCommand.h"
#include "services/social/leagues/LeagueReward.h"
#include "services/social/leagues/RefreshLeagueCommand.h"
#include "services/social/leagues/RegisterForLeaguesCommand.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;
using Common::JsonValue;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.LeagueManager"); }

}  // namespace

void LeagueManager::Init(SocialManager& socialManager, const InitSocialResult& result,
                         const Common::ITimeProvider* timeProvider) {
  socialManager_ = &socialManager;
  timeProvider_ = timeProvider;
  // Set before parsing because the log line below calls CurrentSeason, which answers -1 while the
  // flag is off. The two failure paths switch it off again.
  isEnabled_ = true;
  // Has to be set before the log line and the board load: PlayerSeason, CurrentLeague and PlayerId
  // all read it.
  currentPlayer_ = result.Me;
  const JsonValue* block = DictionaryExtensions::SafeGetDict(result.RawResponse, "League");
  // A reply without the block is an ordinary case: leagues are off and no error is logged. A board
  // in the same reply is then not looked at.
  if (block == nullptr) {
    isEnabled_ = false;
    return;
  }
  // Parsed into a local first, so a block that fails halfway does not leave a partly filled
  // configuration in the member.
  LeagueConfiguration configuration;
  if (!configuration.BaseParse(*block)) {
    Log().Error("Failed to parse league configuration");
    isEnabled_ = false;
    return;
  }
  // Must precede the log line, whose season number is worked out from the stored configuration.
  configuration_ = std::move(configuration);
  Log().Info("Successfully parsed league configuration - current season is " + std::to_string(CurrentSeason()) +
             " player current season is " + std::to_string(PlayerSeason()) + " and tier " + CurrentLeague());
  if (const JsonValue* board = DictionaryExtensions::SafeGetDict(result.RawResponse, "LeagueLeaderboard")) {
    LoadLeagueLeaderboard(*board);
  }
}

// Keeps the profile, so PlayerId and the reward queries still answer while leagues are off.
void LeagueManager::InitDisabled(SocialManager& socialManager, const InitSocialResult& result) {
  socialManager_ = &socialManager;
  currentPlayer_ = result.Me;
  isEnabled_ = false;
}

// An empty string stands both for no profile and for a player without a league.
std::string LeagueManager::CurrentLeague() const {
  return currentPlayer_ == nullptr ? std::string() : currentPlayer_->CurrentLeague;
}

std::optional<std::int64_t> LeagueManager::PlayerId() const {
  if (currentPlayer_ == nullptr) return std::nullopt;
  return currentPlayer_->PlayerId;
}

std::int32_t LeagueManager::CurrentSeason() const {
  // Both conditions are needed: the flag may be set before a configuration is stored, and the code
  // below dereferences it.
  if (!isEnabled_ || !configuration_) return -1;
  const Common::DateTime now =
      timeProvider_ != nullptr ? timeProvider_->GetGameTime().ToUniversalTime() : Common::DateTime::UtcNow();
  // Integer division truncates toward zero: the second before season 1 still counts as season 1.
  const std::int64_t t = (now.Ticks() - Common::DateTime::UnixEpochTicks) / Common::TimeSpan::TicksPerSecond;
  // With base 1000 and length 100, second 1250 gives 250 / 100 = 2, plus 1 is season 3. BaseParse
  // has refused lengths of zero or less, so the division is defined.
  return static_cast<std::int32_t>((t - configuration_->RecurBaseTime) / configuration_->RecurSeconds + 1);
}

std::int32_t LeagueManager::PlayerSeason() const {
  return currentPlayer_ == nullptr ? 0 : currentPlayer_->LeagueSeason;
}

bool LeagueManager::IsRegistered() const { return currentPlayer_ != nullptr && !currentPlayer_->CurrentLeague.empty(); }

const LeagueTier* LeagueManager::GetLeagueTier(const std::string& name) const {
  if (!configuration_) return nullptr;
  for (const LeagueTier& tier : configuration_->Tiers) {
    if (tier.Id == name) return &tier;
  }
  return nullptr;
}

// Since 0 is also the answer for an unknown id, a caller that must tell the two apart has to ask
// GetLeagueTier for null.
std::size_t LeagueManager::GetLeagueTierIndex(const std::string& name) const {
  if (!configuration_) return 0;
  for (std::size_t i = 0; i < configuration_->Tiers.size(); ++i) {
    if (configuration_->Tiers[i].Id == name) return i;
  }
  return 0;
}

// The command is passed by reference, so it must outlive the request. The callers keep it in their
// coroutine frame and await the result before returning.
Engine::Task<SocialCommandResult> LeagueManager::Post(BaseSocialCommand& command) {
  if (socialManager_ == nullptr) {
    // Without a social manager the caller gets a finished task with the time-out code, so it
    // handles this like a request that got no answer.
    SocialCommandResult offline;
    offline.ErrorCode = SocialErrorCodes::RequestTimedOutErrorCode;
    return Engine::Task<SocialCommandResult>::FromResult(std::move(offline));
  }
  return socialManager_->PostCommand(command);
}

Engine::Task<bool> LeagueManager::RegisterForLeagues() {
  Log().Info("Beginning global registration");
  RegisterForLeaguesCommand command(*this);
  const SocialCommandResult result = co_await Post(command);
  Log().Info(std::string("Finished registration ") + Common::BoolText(result.Successful));
  co_return result.Successful;
}

Engine::Task<bool> LeagueManager::UpdateScore(std::int32_t amount) {
  // An empty token marks an increment for which the caller supplied none.
  const SocialCommandResult result = co_await PostScore(std::string(), amount);
  co_return result.Successful;
}

// The token is taken by value because a reference could dangle once the coroutine is suspended.
Engine::Task<SocialCommandResult> LeagueManager::PostScore(std::string adToken, std::int32_t amount) {
  Log().Info("Updating league score by amount " + std::to_string(amount));
  IncrementLeagueScoreCommand command(*this);
  command.Amount = amount;
  command.AdToken = std::move(adToken);
  // Awaited here instead of returning the inner task, which would destroy the local command while
  // it might still be in use.
  co_return co_await Post(command);
}

Engine::Task<bool> LeagueManager::RefreshLeaderboard() {
  Log().Info("Refreshing Leaderboard");
  RefreshLeagueCommand command(*this);
  const SocialCommandResult result = co_await Post(command);
  co_return result.Successful;
}

Engine::Task<bool> LeagueManager::ClaimLeagueReward(const LeagueReward& reward) {
  // Copied out before the await: the reward belongs to the profile, and a new profile arriving
  // meanwhile may free it.
  const std::int32_t season = reward.Season;
  Log().Info("Claiming league reward " + std::to_string(season));
  ClaimLeagueRewardsCommand command(*this, season);
  const SocialCommandResult result = co_await Post(command);
  Log().Info(std::string("Finished claiming league reward ") + Common::BoolText(result.Successful));
  co_return result.Successful;
}

Engine::Task<bool> LeagueManager::AdminAction(std::string actionType) {
  // Logged before the next statement moves the text away.
  Log().Info("Taking admin action " + actionType);
  LeagueAdminCommand command(*this, std::move(actionType));
  const SocialCommandResult result = co_await Post(command);
  co_return result.Successful;
}

void LeagueManager::LoadLeagueLeaderboard(const JsonValue& block) {
  LoadLeagueLeaderboardBlock(block, *this, leaderboard_, "Failed to parse league leaderboard", Log());
}

// Replaces the profile before calling the listener, so a listener that asks this manager sees the
// new state. Reward pointers handed out earlier may dangle afterwards, as the old profile owned
// them. A null profile is accepted, and the queries check for it.
void LeagueManager::UpdateMyState(std::shared_ptr<PlayerProfile> profile) {
  currentPlayer_ = std::move(profile);
  // Calling an empty std::function throws, so having no listener is tested for.
  if (OnMyProfileUpdated) OnMyProfileUpdated(currentPlayer_);
}

// Goes by the order of the profile's list, not by season number. The profile keeps ownership of
// the returned reward.
const LeagueReward* LeagueManager::GetFirstUnclaimedReward() const {
  if (currentPlayer_ == nullptr) return nullptr;
  for (const auto& reward : currentPlayer_->LeagueRewards) {
    if (!reward->Claimed) return reward.get();
  }
  return nullptr;
}

// If two rewards carried the same season, the earlier in the list would be returned.
const LeagueReward* LeagueManager::GetRewardForSeason(std::int32_t season) const {
  if (currentPlayer_ == nullptr) return nullptr;
  for (const auto& reward : currentPlayer_->LeagueRewards) {
    if (reward->Season == season) return reward.get();
  }
  return nullptr;
}

}  // namespace Vevidu::Services::Social
