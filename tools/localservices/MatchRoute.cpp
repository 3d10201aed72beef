/*
 * Answers the match actions of one player and builds the match part of that player's state. Handle
 * and StateBlock create an Exchange for the single call, which carries the caller, the request
 * body and the match tables. Run looks the action up by name, ends overdue matches first and then
 * calls the handler. A handler typically loads a match, checks the request, edits the JSON record,
 * passes it to Store and replies with the record in its wire form. A check that fails throws a
 * Refusal, which Run turns into an error reply. The route itself holds the seeded settings, the
 * formats and a base URL guarded by a mutex.
 */
#include "tools/localservices/MatchRoute.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "tools/localservices/ChatSocket.h"
#include "tools/localservices/JsonFields.h"
#include "tools/localservices/MatchRecords.h"
#include "tools/localservices/MatchStore.h"
#include "tools/localservices/ServiceStore.h"

namespace Vevidu::Tools::LocalServices {

namespace {

using Json = MatchRoute::Json;

// Checks run before the first write, so a refusal leaves nothing half-done.
struct Refusal {
  // One of MatchRoute's error codes; Run hands it to Refused to build the reply.
  std::int32_t Code;
};

constexpr const char* DefaultFormat = MatchRecords::DefaultFormat;

// Request flags are optional: a missing one, or one that is not a JSON boolean, counts as false.
bool BoolOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_boolean() && found->get<bool>();
}

// The ids come in seat order, which PassTurn relies on to find the next player. A record without
// "Players" throws a JSON exception, not a Refusal.
std::vector<std::int64_t> Players(const Json& record) { return record.at("Players").get<std::vector<std::int64_t>>(); }

bool Has(const std::vector<std::int64_t>& ids, std::int64_t id) { return std::ranges::find(ids, id) != ids.end(); }

// The match id a decoded game state names; empty when it names none.
std::string MatchIdOf(const Json& state) {
  // Text that failed to parse arrives here as a discarded value, which is not an object, so
  // malformed JSON is refused by this same test.
  if (!state.is_object()) throw Refusal{MatchRoute::RequestParseError};
  // The first spelling present decides; "match_id" is looked at only when "matchId" is absent.
  for (const char* key : {"matchId", "match_id"}) {
    const auto found = state.find(key);
    if (found == state.end()) continue;
    if (!found->is_string()) throw Refusal{MatchRoute::RequestParseError};
    return found->get<std::string>();
  }
  return {};
}

// A serialized game state is the state's JSON text written once more as a JSON string.
void CheckSerializedState(const std::string& serialized, const std::string& matchId) {
  // Empty means that the request carries no state, and each caller decides what that does to the
  // stored one.
  if (serialized.empty()) return;
  // Two parses undo the two layers: the first must yield a string, and that string must in turn
  // parse to the state object. A state sent as a plain object fails the string test.
  const Json outer = Json::parse(serialized, nullptr, false);
  if (!outer.is_string()) throw Refusal{MatchRoute::RequestParseError};
  const std::string named = MatchIdOf(Json::parse(outer.get_ref<const std::string&>(), nullptr, false));
  // A state that names no match is accepted; only one that names a different match is refused.
  if (!named.empty() && named != matchId) throw Refusal{MatchRoute::WrongMatchId};
}

// A bot's planned state is the state's JSON text itself; "0" plans nothing.
void CheckBotState(const std::string& raw, const std::string& matchId) {
  if (raw.empty() || raw == "0") return;
  const std::string named = MatchIdOf(Json::parse(raw, nullptr, false));
  if (!named.empty() && named != matchId) throw Refusal{MatchRoute::WrongMatchId};
}

// A delay or amount the client sends as a 32-bit integer; others are clamped into its range.
std::int64_t Int32Of(const Json& object, const char* key) {
  // The lower bound is 0, not the smallest 32-bit value: -5 becomes 0 and 3000000000 becomes
  // 2147483647.
  return std::clamp<std::int64_t>(IntOr(object, key), 0, std::numeric_limits<std::int32_t>::max());
}

Json Succeeded() { return Json{{"Successful", true}, {"ErrorCode", 0}}; }

// The seeded formats by their names, in seed order.
Json FormatsOf(const Json& seeds) {
  // A seed without a "formats" list gives an empty object, which the MatchRecords constructor then
  // rejects for lacking the default format. If two seeds share a name, the later one replaces the
  // earlier.
  Json formats = Json::object();
  if (const auto found = seeds.find("formats"); found != seeds.end() && found->is_array()) {
    for (const auto& format : *found) {
      const std::string name = format.is_object() ? TextOf(format, "FormatName") : std::string();
      if (name.empty()) throw std::runtime_error("A match format seed lacks its FormatName");
      formats[name] = format;
    }
  }
  return formats;
}

// Parsing is told not to throw, so malformed JSON gives a discarded value and ends in the same
// fault as a file that holds no object.
Json ReadSeeds(const std::filesystem::path& directory) {
  std::ifstream in(directory / "matches.json");
  if (!in) throw std::runtime_error("The seed matches.json is missing");
  Json seeds = Json::parse(in, nullptr, false);
  if (!seeds.is_object()) throw std::runtime_error("The seed matches.json is not a JSON object");
  return seeds;
}

}  // namespace

// One match action's work for the player who asks.
class MatchRoute::Exchange {
 public:
  // The route, the caller and the body are held by reference, so an Exchange must not outlive the
  // call it serves.
  Exchange(const MatchRoute& route, const Caller& caller, const Json& body)
      : route_(route), caller_(caller), tables_(caller.Db), body_(body), me_(caller.PlayerId), now_(caller.Now) {}

