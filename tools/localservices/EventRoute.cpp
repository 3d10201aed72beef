/*
 * Serves timed events to one player at a time from seeds parsed once at construction, with the
 * player's states and scores kept in the database. Each call builds a short-lived Exchange that
 * looks events up through Find, checks the request, writes through EventStore and composes the
 * JSON reply. An event id carries both its seed and its occurrence number, so occurrences are
 * computed when asked for and not stored. The constructor must migrate the schema and fetch the
 * anchor before it reads the seeds, as relative start times count from that anchor. After that the
 * seeds do not change, and what is running or listed follows from the clock value passed in.
 */
#include "tools/localservices/EventRoute.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "tools/localservices/EventStore.h"
#include "tools/localservices/JsonFields.h"
#include "tools/localservices/ServiceStore.h"

namespace Vevidu::Tools::LocalServices {

namespace {

using Json = EventRoute::Json;

// Checks run before the first write, so a refusal leaves nothing half-done.
struct Refusal {
  // One of the error codes of EventRoute; Run turns it into the reply.
  std::int32_t Code;
};

// Gives a pointer into the object, or null when the member is missing or not an object. A value
// that is no object itself also gives null, as find then returns end. The pointer holds only until
// members are added to or removed from the object.
Json* ObjectOf(Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_object() ? &*found : nullptr;
}

const Json* ObjectOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_object() ? &*found : nullptr;
}

Json Succeeded() { return Json{{"Successful", true}, {"ErrorCode", 0}}; }

// The seeds may give a text that travels as JSON text as its object; the wire carries the text.
void WriteAsText(Json* holder, const char* key) {
  if (holder == nullptr) return;
  if (const auto found = holder->find(key); found != holder->end() && found->is_object()) *found = found->dump();
}

// Works on a copy, so the seed keeps its objects. A Ruleset of {"a":1} becomes the string {"a":1},
// while one that is already text stays as it is. Missing parts are skipped, as WriteAsText accepts
// a null holder.
Json WireConfiguration(Json configuration) {
  WriteAsText(ObjectOf(configuration, "Registration"), "Ruleset");
  WriteAsText(ObjectOf(configuration, "Scoring"), "Ruleset");
  if (Json* scope = ObjectOf(configuration, "Scope")) WriteAsText(ObjectOf(*scope, "Journey"), "GenerationConfig");
  return configuration;
}

// A scope of "Solo" alone: the client takes any of the others over it.
bool IsSoloScope(const Json& scope) {
  if (ObjectOf(scope, "Solo") == nullptr) return false;
  // Only objects count, so a "League" of null beside "Solo" still leaves a solo scope.
  return std::ranges::none_of(std::array{"League", "Global", "Journey", "RewardPass"},
                              [&](const char* key) { return ObjectOf(scope, key) != nullptr; });
}

// Takes the first scope member that is an object, in the seed's order.
// {"League":{"Type":"DailyWins"}} gives "DailyWins" and {"Solo":{}} gives "Solo"; a scope without
// objects gives an empty text.
std::string ScopeTypeOf(const Json& wire) {
  const Json* configuration = ObjectOf(wire, "Configuration");
  const Json* scope = configuration != nullptr ? ObjectOf(*configuration, "Scope") : nullptr;
  if (scope == nullptr) return "";
  for (const auto& [kind, body] : scope->items()) {
    if (!body.is_object()) continue;
    const std::string type = TextOf(body, "Type");
    return type.empty() ? kind : type;
  }
  return "";
}

Json ReadSeeds(const std::filesystem::path& directory) {
  std::ifstream in(directory / "events.json");
  if (!in) throw std::runtime_error("The seed events.json is missing");
  Json seeds = Json::parse(in, nullptr, false);
  // The parse runs without exceptions and marks bad JSON as discarded, which is no object either,
  // so this check covers both cases.
  if (!seeds.is_object()) throw std::runtime_error("The seed events.json is not a JSON object");
  return seeds;
}

}  // namespace

// One event action's work for the player who asks.
class EventRoute::Exchange {
 public:
  // Keeps references to the route, the caller and the body, so an Exchange must not outlive the
  // call that made it.
  Exchange(const EventRoute& route, const Caller& caller, const Json& body)
      : route_(route), caller_(caller), tables_(caller.Db), body_(body), me_(caller.PlayerId), now_(caller.Now) {}

