// The player's answers to requirements: every requirement type measured from
// its source, and the record values that only requirements read.
#include "player/Player.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/time/DateTimeExtensions.h"
#include "content/EntityTemplateManager.h"
#include "content/requirements/Requirement.h"
#include "engine/core/Logger.h"
#include "player/Environment.h"
#include "player/ports/IAdjustManager.h"
#include "player/ports/IDailyBonusManager.h"
#include "player/ports/IExperimentManager.h"
#include "player/ports/ILeagueManager.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "player/ports/ISocialManager.h"
#include "player/ports/ISubscriptionStatus.h"
#include "player/ports/IWordProgress.h"
#include "player/rules/BuildConstants.h"
#include "player/rules/LevelManager.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/ads/AdRevenueRecords.h"
#include "schema/game/progression/CosmeticsState.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.Player"); }

// Requirements that judge further requirements (features, single-time rewards)
// are cut off this deep: content that requires itself would never end.
constexpr int kMaxRequirementDepth = 16;

// Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2. The result has to fit in 32 bits.
std::int32_t Truncate(double value) { return static_cast<std::int32_t>(std::trunc(value)); }

// To the nearest integer, halves to the even neighbour.
std::int32_t RoundHalfToEven(float value) {
  // std::nearbyint follows the current rounding mode, so the mode is set for this one call and
  // then put back for the rest of the thread. With it, 2.5 gives 2 and 3.5 gives 4.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const float rounded = std::nearbyint(value);
  std::fesetround(previous);
  return static_cast<std::int32_t>(rounded);
}

// Signed overflow is undefined in C++, so the addition is done unsigned and wraps: 2147483647 plus
// 1 gives -2147483648.
std::int32_t WrappingSum(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t UnixSeconds(Common::DateTime time) { return Truncate(Common::DateTimeExtensions::ToUnixTime(time)); }

std::string Upper(std::string_view text) { return Common::CultureInfo::InvariantCulture().ToUpper(text); }

// A missing manager throws instead of reading as an unmet requirement, so a setup mistake does not
// pass for a locked feature.
RequirementManager& Requirements() {
  RequirementManager* requirements = RequirementManager::Installed();
  if (requirements == nullptr) throw std::logic_error("No requirement manager to measure requirements with");
  return *requirements;
}

// Gives 1 only when leagues can be reached, are enabled and the current league equals the tier
// exactly. A missing service simply reads as 0.
std::int32_t LeagueTierValue(const std::string& tier) {
  ISocialManager* social = ServiceLocator::Social();
  ILeagueManager* leagues = social != nullptr ? social->Leagues() : nullptr;
  return leagues != nullptr && leagues->IsEnabled() && leagues->CurrentLeague() == tier ? 1 : 0;
}

std::int32_t LocaleValue(const std::string& locales) {
  const IPlayerPreferencesManager* preferences = ServiceLocator::Preferences();
  if (preferences == nullptr) return locales == "en-US" ? 1 : 0;
  // A subject may list several locales, separated by commas.
  return locales.find(preferences->Locale()) != std::string::npos ? 1 : 0;
}

// Without preferences the player counts as English, in line with LocaleValue, which then assumes
// en-US.
std::int32_t EnglishValue() {
  const IPlayerPreferencesManager* preferences = ServiceLocator::Preferences();
  return preferences != nullptr && preferences->Locale() != "en-US" ? 0 : 1;
}

// Both names are upper-cased with the invariant culture, so case does not matter and the device's
// language cannot change the match. An unknown (empty) network gives 0 even when the requirement's
// own network is empty.
std::int32_t InstallNetworkValue(const std::string& network) {
  const IAdjustManager* adjust = ServiceLocator::Adjust();
  if (adjust == nullptr) return 0;
  const std::string installed = adjust->InstallNetwork();
  return !installed.empty() && Upper(installed) == Upper(network) ? 1 : 0;
}

// Matches the start of the campaign name regardless of case: the prefix "summer" accepts
// "Summer_Sale". An empty prefix accepts any campaign, but an empty campaign name still gives 0.
std::int32_t InstallCampaignValue(const std::string& campaignPrefix) {
  const IAdjustManager* adjust = ServiceLocator::Adjust();
  if (adjust == nullptr) return 0;
  const std::string installed = adjust->InstallCampaign();
  return !installed.empty() && Upper(installed).starts_with(Upper(campaignPrefix)) ? 1 : 0;
}

// Keeps the nesting depth for the length of one measurement.
class DepthGuard {
 public:
  // Raises the counter on entry and lowers it in the destructor, so early returns and exceptions
  // restore it as well. The counter is held by reference and must outlive the guard.
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  // A copy would lower the counter a second time.
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  // The guard has already counted itself, so sixteen nested guards pass and the seventeenth is too
  // deep.
  bool TooDeep() const { return depth_ > kMaxRequirementDepth; }

 private:
  int& depth_;
};

}  // namespace