  // An unknown action returns nullopt before anything is touched, so the caller can tell "not
  // mine" from a refused request.
  std::optional<Json> Run(const std::string& matchAction) {
    using Handler = Json (Exchange::*)();
    static constexpr struct {
      std::string_view Action;
      Handler Answer;
    } actions[] = {
        {"FindMatch", &Exchange::FindMatch},
        {"CreateCustomMatch", &Exchange::CreateCustomMatch},
        {"StartMatch", &Exchange::StartMatch},
        {"UpdateMatchState", &Exchange::UpdateMatchState},
        {"PassTurn", &Exchange::PassTurn},
        {"CompleteMatch", &Exchange::CompleteMatch},
        {"ConcedeMatch", &Exchange::ConcedeMatch},
        {"ExtendMatch", &Exchange::ExtendMatch},
        {"PostMessage", &Exchange::PostMessage},
        {"DepositStakes", &Exchange::DepositStakes},
        {"ClearRecentMatches", &Exchange::ClearRecentMatches},
        {"UpdateBlockList", &Exchange::UpdateBlockList},
        {"SetMatchLimit", &Exchange::SetMatchLimit},
        {"AdminSetELO", &Exchange::AdminSetELO},
        {"Register", &Exchange::Register},
        {"ScheduleBotMatch", &Exchange::ScheduleBotMatch},
        {"ActivateBotMatch", &Exchange::ActivateBotMatch},
        {"RegisterForInvitations", &Exchange::RegisterForInvitations},
        {"SendInvitations", &Exchange::SendInvitations},
        {"SimulateInvitation", &Exchange::SimulateInvitation},
        {"RefreshMatches", &Exchange::RefreshMatches},
    };
    for (const auto& known : actions) {
      if (known.Action != matchAction) continue;
      // Runs before the handler so that it sees overdue matches as complete: they can no longer be
      // played on. It stands outside the try because it refuses nothing.
      ExpireDue();
      try {
        return (this->*known.Answer)();
      } catch (const Refusal& refusal) {
        // Only refusals become replies. Other exceptions, such as a stored record that lacks a
        // field, pass on to the caller of Handle.
        return Refused(refusal.Code);
      }
    }
    return std::nullopt;
  }

  // Ends overdue matches itself, because MatchRoute::StateBlock comes here without going through
  // Run. On RefreshMatches this happens a second time with the same time, when the matches ended
  // by the first pass have an ExpiresAt of 0.
  Json StateBlock() {
    ExpireDue();
    Json formats = Json::object();
    for (const auto& [name, format] : route_.records_.Formats().items()) formats[name] = format;
    Json matches = Json::object();
    std::vector<std::int64_t> others;
    for (const auto& id : tables_.MatchesOf(me_)) {
      const auto match = tables_.Find(id);
      if (!match) continue;
      for (const auto player : Players(match->Record)) {
        // Collects each opponent once, so a player met in several matches costs one profile
        // lookup.
        if (player != me_ && !Has(others, player)) others.push_back(player);
      }
      matches[id] = RecordFor(*match);
    }
    Json profiles = Json::object();
    for (const auto player : others) {
      // The profile callback may be unset and may know nothing of a player; such opponents are
      // left out of the block while their matches stay in it.
      if (auto profile = caller_.Profile ? caller_.Profile(player) : std::nullopt) {
        profiles[std::to_string(player)] = std::move(*profile);
      }
    }
    return Json{{"Formats", std::move(formats)},          {"ExpiryEnabled", route_.expiryEnabled_},
                {"ExpirySeconds", route_.expirySeconds_}, {"ExpiryReminders", route_.expiryReminders_},
                {"MatchParticipant", Participant(me_)},   {"MatchData", std::move(matches)},
                {"PlayerProfiles", std::move(profiles)}};
  }

 private:
  // --- Records ---

  const Json& Format(const Json& record) const { return route_.records_.Format(record); }

  // Every change to a match must be saved through here. The time-out depends on the status, the
  // active player, the turn count, the last move and the extension, so it is worked out anew on
  // each save; saving directly would leave an old time for ExpireDue to act on.
  void Store(StoredMatch& match) {
    match.ExpiresAt = route_.records_.ExpiresAt(match);
    tables_.Save(match);
    // The chat side is optional, so the pointer may be null. It is told after the save, once the
    // tables hold the new record.
    if (route_.chat_ != nullptr)
      route_.chat_->MatchChanged(match.Record.at("UniqueId").get<std::string>(), Players(match.Record), me_);
  }

  // The record as the caller receives it.
  Json RecordFor(const StoredMatch& match) const {
    return route_.records_.ForPlayer(match, me_, now_, route_.BaseUrl());
  }

  // Builds the record without saving it, so handlers can adjust it before their first Store. The
  // caller is both the creator and the first to move. One player gives a match in StatusInit that
  // waits for a partner, two give one in progress. The score name is kept beside the record, where
  // Outcomes needs it to pick the ratings.
  StoredMatch NewMatch(const std::vector<std::int64_t>& players, const std::string& formatName) const {
    StoredMatch match;
    match.ScoreName = TextOf(body_, "ScoreName");
    match.Record = Json{{"UniqueId", route_.ids_.Uuid("match")},
                        {"Locale", TextOf(body_, "Locale")},
                        {"Players", players},
                        {"ActivePlayer", me_},
                        {"LastMoveShortDescription", ""},
                        {"LastMoveMeta", ""},
                        {"GameMeta", TextOf(body_, "GameMeta")},
                        {"Status", players.size() < 2 ? StatusInit : StatusInProgress},
                        {"CreatedOn", now_},
                        {"FinishedOn", 0},
                        {"LastMoveOn", now_},
                        {"Level", ""},
                        {"BotActsOn", 0},
                        {"MessageCount", 0},
                        {"IsBotMatch", false},
                        {"BotNextMoveRaw", ""},
                        {"Source", TextOf(body_, "Source")},
                        {"Conceded", false},
                        {"TimedOut", false},
                        {"IsActiveMatch", BoolOf(body_, "IsActiveMatch")},
                        {"QueueName", TextOf(body_, "QueueName")},
                        {"HasQueuedForPartner", players.size() < 2},
                        {"BotNewMoveDescription", ""},
                        {"BotNextMovePNTitle", ""},
                        {"BotNextMovePNBody", ""},
                        {"BotMatchCompletedText", ""},
                        {"BotMatchChatText", ""},
                        {"BotMatchChatSendTime", 0},
                        {"BotNextMoveCompleted", false},
                        {"LastBotMoveOn", 0},
                        {"ConcededBy", 0},
                        {"IsRematch", false},
                        {"Stakes", Int32Of(body_, "Stakes")},
                        {"Difficulty", TextOf(body_, "Difficulty")},
                        {"TurnCount", 0},
                        {"WinningPlayers", Json::array()},
                        {"CreatedBy", me_},
                        {"GameEndDescription", ""},
                        {"ChatMessages", Json::array()},
                        {"DepositedStakes", Json::object()},
                        {"WasSilentInvite", false},
                        {"InvitationId", TextOf(body_, "InvitationId")},
                        {"FormatName", formatName},
                        {"SerializedGameState", ""}};
    return match;
  }

