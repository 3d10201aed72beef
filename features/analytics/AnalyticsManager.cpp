/*
 * Fans analytics calls out to a list of strategies, each a provider paired with the sampler that
 * decides which counted events it gets. Init adds the standard pairs and the tracked currencies;
 * AddAppPlatformProvider can add another later. Events first refresh the player properties from
 * the game's services, then go to the providers in the order they were added. Resource changes and
 * wallet snapshots are turned into events and take the same path through Count. The match and
 * event helpers only build property sets and send nothing.
 */
#include "features/analytics/AnalyticsManager.h"

#include <cstdlib>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTime.h"
#include "common/time/ITimeManager.h"
#include "content/ET.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "features/analytics/AdjustManager.h"
#include "features/analytics/AmplitudeAnalyticsProvider.h"
#include "features/analytics/BugSnagManager.h"
#include "features/analytics/ComplianceManager.h"
#include "features/analytics/FirebaseAnalyticsProvider.h"
#include "features/analytics/PermissiveAnalyticsSampler.h"
#include "features/analytics/Stats.h"
#include "features/analytics/StatsNames.h"
#include "features/analytics/UserPercentageAnalyticsSampler.h"
#include "game/match/player_match.pb.h"
#include "match/play/IRankingChallengeManager.h"
#include "platform/analytics/AmplitudeClient.h"
#include "player/Player.h"
#include "player/ports/ILeagueManager.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "player/ports/ISocialManager.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/accounts/UserAccountManager.h"
#include "services/social/FriendManager.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/events/EventParticipant.h"
#include "services/social/events/EventTypes.h"
#include "services/social/matches/Match.h"
#include "services/social/push/PushNotificationManager.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AnalyticsManager"); }

// Event values may hold only these single-value types, matched exactly. A std::uint32_t, a const
// char* or a list is refused, and Count then removes that property, so convert such values before
// they get there.
bool IsAccepted(const std::any& value) {
  const auto& type = value.type();
  return type == typeid(std::int32_t) || type == typeid(std::int64_t) || type == typeid(float) ||
         type == typeid(double) || type == typeid(std::string) || type == typeid(bool);
}

AnalyticsProperties ToAny(const StatsProperties& properties) {
  AnalyticsProperties converted;
  for (const auto& [key, value] : properties) {
    // The visit unwraps the variant so that the any holds the plain value, such as a std::string.
    // Storing the variant itself would make IsAccepted refuse every property.
    converted[key] = std::visit([](const auto& held) { return std::any(held); }, value);
  }
  return converted;
}

// Uses the game's clock once it has been synchronized and the device's UTC time before that, so
// day counts made early in a session depend on the device clock.
Common::DateTime CurrentTime() {
  auto* time = ServiceLocator::Time();
  return time != nullptr && time->HasBeenSynchronized() ? time->GameTime() : Common::DateTime::UtcNow();
}

// The whole days from `from` to `to`, truncated toward zero.
std::int32_t WholeDays(Common::DateTime from, Common::DateTime to) { return (to - from).Days(); }

}  // namespace

AnalyticsManager::AnalyticsManager(Settings settings) : settings_(std::move(settings)) {}

AnalyticsManager::~AnalyticsManager() = default;

// Gives null both when no analytics service is installed and when the installed one is of another
// class, so callers have to check the result.
AnalyticsManager* AnalyticsManager::Installed() { return dynamic_cast<AnalyticsManager*>(ServiceLocator::Analytics()); }