  // Finds the handler by its exact name. An unknown name gives no value, which differs from a
  // refusal: that is a reply with an error code.
  std::optional<Json> Run(const std::string& eventAction) {
    using Handler = Json (Exchange::*)();
    static constexpr struct {
      std::string_view Action;
      Handler Answer;
    } actions[] = {
        {"GlobalRegister", &Exchange::GlobalRegister}, {"EventRegister", &Exchange::EventRegister},
        {"IncrementScore", &Exchange::IncrementScore}, {"RefreshEventLeaderboard", &Exchange::RefreshEventLeaderboard},
        {"ClaimRewards", &Exchange::ClaimRewards},     {"ClaimThresholdRewards", &Exchange::ClaimThresholdRewards},
    };
    for (const auto& known : actions) {
      if (known.Action != eventAction) continue;
      try {
        // A refusal leaves here as an ordinary return value, so no exception tells the surrounding
        // transaction to roll back. Handlers must therefore throw it before they write. Other
        // exceptions pass through to the caller.
        return (this->*known.Answer)();
      } catch (const Refusal& refusal) {
        return Refused(refusal.Code);
      }
    }
    return std::nullopt;
  }

  Json InitBlock() {
    auto catalog = Json::array();
    for (const auto& event : route_.Listed(now_)) catalog.push_back(event.Wire);
    auto boards = Json::array();
    // Find cannot come back empty here: ListedStates kept only the events it finds at this same
    // now_.
    for (const auto& state : ListedStates()) boards.push_back(Board(*route_.Find(state.EventId, now_)));
    return Json{{"MyEventState", Participant()},
                {"Catalog", {{"ActiveEvents", std::move(catalog)}}},
                {"Leaderboards", std::move(boards)},
                {"TeamLeaderboards", Json::array()}};
  }

  // Reads with the same Ranking and PrizeTierAt that boards and end claims use, so a place agrees
  // with what those would answer at the same moment.
  std::vector<Place> Places() const {
    std::vector<Place> places;
    for (const auto& state : ListedStates()) {
      const Event event = *route_.Find(state.EventId, now_);
      const auto ranking = Ranking(event);
      const auto score = state.Scores.find(event.PrimaryScoreName);
      places.push_back({.EventId = event.UniqueId,
                        .TemplateName = TextOf(event.Wire, "TemplateName"),
                        .ScopeType = ScopeTypeOf(event.Wire),
                        .StartsOn = event.StartsOn,
                        .EndsOn = event.EndsOn,
                        .ListedUntil = route_.ListedUntil(event.UniqueId),
                        .Score = score == state.Scores.end() ? 0 : score->second,
                        .Rank = MyRank(ranking).value_or(-1),
                        .PrizeTier = event.RewardsThresholds ? std::nullopt : PrizeTierAt(event, MyRank(ranking)),
                        .Tiers = event.RewardsThresholds ? Json::array() : event.Tiers});
    }
    return places;
  }

 private:
  // --- Requests ---

  Event RequestedEvent() const {
    // A missing or unreadable id is a parse error; an id that no seed covers, or whose claim
    // window has closed, is an unknown event.
    const auto id = IntOf(body_, "EventId");
    if (!id) throw Refusal{RequestParseError};
    auto event = route_.Find(*id, now_);
    if (!event) throw Refusal{UnknownEvent};
    return std::move(*event);
  }

  // The end is exclusive: an event from 100 to 200 runs at 100 and at 199 but not at 200.
  // ClaimRewards opens at that same second, so the two never overlap.
  bool IsRunning(const Event& event) const { return event.StartsOn <= now_ && now_ < event.EndsOn; }

  // Doubles as the registration check, since a player without a stored state is refused.
  StoredEventState MyState(const Event& event) const {
    auto state = tables_.State(me_, event.UniqueId);
    if (!state) throw Refusal{NotRegistered};
    return *state;
  }

  // --- Replies ---

  // The states the participant record lists: those of the events the service knows. A state
  // stays listed after its end rewards are claimed: a claim whose reply was
  // lost is made again, and the client's own record says what it has granted.
  std::vector<StoredEventState> ListedStates() const {
    std::vector<StoredEventState> listed;
    for (auto& state : tables_.States(me_)) {
      // Old occurrences are only left out of the list; their rows are not touched here.
      if (route_.Find(state.EventId, now_)) listed.push_back(std::move(state));
    }
    return listed;
  }