  // --- Participants ---

  std::int64_t Limit(std::int64_t player) const {
    // A limit set by the player wins over the seeded default, even when it is 0.
    return tables_.MatchLimit(player).value_or(route_.defaultMatchLimit_);
  }

  // An empty score name means the general rating. A score the player does not have yet counts as
  // the seeded default, without being written.
  std::int64_t Rating(std::int64_t player, const std::string& scoreName) const {
    const auto scores = tables_.Scores(player);
    const auto found = scores.find(scoreName.empty() ? RatingName : scoreName);
    return found != scores.end() ? found->second : route_.defaultRating_;
  }

  Json Scores(std::int64_t player) const {
    Json scores = Json::object();
    for (const auto& [name, value] : tables_.Scores(player)) scores[name] = value;
    // A player without a stored general rating still shows one, the same default that Rating would
    // use.
    if (!scores.contains(RatingName)) scores[RatingName] = route_.defaultRating_;
    return scores;
  }

  // The caller's own state; other players see only their id, scores and limit.
  Json Participant(std::int64_t player) const {
    Json state{{"PlayerId", player}, {"Scores", Scores(player)}, {"MatchLimit", Limit(player)}};
    if (player != me_) return state;
    auto active = Json::array();
    std::vector<std::int64_t> recent;
    for (const auto& id : tables_.MatchesOf(player)) {
      const auto match = tables_.Find(id);
      if (!match) continue;
      // Everything not complete counts as active, including a match that still waits for a partner
      // or for its first start.
      if (match->Record.at("Status") != StatusComplete) active.push_back(id);
      for (const auto other : Players(match->Record)) {
        // Inserting at the front turns the order round: opponents first met in the order 5, 7, 5
        // give the list 7, 5.
        if (other != player && !Has(recent, other)) recent.insert(recent.begin(), other);
      }
    }
    Json blocked = Json::object();
    for (const auto id : tables_.BlockedBy(player)) blocked[std::to_string(id)] = true;
    state["ActiveMatches"] = std::move(active);
    state["RecentLevels"] = Json::array();
    state["BlockList"] = std::move(blocked);
    // This value is const, and reading a missing key of a const JSON object with [] is undefined,
    // so the lines below depend on InvitationState having filled in each key.
    const Json invitations = InvitationState(player);
    state["ScheduledBotMatches"] = invitations["ScheduledBotMatches"];
    state["PreviouslyScheduledBotMatches"] = Json::array();
    for (const char* key : InvitationCounters) state[key] = invitations[key];
    state["RecentPlayerActivity"] = recent;
    state["PendingInvitations"] = invitations["PendingInvitations"];
    return state;
  }

  // This list drives both the defaults in InvitationState and the copy into the participant's
  // state, so a counter added here appears in both.
  static constexpr const char* InvitationCounters[] = {"InviteStrikes",  "InvitesSinceSeen",   "InviteAcceptStrikes",
                                                       "LastInviteSent", "LastInviteReceived", "LastQueuedForInvites"};

  // A player's scheduled bot matches, pending invitations and invitation counters.
  Json InvitationState(std::int64_t player) const {
    // A new player has no stored state, so the lists and counters are filled in here and callers
    // can index them directly. The defaults reach the tables only if the caller saves the state.
    Json state = tables_.ParticipantState(player);
    for (const char* list : {"ScheduledBotMatches", "PendingInvitations"}) {
      if (!state.contains(list)) state[list] = Json::array();
    }
    for (const char* key : InvitationCounters) {
      if (!state.contains(key)) state[key] = 0;
    }
    return state;
  }

  // Keeps the player's place in the invitation queue as it was.
  void SaveInvitationState(std::int64_t player, const Json& state) {
    tables_.SaveParticipantState(player, state, tables_.QueuedFrom(player));
  }

  bool IsBot(std::int64_t player) const { return Has(caller_.Bots, player); }

  // Bots have no limit. With a limit of 20, a player with 19 active matches may get another and
  // one with 20 may not.
  void CheckRoom(std::int64_t player) const {
    if (!IsBot(player) && tables_.ActiveCount(player) >= Limit(player)) throw Refusal{TooManyActiveMatches};
  }

  // --- Shared steps ---

  std::string FormatAsked() const {
    // An unknown name in a request is refused, whereas MatchRecords::Format falls back to the
    // default for stored records. After this check, handlers can look the format up with at().
    std::string name = TextOf(body_, "Format");
    if (name.empty()) name = DefaultFormat;
    if (!route_.records_.Formats().contains(name)) throw Refusal{RequestParseError};
    return name;
  }

  // The caller's match named by "MatchId".
  StoredMatch MyMatch() const {
    auto match = tables_.Find(TextOf(body_, "MatchId"));
    // An unknown id and a match of other players give the same refusal. Handlers can therefore
    // rely on the caller having a seat.
    if (!match || !Has(Players(match->Record), me_)) throw Refusal{RequestParseError};
    return std::move(*match);
  }

  static bool IsComplete(const StoredMatch& match) { return match.Record.at("Status") == StatusComplete; }

  // Checks the state against the match it is meant for and returns it, possibly empty. It has to
  // run before the handler's first write.
  std::string CheckedState(const StoredMatch& match) const {
    std::string state = TextOf(body_, "SerializedGameState");
    CheckSerializedState(state, match.Record.at("UniqueId").get<std::string>());
    return state;
  }

  // The match's bot: in a bot match, the one player who is a bot.
  std::int64_t BotOf(const Json& record) const {
    // Goes by the caller's current list of bots, so a match is refused here when none of its
    // players is on that list.
    for (const auto player : Players(record)) {
      if (IsBot(player)) return player;
    }
    throw Refusal{RequestParseError};
  }

  // The outcome of every possible result, the draw (winner 0) included.
  Json Outcomes(const StoredMatch& match) const {
    // Uses the ratings as they stand at this moment, under the score the match is played for.
    std::vector<std::pair<std::int64_t, std::int64_t>> ratings;
    for (const auto player : Players(match.Record)) ratings.emplace_back(player, Rating(player, match.ScoreName));
    return MatchRecords::Outcomes(ratings);
  }