void AnalyticsManager::Init() {
  std::mt19937 seed{Engine::Random::NextSeed()};
  // The range includes both ends, 0 and 2147483647, so the sampler starts from a non-negative
  // number. It is drawn anew on each Init, and SetUserId gives the sampler the real user id later.
  std::uniform_int_distribution<std::int32_t> positive(0, std::numeric_limits<std::int32_t>::max());
  AddProvider(std::make_unique<AmplitudeAnalyticsProvider>(Platform::Analytics::AmplitudeClient::Instance(),
                                                           settings_.ProductAnalyticsApiKey),
              std::make_unique<UserPercentageAnalyticsSampler>(positive(seed)));
  AddProvider(std::make_unique<KestrowAnalyticsProvider>(settings_.Maker, requests_),
              std::make_unique<PermissiveAnalyticsSampler>());
  // Coins are reported on each gain and spend and in the wallet snapshot. The score currency below
  // appears in the snapshot only, so LogResourceChanged ignores its changes.
  TrackInSpendEarnWallet(CoinsEtid, StatsProp::coins);
  TrackInWalletOnly(ScoreCurrencyEtid, StatsProp::score_currency);
}

void AnalyticsManager::AddAppPlatformProvider(Platform::AppPlatform::FirebaseAnalyticsProvider& sdk) {
  // A repeated call with the same SDK object does nothing. Without this check a second provider
  // would be added and each event would reach that SDK twice.
  if (appPlatformSdk_ == &sdk) return;
  appPlatformSdk_ = &sdk;
  AddProvider(std::make_unique<FirebaseAnalyticsProvider>(sdk), std::make_unique<PermissiveAnalyticsSampler>());
}

// The pair is stored before its Init calls run, provider first and then sampler. A provider gets
// only the calls made after it was added: a user id, token or attribution set earlier is not
// replayed to it.
void AnalyticsManager::AddProvider(std::unique_ptr<IAnalyticsProvider> provider,
                                   std::unique_ptr<IAnalyticsSampler> sampler) {
  strategies_.push_back({std::move(provider), std::move(sampler)});
  strategies_.back().provider->Init(*this);
  strategies_.back().sampler->Init();
}

// Adds the currency to all three collections: the two sets that LogResourceChanged consults and
// the wallet that LogInventory reads. The key names its amount in the wallet event.
void AnalyticsManager::TrackInSpendEarnWallet(std::int32_t etid, StatsProp walletKey) {
  trackSpend_.insert(etid);
  trackEarn_.insert(etid);
  TrackInWalletOnly(etid, walletKey);
}

void AnalyticsManager::TrackInWalletOnly(std::int32_t etid, StatsProp walletKey) { wallet_.emplace(etid, walletKey); }

void AnalyticsManager::Count(StatsAction action, const StatsProperties& properties) {
  // Converts into a new map because the other overload adds and removes entries; the caller's
  // properties stay unchanged.
  AnalyticsProperties converted = ToAny(properties);
  Count(StatsNames::Of(action), converted);
}

// Changes the map it is given: primary_source and sample are added and unusable entries removed.
// Player properties are refreshed first, so providers hold current values when the event arrives.
void AnalyticsManager::Count(const std::string& action, AnalyticsProperties& properties) {
  UpdateAllPlayerProperties();
  // An additional source takes precedence over the plain one. With source "shop" and
  // additional_source "popup", primary_source becomes "popup"; with source alone it becomes
  // "shop". This runs before the type check, so the copied value is checked as well.
  if (const auto additional = properties.find(StatsProp::additional_source); additional != properties.end()) {
    properties[StatsProp::primary_source] = additional->second;
  } else if (const auto source = properties.find(StatsProp::source); source != properties.end()) {
    properties[StatsProp::primary_source] = source->second;
  }
  // Keys are collected here and erased after the loop, since erasing an entry during the range-for
  // would invalidate the iterator in use. A bad property costs only itself; the event is still
  // sent.
  std::vector<StatsProp> culled;
  for (const auto& [key, value] : properties) {
    if (!value.has_value()) {
      Log().Info("stat contains null property value, culling prop: stat: " + action +
                 " property: " + StatsNames::Of(key));
      culled.push_back(key);
    } else if (!IsAccepted(value)) {
      Log().Error("stat contains invalid property type, culling prop: stat: " + action +
                  " property: " + StatsNames::Of(key) + " type: " + AnalyticsTypeName(value));
      culled.push_back(key);
    }
  }
  for (const auto key : culled) properties.erase(key);
  for (auto& strategy : strategies_) {
    // Each strategy makes its own sampling decision, so one provider can get an event that another
    // skips. The rate goes in by reference and is then stored under sample, replacing the previous
    // strategy's rate, so each provider sees its own.
    float rate = 0;
    if (!strategy.sampler->ShouldFireCount(action, rate)) continue;
    properties[StatsProp::sample] = rate;
    strategy.provider->Count(action, properties);
  }
}

