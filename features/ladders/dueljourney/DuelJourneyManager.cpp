/*
 * Finds the journey event that applies to the player, builds its ladder, and answers for progress,
 * costs, rewards and reminders. The usual path starts at GetEventInstance, takes the stored or
 * fresh state from GetState and the ladder from GetLevels, and compares the progress with the
 * number of levels. Ladders are generated from the event's configuration, the tuning, the profile
 * images and a seed, so the same inputs must lead to the same draws in the same order. The member
 * cache holds one event's ladder at a time, and actions such as claiming queue commands and wait
 * for them.
 */
#include "features/ladders/dueljourney/DuelJourneyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "common/RoundHalfEven.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/random/SeededRandom.h"
#include "common/text/Loc.h"
#include "common/view/PlayerProfile.h"
#include "content/StatsAction.h"
#include "content/StatsProp.h"
#include "engine/core/Logger.h"
#include "features/ladders/dueljourney/DuelJourneyBossDefeatedDialog.h"
#include "features/ladders/dueljourney/DuelJourneyBossStatsDialog.h"
#include "features/ladders/dueljourney/DuelJourneyCommands.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "game/templates/content_localization.pb.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/ports/IStats.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"

namespace Vevidu::Game {
namespace {

using Services::Social::DuelJourneyConfiguration;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DuelJourneyManager"); }

// Stands both for a variant not searched yet and for a search in which none passed, so a state
// that holds it is searched again at the next generation.
constexpr std::int32_t NoConfigIndex = -1;
constexpr const char* LocalMatchMode = "duel_journey";
constexpr const char* NotifStatsId = "duel_journey";
constexpr int ReminderLeadHours = 5;
constexpr int LatestReminderHour = 19;
constexpr int EarliestReminderHour = 9;

// The seeds and seen flag keep only the low 32 bits of an event id.
std::int32_t Low32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// Returns null unless each link from the event down to its journey scope is there, so callers need
// only one test. The result points into the event's configuration and must not outlive it.
const DuelJourneyConfiguration* ConfigOf(const Services::Social::EventInstance* event) {
  if (event == nullptr || event->Configuration == nullptr || event->Configuration->Scope.Journey == nullptr)
    return nullptr;
  return &event->Configuration->Scope.Journey->djConfig;
}

bool IsJourney(const Services::Social::EventInstance* event) {
  return event != nullptr && event->Configuration != nullptr && event->Configuration->Scope.IsJourney();
}

// Stands in for a missing component, so callers can read it without a null test and find zero
// lives, no names and no bosses. Being static, it outlives the reference handed out.
const game::DuelJourneyLocalComponent& EmptyTuning() {
  static const game::DuelJourneyLocalComponent empty;
  return empty;
}

const DuelJourneyManager::Character& EmptyCharacter() {
  static const DuelJourneyManager::Character empty;
  return empty;
}

std::string Lower(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

DuelJourneyManager::DuelJourneyManager(Sources sources) : sources_(std::move(sources)) {}

bool DuelJourneyManager::IsUnlocked() const {
  return Feature::IsUnlocked(KnownETs::FeatureEvents) && Feature::IsUnlocked(KnownETs::FeatureDuelJourney);
}

std::vector<const DuelJourneyManager::EventInstance*> DuelJourneyManager::Journeys(const EventList& list) const {
  std::vector<const EventInstance*> journeys;
  // An unset source counts as an empty list. Otherwise the order of the source is kept, which
  // matters because the callers take the front entry.
  if (!list) return journeys;
  for (const EventInstance* event : list()) {
    if (IsJourney(event)) journeys.push_back(event);
  }
  return journeys;
}

const DuelJourneyManager::EventInstance* DuelJourneyManager::GetCurDuelJourneyEvent() const {
  const auto running = Journeys(sources_.activeEvents);
  if (running.empty()) return nullptr;
  Log().Debug("Using Duel Journey event " + std::to_string(running.front()->UniqueId));
  return running.front();
}

const DuelJourneyManager::EventInstance* DuelJourneyManager::GetNextDuelJourneyEvent() const {
  const auto upcoming = Journeys(sources_.upcomingEvents);
  return upcoming.empty() ? nullptr : upcoming.front();
}

// The order decides which event the whole feature works on: a running one, then the ended one the
// stored state belongs to, then the next. The middle step is what keeps a finished ladder
// claimable after its event has ended. Only the first ended journey is compared with the state.
const DuelJourneyManager::EventInstance* DuelJourneyManager::GetEventInstance() const {
  if (const EventInstance* running = GetCurDuelJourneyEvent()) return running;
  const auto ended = Journeys(sources_.endedEvents);
  const game::Player* record = GameState::PlayerRecord();
  if (!ended.empty() && record != nullptr && record->has_duel_journey_local_state() &&
      record->duel_journey_local_state().event_id() == ended.front()->UniqueId)
    return ended.front();
  if (const EventInstance* next = GetNextDuelJourneyEvent()) return next;
  Log().Error("No EventInstance found for duels journey");
  return nullptr;
}

// Looks through the whole of each list, so it also finds an ended event behind the first one,
// which GetEventInstance would not return.
const DuelJourneyManager::EventInstance* DuelJourneyManager::FindEvent(std::int64_t eventId) const {
  for (const EventList* list : {&sources_.activeEvents, &sources_.endedEvents, &sources_.upcomingEvents}) {
    for (const EventInstance* event : Journeys(*list)) {
      if (event->UniqueId == eventId) return event;
    }
  }
  return nullptr;
}

Common::DateTime DuelJourneyManager::GetNextDuelJourneyStartTime() const {
  const EventInstance* next = GetNextDuelJourneyEvent();
  // A default DateTime stands for having no upcoming journey.
  return next != nullptr ? next->StartsOn : Common::DateTime();
}

std::int64_t DuelJourneyManager::GetEventInstanceId() const {
  const EventInstance* event = GetEventInstance();
  // 0 stands for no event; AttachState creates no state for it.
  return event != nullptr ? event->UniqueId : 0;
}

// Both life counts come from the tuning that applies now. Once such a state is stored, a later
// change of tuning no longer alters it.
game::DuelJourneyLocalState DuelJourneyManager::GetNewState(std::int64_t eventId) const {
  const auto& tuning = GetTuningComponent();
  game::DuelJourneyLocalState state;
  state.set_event_id(eventId);
  state.set_lives_left(tuning.lives());
  state.set_lives_total(tuning.lives());
  state.set_config_index(NoConfigIndex);
  return state;
}

// Returns a copy, so changing it does not reach the record; AttachState is the way to do that. A
// state stored for another event is treated as none.
game::DuelJourneyLocalState DuelJourneyManager::GetState(std::int64_t eventId) const {
  const game::Player* record = GameState::PlayerRecord();
  if (record != nullptr && record->has_duel_journey_local_state() &&
      record->duel_journey_local_state().event_id() == eventId)
    return record->duel_journey_local_state();
  return GetNewState(eventId);
}

game::DuelJourneyLocalState DuelJourneyManager::GetState() const { return GetState(GetEventInstanceId()); }

// Hands out the state inside the player's record for changing. A state of another event is
// overwritten with a fresh one, and its progress is gone. Returns null for event 0, unless the
// stored state itself carries that id.
game::DuelJourneyLocalState* DuelJourneyManager::AttachState(std::int64_t eventId, Player& player) const {
  game::Player& record = player.Record();
  if (record.has_duel_journey_local_state() && record.duel_journey_local_state().event_id() == eventId)
    return record.mutable_duel_journey_local_state();
  if (eventId == 0) return nullptr;
  *record.mutable_duel_journey_local_state() = GetNewState(eventId);
  return record.mutable_duel_journey_local_state();
}

const game::DuelJourneyLocalComponent& DuelJourneyManager::GetTuningComponent() const {
  Player* player = GameState::Player();
  if (player == nullptr) return EmptyTuning();
  // Decided again at each call, so the first purchase changes the lives, names and bosses read
  // from then on.
  const std::int32_t etid =
      player->GetTotalLifetimeSpendCents() > 0 ? KnownETs::DuelJourneyLocalTuning : KnownETs::DuelJourneyNonPayerTuning;
  const game::EntityTemplate* et = player->GetEntityTemplateById(etid);
  if (et == nullptr || !et->components().has_duel_journey_local()) return EmptyTuning();
  return et->components().duel_journey_local();
}

std::int32_t DuelJourneyManager::GetTotalLives() const { return GetState().lives_total(); }

// Derives the turn in the rotation from the event's own start, so nothing has to be stored. The
// result can be negative or beyond the list, for example -1 for an event one period before the
// first with offset 0; GetBossCharacter wraps it.
std::int32_t DuelJourneyManager::BossIndex(const EventInstance* eventInstance) {
  if (eventInstance == nullptr) return 0;
  const DuelJourneyConfiguration* config = ConfigOf(eventInstance);
  if (config == nullptr || !config->bossConfig) return Low32(eventInstance->UniqueId);
  const auto& boss = *config->bossConfig;
  const auto seconds = static_cast<float>((eventInstance->StartsOn - boss.firstEvent).TotalSeconds());
  const float periods = seconds / static_cast<float>(boss.recurSeconds);
  // Rounding tolerates a start that is a little off: with a period of seven days, a start after
  // eight days is about 1.14 periods and still counts as 1.
  return boss.indexOffset + Common::RoundHalfEven(periods);
}

const DuelJourneyManager::Character& DuelJourneyManager::GetBossCharacter(const EventInstance* eventInstance) const {
  const auto& bosses = GetTuningComponent().boss_characters();
  if (bosses.empty()) return EmptyCharacter();
  const std::int64_t count = bosses.size();
  // The remainder keeps the sign in C++, so the count is added before a second remainder: index -1
  // of 4 bosses gives (-1 + 4) % 4 = 3. Computing in 64 bits keeps the sum from overflowing.
  const std::int64_t index = ((BossIndex(eventInstance) % count) + count) % count;
  return bosses[static_cast<int>(index)];
}

const DuelJourneyManager::Character& DuelJourneyManager::GetBossCharacter() const {
  return GetBossCharacter(GetEventInstance());
}

// Generates the ladder once for each change of event, so a purchase or new profile images do not
// alter a ladder already in use. The reference leads into the cache and its content is replaced
// when the event changes; copy what has to last across a co_await.
const std::vector<DuelJourneyManager::Level>& DuelJourneyManager::GetLevels() {
  static const std::vector<Level> none;
  const EventInstance* event = GetEventInstance();
  if (event == nullptr) return none;
  if (generatedLevels_ && generatedLevelsEventId_ == event->UniqueId) return *generatedLevels_;
  generatedLevels_ = GenerateLevels(event, false);
  generatedLevelsEventId_ = event->UniqueId;
  return *generatedLevels_;
}

// The current event is answered from the cache, while another event's ladder is generated just to
// be counted. Null has 0 levels, which CanClaimRewardsOf relies on for an event it cannot find.
std::size_t DuelJourneyManager::LevelCountOf(const EventInstance* eventInstance) {
  if (eventInstance == nullptr) return 0;
  if (eventInstance == GetEventInstance()) return GetLevels().size();
  const auto levels = GenerateLevels(eventInstance, false);
  return levels ? levels->size() : 0;
}

// Returns nullopt without a journey configuration, and an empty ladder when no shape is drawn. The
// shape is drawn first, then a name and an image for each level below the boss. Adding, removing
// or reordering a draw would change the ladders of events already under way, because the same seed
// would then lead elsewhere.
std::optional<std::vector<DuelJourneyManager::Level>> DuelJourneyManager::GenerateLevels(
    const EventInstance* eventInstance, bool forceNewGen) {
  const DuelJourneyConfiguration* config = ConfigOf(eventInstance);
  if (config == nullptr) {
    Log().Error("Null EventInstance");
    return std::nullopt;
  }
  // With another seed source the seed is 0, so events that share a configuration draw alike.
  const std::int32_t seed =
      config->seedSource == DuelJourneyConfiguration::SeedSource::EventId ? Low32(eventInstance->UniqueId) : 0;
  Common::SeededRandom random(seed);
  const DuelJourneyConfiguration::OverrideConfig* overrideConfig = nullptr;
  // overrideConfig is set only when the call returns true, and the condition runs before the
  // branch that reads it.
  const auto& shapes = TryGetOverrideConfigToUse(*eventInstance, *config, forceNewGen, overrideConfig)
                           ? overrideConfig->levels
                           : config->levels;
  std::vector<Level> levels;
  const DuelJourneyConfiguration::Level* shape = PickLevelConfig(shapes, random);
  if (shape == nullptr) return levels;
  const auto& tuning = GetTuningComponent();
  const std::vector<std::string> images =
      sources_.profileImages ? sources_.profileImages() : std::vector<std::string>{};
  for (std::int32_t n = 1; n <= shape->numLevels; ++n) {
    Level level;
    level.botDifficultyEtid = PickBotDifficulty(n, *shape);
    // The last level is the boss and uses no draw; its name and icon follow the rotation.
    if (n == shape->numLevels) {
      const Character& boss = GetBossCharacter(eventInstance);
      level.opponentName = boss.name();
      level.opponentIcon = boss.bot_icon();
    } else {
      const std::int32_t name = random.Next(0, tuning.bot_names_size());
      // With an empty list no index fits, and the field stays empty. The same goes for the image
      // below.
      if (name < tuning.bot_names_size()) level.opponentName = tuning.bot_names(name);
      const std::int32_t image = random.Next(0, static_cast<std::int32_t>(images.size()));
      if (static_cast<std::size_t>(image) < images.size()) level.opponentIcon = images[image];
    }
    levels.push_back(std::move(level));
  }
  return levels;
}

// Settles which variant applies: the stored index if it is in range, else the first variant whose
// requirements pass. forceNewGen ignores the stored index, and without a player there is no
// search. Both outcomes set generatedConfigIndex_, so it describes the latest generation.
bool DuelJourneyManager::TryGetOverrideConfigToUse(const EventInstance& eventInstance,
                                                   const DuelJourneyConfiguration& config, bool forceNewGen,
                                                   const DuelJourneyConfiguration::OverrideConfig*& overrideConfig) {
  Player* player = GameState::Player();
  if (player != nullptr) Log().Debug("DJ Event | avg turns " + std::to_string(player->GetAverageDailyTurns()));
  const auto count = static_cast<std::int32_t>(config.overrideConfigs.size());
  std::int32_t candidate = forceNewGen ? NoConfigIndex : GetState(eventInstance.UniqueId).config_index();
  if ((forceNewGen || candidate < 0 || candidate >= count) && player != nullptr) {
    const auto check = game::RequirementCheck::For(*player, GameTime::Now());
    // The first variant that passes wins. One without requirements passes, so variants behind it
    // are not reached and narrower ones have to come earlier.
    for (std::int32_t i = 0; i < count; ++i) {
      const auto& requirements = config.overrideConfigs[i].requirements;
      const game::RequirementCheck::Requirements list(requirements.begin(), requirements.end());
      if (!check.Passes(list)) continue;
      // Not awaited: the ladder is used at once, the index is stored in the next batch.
      Common::TaskExtensions::WrapErrors(
          game::Enqueue(DuelJourneySetConfigIndexCommand::Create(eventInstance.UniqueId, i)));
      candidate = i;
      break;
    }
  }
  // A search that finds nothing leaves the old value in candidate, so a stored index of 7 with two
  // variants has to be refused here once more.
  if (candidate < 0 || candidate >= count) {
    generatedConfigIndex_ = NoConfigIndex;
    return false;
  }
  overrideConfig = &config.overrideConfigs[candidate];
  generatedConfigIndex_ = candidate;
  Log().Debug("DJ Event | using config " + std::to_string(candidate));
  return true;
}

// Adds up the chances until they reach a draw from 1 to 100: with 30, 30 and 40, a draw of 45
// passes 30 and stops at 60, the second shape. Chances that add up to less than 100 leave the
// highest draws with null. The result points into levelsConfig.
const DuelJourneyConfiguration::Level* DuelJourneyManager::PickLevelConfig(
    const std::vector<DuelJourneyConfiguration::Level>& levelsConfig, Common::SeededRandom& random) {
  const std::int32_t roll = random.Next(1, 101);
  std::int32_t sum = 0;
  for (const auto& shape : levelsConfig) {
    sum += shape.pickChance;
    if (sum >= roll) return &shape;
  }
  return nullptr;
}

// The boss level is settled before the rows are read, so no row can change its difficulty. After
// that the first row that fits wins, a maximum below 1 has no upper bound, and 0 means that no row
// fits.
std::int32_t DuelJourneyManager::PickBotDifficulty(std::int32_t levelNum,
                                                   const DuelJourneyConfiguration::Level& levelConfig) {
  if (levelNum == levelConfig.numLevels) return KnownETs::BotDifficultyDjVeryHard;
  for (const auto& row : levelConfig.botDifficulties) {
    if (row.minLevel <= levelNum && (row.maxLevel < 1 || row.maxLevel >= levelNum)) return row.botDifficultyEtid;
  }
  return 0;
}

bool DuelJourneyManager::IsCurDuelJourneyComplete() {
  // Progress counts the levels won, so it equals the ladder's length once the boss is beaten. A
  // negative value cast to size_t would be huge and read as complete, hence the max. An empty
  // ladder counts as complete here.
  return static_cast<std::size_t>(std::max(0, GetState().progress())) >= GetLevels().size();
}

bool DuelJourneyManager::HasPlayableDuelJourney() {
  const EventInstance* event = GetEventInstance();
  if (event == nullptr) return false;
  const Common::DateTime now = GameTime::Now();
  // The current event may be an upcoming or an ended one, so the time is tested too, with both
  // ends included.
  return now >= event->StartsOn && now <= event->EndsOn && !IsCurDuelJourneyComplete();
}

bool DuelJourneyManager::CanClaimRewards() {
  const game::DuelJourneyLocalState state = GetState();
  // Without a ladder there is nothing to have completed.
  const std::size_t levels = GetLevels().size();
  return !state.rewards_claimed() && levels > 0 && static_cast<std::size_t>(std::max(0, state.progress())) >= levels;
}

// Asks about a given event and reads only the stored state, where CanClaimRewards would fall back
// to a fresh one. An event that is in none of the lists has no levels and yields false.
bool DuelJourneyManager::CanClaimRewardsOf(std::int64_t eventId) {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr || !record->has_duel_journey_local_state()) return false;
  const auto& state = record->duel_journey_local_state();
  if (state.event_id() != eventId || state.rewards_claimed()) return false;
  const std::size_t levels = LevelCountOf(FindEvent(eventId));
  return levels > 0 && static_cast<std::size_t>(std::max(0, state.progress())) >= levels;
}

bool DuelJourneyManager::IsDuelsJourneyMatch(const std::string& matchId) const {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return false;
  const auto match = record->local_matches().find(matchId);
  return match != record->local_matches().end() && match->second.local_match_type() == game::DuelJourney;
}

// The level to be played next is still counted: with 10 levels at progress 9 the result is 1, the
// boss.
std::int32_t DuelJourneyManager::LevelsLeft() {
  return static_cast<std::int32_t>(GetLevels().size()) - GetState().progress();
}

std::int32_t DuelJourneyManager::GetReviveCost() {
  const DuelJourneyConfiguration* config = ConfigOf(GetEventInstance());
  if (config == nullptr) return DefaultReviveCost;
  const std::int32_t left = LevelsLeft();
  // The first fitting row wins and a maximum of 0 has no upper bound, so a wide row belongs behind
  // the narrower ones it overlaps.
  for (const auto& row : config->reviveCosts) {
    if (row.minLevelLeft <= left && (row.maxLevelLeft == 0 || row.maxLevelLeft >= left)) return row.coinCost;
  }
  return DefaultReviveCost;
}

// True means that a match is ready to be played, either a new one or the one still open. A
// levelIndex of -1 asks for the level the player stands at.
Engine::Task<bool> DuelJourneyManager::BeginDuelsJourneyMatch(std::int32_t levelIndex, bool, bool) {
  const std::int64_t eventId = GetEventInstanceId();
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) co_return false;
  const auto& resolved = record->resolved_matches();
  const bool resolvedNow = std::find(resolved.begin(), resolved.end(), DuelJourneyMatchId) != resolved.end();
  const auto open = record->local_matches().find(DuelJourneyMatchId);
  // An open match of this event is taken up again instead of being replaced. One already listed as
  // resolved, or one that belongs to another event, does not count as open.
  if (!resolvedNow && open != record->local_matches().end() && open->second.event_id() == eventId) co_return true;
  if (levelIndex == -1) levelIndex = GetState().progress();
  // A win climbs one level from where the player stands, so replaying a won level or
  // jumping to a locked one would climb the ladder without playing it.
  if (levelIndex != GetState().progress()) co_return false;
  const auto& levels = GetLevels();
  if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= levels.size()) co_return false;
  // Copied, because the cached ladder may be replaced during the wait below.
  const Level level = levels[levelIndex];
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (pellmora == nullptr) co_return false;
  const std::optional<std::string> id =
      co_await pellmora->CreateLocalMatch(game::DuelJourney, DuelJourneyMatchId, level.botDifficultyEtid,
                                          level.opponentIcon, level.opponentName, eventId, LocalMatchMode);
  // Read again after the wait, because the earlier pointer may be out of date. The match must
  // really be in the record before the begin command is queued, so a failed creation does not
  // start an attempt.
  record = GameState::PlayerRecord();
  if (!id || id->empty() || record == nullptr || !record->local_matches().contains(*id)) co_return false;
  co_await game::Enqueue(BeginDuelJourneyMatchCommand::Create());
  LogDuelJourneyPlay(levelIndex + 1);
  co_return true;
}