  // A second player takes a seat.
  void Seat(StoredMatch& match, std::int64_t player) const {
    Json& record = match.Record;
    record["Players"].push_back(player);
    record["Status"] = StatusInProgress;
    record["HasQueuedForPartner"] = false;
    // The one who opened the match and already passed waits for the newcomer.
    if (IntOr(record, "ActivePlayer") == 0) record["ActivePlayer"] = player;
    // The newcomer's time starts now, not at the opener's last move, which may lie far back.
    record["LastMoveOn"] = now_;
    // Must come after the new player is in "Players", since the deltas need both ratings. Later
    // rating changes do not alter the stored outcomes.
    if (IntOr(record, "Stakes") > 0) record["MatchStakes"] = Outcomes(match);
  }

  // Leaves the bot's pending chat line alone: that has its own time and is cleared by PostMessage
  // once it is said.
  void ClearBotPlan(Json& record) const {
    record["BotNextMoveRaw"] = "";
    record["BotActsOn"] = 0;
    record["BotNewMoveDescription"] = "";
    record["BotNextMovePNTitle"] = "";
    record["BotNextMovePNBody"] = "";
    record["BotNextMoveCompleted"] = false;
    record["BotMatchCompletedText"] = "";
  }

  void PlanBotChat(Json& record) const {
    const std::string text = TextOf(body_, "BotChatMessagePendingText");
    // Without a new text an earlier pending line stays planned. A line sent at 1000 with a delay
    // of 5 is due at 1005.
    if (text.empty()) return;
    record["BotMatchChatText"] = text;
    record["BotMatchChatSendTime"] = now_ + Int32Of(body_, "BotChatMessageSendDelay");
  }

  // Edits the record without saving, so the caller can still add how the match ended before a
  // single Store. The new status also makes the next ExpiresAt 0, which keeps the match from being
  // ended twice.
  void Finish(Json& record, const Json& winners) const {
    record["Status"] = StatusComplete;
    record["FinishedOn"] = now_;
    record["LastMoveOn"] = now_;
    record["WinningPlayers"] = winners;
    record["HasQueuedForPartner"] = false;
    ClearBotPlan(record);
  }

  Json WithMatch(Json reply, const StoredMatch& match) const {
    reply["NewMatch"] = RecordFor(match);
    return reply;
  }

  // Reads the tables when called, so it belongs after the handler's last write; earlier, the reply
  // would show the state before the action.
  Json WithMyState(Json reply) const {
    reply["MyState"] = Participant(me_);
    return reply;
  }

  // Matches past their time-out end: the player who did not move loses.
  void ExpireDue() {
    // Covers the due matches of all players, not just the caller's, so one player's request may
    // end a match between two others.
    for (const auto& id : tables_.DueToExpire(now_)) {
      auto match = tables_.Find(id);
      if (!match) continue;
      Json& record = match->Record;
      // With players 7 and 9 and 7 to move, 7 is idle and the winners become [9].
      const std::int64_t idle = IntOr(record, "ActivePlayer");
      Json winners = Json::array();
      for (const auto player : Players(record)) {
        if (player != idle) winners.push_back(player);
      }
      Finish(record, winners);
      record["TimedOut"] = true;
      Store(*match);
    }
  }

  // --- Actions ---

  Json FindMatch() {
    const std::string format = FormatAsked();
    // Applies to a bot match too, so it comes before the two paths part.
    CheckRoom(me_);
    if (BoolOf(body_, "IsBotMatch")) return FindBotMatch(format);
    const std::string queue = TextOf(body_, "QueueName");
    const std::int64_t stakes = Int32Of(body_, "Stakes");
    for (const auto& id : tables_.Waiting(queue, format, stakes)) {
      auto match = tables_.Find(id);
      if (!match) continue;
      // A match that waits for a partner has a single player, the one in the first seat.
      const std::int64_t owner = Players(match->Record).front();
      // A block in either direction keeps the two apart; the search then goes on with the next
      // waiting match.
      if (owner == me_ || tables_.HasBlocked(owner, me_) || tables_.HasBlocked(me_, owner)) continue;
      // The comparison is looser than in CheckRoom: an owner exactly at the limit can still be
      // joined, because taking the free seat gives the owner no additional match.
      if (tables_.ActiveCount(owner) > Limit(owner)) continue;
      Seat(*match, me_);
      Store(*match);
      Json reply = WithMatch(Succeeded(), *match);
      reply["Opponent"] = Participant(owner);
      return reply;
    }
    // Nothing suitable was waiting, so the caller opens a match with one seat taken, for a later
    // FindMatch of another player to fill. This reply has no "Opponent".
    StoredMatch match = NewMatch({me_}, format);
    Store(match);
    return WithMatch(Succeeded(), match);
  }

  // The seeded bot that has no match with the player yet (nor one of the
  // `scheduled` bot matches), else the first.
  std::int64_t FreeBot(const Json& scheduled = Json::array()) const {
    // The refusal also guarantees that front() below has a bot to return.
    if (caller_.Bots.empty()) throw Refusal{RequestParseError};
    std::vector<std::int64_t> busy;
    for (const auto& entry : scheduled) busy.push_back(IntOr(entry, "Opponent"));
    for (const auto& id : tables_.MatchesOf(me_)) {
      const auto match = tables_.Find(id);
      // A bot is free again once its match with the player is complete.
      if (!match || IsComplete(*match)) continue;
      for (const auto player : Players(match->Record)) busy.push_back(player);
    }
    for (const auto bot : caller_.Bots) {
      if (!Has(busy, bot)) return bot;
    }
    // When each bot is taken, the first one simply gets a further match with the player.
    return caller_.Bots.front();
  }

  Json FindBotMatch(const std::string& format) {
    // The at() cannot fail, as FormatAsked has already confirmed the name.
    if (!BoolOf(route_.records_.Formats().at(format), "BotsEnabled")) throw Refusal{RequestParseError};
    const std::int64_t bot = FreeBot();
    StoredMatch match = NewMatch({me_, bot}, format);
    match.Record["IsBotMatch"] = true;
    if (IntOr(match.Record, "Stakes") > 0) match.Record["MatchStakes"] = Outcomes(match);
    // The bot's move is due at once. NewMatch makes the caller the active player, so the change of
    // turn has to follow it.
    if (BoolOf(body_, "BotMoveFirst")) {
      match.Record["ActivePlayer"] = bot;
      match.Record["BotActsOn"] = now_;
    }
    Store(match);
    Json reply = WithMatch(Succeeded(), match);
    reply["Opponent"] = Participant(bot);
    return reply;
  }