void AnalyticsManager::SetPlayerProperty(StatsUserProp key, const std::any& value) {
  SetPlayerProperty(StatsNames::Of(key), value);
}

// Goes to every provider without asking the samplers; sampling applies to counted events only.
void AnalyticsManager::SetPlayerProperty(const std::string& key, const std::any& value) {
  for (auto& strategy : strategies_) strategy.provider->SetPlayerProperty(key, value);
}

// Runs before each counted event and most of the Log calls, so it has to stay cheap and cope with
// services that are not there yet.
void AnalyticsManager::UpdateAllPlayerProperties() {
  for (auto& strategy : strategies_) {
    // These two values differ per strategy, so they go straight to the strategy's own provider.
    // SetPlayerProperty would give each provider the values of all samplers, leaving the last one
    // in place.
    strategy.provider->SetPlayerProperty(StatsNames::Of(StatsUserProp::global_sample),
                                         strategy.sampler->GetGlobalSampleRate());
    strategy.provider->SetPlayerProperty(StatsNames::Of(StatsUserProp::is_globally_sampled),
                                         strategy.sampler->IsGloballySampled());
  }
  // UpdatePlayerBlock dereferences the player without a check, so it may run only when one is
  // loaded.
  if (GameState::Player() != nullptr) UpdatePlayerBlock();
  SetPlayerProperty(StatsUserProp::team_type, Stats::GetTeamType());
  SetPlayerProperty(StatsUserProp::is_release_build, settings_.IsReleaseBuild);
  UpdateManagerProperties();
}

// Each service is optional here. When one is missing, its property is simply not sent in this
// round and the others still are.
void AnalyticsManager::UpdateManagerProperties() {
  auto* social = ServiceLocator::Social();
  if (ILeagueManager* leagues = social != nullptr ? social->Leagues() : nullptr) {
    const std::string tier = leagues->CurrentLeague();
    if (!tier.empty()) SetPlayerProperty(StatsUserProp::actual_league, tier);
  }
  // Push notifications and friends are reached through the concrete class, not the interface. The
  // cast gives null for a null service or another implementation, and both blocks below are then
  // skipped.
  const auto* socialManager = dynamic_cast<const Services::Social::SocialManager*>(social);
  if (socialManager != nullptr && socialManager->PushNotifs() != nullptr) {
    SetPlayerProperty(StatsUserProp::push_notifs_on, socialManager->PushNotifs()->HasGrantedPerms());
  }
  const auto* accounts =
      dynamic_cast<const Services::Accounts::UserAccountManager*>(ServiceLocator::UserAccountManager());
  if (accounts != nullptr && accounts->ActiveAccount()) {
    SetPlayerProperty(StatsUserProp::login, accounts->ActiveAccount()->GetAccountCredentialsTypeForStats());
  }
  if (socialManager != nullptr && socialManager->Friends() != nullptr) {
    SetPlayerProperty(StatsUserProp::friends_quantity, socialManager->Friends()->FriendCount());
  }
  if (const ComplianceManager* compliance = ComplianceManager::Installed()) UpdateConsentProperties(*compliance);
}