  // Makes the participant at the player's first ask.
  Json Participant() {
    auto states = Json::array();
    for (const auto& state : ListedStates()) {
      // Starts as an object so that a state without scores sends {} and not null.
      Json scores = Json::object();
      for (const auto& [name, score] : state.Scores) scores[name] = score;
      states.push_back({{"EventId", state.EventId},
                        {"RegisteredOn", state.RegisteredOn},
                        {"Matches", Json::array()},
                        {"HighestThresholdClaimed", state.HighestThresholdClaimed},
                        {"Scores", std::move(scores)}});
    }
    return Json{{"Registered", tables_.IsGloballyRegistered(me_)},
                {"ParticipantId", tables_.ParticipantId(me_)},
                {"PlayerId", me_},
                {"MatchmakingScores", Json::object()},
                {"ActiveEventState", std::move(states)}};
  }

  // The whole ranking by the primary score, with the seed's bots on a thin board.
  std::vector<StoredStanding> Ranking(const Event& event) const {
    // Bots are added on each read and never stored as standings. With BotRows at 5 and three
    // players, the first two bots join; with five or more players none do. They are appended after
    // the players, which is what lets the stable sort put a player first on a tie.
    auto ranking = tables_.Standings(event.UniqueId, event.PrimaryScoreName);
    // Bot and score are paired by index, so the shorter list sets how many can join.
    const std::size_t bots = std::min(caller_.Bots.size(), event.BotScores.size());
    for (std::size_t i = 0; i < bots && ranking.size() < event.BotRows; ++i) {
      ranking.push_back({caller_.Bots[i], event.BotScores[i]});
    }
    // Stable: a player ranks ahead of a bot with the same score.
    std::ranges::stable_sort(ranking, std::ranges::greater{}, &StoredStanding::Score);
    return ranking;
  }

  // The rank is the offset from the top, so the leader has 0. No value means the player is not in
  // the ranking.
  std::optional<std::int64_t> MyRank(const std::vector<StoredStanding>& ranking) const {
    const auto mine = std::ranges::find(ranking, me_, &StoredStanding::PlayerId);
    if (mine == ranking.end()) return std::nullopt;
    return mine - ranking.begin();
  }

  Json Board(const Event& event) const {
    // The position comes from the whole ranking and not from the rows sent: a player at offset 72
    // gets a MyPosition of 72 though the rows stop at offset 49. A player outside the ranking gets
    // no MyPosition.
    const auto ranking = Ranking(event);
    auto rows = Json::array();
    for (std::size_t i = 0; i < ranking.size() && i < BoardRows; ++i) {
      rows.push_back({{"PlayerId", ranking[i].PlayerId}, {"Score", ranking[i].Score}});
    }
    Json board{{"EventId", event.UniqueId}, {"Scores", std::move(rows)}};
    if (const auto rank = MyRank(ranking)) board["MyPosition"] = *rank;
    return board;
  }

  // The first of the seed's tiers whose ranks cover the 0-based rank.
  static std::optional<Json> PrizeTierAt(const Event& event, std::optional<std::int64_t> rank) {
    if (!rank) return std::nullopt;
    for (const auto& tier : event.Tiers) {
      // Both ends are inclusive: a tier from 1 to 3 covers the second to fourth places. For a rank
      // of 0 or more, a missing StartThreshold reaches up to the top, while a missing EndThreshold
      // covers nothing.
      if (IntOf(tier, "StartThreshold").value_or(-1) <= *rank && *rank <= IntOf(tier, "EndThreshold").value_or(-1))
        return tier;
    }
    return std::nullopt;
  }

  // --- Actions ---

  Json GlobalRegister() {
    tables_.SetGloballyRegistered(me_);
    return Succeeded();
  }

  Json EventRegister() {
    const Event event = RequestedEvent();
    if (!IsRunning(event)) throw Refusal{EventNotRunning};
    // Registering again keeps the first registration and its scores.
    tables_.AddState(me_, event.UniqueId, now_);
    Json reply = Succeeded();
    reply["UpdatedState"] = Participant();
    reply["UpdatedLeaderboard"] = Board(event);
    return reply;
  }