// The requirement manager gets the first chance to answer, and the player measures the requirement
// itself only when the manager returns nothing. The test is for presence, not value, so a combined
// answer of 0 is final.
std::int32_t Player::GetCurrentRequirementsValue(const game::Requirement& requirement,
                                                 const Common::DateTime& currentTime) {
  if (const auto combined = Requirements().GenericGetCurrentRequirementsValue(requirement, currentTime, *this)) {
    return *combined;
  }
  return MeasureRequirement(requirement, currentTime);
}

// Reduces each requirement type to one integer: counts and times as they are, yes-or-no questions
// as 1 or 0. Most missing sources are logged or read as 0, while a missing level manager throws.
std::int32_t Player::MeasureRequirement(const game::Requirement& requirement, Common::DateTime currentTime) {
  // Content names its subject by id or by text. Both are read up front, and each case uses the one
  // that fits its type.
  const std::int32_t id = requirement.check_subject_id();
  const std::string& subject = requirement.check_subject();
  const auto& stats = record_.player_stats();
  switch (requirement.requirement_type()) {
    case game::ResourceRequirement: return GetResourceValue(id, currentTime, true);
    case game::CounterRequirement: return GetCounterValue(subject);
    case game::WordLevelCompletedRequirement:
    case game::WordStageCompletedRequirement:
      // Both word requirements need the same source, so one check covers them and the type is
      // tested again below to choose the level or the stage question.
      if (wordProgress_ == nullptr) {
        Log().Error("No word progress to measure " + game::RequirementTypeMemberName(requirement.requirement_type()));
        return 0;
      }
      return (requirement.requirement_type() == game::WordLevelCompletedRequirement
                  ? wordProgress_->IsLevelCompleted(id)
                  : wordProgress_->IsStageCompleted(id))
                 ? 1
                 : 0;
    case game::TotalLevelsCompletedRequirement: return record_.player_history().total_levels_completed();
    case game::PremiumAccountRequirement: return PremiumAccountValue();
    case game::FeatureUnlockedRequirement: return FeatureUnlockedValue(id, currentTime);
    case game::PlayerHistoryRequirement: return GetHistoryValue(subject);
    case game::DailyBonusUnlockedAndReadyRequirement:
      if (dailyBonusManager_ == nullptr) {
        Log().Error("No daily bonus manager to ask about daily bonus " + std::to_string(id));
        return 0;
      }
      return dailyBonusManager_->HasClaimableReward(id, currentTime) ? 1 : 0;
    case game::UxScriptCompleteRequirement: return IsUXScriptComplete(id) ? 1 : 0;
    case game::SingleTimeRewardAvailableRequirement: return SingleTimeRewardAvailableValue(id, currentTime);
    case game::PlatformRequirement:
      return currentEnvironment_ != nullptr && currentEnvironment_->Platform == subject ? 1 : 0;
    case game::FlagRequirement: return GetFlag(subject, -1);
    case game::ExperimentVariantRequirement: {
      IExperimentManager* experiments = Experiments();
      return experiments != nullptr ? experiments->GetVariant(subject, 0, true) : 0;
    }
    case game::UnixTimestampRequirement: return UnixSeconds(currentTime);
    case game::LifetimeSpendRequirement:
      return WrappingSum(record_.lifetime_spend_cents(), record_.lifetime_spend_subscription_cents());
    // Counts completed days, not calendar days: 47 hours after the install is 1.96 days and gives
    // 1.
    case game::DaysSinceInstallRequirement:
      return Truncate((currentTime - game::ToDateTime(record_.install_date())).TotalDays());
    case game::InstallDateRequirement: return UnixSeconds(game::ToDateTime(record_.install_date()));
    case game::LeagueTierRequirement: return LeagueTierValue(subject);
    // An id below 1 means no level track was named, and the player level feature is used.
    // GetLevelIndex counts from zero while requirements count from one, so index 4 is measured as
    // 5.
    case game::XpLevelRequirement: {
      LevelManager* levels = ServiceLocator::LevelManager();
      if (levels == nullptr) throw std::logic_error("No level manager to measure the experience level with");
      return levels->GetLevelIndex(*this, currentTime, id < 1 ? KnownETs::FeaturePlayerLevel : id) + 1;
    }
    case game::LocaleRequirement: return LocaleValue(subject);
    case game::EnglishRequirement: return EnglishValue();
    case game::InstallNetworkRequirement: return InstallNetworkValue(subject);
    case game::InstallCampaignRequirement: return InstallCampaignValue(subject);
    case game::SessionSecondsRequirement:
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(record_.session_seconds()));
    case game::AverageAdCpmRequirement: return Truncate(GetAverageCPM(subject, 5));
    case game::GamesCompletedRequirement: return stats.games_played();
    case game::SecondsPlayedRequirement: return stats.seconds_played();
    // Adds up the rounds of all indexes, so 3, 4 and 5 give 12. The std::int32_t start value keeps
    // the running total 32 bits wide, as WrappingSum expects.
    case game::TotalTurnsRequirement:
      return std::accumulate(stats.total_rounds_by_index().begin(), stats.total_rounds_by_index().end(),
                             std::int32_t{0}, WrappingSum);
    case game::OwnsTileRequirement:
      // An absent cosmetics state is passed as null instead of as a default message, so the helper
      // can tell the two apart.
      return game::OwnsTile(record_.has_cosmetics_state() ? &record_.cosmetics_state() : nullptr, id) ? 1 : 0;
    case game::GamesStartedRequirement: return stats.games_started();
    case game::DailyChallengeIndexRequirement: return record_.daily_challenge_state().daily_challenge_index();
    case game::AverageDailyTurnsCompletedRequirement: return GetAverageDailyTurns();
    case game::EngagementModValueRequirement: return EngagementModValue(requirement);
    // A template without a recorded presentation has a reject streak of 0.
    case game::ForcedIttRejectStreakRequirement: {
      const auto entry = record_.forced_presentations().find(id);
      return entry != record_.forced_presentations().end() ? entry->second.reject_streak() : 0;
    }
    case game::SessionCountRequirement: return record_.player_history().session_count();
    // A type without a case here is logged and measured as 0, so a requirement type added to the
    // schema needs its own case.
    default:
      Log().Error("Unknown requirement type " + game::RequirementTypeMemberName(requirement.requirement_type()));
      return 0;
  }
}