Engine::Task<void> DuelJourneyManager::HandleMatchComplete(bool playerWon, bool draw) {
  co_await game::Enqueue(DuelJourneyMatchFinishedCommand::Create(GetEventInstanceId(), playerWon, draw));
}

// Returns nullopt when nothing was claimed. Otherwise it returns the grants the command reports,
// and those, not the requested ones, are shown in the chest. force skips only the check made here;
// the command still has to succeed.
Engine::Task<std::optional<std::vector<game::Grant>>> DuelJourneyManager::ClaimRewards(bool force) {
  if (!force && !CanClaimRewards()) co_return std::nullopt;
  const EventInstance* event = GetEventInstance();
  if (event == nullptr || event->Configuration == nullptr) co_return std::nullopt;
  const auto& tiers = event->Configuration->Rewards.PrizeTiers;
  // Only the first prize tier is used, and without one an empty list of rewards is claimed.
  const std::vector<game::Grant> rewards = tiers.empty() ? std::vector<game::Grant>{} : tiers.front().Rewards;
  const game::PlayerCommandResult result =
      co_await game::Enqueue(ClaimDuelJourneyRewardsCommand::Create(event->UniqueId, rewards));
  if (!result.successful() || !result.has_claim_duel_journey_rewards_result()) co_return std::nullopt;
  const auto& granted = result.claim_duel_journey_rewards_result().grants();
  std::vector<game::Grant> grants(granted.begin(), granted.end());
  co_await ChestOverlayDialog::Display("gold", grants, false);
  const Character& boss = GetBossCharacter();
  const game::Player* record = GameState::PlayerRecord();
  if (record != nullptr) {
    const auto count = record->duel_journey_boss_counts().find(boss.id());
    // Only a count of exactly 1 opens the defeated dialog, so further wins over the same boss do
    // not repeat it. The stats dialog follows only if that dialog returns true.
    if (count != record->duel_journey_boss_counts().end() && count->second == 1) {
      Common::PlayerProfile me;
      me.PlayerId = record->id();
      if (co_await DuelJourneyBossDefeatedDialog::Display()) co_await DuelJourneyBossStatsDialog::Display(me);
    }
  }
  co_return grants;
}