  // The opponent of a custom match: the one named, or the other player of the match repeated.
  std::int64_t CustomOpponent(bool& isRematch) const {
    const std::string rematchId = TextOf(body_, "RematchId");
    isRematch = !rematchId.empty();
    // A rematch id takes precedence over a named opponent. A missing opponent reads as 0, which
    // CreateCustomMatch refuses.
    if (!isRematch) return IntOr(body_, "OpponentPlayerId");
    const auto earlier = tables_.Find(rematchId);
    if (!earlier || !Has(Players(earlier->Record), me_)) throw Refusal{RequestParseError};
    // An earlier match that no one joined has no other player to repeat it with, and ends in the
    // refusal below.
    for (const auto player : Players(earlier->Record)) {
      if (player != me_) return player;
    }
    throw Refusal{RequestParseError};
  }

  Json CreateCustomMatch() {
    const std::string format = FormatAsked();
    bool isRematch = false;
    const std::int64_t opponent = CustomOpponent(isRematch);
    const bool isBot = IsBot(opponent);
    // The profile serves as the test that the player exists. The callback is checked for being set
    // before it is called.
    if (opponent <= 0 || opponent == me_ || !caller_.Profile || !caller_.Profile(opponent)) {
      throw Refusal{RequestParseError};
    }
    // A rematch of a bot match is a bot match whatever the flag says; a player is never a bot.
    if (BoolOf(body_, "IsBotMatch") && !isBot) throw Refusal{RequestParseError};
    if (tables_.HasBlocked(opponent, me_)) throw Refusal{BlockedByPlayer};
    // Both sides need room, since the match counts for each of them; a bot opponent passes.
    CheckRoom(me_);
    CheckRoom(opponent);
    const std::string invitationId = TextOf(body_, "InvitationId");
    Json mine = InvitationState(me_);
    // Takes the invitation out of the local copy only. A wrong id or sender is thus refused before
    // any write, and the copy is saved once the match is built.
    if (!invitationId.empty()) TakeInvitation(mine, invitationId, opponent);
    StoredMatch match = NewMatch({me_, opponent}, format);
    match.Record["IsBotMatch"] = isBot;
    match.Record["IsRematch"] = isRematch;
    match.Record["WasSilentInvite"] = !invitationId.empty();
    if (IntOr(match.Record, "Stakes") > 0) match.Record["MatchStakes"] = Outcomes(match);
    if (!invitationId.empty()) {
      SaveInvitationState(me_, mine);
      // An accepted invitation takes one strike off its sender.
      Json theirs = InvitationState(opponent);
      // Stops at 0, so a sender without strikes gains no credit for later batches.
      theirs["InviteAcceptStrikes"] = std::max<std::int64_t>(0, IntOr(theirs, "InviteAcceptStrikes") - 1);
      SaveInvitationState(opponent, theirs);
    }
    Store(match);
    Json reply = WithMatch(Succeeded(), match);
    reply["Opponent"] = Participant(opponent);
    return WithMyState(std::move(reply));
  }

  Json StartMatch() {
    StoredMatch match = MyMatch();
    if (IsComplete(match)) throw Refusal{RequestParseError};
    const bool storeState = BoolOf(body_, "StoreGameStateOnMatch");
    // Without the flag a state in the request is neither checked nor stored.
    const std::string state = storeState ? CheckedState(match) : std::string();
    Json& record = match.Record;
    for (const char* key : {"GameMeta", "Difficulty", "Locale"}) {
      // Empty or missing texts keep what the record already has, so a start may repeat without
      // wiping them.
      if (const std::string value = TextOf(body_, key); !value.empty()) record[key] = value;
    }
    if (const std::string letters = TextOf(body_, "MatchLetters"); !letters.empty()) record["Level"] = letters;
    if (storeState) record["SerializedGameState"] = state;
    // An activated bot match waits in "Init" for its first start.
    if (record.at("Status") == StatusInit && Players(record).size() >= 2) record["Status"] = StatusInProgress;
    Store(match);
    return WithMatch(Succeeded(), match);
  }

  // Stores a state in the middle of a turn. The active player, the turn count and the last move
  // stay as they are, so this does not win the player more time.
  Json UpdateMatchState() {
    StoredMatch match = MyMatch();
    const std::string state = CheckedState(match);
    if (IsComplete(match)) throw Refusal{RequestParseError};
    // An empty state replaces the stored one here, unlike in PassTurn and CompleteMatch, which
    // keep it.
    match.Record["SerializedGameState"] = state;
    Store(match);
    return WithMatch(Succeeded(), match);
  }