// Answers 1 when the feature's requirements hold. A template that is missing or has no feature
// component is logged and reads as locked.
std::int32_t Player::FeatureUnlockedValue(std::int32_t etid, Common::DateTime currentTime) {
  const game::EntityTemplate* et = GetEntityTemplateById(etid);
  if (et == nullptr || !et->components().has_feature()) {
    Log().Error("Couldn't find feature by id " + std::to_string(etid));
    return 0;
  }
  // Judging the feature may bring the manager back to this player for further requirements.
  // requirementDepth_ is shared with SingleTimeRewardAvailableValue, so a chain that alternates
  // between features and rewards is counted as one. Past the limit the innermost check reads as
  // locked, and that 0 travels outward.
  DepthGuard depth(requirementDepth_);
  if (depth.TooDeep()) {
    Log().Error("Feature " + std::to_string(etid) + " requires itself - it reads as locked");
    return 0;
  }
  return Requirements().CheckVisibleAndUnlocked(et->components().feature(), *this, currentTime) ? 1 : 0;
}

std::int32_t Player::SingleTimeRewardAvailableValue(std::int32_t etid, Common::DateTime currentTime) {
  const game::EntityTemplate* et = GetEntityTemplateById(etid);
  if (et == nullptr) {
    Log().Error("Couldn't find entity template by to grant for single time reward " + std::to_string(etid));
    return 0;
  }
  if (!et->components().has_single_time_grant()) {
    Log().Error("Entity template didn't have a single time grant component " + std::to_string(etid));
    return 0;
  }
  // A claimed reward is unavailable whatever its requirements say, so this test comes first and
  // spares the nested check.
  if (HasClaimedSingleTimeReward(etid)) return 0;
  DepthGuard depth(requirementDepth_);
  if (depth.TooDeep()) {
    Log().Error("Single time reward " + std::to_string(etid) + " requires itself - it reads as unavailable");
    return 0;
  }
  const auto& reward = et->components().single_time_grant();
  // Null stands for a reward without claim requirements, which a reference to a default message
  // could not express.
  const game::RequirementSet* claim = reward.has_claim_requirements() ? &reward.claim_requirements() : nullptr;
  return Requirements().CheckVisibleAndUnlocked(claim, *this, currentTime) ? 1 : 0;
}