  // Checks everything before it takes the token, so a refused request does not use the token up
  // and can be sent again with it.
  Json IncrementScore() {
    const Event event = RequestedEvent();
    const std::string token = TextOf(body_, "AdToken");
    const std::string scoreName = TextOf(body_, "ScoreName");
    const auto amount = IntOf(body_, "Amount");
    // An amount of 0 is accepted and still spends its token. The upper bound is 2147483647 for one
    // request; the sum is kept by the store.
    if (token.empty() || scoreName.empty() || !amount || *amount < 0 ||
        *amount > std::numeric_limits<std::int32_t>::max()) {
      throw Refusal{RequestParseError};
    }
    if (!IsRunning(event)) throw Refusal{EventNotRunning};
    MyState(event);  // refuses a player who is not registered
    // The same body sent again after a lost reply: counted already.
    if (tables_.TakeScoreToken(me_, token)) tables_.AddScore(me_, event.UniqueId, scoreName, *amount, now_);
    return Succeeded();
  }

  // Needs neither a registration nor a running event, only one that Find still knows.
  Json RefreshEventLeaderboard() {
    Json reply = Succeeded();
    reply["UpdatedLeaderboard"] = Board(RequestedEvent());
    return reply;
  }

  Json ClaimRewards() {
    const Event event = RequestedEvent();
    if (now_ < event.EndsOn) throw Refusal{EventNotEnded};
    // A repeat (after a lost reply or a crash before the client granted) answers
    // as the first claim did: the final ranking no longer changes, and the
    // client grants an event's end reward once.
    if (!MyState(event).RewardsClaimed) tables_.SetRewardsClaimed(me_, event.UniqueId);
    // The client receives -1 when the player is off the ranking; such a rank meets no tier that
    // starts at 0 or above.
    const std::int64_t rank = MyRank(Ranking(event)).value_or(-1);
    Json reply = Succeeded();
    reply["Rank"] = rank;
    reply["FullConfiguration"] = event.Wire;
    // Threshold events pay through ClaimThresholdRewards, so their end claim carries the rank and
    // configuration without a prize tier. For the others PrizeTier is left out when no tier covers
    // the rank.
    if (event.RewardsThresholds) return reply;
    if (auto tier = PrizeTierAt(event, rank)) reply["PrizeTier"] = std::move(*tier);
    return reply;
  }

  // The claimed value is a tier's place counted from 1, not a score. With 2 as the highest
  // claimed, a claim of 1 or 2 is a repeat, 3 is checked against the score and 4 is refused. The
  // event need not be running, so a tier reached in time can be claimed after the end.
  Json ClaimThresholdRewards() {
    const Event event = RequestedEvent();
    const auto claiming = IntOf(body_, "ThresholdClaimed");
    if (!claiming || !event.RewardsThresholds) throw Refusal{RequestParseError};
    const StoredEventState state = MyState(event);
    // A repeat is answered as the claim was, so a client whose reply was lost
    // pays the tier on its retry; the client's record refuses a second payment.
    if (*claiming <= state.HighestThresholdClaimed) return Succeeded();
    // Tiers are claimed one after another, in list order.
    if (*claiming != state.HighestThresholdClaimed + 1 || *claiming > static_cast<std::int64_t>(event.Tiers.size())) {
      throw Refusal{RequestParseError};
    }
    // Claims count from 1 and the array from 0, so claim 3 reads Tiers[2]. The checks above keep
    // the index inside the list.
    const Json& tier = event.Tiers[static_cast<std::size_t>(*claiming - 1)];
    const auto score = state.Scores.find(event.PrimaryScoreName);
    const std::int64_t reached = score == state.Scores.end() ? 0 : score->second;
    // Reaching the threshold exactly is enough. A tier without EndThreshold gets the largest value
    // as its default, so ordinary scores do not unlock it.
    if (reached < IntOf(tier, "EndThreshold").value_or(std::numeric_limits<std::int64_t>::max())) {
      throw Refusal{ThresholdNotReached};
    }
    tables_.SetHighestThresholdClaimed(me_, event.UniqueId, *claiming);
    return Succeeded();
  }

  const EventRoute& route_;
  const Caller& caller_;
  EventStore tables_;
  // Belongs to whoever called the route; Places and InitBlock do not read it, so their callers
  // pass an empty object.
  const Json& body_;
  std::int64_t me_;
  // One clock value serves the whole exchange, so an event cannot end between a check and the
  // reply.
  std::int64_t now_;
};