void AnalyticsManager::UpdateConsentProperties(const ComplianceManager& compliance) {
  // Until the consent flow has answered, whether ads may be asked for is not known: nothing is said.
  const ComplianceManager::CanRequestAdsState canRequest = compliance.CanRequestAdsImmediate();
  if (canRequest != ComplianceManager::CanRequestAdsState::Uninitialized) {
    // Wrapped in std::string because an any built from the bare literal would hold a const char*,
    // which the providers' exact type checks do not treat as a string.
    SetPlayerProperty(StatsUserProp::cmp_can_request_ads,
                      std::string(canRequest == ComplianceManager::CanRequestAdsState::True ? "True" : "False"));
  }
  SetPlayerProperty(StatsUserProp::cmp_consent_status, compliance.ConsentStatusName());
  SetPlayerProperty(StatsUserProp::cmp_privacy_options_requirement_status, compliance.PrivacyOptionsRequirementName());
}

void AnalyticsManager::UpdatePlayerBlock() {
  Player& player = *GameState::Player();
  const game::Player& record = player.Record();
  // Read once, so that the install age and the ad-free time are measured from the same moment.
  const Common::DateTime now = CurrentTime();
  if (settings_.FrameworkVersion) SetPlayerProperty(StatsUserProp::tw_version, *settings_.FrameworkVersion);
  if (record.has_install_date()) {
    // Counts full days only: an install 47 hours ago gives 1. Without a recorded install date the
    // property is left out, not sent as 0.
    SetPlayerProperty(StatsUserProp::days_since_install, WholeDays(game::ToDateTime(record.install_date()), now));
  }
  SetPlayerProperty(StatsUserProp::iap_spent, player.GetTotalLifetimeIapSpendDollars());
  SetPlayerProperty(StatsUserProp::subs_spent, player.GetTotalLifetimeSubscriptionSpendDollars());
  SetPlayerProperty(StatsUserProp::ads_spent, player.GetTotalLifetimeAdsRevDollars());
  SetPlayerProperty(StatsUserProp::ltv, player.GetTotalLifetimeValueDollars());
  SetPlayerProperty(StatsUserProp::iap_count, player.GetIAPPurchaseCount());
  if (const auto* preferences = ServiceLocator::Preferences()) {
    SetPlayerProperty(StatsUserProp::locale, preferences->Locale());
  }
  UpdateAdFreeProperties(player, now);
  if (record.has_player_history()) {
    SetPlayerProperty(StatsUserProp::TIS, record.player_history().forced_interstitials_seen());
  }
  SetPlayerProperty(StatsUserProp::TRVS, player.GetFlag("watched_rv", 0));
  SetPlayerProperty(StatsUserProp::high_itt_loaded, record.high_cpm_itt_load_count());
  SetPlayerProperty(StatsUserProp::high_rv_loaded, record.high_cpm_rv_load_count());
}

// Sends whether the player is free of ads, the reason, and the days left on a timed ad-free
// period. The first matching reason wins: the game-wide switch, then the player's own status, then
// the date.
void AnalyticsManager::UpdateAdFreeProperties(const Player& player, Common::DateTime now) {
  const game::Player& record = player.Record();
  const bool adFreeDate = record.has_ad_free_date();
  // Without a date, now stands in as a harmless value; adFreeDate is tested wherever the result
  // matters.
  const Common::DateTime adFreeUntil = adFreeDate ? game::ToDateTime(record.ad_free_date()) : now;
  bool adFree = true;
  std::string type;
  if (!settings_.AreAdsEnabled) {
    type = "game_disabled";
  } else if (player.AreAdsDisabled()) {
    // A player whose ads are disabled without a stated reason is sent as ad_free true with an
    // empty type.
    type = player.AreAdsDisabledReason().value_or("");
  } else if (adFreeDate && adFreeUntil > now) {
    // The comparison is strict, so a period ending exactly now already counts as over.
    type = "ad_free_time";
  } else {
    adFree = false;
    type = "ads_enabled";
  }
  SetPlayerProperty(StatsUserProp::ad_free, adFree);
  SetPlayerProperty(StatsUserProp::ad_free_type, type);
  // Worked out apart from the reason above: a player with disabled ads and a date 36 hours ahead
  // sends that other reason together with 1 day left.
  SetPlayerProperty(StatsUserProp::ad_free_days_left, adFreeDate ? WholeDays(now, adFreeUntil) : 0);
}