// The complimentary account is tested first, so it counts as premium even when no subscription
// state is bound.
std::int32_t Player::PremiumAccountValue() {
  if (record_.gratis_account()) return 1;
  if (subscriptionStatus_ == nullptr) {
    Log().Error("No bound subscription state - only the complimentary account counts as premium");
    return 0;
  }
  return subscriptionStatus_->HasActiveSubscription(BuildConstants::MainSubscriptionGroupId) ? 1 : 0;
}

// Reads only what TryGetEngagementModValue has had stored and never computes a modifier itself. A
// value not yet stored, or whose command has not run, therefore reads as 0.
std::int32_t Player::EngagementModValue(const game::Requirement& requirement) const {
  std::string name = requirement.check_subject();
  // With an id of 1 or more, the template's name replaces the subject as the key. It finds an
  // entry only if the value was stored with that same name as its unique value id.
  if (requirement.check_subject_id() >= 1) {
    EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
    name = templates != nullptr ? templates->GetEntityTemplateName(requirement.check_subject_id()) : "INDEX_UNSET";
  }
  const auto entry = record_.engagement_mod_values().find(name);
  // Requirements compare integers, so the modifier loses its fraction: 1.5 reads as 2, but 0.5
  // reads as 0.
  return entry != record_.engagement_mod_values().end() ? RoundHalfToEven(entry->second) : 0;
}

// A record without history answers 0 quietly, since that is no error in the content. An unknown
// name is logged.
std::int32_t Player::GetHistoryValue(const std::string& name) const {
  if (!record_.has_player_history()) return 0;
  if (name == "BonusWords") return record_.player_history().total_bonus_words_found();
  if (name == "AdsSeen") return record_.player_history().forced_interstitials_seen();
  Log().Error("Unknown history value " + name);
  return 0;
}

// A category without revenue records is passed on as null, leaving the helper to decide its
// average.
float Player::GetAverageCPM(const std::string& categoryName, std::int32_t maxSamples) const {
  const auto entry = record_.ad_revenue_records().find(categoryName);
  return game::GetAverageCpm(entry != record_.ad_revenue_records().end() ? &entry->second : nullptr, maxSamples);
}

// With no recent days recorded, the daily turn counter stands in, which also avoids a division by
// zero. Otherwise the mean is rounded: days of 3 and 4 turns average 3.5 and give 4, while 2 and 3
// average 2.5 and give 2.
std::int32_t Player::GetAverageDailyTurns() const {
  const auto& days = record_.recent_days_turns_played();
  if (days.empty()) return record_.daily_turns_completed();
  float sum = 0;
  for (const std::int32_t turns : days) sum += static_cast<float>(turns);
  return RoundHalfToEven(sum / static_cast<float>(days.size()));
}

// A claim is an ordinary counter in the record. No entry, or a count of 0 or less, means
// unclaimed.
bool Player::HasClaimedSingleTimeReward(std::int32_t requirementCheckSubjectId) const {
  const auto entry = record_.counters().find(SingleTimeRewardCounterName(requirementCheckSubjectId));
  return entry != record_.counters().end() && entry->second > 0;
}

// Marking twice raises the count to 2, which still reads as claimed.
void Player::MarkSingleRewardClaimed(std::int32_t requirementCheckSubjectId) {
  IncrementCounter(SingleTimeRewardCounterName(requirementCheckSubjectId), 1);
}

// Template 42 gives "st_reward_42". The name is a key in the player's record, so changing the
// prefix would make rewards already claimed look available again.
std::string Player::SingleTimeRewardCounterName(std::int32_t entityTemplateId) {
  return "st_reward_" + std::to_string(entityTemplateId);
}

// The level as counted from one; the zero-based method below does the lookup.
std::int32_t Player::PlayerLevel() { return PlayerLevelZeroIndexed() + 1; }

// Uses the live game clock, whereas the experience level requirement is measured at the time its
// caller passes in.
std::int32_t Player::PlayerLevelZeroIndexed() {
  LevelManager* levels = ServiceLocator::LevelManager();
  if (levels == nullptr) throw std::logic_error("No level manager to read the player's level from");
  return levels->GetLevelIndex(*this, GameTime::Now(), LevelManager::PlayerLevelConfig);
}

void Player::SetDailyBonusManager(std::unique_ptr<IDailyBonusManager> dailyBonusManager) {
  dailyBonusManager_ = std::move(dailyBonusManager);
}

}  // namespace Vevidu::Game