// The seed file is read before the delegated constructor runs, so a missing or malformed file
// throws before the store is touched.
EventRoute::EventRoute(ServiceStore& store, const std::filesystem::path& seedsDirectory, std::int64_t now)
    : EventRoute(store, ReadSeeds(seedsDirectory), now) {}

EventRoute::EventRoute(ServiceStore& store, const Json& seeds, std::int64_t now) {
  // Has to precede the Anchor call, which works on the tables of this schema.
  store.MigrateSchema("event", EventStore::Migrations());
  std::int64_t anchor = 0;
  store.Transact([&](sqlite3* db) { anchor = EventStore(db).Anchor(now); });
  // Seeds without an "events" array are accepted and give a service with no events.
  if (const auto found = seeds.find("events"); found != seeds.end() && found->is_array()) {
    for (const auto& seed : *found) {
      Seed read = ReadSeed(seed, anchor);
      const std::int64_t id = read.First.UniqueId;
      // Find and ListedUntil look a seed up by its base id and take the first match, so a second
      // seed with the same id could not be reached.
      if (std::ranges::any_of(seeds_, [id](const Seed& other) { return other.First.UniqueId == id; })) {
        throw std::runtime_error("Two event seeds share one uniqueId");
      }
      seeds_.push_back(std::move(read));
    }
  }
}

// Turns one seed into its first occurrence and its recurrence rule. A seed that breaks a rule
// throws, which stops construction, so the other methods can rely on a positive id, a positive
// duration and a primary score name.
EventRoute::Seed EventRoute::ReadSeed(const Json& seed, std::int64_t anchor) {
  if (!seed.is_object()) throw std::runtime_error("An event seed is not an object");
  Seed read;
  Event& event = read.First;
  // Missing numbers default to 0 here so that the single check below refuses them along with bad
  // values.
  event.UniqueId = IntOf(seed, "uniqueId").value_or(0);
  const std::string templateName = TextOf(seed, "templateName");
  const std::int64_t duration = IntOf(seed, "durationSeconds").value_or(0);
  const Json* configuration = ObjectOf(seed, "configuration");
  // The client keeps no state of an event id of 0.
  if (event.UniqueId <= 0 || templateName.empty() || duration <= 0 || configuration == nullptr) {
    throw std::runtime_error("An event seed lacks its uniqueId, templateName, durationSeconds or configuration");
  }
  // Occurrence ids must not meet another seed's.
  if (event.UniqueId >= OccurrenceIdStride) {
    throw std::runtime_error("The event seed " + templateName + " has a uniqueId of " +
                             std::to_string(OccurrenceIdStride) + " or more");
  }
  const Json* scoring = ObjectOf(*configuration, "Scoring");
  const Json* scope = ObjectOf(*configuration, "Scope");
  const Json* rewards = ObjectOf(*configuration, "RewardStructure");
  event.PrimaryScoreName = scoring != nullptr ? TextOf(*scoring, "PrimaryScoreName") : std::string();
  if (event.PrimaryScoreName.empty() || scope == nullptr || rewards == nullptr) {
    throw std::runtime_error("The event seed " + templateName + " lacks its scoring, scope or rewards");
  }
  event.RewardsThresholds = IsSoloScope(*scope);
  if (const auto tiers = rewards->find("Tiers"); tiers != rewards->end() && tiers->is_array()) event.Tiers = *tiers;
  if (const Json* bots = ObjectOf(seed, "botFill")) {
    // Clamped before the cast, as a negative count would turn into a huge unsigned one and bring
    // in every available bot.
    event.BotRows = static_cast<std::size_t>(std::max<std::int64_t>(0, IntOf(*bots, "rows").value_or(0)));
    if (const auto scores = bots->find("scores"); scores != bots->end() && scores->is_array()) {
      for (const auto& score : *scores) {
        // Entries that are not integers are skipped and the later ones move up: 300, "x", 200
        // gives the second bot 200.
        if (score.is_number_integer()) event.BotScores.push_back(score.get<std::int64_t>());
      }
    }
  }
  // A calendar date ("2026-01-20", midnight UTC) holds still whenever the services first started.
  if (const std::string date = TextOf(seed, "startsOn"); !date.empty()) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    char dash1 = 0;
    char dash2 = 0;
    std::istringstream in(date);
    in >> year >> dash1 >> month >> dash2 >> day;
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    // A failed read is caught by the stream state, and ok() refuses dates that the calendar lacks,
    // such as 2026-02-30.
    if (!in || dash1 != '-' || dash2 != '-' || !ymd.ok()) {
      throw std::runtime_error("The event seed " + templateName + " has a startsOn that is not a date: " + date);
    }
    // Whole days become Unix seconds: 2026-01-20 is day 20473, which gives 1768867200.
    event.StartsOn = std::chrono::sys_seconds(std::chrono::sys_days(ymd)).time_since_epoch().count();
    // Read only beside startsOn, so a seed that starts relative to the anchor can recur by seconds
    // alone.
    read.RecurYearly = seed.value("recurYearly", false);
  } else {
    // With an anchor of 1000 and startsAfterSeconds of 60 the event starts at 1060; without the
    // member it starts at the anchor.
    event.StartsOn = anchor + IntOf(seed, "startsAfterSeconds").value_or(0);
  }
  read.RecurSeconds = IntOf(seed, "recurSeconds").value_or(0);
  if (read.RecurSeconds < 0 || (read.RecurSeconds > 0 && read.RecurYearly)) {
    throw std::runtime_error("The event seed " + templateName + " recurs in two ways or by a negative time");
  }
  event.EndsOn = event.StartsOn + duration;
  // The wire form repeats the id and the window held in the fields. Both must stay equal, as
  // checks use the fields while the client sees the wire form; Occurrence updates the two
  // together.
  event.Wire = Json{{"UniqueId", event.UniqueId},
                    {"StartsOn", event.StartsOn},
                    {"EndsOn", event.EndsOn},
                    {"TemplateName", templateName},
                    {"Configuration", WireConfiguration(*configuration)}};
  return read;
}