// The sampler gets the id as well as the provider, so both sides of a strategy work with the same
// user.
void AnalyticsManager::SetUserId(std::int64_t userId) {
  for (auto& strategy : strategies_) {
    strategy.provider->SetUserId(userId);
    strategy.sampler->SetUserId(userId);
  }
}

void AnalyticsManager::SetTokens(const std::string& userAccountToken, const std::string& gameAccountToken) {
  for (auto& strategy : strategies_) strategy.provider->SetTokens(userAccountToken, gameAccountToken);
}

void AnalyticsManager::SetAttribution(const std::string& adgroup, const std::string& adid, const std::string& campaign,
                                      const std::string& creative, const std::string& network,
                                      const std::string& clickLabel, const std::string& trackerName,
                                      const std::string& trackerToken) {
  for (auto& strategy : strategies_) {
    strategy.provider->SetAttribution(adgroup, adid, campaign, creative, network, clickLabel, trackerName,
                                      trackerToken);
  }
}

// Like the other Log calls below, this refreshes the player properties and then reaches every
// provider; the samplers are not consulted here.
void AnalyticsManager::LogRevenue(const std::string& productId, double amount, std::int32_t quantity) {
  UpdateAllPlayerProperties();
  for (auto& strategy : strategies_) strategy.provider->LogRevenue(productId, amount, quantity);
}

void AnalyticsManager::LogSubscriptionBegin(const std::string& productId, std::int32_t msrpPennies,
                                            std::int32_t durationDays, std::int32_t freeDays) {
  UpdateAllPlayerProperties();
  for (auto& strategy : strategies_) {
    strategy.provider->LogSubscriptionBegin(productId, msrpPennies, durationDays, freeDays);
  }
}

void AnalyticsManager::LogRewardedVideo(const std::string& source) {
  UpdateAllPlayerProperties();
  for (auto& strategy : strategies_) strategy.provider->LogRewardedVideo(source);
}

void AnalyticsManager::LogInterstitial(const std::string& source) {
  UpdateAllPlayerProperties();
  // The breadcrumb is left before the providers are called, so the crash reporter, when installed,
  // already has it if one of them fails.
  if (auto* crash = BugSnagManager::Installed()) crash->LogBreadCrumb("Interstitial Video Began - " + source);
  for (auto& strategy : strategies_) strategy.provider->LogInterstitial(source);
}

void AnalyticsManager::LogBannerImpression(const std::string& source) {
  UpdateAllPlayerProperties();
  // A banner impression reaches the providers under the name LogAdBar.
  for (auto& strategy : strategies_) strategy.provider->LogAdBar(source);
}

void AnalyticsManager::LogDAU() {
  UpdateAllPlayerProperties();
  for (auto& strategy : strategies_) strategy.provider->LogDAU();
}

void AnalyticsManager::LogInstall() {
  UpdateAllPlayerProperties();
  for (auto& strategy : strategies_) strategy.provider->LogInstall();
}

void AnalyticsManager::LogAdImpression(const std::string& source, const std::string& adUnitId,
                                       const std::string& adNetworkName, const std::string& country,
                                       const std::string& adNetworkPlacement, const std::string& placement,
                                       const std::string& creativeIdentifier, double revenue,
                                       const std::string& segmentName, const std::string& currency) {
  UpdateAllPlayerProperties();
  for (auto& strategy : strategies_) {
    strategy.provider->LogAdImpression(source, adUnitId, adNetworkName, country, adNetworkPlacement, placement,
                                       creativeIdentifier, revenue, segmentName, currency);
  }
  // The attribution service is not one of the strategies, so it has to be called separately. It is
  // skipped when not installed.
  if (auto* attribution = AdjustManager::Installed()) {
    attribution->LogAdImpression(source, adUnitId, adNetworkName, country, adNetworkPlacement, placement,
                                 creativeIdentifier, revenue, segmentName);
  }
}