bool DuelJourneyManager::SeenCurrentEvent() const {
  const Player* player = GameState::Player();
  const std::int64_t seen = player != nullptr ? player->GetFlag(SeenEventFlag, -1) : -1;
  return seen == GetEventInstanceId();
}

Engine::Task<void> DuelJourneyManager::SetSeenCurrentEvent() {
  co_await game::Enqueue(SetFlagCommand::Create(SeenEventFlag, Low32(GetEventInstanceId())));
  const std::string bossId = GetBossCharacter().id();
  const game::Player* record = GameState::PlayerRecord();
  // A boss that already has an entry, whatever its count, is left alone, so wins recorded earlier
  // are not disturbed.
  if (record != nullptr && !record->duel_journey_boss_counts().contains(bossId))
    co_await game::Enqueue(DiscoveredDuelJourneyBossCommand::Create(bossId));
}

// Works in local time and moves a reminder out of the night: from 20:00 on it goes back to 19:00,
// and before 9:00 forward to 9:00 of the same day. An end at 1:00 gives 20:00, which becomes
// 19:00, while 19:59 would stay.
DuelJourneyManager::EndingReminder DuelJourneyManager::EndingReminderFor(Common::DateTime localEnd) {
  Common::DateTime at = localEnd.AddHours(-ReminderLeadHours);
  if (at.Hour() >= 20)
    at = at.Date().AddHours(LatestReminderHour);
  else if (at.Hour() <= 8)
    at = at.Date().AddHours(EarliestReminderHour);
  // The hours are measured after the move, so the text states the real distance. An end at 13:30
  // gives 8:30, moved to 9:00; the 4.5 hours left round to the even 4.
  return {at, Common::RoundHalfEven(static_cast<float>((localEnd - at).TotalHours()))};
}