// Counts from the first start each time: a start of 1000 with RecurSeconds of 100 puts occurrence
// 3 at 1300. A seed that does not recur gives its one start for any number.
std::int64_t EventRoute::Seed::StartOf(std::int64_t occurrence) const {
  if (RecurSeconds > 0) return First.StartsOn + occurrence * RecurSeconds;
  if (!RecurYearly) return First.StartsOn;
  using namespace std::chrono;
  const sys_seconds start{seconds{First.StartsOn}};
  // Splits the start into its date and its time of day. The years move the date alone, and the
  // time of day is added back at the end.
  const sys_days day = floor<days>(start);
  year_month_day date{day};
  // Keeps month and day, so the date may not exist. From 2024-02-29, occurrence 1 becomes the last
  // of February 2025 plus a day, 1 March, while occurrence 4 is 29 February 2028 again, because
  // the count starts from the first date.
  date += years{occurrence};
  // 29 February falls on 1 March in the other years.
  const sys_days moved = date.ok() ? sys_days(date) : sys_days(date.year() / date.month() / last) + days{1};
  return (moved + (start - day)).time_since_epoch().count();
}

// Copies the first occurrence and replaces only its id and window, so configuration, tiers and
// bots are shared by all occurrences. Occurrence 3 of seed 7 gets the id 3000007.
EventRoute::Event EventRoute::Seed::Occurrence(std::int64_t occurrence) const {
  Event event = First;
  if (occurrence == 0) return event;
  // The length stays that of the first occurrence, also for yearly seeds whose starts lie 365 or
  // 366 days apart.
  const std::int64_t duration = First.EndsOn - First.StartsOn;
  event.UniqueId = First.UniqueId + occurrence * OccurrenceIdStride;
  event.StartsOn = StartOf(occurrence);
  event.EndsOn = event.StartsOn + duration;
  event.Wire["UniqueId"] = event.UniqueId;
  event.Wire["StartsOn"] = event.StartsOn;
  event.Wire["EndsOn"] = event.EndsOn;
  return event;
}

std::int64_t EventRoute::Seed::LatestAt(std::int64_t now) const {
  // The -1 lets Listed add one and arrive at occurrence 0 as the next to come.
  if (now < First.StartsOn) return -1;
  // With a start of 1000 and a period of 100, a clock of 1250 gives 2 and one of 1300 gives 3. The
  // occurrence given may have ended already if it is shorter than the period.
  if (RecurSeconds > 0) return (now - First.StartsOn) / RecurSeconds;
  if (!RecurYearly) return 0;
  // Years differ in length, so the starts are stepped through one year at a time instead of being
  // divided out.
  std::int64_t occurrence = 0;
  while (StartOf(occurrence + 1) <= now) ++occurrence;
  return occurrence;
}