void AnalyticsManager::LoadInstrumentationConfiguration(const nlohmann::ordered_json& analyticsInstrumentation) {
  for (auto& strategy : strategies_) {
    // The whole configuration goes to each provider along with its own sampler, because the
    // provider knows which section belongs to it. Amplitude's, for example, reads the "Amplitude"
    // object and passes that to the sampler.
    strategy.provider->LoadInstrumentationConfiguration(analyticsInstrumentation, *strategy.sampler);
  }
}

void AnalyticsManager::LogKestrowExperiments(const IAnalyticsProvider::Assignments& assignments) {
  for (auto& strategy : strategies_) strategy.provider->LogKestrowExperiments(assignments);
}

void AnalyticsManager::Update() {
  for (auto& strategy : strategies_) strategy.provider->Update();
}

void AnalyticsManager::OnPause() {
  for (auto& strategy : strategies_) strategy.provider->OnPause();
}

void AnalyticsManager::OnResume() {
  for (auto& strategy : strategies_) strategy.provider->OnResume();
}

// The two totals are sent when this is called and are not part of UpdateAllPlayerProperties, so
// later events do not refresh them.
void AnalyticsManager::SetCMPUserProperties(std::int32_t totalConsentCount, std::int32_t totalLegitimateInterestCount) {
  SetPlayerProperty(StatsUserProp::cmp_total_consent_count, totalConsentCount);
  SetPlayerProperty(StatsUserProp::cmp_total_legitimate_interest_count, totalLegitimateInterestCount);
}

// Reports a gain or spend of a tracked resource. A delta of -30 that leaves 70 becomes
// econ_resource_spent with quantity 30 and new_value 70; the event name carries the direction, so
// quantity is positive. A zero delta or an untracked resource sends nothing.
void AnalyticsManager::LogResourceChanged(std::int32_t entityTemplateId, std::int32_t newVal, std::int32_t delta,
                                          const GrantContext& grantContext, bool isExpiring) {
  if (delta == 0) return;
  const bool earned = delta > 0;
  if (!(earned ? trackEarn_ : trackSpend_).contains(entityTemplateId)) return;
  // The grant's own properties go in first, so the four set below win when a key occurs twice. An
  // additional_source supplied by the grant is picked up by Count as primary_source.
  AnalyticsProperties properties = ToAny(grantContext.GetAdditionalStatsProperties());
  properties[StatsProp::entity_template_name] = (isExpiring ? "expiring_" : "") + ET::GetName(entityTemplateId);
  properties[StatsProp::source] = grantContext.GetStatString();
  properties[StatsProp::quantity] = std::abs(delta);
  properties[StatsProp::new_value] = newVal;
  Count(StatsNames::Of(earned ? StatsAction::econ_resource_earned : StatsAction::econ_resource_spent), properties);
}

// Sends one event holding the amounts of all wallet currencies, read at the same moment. Nothing
// is sent without a player or with no tracked currency.
void AnalyticsManager::LogInventory() {
  Player* player = GameState::Player();
  if (player == nullptr) return;
  const Common::DateTime now = CurrentTime();
  AnalyticsProperties properties;
  for (const auto& [etid, key] : wallet_) properties[key] = player->GetResourceValue(etid, now, true);
  if (!properties.empty()) Count(StatsNames::Of(StatsAction::econ_wallet), properties);
}