// Schedules at most two notifications: one before the end of a ladder that has at least one win
// and an unbeaten boss, and one at the start of the next event.
void DuelJourneyManager::ScheduleLocalNotifs() {
  ILocalNotifManager* notifications = ServiceLocator::LocalNotifs();
  if (notifications == nullptr || !IsUnlocked()) return;
  const Common::DateTime now = GameTime::Now();
  const EventInstance* event = GetEventInstance();
  const std::int32_t progress = GetState().progress();
  // The test for at least 1 comes before the cast, so a negative progress does not turn into a
  // huge size_t.
  if (event != nullptr && progress >= 1 && static_cast<std::size_t>(progress) < GetLevels().size() &&
      event->EndsOn > now) {
    // The daytime window is meant for the player's own clock, so the end is converted to local
    // time first and the result back to UTC afterwards.
    const EndingReminder reminder = EndingReminderFor(event->EndsOn.ToLocalTime());
    const Character& boss = GetBossCharacter(event);
    const Common::LocSubstitutions subs = {{"hours", std::to_string(reminder.hours)}, {"boss_name", boss.name()}};
    const Common::DateTime utc = reminder.localTime.ToUniversalTime();
    if (utc > now)
      notifications->ScheduleLocalNotification(utc,
                                               Common::Loc::alize(game::Notifications, "dj_ending_notif_body", subs),
                                               Common::Loc::alize(game::Notifications, "dj_ending_notif_title", subs),
                                               Lower(boss.bot_icon()), NotifStatsId, "ending", "");
  }
  if (const EventInstance* next = GetNextDuelJourneyEvent()) {
    const Character& boss = GetBossCharacter(next);
    const Common::LocSubstitutions subs = {{"boss_name", boss.name()}};
    notifications->ScheduleLocalNotification(next->StartsOn,
                                             Common::Loc::alize(game::Notifications, "dj_starting_notif_body", subs),
                                             Common::Loc::alize(game::Notifications, "dj_starting_notif_title", subs),
                                             Lower(boss.bot_icon()), NotifStatsId, "new", "");
  }
}