  // Ends one turn, either the caller's own or, with "IsBotTurn", the bot's turn as played by the
  // caller's client. It checks everything first, then moves the turn to the next seat, restarts
  // the clock and either plans the bot's reply or clears the plan just played.
  Json PassTurn() {
    StoredMatch match = MyMatch();
    Json& record = match.Record;
    const std::string id = record.at("UniqueId").get<std::string>();
    const std::string state = CheckedState(match);
    const std::string botState = TextOf(body_, "BotTurnData");
    // Checked even when the next player is no bot and the plan will not be stored.
    CheckBotState(botState, id);
    const bool botTurn = BoolOf(body_, "IsBotTurn");
    if (botTurn && !BoolOf(record, "IsBotMatch")) throw Refusal{RequestParseError};
    const std::int64_t mover = botTurn ? BotOf(record) : me_;
    // The turn may already have moved on, so the mover is compared with the stored active player
    // before anything changes. This keeps a request sent twice from counting as two turns.
    if (IsComplete(match) || IntOr(record, "ActivePlayer") != mover) {
      // A retried turn that already went through.
      if (BoolOf(body_, "NotYourTurnIsSuccess")) return WithMatch(Succeeded(), match);
      throw Refusal{RequestParseError};
    }
    const auto players = Players(record);
    const auto seat = std::ranges::find(players, mover) - players.begin();
    // For players 7 and 9 with 9 moving, the seat is 1 and (1 + 1) % 2 gives 0, so 7 is next. The
    // mover is known to be in the list. With one player the turn goes to 0, which Seat later gives
    // to the newcomer.
    const std::int64_t next = players.size() < 2 ? 0 : players[static_cast<std::size_t>(seat + 1) % players.size()];
    if (!state.empty()) record["SerializedGameState"] = state;
    record["ActivePlayer"] = next;
    // The first increment, from 0 to 1, is what lets ForfeitsOn begin to count.
    record["TurnCount"] = IntOr(record, "TurnCount") + 1;
    record["LastMoveOn"] = now_;
    record["LastMoveShortDescription"] = TextOf(body_, "TurnDescription");
    record["LastMoveMeta"] = TextOf(body_, "TurnMeta");
    if (botTurn) {
      record["LastBotMoveOn"] = now_;
      // The plan has now been played; left in place, it would still look like a move to come.
      ClearBotPlan(record);
    } else if (IsBot(next)) {
      record["BotNextMoveRaw"] = botState;
      // A turn passed at 1000 with a delay of 30 lets the bot act from 1030.
      record["BotActsOn"] = now_ + Int32Of(body_, "BotTurnDelay");
      for (const char* key :
           {"BotNewMoveDescription", "BotNextMovePNTitle", "BotNextMovePNBody", "BotMatchCompletedText"}) {
        record[key] = TextOf(body_, key);
      }
      record["BotNextMoveCompleted"] = BoolOf(body_, "BotNextMoveCompleted");
    }
    PlanBotChat(record);
    Store(match);
    // Bots get no notification, nor does an empty seat. After a bot's turn there is none either,
    // as the caller's own client has just played it.
    if (!botTurn && next != 0 && !IsBot(next))
      Push(next, TextOf(body_, "PushNotifTitle"), TextOf(body_, "PushNotifText"));
    return WithMatch(Succeeded(), match);
  }

  void Push(std::int64_t player, const std::string& title, const std::string& text) {
    // One of the two texts is enough; with both empty nothing is recorded.
    if (!title.empty() || !text.empty()) tables_.RecordPush(player, title, text, now_);
  }

  Json CompleteMatch() {
    StoredMatch match = MyMatch();
    // Completing a finished match succeeds and changes nothing, so a repeated request keeps the
    // first result. The test precedes the state check, so the repeat is not refused for its state.
    if (IsComplete(match)) return WithMyState(WithMatch(Succeeded(), match));
    const std::string state = CheckedState(match);
    Json& record = match.Record;
    const std::int64_t winner = IntOr(body_, "WinningPlayer");
    // Zero stands for a draw and needs no seat. A missing "WinningPlayer" also reads as 0.
    if (winner != 0 && !Has(Players(record), winner)) throw Refusal{RequestParseError};
    if (!state.empty()) record["SerializedGameState"] = state;
    record["LastMoveShortDescription"] = TextOf(body_, "TurnDescription");
    record["LastMoveMeta"] = TextOf(body_, "TurnMeta");
    record["GameEndDescription"] = TextOf(body_, "CompleteDescription");
    // A draw is stored as the list [0], not as an empty list, which matches the "0" key in the
    // outcomes.
    Finish(record, Json::array({winner}));
    PlanBotChat(record);
    Store(match);
    return WithMyState(WithMatch(Succeeded(), match));
  }

  Json ConcedeMatch() {
    StoredMatch match = MyMatch();
    if (IsComplete(match)) return WithMyState(WithMatch(Succeeded(), match));
    Json& record = match.Record;
    // If no partner has joined yet, the list stays empty and the match ends without a winner.
    Json winners = Json::array();
    for (const auto player : Players(record)) {
      if (player != me_) winners.push_back(player);
    }
    record["LastMoveShortDescription"] = TextOf(body_, "TurnDescription");
    record["LastMoveMeta"] = TextOf(body_, "TurnMeta");
    record["Conceded"] = true;
    record["ConcededBy"] = me_;
    Finish(record, winners);
    Store(match);
    return WithMyState(WithMatch(Succeeded(), match));
  }

  // Gives the match more time without touching the last move. ForfeitsOn adds the extension on
  // each turn, so it lengthens the later turns as well as the current one.
  Json ExtendMatch() {
    StoredMatch match = MyMatch();
    const std::int64_t extension = IntOr(body_, "ExtendBy");
    if (IsComplete(match) || extension <= 0 || extension > std::numeric_limits<std::int32_t>::max()) {
      throw Refusal{RequestParseError};
    }
    // Extensions add up, 300 and then 600 making 900. The sum is taken in 64 bits and then capped
    // at 2147483647, so repeated requests cannot overflow it.
    match.Extension = std::min<std::int64_t>(match.Extension + extension, std::numeric_limits<std::int32_t>::max());
    Store(match);
    return WithMatch(Succeeded(), match);
  }

  // Does not ask whether the match is complete, so players can still write after its end.
  Json PostMessage() {
    StoredMatch match = MyMatch();
    Json& record = match.Record;
    const std::string text = TextOf(body_, "MessageContents");
    const bool asBot = BoolOf(body_, "PostASBot");
    // Speaking as the bot is allowed only in a bot match; BotOf then finds which player that is.
    if (text.empty() || (asBot && !BoolOf(record, "IsBotMatch"))) throw Refusal{RequestParseError};
    const std::int64_t sender = asBot ? BotOf(record) : me_;
    const std::int64_t sentOn = IntOr(body_, "PostTime");
    // The client's own time is kept if it is positive; otherwise the service clock supplies it.
    record["ChatMessages"].push_back({{"Body", text}, {"SentBy", sender}, {"SentOn", sentOn > 0 ? sentOn : now_}});
    record["MessageCount"] = IntOr(record, "MessageCount") + 1;
    if (asBot) {
      // The bot's pending line is said.
      record["BotMatchChatText"] = "";
      record["BotMatchChatSendTime"] = 0;
    }
    Store(match);
    return WithMatch(Succeeded(), match);
  }

  Json DepositStakes() {
    StoredMatch match = MyMatch();
    Json& record = match.Record;
    const std::int64_t stakes = IntOr(record, "Stakes");
    // The amount must equal the stake of the match exactly, so there are no partial deposits. A
    // match without stakes takes none.
    if (stakes <= 0 || IntOr(body_, "StakeDepositAmount") != stakes) throw Refusal{RequestParseError};
    const std::string key = std::to_string(me_);
    // A deposit sent again after a lost reply is the same deposit.
    if (record["DepositedStakes"].contains(key)) return WithMatch(Succeeded(), match);
    record["DepositedStakes"][key] = stakes;
    Store(match);
    return WithMatch(Succeeded(), match);
  }

