/*
 * Plays a match against a bot through player commands and writes what happens into a transcript.
 * Play creates the match, PlayOn takes over one that is already opened; both set the members
 * through Begin and hand over to PlayToResolution, which opens the match, plays until it is
 * complete, resolves it and lists what changed in the player record. Commands go through Run,
 * which throws on a refusal, so a match stops at the step that failed. The members describe one
 * match at a time, and Seed has to be called beforehand for a repeatable one.
 */
#include "match/testing/LocalMatchDriver.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/timestamp.pb.h>
#include <boost/container/small_vector.hpp>

#include "common/ListExtensions.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "match/commands/CreateLocalMatchCommand.h"
#include "match/commands/MatchLocalSubmitTurnCommand.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/commands/MatchPlayerTurnDrawCommand.h"
#include "match/commands/MatchPlayerTurnEndCommand.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/commands/MatchPlayerTurnHeldCardCommand.h"
#include "match/commands/MatchPlayerTurnScoredCommand.h"
#include "match/commands/MatchPlayerTurnSetRecapIndexCommand.h"
#include "match/commands/MatchPlayerTurnSetStatusCommand.h"
#include "match/commands/MatchPlayerTurnSetTimeRemainingCommand.h"
#include "match/commands/MatchPlayerTurnStartCommand.h"
#include "match/commands/ResolvedMatchCommand.h"
#include "match/play/LocalMatch.h"
#include "match/play/MatchEndSummary.h"
#include "match/rules/BotTurnGenerator.h"
#include "match/rules/ScoringRules.h"
#include "match/rules/SimplePlayerStrategy.h"
#include "match/testing/MatchTestBed.h"
#include "match/testing/TestCards.h"
#include "player/Player.h"
#include "player/commands/SetCounterCommand.h"
#include "player/testing/TestResources.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/match/PlayerTurnScore.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game::Testing {
namespace {

// The winner reported when the bot wins; a draw is reported as 0, so the two can't be confused.
constexpr std::int64_t kBot = -1;
// CheckDeck demands exactly this many cards, and keeps that many ids without a heap allocation.
constexpr std::int32_t kDeckSize = 22;
// The most draws PlaySlot makes for one slot; it stops earlier when the whole hand is worth
// keeping.
constexpr int kFreeDraws = 2;
constexpr const char* kClassicMode = "classic";
constexpr const char* kTurnBasedExperiment = "turn_based";
// The player's locale, so that no preference of the device reaches a transcript.
constexpr const char* kLocale = "en-US";
// A match tuning names its bot difficulty by id, so Pack has to add the difficulties under the
// same ids it writes into the tunings.
constexpr std::int32_t kClassicTuningId = 9100;
constexpr std::int32_t kTurnBasedTuningId = 9101;
constexpr std::int32_t kClassicBotId = 9110;
constexpr std::int32_t kTurnBasedBotId = 9111;

// The parts of the player record that a match is expected to change.
const std::vector<std::string> kWatchedFields = {"counters",
                                                 "wallet",
                                                 "expiring_wallet",
                                                 "turns_completed",
                                                 "daily_turns_completed",
                                                 "player_stats",
                                                 "daily_leaderboard_state",
                                                 "turn_progress_chest_state",
                                                 "forced_presentations",
                                                 "resolved_matches"};

// Each offset pair becomes two entries of a repeated field in the order given: {20, 120} is stored
// as 20, then 120.
void AddDifficulty(TestContentPack& pack, std::int32_t etid, const std::string& name, std::int32_t winPercentage,
                   std::int32_t minScore, std::int32_t maxScore, std::pair<int, int> win, std::pair<int, int> lose) {
  game::BotDifficultyComponent& difficulty = *pack.Add(etid, name).mutable_components()->mutable_bot_difficulty();
  difficulty.add_tuning()->set_bot_win_percentage(winPercentage);
  difficulty.set_min_bot_score(minScore);
  difficulty.set_max_bot_score(maxScore);
  difficulty.add_bot_win_score_offset(win.first);
  difficulty.add_bot_win_score_offset(win.second);
  difficulty.add_bot_lose_score_offset(lose.first);
  difficulty.add_bot_lose_score_offset(lose.second);
}

std::string SlotName(game::ScoreType type) { return game::ScoreType_Name(type); }

// Optional parts are left out, so a Sum slot worth 24 with neither bonus nor cards reads "Sum 24".
std::string DescribeSlot(const game::PlayerTurnScore& score) {
  std::string text = SlotName(score.type()) + " " + std::to_string(score.score());
  if (score.has_bonus_score()) {
    text += " + " + SlotName(score.bonus_score().type()) + " bonus " + std::to_string(score.bonus_score().score());
  }
  if (score.cards_size() > 0) text += " [" + RenderCards(score.cards()) + "]";
  return text;
}

// A subject id of 0 and an empty subject name count as not given and are skipped; the amount is
// written even when it is 0.
std::string DescribeGrant(const game::Grant& grant) {
  std::string text = game::GrantType_Name(grant.grant_type());
  if (grant.grant_subject_id() != 0) text += " " + std::to_string(grant.grant_subject_id());
  if (!grant.grant_subject().empty()) text += " \"" + grant.grant_subject() + "\"";
  return text + " x" + std::to_string(grant.grant_amount());
}

// Uses gmtime_r so that the time zone of the machine can't change a transcript. Fractions of a
// second are dropped: 90 seconds reads 1970-01-01T00:01:30Z.
std::string UtcText(const google::protobuf::Timestamp& stamp) {
  const std::time_t seconds = static_cast<std::time_t>(stamp.seconds());
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// A scalar field's value in text form; `index` -1 for a singular field.
std::string ScalarText(const google::protobuf::Message& message, const google::protobuf::FieldDescriptor& field,
                       int index = -1) {
  // Integers as the text format writes them, without making its printer for each.
  const google::protobuf::Reflection& r = *message.GetReflection();
  // Reflection has separate getters for singular and repeated fields, and calling the wrong kind
  // is a fatal error, so each case below chooses by this flag.
  const bool single = index < 0;
  switch (field.cpp_type()) {
    case google::protobuf::FieldDescriptor::CPPTYPE_INT32:
      return std::to_string(single ? r.GetInt32(message, &field) : r.GetRepeatedInt32(message, &field, index));
    case google::protobuf::FieldDescriptor::CPPTYPE_INT64:
      return std::to_string(single ? r.GetInt64(message, &field) : r.GetRepeatedInt64(message, &field, index));
    case google::protobuf::FieldDescriptor::CPPTYPE_UINT32:
      return std::to_string(single ? r.GetUInt32(message, &field) : r.GetRepeatedUInt32(message, &field, index));
    case google::protobuf::FieldDescriptor::CPPTYPE_UINT64:
      return std::to_string(single ? r.GetUInt64(message, &field) : r.GetRepeatedUInt64(message, &field, index));
    // Strings, enums, bools and floating-point values take this way. The printer puts strings in
    // quotes and escapes line breaks, which keeps a value on one line; it expects index -1 for a
    // singular field, the same convention as here.
    default: {
      std::string text;
      google::protobuf::TextFormat::PrintFieldValueToString(message, &field, index, &text);
      return text;
    }
  }
}

using Flat = LocalMatchDriver::Flat;

// Declared ahead because the three functions call each other: Flatten goes through the fields,
// FlattenField through the elements of one, and FlattenValue comes back here for a nested message.
void Flatten(const google::protobuf::Message& message, const std::string& path, Flat& out);

// One value of a field at `path`: a message is flattened further, a timestamp written as a UTC time.
void FlattenValue(const google::protobuf::Message& holder, const google::protobuf::FieldDescriptor& field,
                  const google::protobuf::Message* value, const std::string& path, Flat& out) {
  // Null marks a scalar, which has no object of its own to point to and is read from its holder by
  // reflection.
  if (value == nullptr) {
    out[path] = ScalarText(holder, field);
  } else if (value->GetDescriptor() == google::protobuf::Timestamp::descriptor()) {
    // The descriptor comparison above is what allows this downcast.
    out[path] = UtcText(static_cast<const google::protobuf::Timestamp&>(*value));
  } else {
    Flatten(*value, path, out);
  }
}

// Builds the path of each element: a map entry with key 7 becomes path[7], one with key a becomes
// path["a"], and the first element of a list becomes path[0]. A singular field keeps the path as
// it is.
void FlattenField(const google::protobuf::Message& message, const google::protobuf::FieldDescriptor& field,
                  const std::string& path, Flat& out) {
  const google::protobuf::Reflection& r = *message.GetReflection();
  const bool isMessage = field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE;
  // Has to be asked before is_repeated, which is true for maps as well; as a plain list, entries
  // would be named by position, and that can differ between two equal maps.
  if (field.is_map()) {
    const google::protobuf::FieldDescriptor& key = *field.message_type()->map_key();
    const google::protobuf::FieldDescriptor& value = *field.message_type()->map_value();
    for (int i = 0; i < r.FieldSize(message, &field); ++i) {
      const google::protobuf::Message& entry = r.GetRepeatedMessage(message, &field, i);
      const std::string at = path + "[" + ScalarText(entry, key) + "]";
      const bool valueIsMessage = value.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE;
      // The entry, not the outer message, is the holder here, because a scalar map value is read
      // from the entry's own value field.
      FlattenValue(entry, value, valueIsMessage ? &entry.GetReflection()->GetMessage(entry, &value) : nullptr, at, out);
    }
  } else if (field.is_repeated()) {
    for (int i = 0; i < r.FieldSize(message, &field); ++i) {
      const std::string at = path + "[" + std::to_string(i) + "]";
      if (isMessage) {
        FlattenValue(message, field, &r.GetRepeatedMessage(message, &field, i), at, out);
      } else {
        out[at] = ScalarText(message, field, i);
      }
    }
  } else {
    FlattenValue(message, field, isMessage ? &r.GetMessage(message, &field) : nullptr, path, out);
  }
}

void Flatten(const google::protobuf::Message& message, const std::string& path, Flat& out) {
  std::vector<const google::protobuf::FieldDescriptor*> fields;
  // ListFields gives just the fields that are set, so an unset field gets no path, and an empty
  // nested message leaves no trace at all. WriteChanges shows a missing path as "-".
  message.GetReflection()->ListFields(message, &fields);
  for (const google::protobuf::FieldDescriptor* field : fields) {
    FlattenField(message, *field, path.empty() ? field->name() : path + "." + field->name(), out);
  }
}

// The names are looked up once, on the first call. A name that the record's schema doesn't have
// throws, since skipping it would silently drop that field from the transcripts.
const std::vector<const google::protobuf::FieldDescriptor*>& WatchedFields() {
  static const std::vector<const google::protobuf::FieldDescriptor*> fields = [] {
    std::vector<const google::protobuf::FieldDescriptor*> found;
    for (const std::string& name : kWatchedFields) {
      const google::protobuf::FieldDescriptor* field = game::Player::descriptor()->FindFieldByName(name);
      if (field == nullptr) throw std::logic_error("The player record has no field " + name);
      found.push_back(field);
    }
    return found;
  }();
  return fields;
}

Flat Watched(const game::Player& record) {
  Flat flat;
  const google::protobuf::Reflection& r = *record.GetReflection();
  for (const google::protobuf::FieldDescriptor* field : WatchedFields()) {
    const std::string& name = field->name();
    // HasField may not be called on a repeated field, and maps count as repeated, so those are
    // judged by their size. Unset fields are skipped here because FlattenField would write the
    // default value of an unset scalar.
    const bool set = field->is_repeated() ? r.FieldSize(record, field) > 0 : r.HasField(record, field);
    if (set) FlattenField(record, *field, name, flat);
  }
  return flat;
}

// The generator's trace with its line breaks as separators, empty lines left out.
std::string OneLine(std::string_view trace) {
  std::string text;
  // A line break of one character turns into a separator of three, so some room is added for the
  // growth.
  text.reserve(trace.size() + trace.size() / 4);
  while (!trace.empty()) {
    // Without a further line break find returns npos, which min turns into the end of the text.
    // "a\n\nb" becomes "a | b": the empty line has end 0 and adds nothing.
    const std::size_t end = std::min(trace.find('\n'), trace.size());
    if (end > 0) {
      if (!text.empty()) text += " | ";
      text += trace.substr(0, end);
    }
    // Steps over the line break too, except after a last line that has none, where removing one
    // character more than is left would be undefined.
    trace.remove_prefix(std::min(end + 1, trace.size()));
  }
  return text;
}

}  // namespace

TestContentPack LocalMatchDriver::Pack() {
  TestContentPack pack;
  AddGlobalTuning(pack);
  AddPremiumCurrency(pack);

  // Both tunings are called "Default" and differ in their mode. The classic one also gets a
  // curated deck, the turn-based one doesn't.
  game::MatchTuningComponent& classic = AddMatchTuning(pack, kClassicTuningId, "Default", kClassicMode);
  classic.set_player_turn_time(ClassicTurnTime);
  classic.set_bot_difficulty_etid(kClassicBotId);
  *classic.add_curated_decks()->mutable_deck() = Hand(ClassicCuratedDeal);
  *classic.add_win_rewards() = TestResources::ResourceGrant(KnownETs::PremiumCurrency, ClassicWinGems);
  *classic.add_win_rewards() = TestResources::CounterGrant(TrophyCounter, ClassicWinTrophies);
  *classic.add_lose_rewards() = TestResources::ResourceGrant(KnownETs::PremiumCurrency, ClassicLoseGems);

  game::MatchTuningComponent& turnBased = AddMatchTuning(pack, kTurnBasedTuningId, "Default", "classic_tb");
  turnBased.set_player_turn_time(TurnBasedTurnTime);
  turnBased.set_bot_difficulty_etid(kTurnBasedBotId);
  *turnBased.add_win_rewards() = TestResources::ResourceGrant(KnownETs::PremiumCurrency, TurnBasedWinGems);
  *turnBased.add_win_rewards() = TestResources::CounterGrant(TrophyCounter, TurnBasedWinTrophies);
  *turnBased.add_lose_rewards() = TestResources::ResourceGrant(KnownETs::PremiumCurrency, TurnBasedLoseGems);

  // The default difficulty further down repeats the numbers of the classic one, so a change to one
  // belongs in the other as well.
  AddDifficulty(pack, kClassicBotId, "e_bot_difficulty_driver", 50, 1200, 3200, {20, 120}, {10, 80});
  AddDifficulty(pack, kTurnBasedBotId, "e_bot_difficulty_driver_tb", 50, 0, 0, {10, 60}, {20, 100});
  // The flows that name the default difficulty themselves (an event's match) play against the classic bot.
  AddDifficulty(pack, KnownETs::BotDifficultyDefault, "e_bot_difficulty_driver_default", 50, 1200, 3200, {20, 120},
                {10, 80});
  return pack;
}

LocalMatchDriver::LocalMatchDriver(MatchTestBed& bed) : bed_(bed), pellmora_(bed.Pellmora) {}

LocalMatchDriver::~LocalMatchDriver() = default;

// Call it before Play or PlayOn, as neither seeds anything. Three sources are set to the same
// seed: the shared list generator, the engine's generator and the seed in the player record.
void LocalMatchDriver::Seed(std::uint32_t seed) {
  // The signed cast wraps for large seeds, 4294967295 becoming -1, so different seeds stay
  // different.
  Common::ListExtensions::SeedShared(static_cast<std::int32_t>(seed));
  Engine::Random::InitState(seed);
  bed_.Record().set_global_rng_seed(seed);
  // Generator state saved in the record by earlier play would otherwise be left beside the new
  // seed.
  bed_.Record().clear_rng_state();
}

// The finished task, not its result: as when a screen lets a result go with
// its task, the pipeline takes it back for the next command.
Engine::Task<game::PlayerCommandResult> LocalMatchDriver::Run(game::PlayerCommand command) {
  // The case outlives the moved envelope; its name is looked up only for a failure.
  const auto commandCase = static_cast<int>(command.PlayerCommandInternal_case());
  // The command is moved away here, which is why its case was read before.
  Engine::Task<game::PlayerCommandResult> task = bed_.Enqueue(std::move(command));
  const game::PlayerCommandResult& result = bed_.AwaitInPlace(task);
  // A refusal becomes an exception that names the command, so callers need no check of their own
  // and may rely on the command having been carried out.
  if (!result.successful()) {
    const std::string& name = game::PlayerCommand::descriptor()->FindFieldByNumber(commandCase)->name();
    throw std::runtime_error(name + " failed: " + result.error_message());
  }
  return task;
}

// The reference points into the player record, which commands change. Callers fetch it again after
// a command, and Draw copies what it needs before running one.
const game::PlayerTurnState& LocalMatchDriver::TurnState() const {
  const auto& states = bed_.Record().player_turn_states();
  const auto found = states.find(matchId_);
  if (found == states.end()) throw std::runtime_error("No turn state for match " + matchId_);
  return found->second;
}

// Not const, because PlayToResolution passes the game state on as mutable. It throws when the
// match isn't in the record.
game::LocalMatch& LocalMatchDriver::Local() const {
  auto& matches = *bed_.Record().mutable_local_matches();
  const auto found = matches.find(matchId_);
  if (found == matches.end()) throw std::runtime_error("No local match " + matchId_);
  return found->second;
}

// Each card of the deck stands in exactly one of the three piles.
void LocalMatchDriver::CheckDeck() const {
  const game::PlayerTurnState& state = TurnState();
  // Checked after every move: a deck numbers its cards from 0, so the ids are
  // marked in a mask; only a deck with other ids has them sorted to count.
  boost::container::small_vector<std::int32_t, kDeckSize> ids;
  // One bit per card id. Ids 0 to 21 set 22 bits; if one card stood in two piles and another were
  // gone, the count would still be 22 but just 21 bits would be set.
  std::uint64_t seen = 0;
  bool masked = true;
  for (const auto* pile : {&state.cards_remaining(), &state.cards_discarded(), &state.cards_hand()}) {
    for (const game::Card& card : *pile) {
      ids.push_back(card.unique());
      // One id outside 0 to 63 switches the mask off for the rest of the check, as shifting by
      // such a number is undefined. The ids are still collected for the count by sorting.
      masked = masked && card.unique() >= 0 && card.unique() < 64;
      if (masked) seen |= std::uint64_t{1} << card.unique();
    }
  }
  const auto count = static_cast<std::int32_t>(ids.size());
  std::int32_t distinct = std::popcount(seen);
  if (!masked) {
    // std::unique removes equal neighbours only, so the ids have to be sorted first.
    std::sort(ids.begin(), ids.end());
    distinct = static_cast<std::int32_t>(std::unique(ids.begin(), ids.end()) - ids.begin());
  }
  // Both numbers are needed: the count finds lost or extra cards, the distinct count finds a card
  // that replaced another.
  if (count != kDeckSize || distinct != kDeckSize) {
    throw std::runtime_error("The deck of " + matchId_ + " holds " + std::to_string(count) + " cards, " +
                             std::to_string(distinct) + " of them distinct");
  }
  if (state.cards_hand_size() > 5) throw std::runtime_error("A hand of more than five cards");
}

// Each line gets its line break here, so callers pass the text without one.
void LocalMatchDriver::Say(const std::string& line) {
  result_.transcript += line;
  result_.transcript += '\n';
}

LocalMatchDriver::Result LocalMatchDriver::Play(const std::string& matchId, Model model, Submission submission) {
  Begin(matchId, model == Model::TurnBased, submission);
  // Has to be set before Create, which throws if the new match state doesn't have the model asked
  // for. Begin has already filled turnBased_.
  bed_.Experiments[kTurnBasedExperiment] = turnBased_ ? 1 : 0;
  // Flattened now rather than copied, for the changes written at the end.
  const Flat before = Watched(bed_.Record());
  // The record was flattened before this, so whatever creating the match changes in the watched
  // fields is listed at the end as well.
  Create(model);
  return PlayToResolution(before, true);
}

// Plays on a match that another flow created and opened. It needs both the local match and its
// turn state, and throws before touching the driver's members if one is missing.
LocalMatchDriver::Result LocalMatchDriver::PlayOn(const std::string& matchId, Submission submission) {
  const auto& matches = bed_.Record().local_matches();
  const auto found = matches.find(matchId);
  if (found == matches.end()) throw std::runtime_error("No local match " + matchId + " to play on");
  // The flow's open has accepted the first turn already.
  if (!bed_.Record().player_turn_states().contains(matchId)) {
    throw std::runtime_error("The local match " + matchId + " was not opened by its flow");
  }
  // The model is read from the match itself, so the experiment setting has no say here.
  Begin(matchId, found->second.game_state().enable_turn_based(), submission);
  // The snapshot is taken now, so the listed changes leave out what the flow did before. Passing
  // false keeps the match from being accepted and counted as started a second time.
  return PlayToResolution(Watched(bed_.Record()), false);
}

void LocalMatchDriver::Begin(const std::string& matchId, bool turnBased, Submission submission) {
  // The previous match moved its result out of the member, which leaves it with unspecified
  // contents, so it is set anew before anything is written.
  result_ = {};
  // Room for a whole turn-based transcript, about 6 kB, so that it is not moved as it grows.
  result_.transcript.reserve(8192);
  matchId_ = matchId;
  turnBased_ = turnBased;
  submission_ = submission;
}

LocalMatchDriver::Result LocalMatchDriver::PlayToResolution(const Flat& before, bool firstOpen) {
  Open(firstOpen);
  if (turnBased_) {
    int turn = 1;
    // Asked before each turn, so a match that is already complete gets no further one. A pass of
    // the loop covers the player's slot and the bot's reply.
    while (!game::CheckComplete(*Local().mutable_game_state())) {
      // With no slot left the player could not score anything, so this reports the contradiction
      // rather than starting a turn.
      if (OpenSlots().empty()) throw std::runtime_error("The scorecard is full but the match is not complete");
      PlayTurnBasedTurn(turn++);
    }
  } else {
    // A classic match has a single turn for the player, in which all slots are filled, hence no
    // loop here.
    PlayClassicTurn();
  }
  if (!game::CheckComplete(*Local().mutable_game_state())) throw std::runtime_error("The match did not complete");
  Resolve();
  // The handler belongs to this one match; Open makes a new one for the next.
  handler_.reset();
  WriteChanges(before);
  // A member isn't moved on return by itself, so without std::move the transcript and the turns
  // would be copied.
  return std::move(result_);
}

// Asks for the classic mode in both models, so a wrong experiment setting would show up just in
// the state that comes back. The check stops there, before a match of the other model gets into
// the record.
void LocalMatchDriver::Create(Model model) {
  game::MatchGameState state = pellmora_.CreateMatchGameState(matchId_, kLocale, kClassicMode).Result();
  if (state.enable_turn_based() != (model == Model::TurnBased)) throw std::logic_error("The match model was not set");
  Run(CreateLocalMatchCommand::Create(matchId_, game::Practice, state, "", "", 0));
}

void LocalMatchDriver::Open(bool firstOpen) {
  // The match screen's handler; it scores the turns whoever submits them.
  handler_ = std::make_unique<PellmoraMatchHandler>();
  handler_->Init(matchId_);
  // Kept for the whole match: it starts the clock of each turn and is what SaveTimeRemaining
  // subtracts from.
  turnTime_ = static_cast<float>(handler_->GetStartTurnTime());
  const game::MatchGameState& state = Local().game_state();
  Say("match " + matchId_ + ": " + (turnBased_ ? "turn-based" : "classic") + ", mode " + state.mode() +
      ", bot difficulty " + std::to_string(state.bot_difficulty_etid()) + ", turn time " +
      std::to_string(static_cast<int>(turnTime_)) + " s");

  // Accepting comes before CheckDeck, which throws when the match has no turn state. For a match
  // taken over by PlayOn the turn state is already there.
  if (firstOpen) {
    Run(MatchPlayerTurnAcceptCommand::Create(matchId_));
    Run(SetCounterCommand::Increment(Player::Counter_MatchesStarted, 1));
  }
  CheckDeck();
  Say("accepted: " + std::to_string(TurnState().cards_remaining_size()) + " cards in the pile, " +
      std::to_string(TurnState().free_draws_amt()) + " free draws");
  // The screen's intro has finished.
  Run(MatchPlayerTurnSetStatusCommand::Create(matchId_, game::StartTurn));
}

// Follows the order of AllSlots, not the order of scoring, so the strategy is given the slots in
// the same order each time. An empty list means that the scorecard is full.
std::vector<game::ScoreType> LocalMatchDriver::OpenSlots() const {
  const ScoreMap::Types scored = pellmora_.GetSubmittedTypes(bed_.Record().id(), matchId_);
  std::vector<game::ScoreType> open;
  for (const game::ScoreType type : SimplePlayerStrategy::AllSlots()) {
    if (std::find(scored.begin(), scored.end(), type) == scored.end()) open.push_back(type);
  }
  return open;
}

void LocalMatchDriver::PlayClassicTurn() {
  Run(MatchPlayerTurnStartCommand::Create(matchId_, turnTime_));
  // Read right after the start command, since SaveTimeRemaining measures the time spent from this
  // moment.
  turnStartedAt_ = Engine::Clock::Main().RealtimeSinceStartupPrecise();
  Run(MatchPlayerTurnFillHandCommand::Create(matchId_));
  CheckDeck();

  for (int slot = 1; slot <= static_cast<int>(SimplePlayerStrategy::AllSlots().size()); ++slot) {
    // The hand is filled once, before the loop; from the second slot on, the deal shown is the one
    // the previous scoring command left behind.
    Say("slot " + std::to_string(slot) + ": deal " + RenderCards(TurnState().cards_hand()));
    // PlaySlot runs first, as an argument, so its draws are finished and the time left is saved
    // before the scoring command is made.
    Run(MatchPlayerTurnScoredCommand::Create(matchId_, PlaySlot()));
    CheckDeck();
    std::int32_t face = 0;
    std::int32_t bonus = 0;
    Say("  card so far " + std::to_string(ScoringRules::CalculateScore(TurnState().scores(), face, bonus, false)));
  }

  // The screen stops the clock and submits what the record last saved.
  PellmoraMatchHandler::ScoredTurn scored = handler_->ScoreTurn(std::nullopt);
  std::int32_t faceTotal = 0;
  std::int32_t bonusPoints = 0;
  const std::int32_t card =
      ScoringRules::CalculateScore(TurnState().scores(), faceTotal, bonusPoints, true) - bonusPoints;
  Say("card " + std::to_string(card) + ", upper face total " + std::to_string(faceTotal) + ", upper bonus " +
      std::to_string(scored.bonusPoints) + ", " + std::to_string(scored.turn.seconds_left()) + " s left, time bonus " +
      std::to_string(scored.turnScore - card) + ": turn " + std::to_string(scored.turnScore) + ", submitted " +
      std::to_string(scored.turn.score()));

  // Comes after the summary line because it moves the scored turn away. No slot is passed, since
  // the whole card is submitted at once.
  SubmitTurn(std::move(scored), std::nullopt);
  CheckDeck();
}

void LocalMatchDriver::PlayTurnBasedTurn(int turnNumber) {
  // The turn-based screen deals before the clock starts.
  Run(MatchPlayerTurnFillHandCommand::Create(matchId_));
  // The clock starts after the deal here, the other way round from a classic turn.
  Run(MatchPlayerTurnStartCommand::Create(matchId_, turnTime_));
  turnStartedAt_ = Engine::Clock::Main().RealtimeSinceStartupPrecise();
  CheckDeck();
  Say("turn " + std::to_string(turnNumber) + ": deal " + RenderCards(TurnState().cards_hand()));

  // Made once, for the handler's scoring and the submission alike.
  const std::optional<game::PlayerTurnScore> score = PlaySlot();
  // The same score goes to the submission below; calling PlaySlot again would draw further cards
  // and use up more time.
  PellmoraMatchHandler::ScoredTurn scored = handler_->ScoreTurn(score);
  if (scored.bonusPoints > 0) Say("  upper bonus " + std::to_string(scored.bonusPoints));

  SubmitTurn(std::move(scored), score);
  CheckDeck();

  // The screen replays the bot's reply and remembers that it did.
  if (const std::optional<std::int32_t> botTurn = handler_->OpponentTurnToRecap()) {
    // The index comes from the handler, and without one there is no reply to mark as seen, so the
    // command is left out.
    Run(MatchPlayerTurnSetRecapIndexCommand::Create(matchId_, *botTurn));
  }
  // Fetched after the last command of the turn, so the scores include the bot's reply.
  const game::MatchGameState& after = Local().game_state();
  Say("  score me " + std::to_string(game::MyPlayer(after)->score()) + ", bot " +
      std::to_string(game::OpponentPlayer(after)->score()));
}

// Chooses and returns a score but doesn't record it: a classic turn passes it to the scoring
// command, a turn-based one submits it. The open slots are read once, as drawing cards fills none
// of them.
game::PlayerTurnScore LocalMatchDriver::PlaySlot() {
  const std::vector<game::ScoreType> open = OpenSlots();
  // Evaluated again only when a draw changed the hand.
  ScoreMap possible = pellmora_.GetPossibleScores(matchId_);
  for (int draw = 0; draw < kFreeDraws; ++draw) {
    // Just a starting value; Holds sets the slot it is aiming for, which the transcript names.
    game::ScoreType target = game::Sum;
    const std::vector<std::int32_t> held =
        SimplePlayerStrategy::Holds(possible, open, TurnState().cards_hand(), target);
    // Holding all cards of the hand would exchange nothing, so the remaining draws are given up.
    // With five cards, holding three draws and holding five stops.
    if (static_cast<int>(held.size()) == TurnState().cards_hand_size()) {
      Say("  keep all for " + SlotName(target));
      break;
    }
    Draw(held);
    possible = pellmora_.GetPossibleScores(matchId_);
  }

  // Score the open slot worth most; with nothing to score, give up the hardest open one.
  game::PlayerTurnScore best = SimplePlayerStrategy::Slot(possible, open, TurnState().cards_hand());
  // Time moves on before it is saved, so the slot's own seconds are counted. After two draws a
  // slot has used 2 * SecondsPerDraw + SecondsPerSlot.
  Engine::Clock::Main().AdvanceRealtime(SecondsPerSlot);
  SaveTimeRemaining();
  Say("  score " + DescribeSlot(best));
  return best;
}

void LocalMatchDriver::Draw(const std::vector<std::int32_t>& heldPositions) {
  // Tap the cards whose hold changes, then press draw.
  const game::PlayerTurnState& state = TurnState();
  // Positions are turned into card ids, because the record lists held cards by id. The ids and the
  // text for the transcript are taken before the draw changes the hand.
  std::vector<std::int32_t> wanted;
  for (const std::int32_t position : heldPositions) wanted.push_back(state.cards_hand(position).unique());
  const std::string held = heldPositions.empty() ? "nothing" : RenderCardsAt(state.cards_hand(), heldPositions);
  // A copy, since each tap below changes the list in the record.
  const std::vector<std::int32_t> shown(state.held_cards().begin(), state.held_cards().end());
  // Just the differences are tapped: with cards 4 and 9 held and 9 and 12 wanted, 4 is released,
  // 12 is held and 9 is left alone.
  for (const std::int32_t unique : shown) {
    if (std::find(wanted.begin(), wanted.end(), unique) == wanted.end()) {
      Run(MatchPlayerTurnHeldCardCommand::Create(matchId_, unique, false));
    }
  }
  for (const std::int32_t unique : wanted) {
    if (std::find(shown.begin(), shown.end(), unique) == shown.end()) {
      Run(MatchPlayerTurnHeldCardCommand::Create(matchId_, unique, true));
    }
  }
  // The screen restores held cards from the record, so the taps must all have landed there.
  std::vector<std::int32_t> recorded(TurnState().held_cards().begin(), TurnState().held_cards().end());
  // Sorted because the order of the taps doesn't matter. The draw below uses heldPositions, so
  // sorting the ids does it no harm.
  std::sort(recorded.begin(), recorded.end());
  std::sort(wanted.begin(), wanted.end());
  if (recorded != wanted) throw std::runtime_error("The held cards of " + matchId_ + " are not the ones tapped");
  Engine::Clock::Main().AdvanceRealtime(SecondsPerDraw);
  // The draw command takes positions in the hand, unlike the hold commands, which take card ids.
  // The flag is copied out before the temporary task is gone.
  const bool reshuffled = Run(MatchPlayerTurnDrawCommand::Create(matchId_, heldPositions))
                              .Result()
                              .match_player_turn_draw_result()
                              .reshuffled();
  CheckDeck();
  Say("  hold " + held + ", draw: " + RenderCards(TurnState().cards_hand()) + (reshuffled ? " (reshuffled)" : ""));
}

// The clock pauses while a slot is scored, which forces a save of the time left.
void LocalMatchDriver::SaveTimeRemaining() {
  // With the timer disabled nothing is saved, and the time in the record stays as it was.
  if (handler_->IsTimerDisabled()) return;
  const double spent = Engine::Clock::Main().RealtimeSinceStartupPrecise() - turnStartedAt_;
  // Never below zero: a turn of 60 seconds that took 75 saves 0, not -15.
  const float left = std::max(0.0f, turnTime_ - static_cast<float>(spent));
  Run(MatchPlayerTurnSetTimeRemainingCommand::Create(matchId_, left));
}

void LocalMatchDriver::SubmitTurn(PellmoraMatchHandler::ScoredTurn scored,
                                  const std::optional<game::PlayerTurnScore>& slot) {
  // Read before anything is submitted. With four turns filed so far it is 4, and the player's turn
  // and the bot's reply then stand at 4 and 5.
  const int firstIndex = Local().game_state().submitted_turns_size();
  if (submission_ == Submission::Handler) {
    // The handler reports a refusal as text and success as an empty string. It works out the
    // submission from the slot, so the scored turn isn't used on this path.
    const std::string failure = bed_.Await(handler_->SubmitPlayerTurn(slot));
    if (!failure.empty()) throw std::runtime_error("The turn of " + matchId_ + " was refused: " + failure);
  } else {
    // The order matters: the bot's turn is generated from the state that already holds the
    // player's. The turn is copied here because the end command still needs it, and that one may
    // take it over.
    Run(MatchLocalSubmitTurnCommand::Create(matchId_, scored.turn));
    SubmitBotTurn();
    Run(MatchPlayerTurnEndCommand::Create(matchId_, scored.turnScore, std::move(scored.turn)));
  }
  RecordTurnsFrom(firstIndex);
}

void LocalMatchDriver::SubmitBotTurn() {
  const game::MatchGameState& state = Local().game_state();
  // The player's turn may have ended the match, and then the bot files nothing.
  if (game::CheckComplete(state)) return;
  std::optional<BotTurnGenerator::BotTurn> bot = BotTurnGenerator::Generate(state, handler_->MatchTuning(), false);
  // The generator may give no turn; nothing is submitted then, and RecordTurnsFrom notes it.
  if (bot) Run(MatchLocalSubmitTurnCommand::Create(matchId_, std::move(*bot).CreatePlayerTurn()));
}

// The turns filed since turn `firstIndex`, as the record holds them: a
// turn-based match lists them in order, a classic one keeps one per player.
void LocalMatchDriver::RecordTurnsFrom(int firstIndex) {
  const game::MatchGameState& state = Local().game_state();
  const std::int64_t me = bed_.Record().id();
  // The record's own turns, copied once, into the result.
  std::vector<const game::MatchGameStateTurn*> filed;
  // Just the turn-based list grows in order, so firstIndex counts for that model alone; a classic
  // match is read from its map of players.
  if (turnBased_) {
    for (int i = firstIndex; i < state.submitted_turns_size(); ++i) filed.push_back(&state.submitted_turns(i));
  } else {
    // The player's turn goes first by lookup, because a protobuf map has no fixed order and the
    // results should not depend on it.
    if (const auto mine = state.turns().find(me); mine != state.turns().end()) filed.push_back(&mine->second);
    for (const auto& [playerId, turn] : state.turns()) {
      if (playerId != me) filed.push_back(&turn);
    }
  }
  bool botReplied = false;
  for (const game::MatchGameStateTurn* filedTurn : filed) {
    const game::MatchGameStateTurn& turn = *filedTurn;
    if (turn.player_id() == me) {
      result_.myTurns.push_back(turn);
    } else {
      result_.botTurns.push_back(turn);
      botReplied = true;
      DescribeBotTurn(turn);
    }
  }
  // Written just while the match goes on; after the turn that completed it, a missing reply is
  // expected.
  if (!botReplied && !game::CheckComplete(state)) Say("  bot: no turn");
}

void LocalMatchDriver::DescribeBotTurn(const game::MatchGameStateTurn& turn) {
  const std::int32_t bonusPoints = turn.bonus_points();
  // A turn without single scores is a whole card, shown as its score without the bonus: 1850 with
  // a bonus of 350 reads 1500.
  if (turn.scores().empty()) {
    Say("bot: turn " + std::to_string(turn.score() - bonusPoints) + ", " + std::to_string(turn.seconds_left()) +
        " s left");
  } else {
    // Otherwise the first score stands for the turn, shown with the hand it was made from.
    const game::PlayerTurnScore& slot = turn.scores(0);
    Say("  bot: " + DescribeSlot(slot) + " from " + RenderCards(slot.hand()) +
        (bonusPoints > 0 ? ", upper bonus " + std::to_string(bonusPoints) : ""));
  }
  // The trace is asked of the generator and not of the turn, so it is read here, before another
  // turn is generated.
  if (turnBased_) Say("    why: " + OneLine(BotTurnGenerator::Trace()));
}

void LocalMatchDriver::Resolve() {
  // The match as it ended: the handler's view is current only when the handler filed the turns.
  const MatchEndSummary summary(game::ToMatch(Local()), bed_.Record().id());
  result_.myScore = summary.playerPerformance.total_points_won();
  result_.botScore = summary.opponentPerformance.total_points_won();
  const bool draw = summary.outcome == MatchEndSummary::Outcome::Draw;
  const bool won = summary.outcome == MatchEndSummary::Outcome::Won;
  // Three outcomes in one number: 0 for a draw, the player's id for a win, kBot for the rest.
  result_.winner = draw ? 0 : (won ? bed_.Record().id() : kBot);
  Say("final: me " + std::to_string(result_.myScore) + ", bot " + std::to_string(result_.botScore) + ", " +
      std::to_string(Local().turn_count()) + " turns, status " + Local().status());
  Say(std::string("winner: ") + (draw ? "none (draw)" : won ? "me" : "bot"));

  // Pays out the way the turns were submitted, through the handler or through the command. The
  // final lines are written before this, and the local match isn't looked up again afterwards. A
  // handler result without grants counts as an empty list and reads "none".
  result_.grants = submission_ == Submission::Handler
                       ? bed_.Await(handler_->ProcessMatchEnd()).grants.value_or(std::vector<game::Grant>{})
                       : ResolveThroughCommand(summary);
  std::string granted;
  for (const game::Grant& grant : result_.grants) granted += (granted.empty() ? "" : ", ") + DescribeGrant(grant);
  Say("rewards: " + (granted.empty() ? std::string("none") : granted));
}

std::vector<game::Grant> LocalMatchDriver::ResolveThroughCommand(const MatchEndSummary& summary) {
  // The task is kept in a variable because the grants below are a reference into its result; they
  // are copied out before it goes.
  const Engine::Task<game::PlayerCommandResult> resolved =
      Run(ResolvedMatchCommand::Create(matchId_, summary.playerPerformance, summary.opponentPerformance));
  const auto& grants = resolved.Result().resolved_match_result().grants();
  return {grants.begin(), grants.end()};
}

void LocalMatchDriver::WriteChanges(const Flat& old) {
  const Flat now = Watched(bed_.Record());
  // Collects the paths of both snapshots, so that added and removed values are found too. The set
  // also sorts them as text, which fixes the order of the lines and puts [10] before [2].
  std::set<std::string> paths;
  for (const auto& [path, value] : old) paths.insert(path);
  for (const auto& [path, value] : now) paths.insert(path);
  Say("changed:");
  for (const std::string& path : paths) {
    const auto was = old.find(path);
    const auto is = now.find(path);
    // A dash stands for a path that one side doesn't have: a counter first set to 3 reads "- ->
    // 3", and one that was removed "3 -> -".
    const std::string from = was == old.end() ? "-" : was->second;
    const std::string to = is == now.end() ? "-" : is->second;
    if (from != to) Say("  " + path + ": " + from + " -> " + to);
  }
}

}  // namespace Vevidu::Game::Testing