// Sets no lower bound: an occurrence that has not started yet is known too, and IsRunning keeps
// players from registering early.
bool EventRoute::Seed::KnownAt(const Event& occurrence, std::int64_t now) const {
  return !Recurs() || now < occurrence.EndsOn + ClaimWindowSeconds;
}

// Undoes the numbering of Occurrence: 3000007 splits into base 7 and occurrence 3. A multiple of
// the stride has base 0, which ReadSeed allows no seed, so it is not found.
std::optional<EventRoute::Event> EventRoute::Find(std::int64_t uniqueId, std::int64_t now) const {
  if (uniqueId <= 0) return std::nullopt;
  const std::int64_t base = uniqueId % OccurrenceIdStride;
  const std::int64_t occurrence = uniqueId / OccurrenceIdStride;
  const auto found = std::ranges::find(seeds_, base, [](const Seed& seed) { return seed.First.UniqueId; });
  // A seed that runs once has only occurrence 0; a higher number must not pass as a second id for
  // the same event.
  if (found == seeds_.end() || (occurrence > 0 && !found->Recurs())) return std::nullopt;
  Event event = found->Occurrence(occurrence);
  if (!found->KnownAt(event, now)) return std::nullopt;
  return event;
}

// Keeps the seeds' order and, within a recurring seed, the order of start.
std::vector<EventRoute::Event> EventRoute::Listed(std::int64_t now) const {
  std::vector<Event> listed;
  for (const Seed& seed : seeds_) {
    if (!seed.Recurs()) {
      listed.push_back(seed.First);
      continue;
    }
    const std::int64_t latest = seed.LatestAt(now);
    // Back from the running one while the ends are within their claim window: each ends after the one before.
    std::vector<Event> known;
    // Take a weekly event that lasts a week, at the very start of occurrence 5. Occurrences 5, 4,
    // 3 and 2 are kept; occurrence 1 ended exactly three weeks ago, so its window is closed and
    // the walk stops. Before the first start latest is -1 and the loop does not run.
    for (std::int64_t occurrence = latest; occurrence >= 0; --occurrence) {
      Event event = seed.Occurrence(occurrence);
      if (!seed.KnownAt(event, now)) break;
      known.push_back(std::move(event));
    }
    // The walk went backwards, so the reversed insert puts the oldest first: 2, 3, 4, 5, then 6 as
    // the next one.
    listed.insert(listed.end(), std::make_move_iterator(known.rbegin()), std::make_move_iterator(known.rend()));
    listed.push_back(seed.Occurrence(latest + 1));
  }
  return listed;
}

// Must use the same sum as KnownAt, so that the time told is the first second at which Find no
// longer gives the event. An end of 1000 yields 1815400. An id whose base no seed has gives 0.
std::int64_t EventRoute::ListedUntil(std::int64_t uniqueId) const {
  const std::int64_t base = uniqueId % OccurrenceIdStride;
  const auto found = std::ranges::find(seeds_, base, [](const Seed& seed) { return seed.First.UniqueId; });
  if (found == seeds_.end()) return 0;
  if (!found->Recurs()) return std::numeric_limits<std::int64_t>::max();
  // An ended occurrence stays listed, and claimable, through its claim window.
  return found->Occurrence(uniqueId / OccurrenceIdStride).EndsOn + ClaimWindowSeconds;
}

std::vector<EventRoute::Place> EventRoute::PlacesOf(const Caller& caller) const {
  // The temporary empty body lives until the end of this statement, which covers the whole use of
  // the reference in Exchange.
  return Exchange(*this, caller, Json::object()).Places();
}

std::optional<EventRoute::Json> EventRoute::Handle(const Caller& caller, const std::string& eventAction,
                                                   const Json& body) const {
  return Exchange(*this, caller, body).Run(eventAction);
}

// Not a pure read, unlike PlacesOf: building the participant record can create the participant, so
// the caller's database must be writable.
EventRoute::Json EventRoute::InitBlock(const Caller& caller) const {
  return Exchange(*this, caller, Json::object()).InitBlock();
}

}  // namespace Vevidu::Tools::LocalServices