StatsProperties AnalyticsManager::GetMatchProperties(const Services::Social::Match& match) {
  StatsProperties properties;
  properties[StatsProp::game_mode] = match.Mode();
  // The first match decides: a local match is "practice" even if it is also marked as a bot match,
  // and the friend list is asked only when neither applies. Without a friend list a human opponent
  // counts as "random".
  std::string opponent = "random";
  if (match.IsLocalMatch()) {
    opponent = "practice";
  } else if (match.IsBotMatch) {
    opponent = "bot";
  } else if (const auto* social = dynamic_cast<const Services::Social::SocialManager*>(ServiceLocator::Social());
             social != nullptr && social->Friends() != nullptr && social->Friends()->IsFriend(match.OpponentId())) {
    opponent = "friend";
  }
  properties[StatsProp::opponent] = opponent;
  properties[StatsProp::game_id] = match.UniqueId;
  properties[StatsProp::match_source] = match.Source;
  properties[StatsProp::status] = match.Status;
  const bool complete = match.Status == Services::Social::Match::MatchStatus_Complete;
  // The special endings override the status, in the order canceled, timed_out, conceded. A match
  // with complete status that was conceded is sent as "conceded", yet still gets a result below,
  // because that depends on the status alone.
  std::string disposition = complete ? "completed" : "incomplete";
  if (match.WasCancelled()) {
    disposition = "canceled";
  } else if (match.TimedOut) {
    disposition = "timed_out";
  } else if (match.Conceded) {
    disposition = "conceded";
  }
  properties[StatsProp::disposition] = std::move(disposition);
  const game::MatchGameState* state = match.DeserializedGameState();
  // Scores need at least two players in the state; otherwise score, opponent_score and result are
  // all left out.
  if (state != nullptr && state->players_size() > 1) {
    const std::int64_t opponentId = match.OpponentId();
    std::int32_t mine = 0;
    std::int32_t theirs = 0;
    // The entry with the opponent's id fills theirs, any other fills mine. Scores of 120 for the
    // player and 95 for the opponent give "won" once the match is complete; before that only the
    // scores are sent.
    for (const auto& player : state->players()) (player.player_id() == opponentId ? theirs : mine) = player.score();
    properties[StatsProp::score] = mine;
    properties[StatsProp::opponent_score] = theirs;
    if (complete)
      properties[StatsProp::result] = std::string(mine > theirs ? "won" : (mine == theirs ? "draw" : "lost"));
  }
  const IRankingChallengeManager* ranking = ServiceLocator::RankingChallenge();
  // The attempts count is the current day's play count and is added for ranking challenge matches
  // only.
  if (match.IsRankingChallenge() && ranking != nullptr)
    properties[StatsProp::attempts] = ranking->GetCurrentDayPlayCount();
  return properties;
}

// The event is required, while state and board may be null and then just leave their properties
// out. A null event is logged and gives an empty set.
StatsProperties AnalyticsManager::GetEventProperties(const Services::Social::EventInstance* event,
                                                     const Services::Social::EventState* state,
                                                     const Services::Social::EventLeaderboard* board) {
  if (event == nullptr) {
    Log().Error("Can't generate Event properties for null event instance");
    return {};
  }
  StatsProperties properties;
  properties[StatsProp::id] = event->UniqueId;
  properties[StatsProp::event_template] = event->TemplateName;
  std::string scoreName;
  if (event->Configuration != nullptr) {
    const Services::Social::EventScoringConfiguration& scoring = event->Configuration->Scoring;
    scoreName = scoring.PrimaryScoreName;
    // Without a primary score name, the type name of the first scoring action is used. With
    // neither, or with no configuration, the name stays empty and is sent that way as event_type.
    if (scoreName.empty() && !scoring.ScoringActions.empty()) {
      scoreName = std::string(Services::Social::EventActionTypeName(scoring.ScoringActions.front().ActionType));
    }
  }
  properties[StatsProp::event_type] = scoreName;
  if (state != nullptr) {
    properties[StatsProp::reward_tier] = state->HighestThresholdClaimed;
    // Points are looked up under the same name that was sent as event_type. If the state has no
    // such score, the property is left out instead of being sent as 0.
    const auto points = state->Scores.find(scoreName);
    if (points != state->Scores.end()) properties[StatsProp::points] = points->second;
  }
  if (board != nullptr) properties[StatsProp::position] = board->GetMyPosition();
  return properties;
}

}  // namespace Vevidu::Game