// From one day on, the minutes are dropped and the hours appear only if some are left over: 50
// hours and 10 minutes read as 2 days, 2h. Below a day each part is padded to two digits.
std::string DuelJourneyManager::FormatTime(Common::TimeSpan ts) {
  if (ts.Days() >= 1) {
    const std::string hours = ts.Hours() != 0 ? fmt::format(", {0}h", ts.Hours()) : "";
    return fmt::format("{0} day{1}{2}", ts.Days(), ts.Days() >= 2 ? "s" : "", hours);
  }
  return fmt::format("{:02}:{:02}:{:02}", ts.Hours(), ts.Minutes(), ts.Seconds());
}

void DuelJourneyManager::LogDuelJourneyEnter(const std::string& source) {
  IStats* stats = ServiceLocator::Stats();
  if (stats == nullptr) return;
  // Comes before the variant is read, since generating the ladder is what sets
  // generatedConfigIndex_.
  const auto levels = static_cast<float>(GetLevels().size());
  // The progress is sent as a share, 3 of 10 levels being 0.3, with 0 for an empty ladder instead
  // of a division by zero. The variant is sent one higher, so 0 stands for the default shapes.
  stats->Count(StatsAction::duel_journey_enter,
               {{StatsProp::boss, GetBossCharacter().name()},
                {StatsProp::progress,
                 levels > 0 ? static_cast<float>(GetState().progress()) / static_cast<float>(levels) : 0.0F},
                {StatsProp::variant, generatedConfigIndex_ + 1},
                {StatsProp::source, source.empty() ? std::string("none") : source}});
}

// The level counts from 1, as BeginDuelsJourneyMatch passes the index plus one. It logs after the
// begin command has finished, so the lives are those left at that point.
void DuelJourneyManager::LogDuelJourneyPlay(std::int32_t level) {
  IStats* stats = ServiceLocator::Stats();
  if (stats == nullptr) return;
  stats->Count(StatsAction::duel_journey_play, {{StatsProp::actual_level, level},
                                                {StatsProp::lives_left, GetState().lives_left()},
                                                {StatsProp::levels_left, LevelsLeft()}});
}

// Lives and levels are read at the moment of the call, so its place before or after a command that
// changes them decides what is reported.
void DuelJourneyManager::LogDuelJourneyViewPayToContinue(bool accepted) {
  IStats* stats = ServiceLocator::Stats();
  if (stats == nullptr) return;
  stats->Count(StatsAction::duel_journey_view_pay_to_continue, {{StatsProp::accepted, accepted ? 1 : 0},
                                                                {StatsProp::lives_left, GetState().lives_left()},
                                                                {StatsProp::levels_left, LevelsLeft()}});
}

}  // namespace Vevidu::Game