  Json ClearRecentMatches() {
    tables_.ClearCompleted(me_);
    return WithMyState(Succeeded());
  }

  Json UpdateBlockList() {
    const std::int64_t target = IntOr(body_, "TargetPlayer");
    // As with a custom match, the target must be another player with a profile.
    if (target <= 0 || target == me_ || !caller_.Profile || !caller_.Profile(target)) {
      throw Refusal{RequestParseError};
    }
    // A missing "IsAdd" reads as false, so a block has to be asked for explicitly.
    tables_.SetBlocked(me_, target, BoolOf(body_, "IsAdd"));
    return WithMyState(Succeeded());
  }

  Json SetMatchLimit() {
    // The default of -1 makes a missing limit a refusal, while an explicit 0 is accepted and
    // leaves no room for new matches.
    const std::int64_t limit = IntOr(body_, "NewMatchLimit", -1);
    if (limit < 0 || limit > std::numeric_limits<std::int32_t>::max()) throw Refusal{RequestParseError};
    tables_.SetMatchLimit(me_, limit);
    return WithMyState(Succeeded());
  }

  Json AdminSetELO() {
    // Looked up directly instead of through a default, so a missing or fractional amount is
    // refused and cannot pass as a rating.
    const auto found = body_.find("NewELOAmount");
    if (found == body_.end() || !found->is_number_integer()) throw Refusal{RequestParseError};
    const std::int64_t rating = found->get<std::int64_t>();
    for (const auto& [name, value] : tables_.Scores(me_)) tables_.SetScore(me_, name, rating);
    // The loop covers the scores the player already has; this line sets the general rating even
    // when it is not among them.
    tables_.SetScore(me_, RatingName, rating);
    return WithMyState(Succeeded());
  }

  Json Register() {
    const std::string scoreName = TextOf(body_, "ScoreName");
    if (scoreName.empty()) throw Refusal{RequestParseError};
    // The new score starts from the player's general rating, or from the seeded default when there
    // is none.
    tables_.AddScore(me_, scoreName, Rating(me_, RatingName));
    return Succeeded();
  }

  // --- Scheduled bot matches and invitations ---

  // Removes the pending invitation `id` from `state`; refused unless it came from `from`.
  static void TakeInvitation(Json& state, const std::string& id, std::int64_t from) {
    Json& pending = state["PendingInvitations"];
    const auto found =
        std::ranges::find_if(pending, [&](const Json& invitation) { return TextOf(invitation, "UniqueId") == id; });
    // The end test comes first, since the iterator may be read only when something was found. The
    // sender has to match too, so an invitation from one player cannot be used for a match with
    // another.
    if (found == pending.end() || IntOr(*found, "FromPlayer") != from) throw Refusal{RequestParseError};
    pending.erase(found);
  }

  Json ScheduleBotMatch() {
    Json state = InvitationState(me_);
    Json& scheduled = state["ScheduledBotMatches"];
    // Scheduled matches count as if they were already running: with a limit of 20, 18 active and 2
    // scheduled leave no room.
    if (tables_.ActiveCount(me_) + static_cast<std::int64_t>(scheduled.size()) >= Limit(me_)) {
      throw Refusal{TooManyActiveMatches};
    }
    // A missing id, like a negative one, leaves the choice to FreeBot, which also avoids the bots
    // already scheduled.
    const std::int64_t required = IntOr(body_, "RequiredBotId", -1);
    if (required >= 0 && !IsBot(required)) throw Refusal{RequestParseError};
    const std::int64_t bot = required >= 0 ? required : FreeBot(scheduled);
    // Negative delays are allowed here, and clamping both ends keeps the sum with the current time
    // from overflowing. A time that would fall below 0 becomes 0.
    const std::int64_t delay =
        std::clamp<std::int64_t>(IntOr(body_, "SecondDelay"), std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    scheduled.push_back(Json{{"UniqueId", route_.ids_.Uuid("scheduled bot match")},
                             {"FiresOn", std::max<std::int64_t>(0, now_ + delay)},
                             {"Opponent", bot}});
    SaveInvitationState(me_, state);
    return WithMyState(Succeeded());
  }

  // The scheduled match becomes a bot match in "Init" that the player opens;
  // the player's first start stores its state.
  Json ActivateBotMatch() {
    Json state = InvitationState(me_);
    Json& scheduled = state["ScheduledBotMatches"];
    const std::string id = TextOf(body_, "PendingBotMatchId");
    const auto found =
        std::ranges::find_if(scheduled, [&](const Json& entry) { return TextOf(entry, "UniqueId") == id; });
    if (id.empty() || found == scheduled.end()) throw Refusal{RequestParseError};
    // Copied out now, because the entry is erased further down and the iterator cannot be used
    // after that.
    const std::int64_t bot = IntOr(*found, "Opponent");
    CheckRoom(me_);
    StoredMatch match = NewMatch({me_, bot}, DefaultFormat);
    Json& record = match.Record;
    // NewMatch puts a match with two players in progress. Setting it back lets StartMatch perform
    // the first start, and until then the match cannot time out.
    record["Status"] = StatusInit;
    record["IsBotMatch"] = true;
    if (const std::string greeting = TextOf(body_, "BotGreeting"); !greeting.empty()) {
      record["ChatMessages"].push_back({{"Body", greeting}, {"SentBy", bot}, {"SentOn", now_}});
      record["MessageCount"] = 1;
    }
    // Removed and saved together with creating the match, so the same id cannot be activated a
    // second time.
    scheduled.erase(found);
    SaveInvitationState(me_, state);
    Store(match);
    Json reply = WithMatch(Succeeded(), match);
    reply["Opponent"] = Participant(bot);
    return WithMyState(std::move(reply));
  }

  Json RegisterForInvitations() {
    Json state = InvitationState(me_);
    state["LastQueuedForInvites"] = now_;
    const std::int64_t delay =
        std::clamp<std::int64_t>(IntOr(body_, "DelaySeconds"), 0, std::numeric_limits<std::int32_t>::max());
    // Sets the time from which the player counts as queued: registering at 1000 with a delay of 60
    // gives 1060. Registering again replaces the earlier time.
    tables_.SaveParticipantState(me_, state, now_ + delay);
    return WithMyState(Succeeded());
  }

  // Invites up to a batch of the players queued the longest: each invited
  // player leaves the queue with one pending invitation, a push and one more
  // strike; the sender's batch counts one strike until an invitation of it
  // is accepted.
  Json SendInvitations() {
    const std::int64_t batch = IntOr(body_, "BatchSize");
    if (batch < 1) throw Refusal{RequestParseError};
    const std::string title = TextOf(body_, "PushNotifTitle");
    const std::string text = TextOf(body_, "PushNotifText");
    Json sent = Json::array();
    for (const auto player : tables_.QueuedForInvitations(now_)) {
      // Counts the invitations made, not the players looked at, so those skipped below do not use
      // up the batch.
      if (static_cast<std::int64_t>(sent.size()) >= batch) break;
      if (player == me_ || IsBot(player) || tables_.HasBlocked(player, me_) || tables_.HasBlocked(me_, player)) {
        continue;
      }
      Json theirs = InvitationState(player);
      // A player has to use up the pending invitation before getting another from here.
      if (!theirs["PendingInvitations"].empty()) continue;
      const std::string id = route_.ids_.Uuid("invitation");
      theirs["PendingInvitations"].push_back({{"UniqueId", id}, {"SentOn", now_}, {"FromPlayer", me_}});
      theirs["LastInviteReceived"] = now_;
      theirs["InviteStrikes"] = IntOr(theirs, "InviteStrikes") + 1;
      // The empty queue time takes the player out of the queue. SaveInvitationState would keep the
      // place, and a later batch would come across the same player again.
      tables_.SaveParticipantState(player, theirs, std::nullopt);
      tables_.RecordPush(player, title, text, now_);
      sent.push_back({{"UniqueId", id}, {"ToPlayer", player}});
    }
    if (!sent.empty()) {
      Json mine = InvitationState(me_);
      mine["LastInviteSent"] = now_;
      // The strike is for the batch, whatever its size: five invitations sent together add 1. A
      // request that reached no one adds nothing.
      mine["InviteAcceptStrikes"] = IntOr(mine, "InviteAcceptStrikes") + 1;
      SaveInvitationState(me_, mine);
    }
    Json reply = WithMyState(Succeeded());
    reply["SentInvitations"] = std::move(sent);
    return reply;
  }

  // A developer's invitation from a seeded bot.
  Json SimulateInvitation() {
    Json state = InvitationState(me_);
    // FreeBot refuses when there are no bots, and does so before the save. Unlike SendInvitations,
    // this adds no strike and accepts an invitation already pending.
    state["PendingInvitations"].push_back(
        {{"UniqueId", route_.ids_.Uuid("invitation")}, {"SentOn", now_}, {"FromPlayer", FreeBot()}});
    state["LastInviteReceived"] = now_;
    SaveInvitationState(me_, state);
    return WithMyState(Succeeded());
  }

  Json RefreshMatches() {
    Json reply = Succeeded();
    reply["MatchState"] = StateBlock();
    return reply;
  }

  const MatchRoute& route_;
  const Caller& caller_;
  // Works on the caller's database handle, so reads and writes go through the same connection as
  // the rest of the caller's request.
  MatchStore tables_;
  const Json& body_;
  std::int64_t me_;
  // Taken once from the caller, so the times written during one exchange agree with each other and
  // with the expiry check.
  std::int64_t now_;
};

// Reads the file once and delegates; the parsed seeds are a temporary that lives until the other
// constructor has finished, which copies what it needs.
MatchRoute::MatchRoute(ServiceStore& store, const UrlSigner& signer, ServiceIds& ids,
                       const std::filesystem::path& seedsDirectory)
    : MatchRoute(store, signer, ids, ReadSeeds(seedsDirectory)) {}

MatchRoute::MatchRoute(ServiceStore& store, const UrlSigner& signer, ServiceIds& ids, const Json& seeds)
    : store_(store), ids_(ids), records_(FormatsOf(seeds), signer) {
  // Without an "expiry" object these settings keep their initial values. They are reported to the
  // client in StateBlock, while the actual time-out follows each format's own rules.
  if (const auto expiry = seeds.find("expiry"); expiry != seeds.end() && expiry->is_object()) {
    expiryEnabled_ = BoolOf(*expiry, "enabled");
    expirySeconds_ = IntOr(*expiry, "seconds", -1);
    if (const auto reminders = expiry->find("reminders"); reminders != expiry->end() && reminders->is_array()) {
      for (const auto& reminder : *reminders) {
        // Entries that are not integers are skipped without a fault.
        if (reminder.is_number_integer()) expiryReminders_.push_back(reminder.get<std::int64_t>());
      }
    }
  }
  defaultMatchLimit_ = IntOr(seeds, "defaultMatchLimit", 20);
  defaultRating_ = IntOr(seeds, "defaultRating", 1200);
  // The tables must exist before a MatchStore is used, so the schema is brought up to date here,
  // before the route can take a request.
  store.MigrateSchema("match", MatchStore::Migrations());
}

std::vector<RecordedPush> MatchRoute::PushesTo(std::int64_t player) const {
  std::vector<RecordedPush> pushes;
  // The result is copied into the outer vector, as the database handle is meant for use inside the
  // transaction.
  store_.Transact([&](sqlite3* db) { pushes = MatchStore(db).PushesTo(player); });
  return pushes;
}

void MatchRoute::SetBaseUrl(std::string baseUrl) {
  std::lock_guard lock(mutex_);
  baseUrl_ = std::move(baseUrl);
}

std::string MatchRoute::BaseUrl() const {
  // Returns a copy made under the lock, so a later SetBaseUrl cannot change the text while a reply
  // is being built from it.
  std::lock_guard lock(mutex_);
  return baseUrl_;
}

std::optional<MatchRoute::Json> MatchRoute::Handle(const Caller& caller, const std::string& matchAction,
                                                   const Json& body) const {
  return Exchange(*this, caller, body).Run(matchAction);
}

MatchRoute::Json MatchRoute::StateBlock(const Caller& caller) const {
  // The empty body is a temporary that the Exchange refers to. It lives to the end of this full
  // expression, so the call has to stay in one statement.
  return Exchange(*this, caller, Json::object()).StateBlock();
}

}  // namespace Vevidu::Tools::LocalServices
