/*
 * Answers a player's team actions: founding, joining and running a team, searching for one, and
 * posting, clicking and claiming help requests. TeamRoute holds what the seeds configure and lives
 * across calls, while a fresh Exchange per call holds the caller, the table access and the updates
 * to send. Handle passes the action name to Run, which picks a handler, lets it check, write and
 * build its reply, and then sends the queued updates. A check that fails throws a Refusal, which
 * Run turns into an error reply. Handlers write first and read the team for the reply afterwards,
 * so the player sees the state after their own action.
 */
#include "tools/localservices/TeamRoute.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string_view>

#include "common/Guid.h"
#include "common/HashUtils.h"
#include "tools/localservices/ChatSocket.h"
#include "tools/localservices/JsonFields.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/TeamStore.h"
#include "tools/localservices/UrlSigner.h"

namespace Vevidu::Tools::LocalServices {

namespace {

using Json = TeamRoute::Json;

// The role values are ordered, since checks compare them with < and >=: a new role must get a
// number that fits its rank.
constexpr std::int64_t kMember = 0;
constexpr std::int64_t kOfficer = 1;
constexpr std::int64_t kAdmin = 2;
// CheckedPolicy uses the open and closed values as the ends of its accepted range, so policies
// must stay contiguous between them.
constexpr std::int64_t kPolicyOpen = 0;
constexpr std::int64_t kPolicyApproval = 1;
constexpr std::int64_t kPolicyClosed = 2;
constexpr std::int64_t kWeekSeconds = std::int64_t{7} * 24 * 3600;
constexpr const char* kFallbackLanguage = "en";
constexpr const char* kSend = "Send";
constexpr const char* kClick = "Click";

// Checks run before the first write, so a refusal leaves nothing half-done.
struct Refusal {
  std::int32_t Code;
};

// Refuses the whole action when IntOf finds no value. Call it before the handler's first write,
// since the throw goes straight to Run and nothing is rolled back there.
std::int64_t RequiredInt(const Json& body, const char* key) {
  const auto value = IntOf(body, key);
  if (!value) throw Refusal{TeamRoute::RequestParseError};
  return *value;
}

Json Succeeded() { return Json{{"Successful", true}, {"ErrorCode", 0}}; }

// Parsing runs with exceptions off, so broken JSON yields a discarded value. That is not an object
// either, and ends in the same error as a file holding, say, an array.
Json ReadSeed(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("The seed " + file.filename().string() + " is missing");
  Json seeds = Json::parse(in, nullptr, false);
  if (!seeds.is_object()) throw std::runtime_error("The seed " + file.filename().string() + " is not a JSON object");
  return seeds;
}

// The file itself must exist and hold an object, but the word list may be absent, which gives an
// empty list. Entries that are not strings are skipped.
std::vector<std::string> BlockedWords(const std::filesystem::path& directory) {
  std::vector<std::string> words;
  const Json social = ReadSeed(directory / "social.json");
  if (const auto found = social.find("blockedWords"); found != social.end() && found->is_array()) {
    for (const auto& word : *found) {
      if (word.is_string()) words.push_back(word.get<std::string>());
    }
  }
  return words;
}

// Team 12 gets "team-12". Chat tickets and room kicks both build the id here, so a kick names the
// same room that the ticket was signed for.
std::string RoomIdOf(std::int64_t teamId) { return "team-" + std::to_string(teamId); }

}  // namespace

// One team action's work for the player who asks.
class TeamRoute::Exchange {
 public:
  // Keeps references to the route and the caller, so an Exchange must not outlive the call it was
  // made for.
  Exchange(const TeamRoute& route, const Caller& caller) : route_(route), caller_(caller), tables_(caller.Db) {}

  // Returns nullopt only for an action name missing from the table. A refused action still returns
  // a reply, so the two cases stay apart for whoever calls Handle.
  std::optional<Json> Run(const std::string& teamAction, const Json& body) {
    using Handler = Json (Exchange::*)(const Json&);
    static constexpr struct {
      std::string_view Action;
      Handler Answer;
    } actions[] = {
        {"Register", &Exchange::Register},
        {"Refresh", &Exchange::Refresh},
        {"Create", &Exchange::Create},
        {"Edit", &Exchange::Edit},
        {"Join", &Exchange::Join},
        {"Leave", &Exchange::Leave},
        {"KickPlayer", &Exchange::KickPlayer},
        {"Abdicate", &Exchange::Abdicate},
        {"ApproveInvite", &Exchange::ApproveInvite},
        {"IgnoreInvites", &Exchange::IgnoreInvites},
        {"GetSummaries", &Exchange::GetSummaries},
        {"Search", &Exchange::Search},
        {"Recommend", &Exchange::Recommend},
        {"CreateRequest", &Exchange::CreateRequest},
        {"ClickRequest", &Exchange::ClickRequest},
        {"ClaimRequest", &Exchange::ClaimRequest},
    };
    for (const auto& known : actions) {
      if (known.Action != teamAction) continue;
      try {
        Json reply = (this->*known.Answer)(body);
        // Reached only when the handler returns. A thrown Refusal skips it, but a handler that
        // returns Refused(...) itself still has its updates sent, which Join and ApproveInvite
        // depend on.
        Push();
        return reply;
      } catch (const Refusal& refusal) {
        return Refused(refusal.Code);
      }
    }
    return std::nullopt;
  }

  void AddInitBlocks(Json& reply) const {
    reply["TeamConfiguration"] = route_.configuration_;
    reply["TeamEmblemOptions"] = route_.emblems_;
    // MyTeam is left out altogether for a player without a team.
    if (const auto team = tables_.TeamOf(me())) reply["MyTeam"] = TeamJson(*team);
  }

  // Lists, for each request type recorded for the player, the stamps of their sends and clicks.
  // CreateRequest and ClickRequest write those stamps through Record.
  Json MemberState() const {
    Json types = Json::object();
    for (const auto& type : tables_.RecordedTypes(me())) {
      types[type] = {{"RecentSends", tables_.Stamps(me(), type, kSend)},
                     {"RecentClicks", tables_.Stamps(me(), type, kClick)}};
    }
    return Json{{"RequestState", {{"Types", std::move(types)}}}};
  }

 private:
  std::int64_t me() const { return caller_.PlayerId; }

  // --- Records as the replies carry them ---

  static Json RequestJson(const StoredRequest& request) {
    // An explicit array keeps a request without clicks at [] in the reply; a default Json would be
    // null.
    auto clickers = Json::array();
    for (const auto& click : request.Clicks) {
      clickers.push_back({{"PlayerId", click.PlayerId},
                          {"ClickedOn", click.ClickedOn},
                          {"MetaData", click.MetaData},
                          {"Claimed", click.Claimed}});
    }
    return Json{{"UniqueId", request.UniqueId},
                {"PlayerId", request.PlayerId},
                {"PostedOn", request.PostedOn},
                {"ExpiresOn", request.ExpiresOn},
                {"Type", request.Type},
                {"ClickerPayload", request.ClickerPayload},
                {"ReceiverPayload", request.ReceiverPayload},
                {"ClickerMax", request.ClickerMax},
                {"GameSpecificMetaData", request.MetaData},
                {"GameSpecificUserData", ""},
                {"Clickers", std::move(clickers)}};
  }

  // Negative scores count as 0 and the sum is capped at the largest 32-bit signed value. Scores of
  // 50, -20 and 30 give 80, not 60.
  std::int64_t TotalScore(const std::vector<StoredTeamMember>& members) const {
    std::int64_t total = 0;
    for (const auto& member : members) total += std::max<std::int64_t>(0, member.ProgressionScore);
    return std::min<std::int64_t>(total, INT32_MAX);
  }

  // The window is the last seven days up to now, 604800 seconds, and not a calendar week.
  std::int64_t WeeklyRequests(std::int64_t teamId) const {
    return tables_.RequestsPostedSince(teamId, caller_.Now - kWeekSeconds);
  }

  // The id must belong to an existing team, because the lookup is dereferenced unchecked. Callers
  // take it from a membership or from a team they have just found or added.
  Json TeamJson(std::int64_t teamId) const {
    const StoredTeam team = *tables_.Team(teamId);
    const auto members = tables_.Members(teamId);
    const auto requests = tables_.OpenRequests(teamId, caller_.Now);
    auto roster = Json::array();
    for (const auto& member : members) {
      auto outstanding = Json::array();
      for (const auto& request : requests) {
        // Open requests are fetched once for the team and sorted under their posters here. A
        // request whose poster is no longer on the roster therefore does not appear.
        if (request.PlayerId == member.PlayerId) outstanding.push_back(RequestJson(request));
      }
      roster.push_back({{"PlayerId", member.PlayerId},
                        {"Role", member.Role},
                        {"JoinedOn", member.JoinedOn},
                        {"GameSpecificData", ""},
                        {"OutstandingRequests", std::move(outstanding)}});
    }
    auto pending = Json::array();
    for (const auto player : tables_.Pending(teamId)) pending.push_back({{"PlayerId", player}});
    return Json{{"TeamId", team.TeamId},
                {"AppId", team.AppId},
                {"Country", team.Country},
                {"Language", team.Language},
                {"TeamName", team.Name},
                {"Emblem", team.Emblem},
                {"MinLevel", team.MinLevel},
                {"TotalProgressionScore", TotalScore(members)},
                {"WeeklyRequestVolume", WeeklyRequests(teamId)},
                {"Roster", std::move(roster)},
                {"NewbieGuild", false},
                {"JoinPolicy", team.JoinPolicy},
                {"PendingRequests", std::move(pending)},
                {"MaxCapacity", team.MaxCapacity}};
  }

  // IsAwaiting concerns the asking player, so the same team can give different summaries to
  // different callers. Each summary looks up members, pending players and weekly requests anew,
  // which is why lists are paged before this is called.
  Json SummaryJson(const StoredTeam& team) const {
    const auto members = tables_.Members(team.TeamId);
    const auto pending = tables_.Pending(team.TeamId);
    return Json{{"TeamId", team.TeamId},
                {"TeamName", team.Name},
                {"MemberCount", members.size()},
                {"MemberCapacity", team.MaxCapacity},
                {"IsAwaiting", std::ranges::find(pending, me()) != pending.end()},
                {"TeamLanguage", team.Language},
                {"TeamEmblem", team.Emblem},
                {"IsNewbie", false},
                {"TeamJoinPolicy", team.JoinPolicy},
                {"WeeklyRequestVolume", WeeklyRequests(team.TeamId)},
                {"MinLevel", team.MinLevel},
                {"TeamCountry", team.Country},
                {"TotalProgressionScore", TotalScore(members)}};
  }

  // The caller's signed ticket to the team's room.
  Json ChatRoomJson(const StoredTeam& team) const {
    const std::string roomId = RoomIdOf(team.TeamId);
    return Json{{"RoomId", roomId},
                {"MaxHistory", ChatHistory},
                {"Signature", route_.signer_.SignRoom(roomId, me())},
                {"Censored", true},
                {"RoomType", "Team"},
                {"Language", team.Language},
                {"RoomName", team.Name},
                {"GameMetaData", std::to_string(team.TeamId)},
                {"RoomSubject", "Team"},
                {"CreatedOn", 0}};
  }

  // The reply of an action that leaves the caller in a team.
  Json WithTeam(Json reply, std::int64_t teamId, bool withRoom) const {
    // Reads the team from the tables at this point, so handlers must finish their writes before
    // they call this.
    reply["NewTeam"] = TeamJson(teamId);
    if (withRoom) reply["ChatRoom"] = ChatRoomJson(*tables_.Team(teamId));
    return reply;
  }

  // --- Checks ---

  struct Membership {
    StoredTeam Team;
    std::int64_t Role = kMember;
  };

  // Loads the caller's team and role, or refuses with NotAMember. The team is a copy: changes to
  // it reach the tables only through SaveTeam.
  Membership Mine() const {
    const auto teamId = tables_.TeamOf(me());
    if (!teamId) throw Refusal{NotAMember};
    Membership mine{*tables_.Team(*teamId), kMember};
    for (const auto& member : tables_.Members(*teamId)) {
      if (member.PlayerId == me()) mine.Role = member.Role;
    }
    return mine;
  }

  // Asks for a minimum rank: kOfficer lets officers and admins through, kAdmin only admins.
  Membership MineWithRole(std::int64_t atLeast) const {
    Membership mine = Mine();
    if (mine.Role < atLeast) throw Refusal{BadPerms};
    return mine;
  }

  // Doubles as a membership check, since it throws NotAMember for a player who is not on this
  // team's roster.
  std::int64_t RoleIn(std::int64_t teamId, std::int64_t player) const {
    for (const auto& member : tables_.Members(teamId)) {
      if (member.PlayerId == player) return member.Role;
    }
    throw Refusal{NotAMember};
  }

  std::string CheckedName(const Json& body) const {
    // Trimming comes before the check and the trimmed text is returned, so the stored name is
    // exactly the one that passed and outer blanks do not count towards its length.
    std::string name = ScreenNameRules::Trimmed(TextOf(body, "TeamName"));
    switch (route_.nameRules_.Check(name)) {
      case ScreenNameRules::Accepted: return name;
      case ScreenNameRules::TooShort: throw Refusal{NameTooShort};
      case ScreenNameRules::TooLong: throw Refusal{NameTooLong};
      // Every verdict other than accepted, too short or too long ends here, so a new kind of
      // verdict would be reported as a profane name until it gets its own case.
      default: throw Refusal{NameProfane};
    }
  }

  // Only emblems offered by the seed pass. The constructor keeps empty strings out of that list,
  // so an empty emblem is refused as well.
  std::string CheckedEmblem(const Json& body) const {
    std::string emblem = TextOf(body, "Emblem");
    if (std::ranges::find(route_.emblems_, emblem) == route_.emblems_.end()) throw Refusal{BadEmblem};
    return emblem;
  }

  // A policy that IntOf cannot find counts as open; one outside 0 to 2 is refused rather than
  // clamped.
  static std::int64_t CheckedPolicy(const Json& body) {
    const std::int64_t policy = IntOf(body, "JoinPolicy").value_or(kPolicyOpen);
    if (policy < kPolicyOpen || policy > kPolicyClosed) throw Refusal{RequestParseError};
    return policy;
  }

  // No level given means 0, which lets everybody in. The upper bound keeps the value within a
  // 32-bit signed integer.
  static std::int64_t CheckedMinLevel(const Json& body) {
    const std::int64_t level = IntOf(body, "MinLevel").value_or(0);
    if (level < 0 || level > INT32_MAX) throw Refusal{RequestParseError};
    return level;
  }

  // --- Data updates, sent once the action went through ---

  void TeamChanged(std::int64_t teamId, std::vector<std::int64_t> alsoTo = {}) {
    for (const auto& member : tables_.Members(teamId)) alsoTo.push_back(member.PlayerId);
    for (const auto player : alsoTo) {
      if (player != me()) teamPushes_.insert(player);
    }
  }

  // Serializes the request at once, so it must already hold the new click when this is called. The
  // update names the request's poster as sender, not the caller, who may be the one clicking.
  void RequestChanged(std::int64_t teamId, const StoredRequest& request) {
    std::vector<std::int64_t> players;
    for (const auto& member : tables_.Members(teamId)) {
      if (member.PlayerId != me()) players.push_back(member.PlayerId);
    }
    requestPushes_.push_back({std::move(players), request.PlayerId, RequestJson(request).dump()});
  }

  // Only queues the removal; Push carries it out after the handler has returned.
  void LeaveRoom(std::int64_t player, std::int64_t teamId) { roomLeaves_.emplace_back(player, RoomIdOf(teamId)); }

  void Push() const {
    // Without a chat socket the action still succeeds and the queued updates are simply dropped.
    if (route_.chat_ == nullptr) return;
    if (!teamPushes_.empty()) {
      route_.chat_->PushData({teamPushes_.begin(), teamPushes_.end()}, "Team", "", me());
    }
    for (const auto& push : requestPushes_) route_.chat_->PushData(push.Players, "TeamRequest", push.Data, push.SentBy);
    // Room removals come last, so a kicked player is sent the team update before being taken out
    // of the room.
    for (const auto& [player, roomId] : roomLeaves_) route_.chat_->Kick(player, roomId);
  }

  // --- Actions ---

  Json Register(const Json& body) {
    const auto teamId = tables_.TeamOf(me());
    // The score is stored before the team is read, so the total in this same reply includes it.
    // For a player without a team it is ignored.
    if (const auto score = IntOf(body, "ProgressionScore"); score && teamId) tables_.SetProgressionScore(me(), *score);
    Json reply = Succeeded();
    if (teamId) reply = WithTeam(std::move(reply), *teamId, true);
    reply["TeamMemberState"] = MemberState();
    return reply;
  }

  Json Refresh(const Json& /*body*/) {
    const auto teamId = tables_.TeamOf(me());
    // A player without a team gets a plain success with no NewTeam in it, which is how someone who
    // was kicked finds out.
    return teamId ? WithTeam(Succeeded(), *teamId, true) : Succeeded();
  }

  // Founds a team with the caller as its admin. The checks inside the initializer run in the order
  // written, so a body with both a bad name and a bad emblem is refused for the name. All of them
  // come before AddTeam, and a refusal therefore leaves no team behind.
  Json Create(const Json& body) {
    if (tables_.TeamOf(me())) throw Refusal{CannotJoinSecond};
    StoredTeam team{.AppId = std::max<std::int64_t>(1, caller_.AppId),
                    .Name = CheckedName(body),
                    .Emblem = CheckedEmblem(body),
                    .Language = caller_.Language.empty() ? kFallbackLanguage : caller_.Language,
                    .Country = caller_.Country,
                    .MinLevel = CheckedMinLevel(body),
                    .JoinPolicy = CheckedPolicy(body),
                    .MaxCapacity = route_.maxTeamSize_};
    // AddTeam supplies the id, which the member row and the reply need.
    team.TeamId = tables_.AddTeam(team);
    // Withdraws the founder's join requests to other teams, as they now have one and a player can
    // be in only one.
    tables_.RemoveAllPending(me());
    tables_.AddMember(team.TeamId, {me(), kAdmin, caller_.Now, IntOf(body, "ProgressionScore").value_or(0)});
    return WithTeam(Succeeded(), team.TeamId, true);
  }

  // Replaces all four settings and not just those sent: a body without MinLevel sets it to 0, and
  // one without JoinPolicy makes the team open. The changes are made on a copy, so a refusal at a
  // later field leaves the stored team as it was.
  Json Edit(const Json& body) {
    Membership mine = MineWithRole(kAdmin);
    mine.Team.Name = CheckedName(body);
    mine.Team.Emblem = CheckedEmblem(body);
    mine.Team.MinLevel = CheckedMinLevel(body);
    mine.Team.JoinPolicy = CheckedPolicy(body);
    tables_.SaveTeam(mine.Team);
    TeamChanged(mine.Team.TeamId);
    return WithTeam(Succeeded(), mine.Team.TeamId, false);
  }

  // Closed, full and level checks come before the policy is acted on, so a team that needs
  // approval never collects requests from players it could not take at that moment.
  Json Join(const Json& body) {
    if (tables_.TeamOf(me())) throw Refusal{CannotJoinSecond};
    const auto team = tables_.Team(RequiredInt(body, "TeamId"));
    if (!team) throw Refusal{UnknownTeam};
    if (team->JoinPolicy == kPolicyClosed) throw Refusal{BadPerms};
    if (static_cast<std::int64_t>(tables_.Members(team->TeamId).size()) >= team->MaxCapacity) {
      throw Refusal{CannotJoinFull};
    }
    // A missing level counts as 0 and so passes only for teams with a minimum of 0.
    if (IntOf(body, "Level").value_or(0) < team->MinLevel) throw Refusal{InsufficientLevel};
    if (team->JoinPolicy == kPolicyApproval) {
      tables_.AddPending(team->TeamId, me());
      TeamChanged(team->TeamId);
      // Returned and not thrown: the pending entry has been written and Run must still send the
      // update, so that the members see the new request.
      return Refused(PendingApproval);
    }
    tables_.RemoveAllPending(me());
    // The score from the body goes in with the new member, so the team total in the reply already
    // counts it.
    tables_.AddMember(team->TeamId, {me(), kMember, caller_.Now, IntOf(body, "ProgressionScore").value_or(0)});
    TeamChanged(team->TeamId);
    return WithTeam(Succeeded(), team->TeamId, true);
  }

  // An admin may leave only as the last member; otherwise they must hand over the role with
  // Abdicate first, so that a team with members keeps its admin.
  Json Leave(const Json& /*body*/) {
    const Membership mine = Mine();
    const auto members = tables_.Members(mine.Team.TeamId);
    if (mine.Role >= kAdmin && members.size() > 1) throw Refusal{AdminCantLeave};
    tables_.RemoveMember(me());
    LeaveRoom(me(), mine.Team.TeamId);
    // The list was read before the removal, so a size of 1 means the caller was alone and the team
    // is now empty. Deleting it replaces the update, since nobody is left to receive one.
    if (members.size() == 1) {
      tables_.DeleteTeam(mine.Team.TeamId);
    } else {
      TeamChanged(mine.Team.TeamId);
    }
    return Succeeded();
  }

  Json KickPlayer(const Json& body) {
    const Membership mine = MineWithRole(kOfficer);
    const std::int64_t target = RequiredInt(body, "PlayerId");
    if (target == me()) throw Refusal{BadPerms};
    // The target must rank strictly lower: an officer can kick members but no other officer, while
    // the admin can kick both.
    if (RoleIn(mine.Team.TeamId, target) >= mine.Role) throw Refusal{BadPerms};
    tables_.RemoveMember(target);
    LeaveRoom(target, mine.Team.TeamId);
    // The kicked player hears of it too: their next refresh finds no team.
    TeamChanged(mine.Team.TeamId, {target});
    return WithTeam(Succeeded(), mine.Team.TeamId, false);
  }

  // Hands the admin role to another member and keeps the caller on as an officer. RoleIn is called
  // only for its throw, which refuses a target outside the team before either role is changed.
  Json Abdicate(const Json& body) {
    const Membership mine = MineWithRole(kAdmin);
    const std::int64_t target = RequiredInt(body, "PlayerId");
    if (target == me()) throw Refusal{BadPerms};
    (void)RoleIn(mine.Team.TeamId, target);
    tables_.SetRole(target, mine.Role);
    tables_.SetRole(me(), kOfficer);
    TeamChanged(mine.Team.TeamId);
    return WithTeam(Succeeded(), mine.Team.TeamId, false);
  }

  // Takes in a player who asked to join. Only someone on this team's pending list can be approved,
  // so an officer cannot pull in a player who never asked.
  Json ApproveInvite(const Json& body) {
    const Membership mine = MineWithRole(kOfficer);
    const std::int64_t player = RequiredInt(body, "PlayerId");
    const auto pending = tables_.Pending(mine.Team.TeamId);
    if (std::ranges::find(pending, player) == pending.end()) throw Refusal{NotAMember};
    if (tables_.TeamOf(player)) {
      // Joined another team meanwhile: the request goes, nobody joins.
      tables_.RemovePending(mine.Team.TeamId, player);
      TeamChanged(mine.Team.TeamId);
      // As in Join, this is returned because the removal just made must still be announced to the
      // team.
      return Refused(CannotJoinSecond);
    }
    // The request stays pending when the team is full, so it can be approved later once there is
    // room.
    if (static_cast<std::int64_t>(tables_.Members(mine.Team.TeamId).size()) >= mine.Team.MaxCapacity) {
      throw Refusal{CannotJoinFull};
    }
    tables_.RemoveAllPending(player);
    // The approving officer's body says nothing of the player's score, so it starts at 0 until
    // that player's next Register sends one.
    tables_.AddMember(mine.Team.TeamId, {player, kMember, caller_.Now, 0});
    TeamChanged(mine.Team.TeamId);
    return WithTeam(Succeeded(), mine.Team.TeamId, false);
  }

  Json IgnoreInvites(const Json& body) {
    const Membership mine = MineWithRole(kOfficer);
    const auto players = body.find("PlayerIds");
    if (players == body.end() || !players->is_array()) throw Refusal{RequestParseError};
    // All ids are checked before any is removed. In a single pass, a bad third id would refuse the
    // action with the first two already gone.
    for (const auto& player : *players) {
      if (!player.is_number_integer()) throw Refusal{RequestParseError};
    }
    for (const auto& player : *players) tables_.RemovePending(mine.Team.TeamId, player.get<std::int64_t>());
    TeamChanged(mine.Team.TeamId);
    return WithTeam(Succeeded(), mine.Team.TeamId, false);
  }

  // Cuts one page out of the list. Count is held between 0 and SearchPageLimit, which is also the
  // default, and a negative Offset counts as 0. With five teams, Offset 3 leaves at most indexes 3
  // and 4, and Offset 5 or more gives an empty list and not an error.
  Json Summaries(const std::vector<StoredTeam>& teams, const Json& body, const char* key) const {
    const std::int64_t count =
        std::clamp<std::int64_t>(IntOf(body, "Count").value_or(SearchPageLimit), 0, SearchPageLimit);
    const auto offset = static_cast<std::size_t>(std::max<std::int64_t>(0, IntOf(body, "Offset").value_or(0)));
    auto list = Json::array();
    for (std::size_t i = offset; i < teams.size() && static_cast<std::int64_t>(list.size()) < count; ++i) {
      list.push_back(SummaryJson(teams[i]));
    }
    Json reply = Succeeded();
    reply[key] = std::move(list);
    return reply;
  }

  // Ids of unknown teams are skipped, so the answer can be shorter than the question and must be
  // matched by TeamId, not by position. One id that is not an integer refuses the whole call. No
  // paging applies here.
  Json GetSummaries(const Json& body) {
    const auto ids = body.find("TeamIds");
    if (ids == body.end() || !ids->is_array()) throw Refusal{RequestParseError};
    std::vector<StoredTeam> teams;
    for (const auto& id : *ids) {
      if (!id.is_number_integer()) throw Refusal{RequestParseError};
      if (auto team = tables_.Team(id.get<std::int64_t>())) teams.push_back(std::move(*team));
    }
    Json reply = Succeeded();
    auto list = Json::array();
    for (const auto& team : teams) list.push_back(SummaryJson(team));
    reply["TeamSummaries"] = std::move(list);
    return reply;
  }

  Json Search(const Json& body) {
    const std::string term = ScreenNameRules::Trimmed(TextOf(body, "SearchTerm"));
    // An empty term finds nothing. It must not reach Teams, where Recommend passes the empty
    // string to get teams without a search term.
    return Summaries(term.empty() ? std::vector<StoredTeam>{} : tables_.Teams(term), body, "Results");
  }

  // Teams the caller could join now: not theirs, not closed, with room and within their level.
  Json Recommend(const Json& body) {
    // Without a level only teams with a minimum of 0 are suggested.
    const std::int64_t level = IntOf(body, "Level").value_or(0);
    const auto mine = tables_.TeamOf(me());
    std::vector<StoredTeam> teams;
    for (auto& team : tables_.Teams("")) {
      if ((mine && *mine == team.TeamId) || team.JoinPolicy == kPolicyClosed || team.MinLevel > level) continue;
      // The member count costs a lookup per team, so it comes after the tests that need only the
      // team itself. Filtering happens before paging, so Offset counts suitable teams.
      if (static_cast<std::int64_t>(tables_.Members(team.TeamId).size()) >= team.MaxCapacity) continue;
      teams.push_back(std::move(team));
    }
    return Summaries(teams, body, "Results");
  }

  // Posts a help request of a type the seeds define. Limits and payloads are copied into the
  // stored request, so later clicks and claims use the terms it was posted with.
  Json CreateRequest(const Json& body) {
    const Membership mine = Mine();
    const std::string type = TextOf(body, "RequestType");
    const auto found = route_.requestTypes_.find(type);
    if (found == route_.requestTypes_.end()) throw Refusal{RequestParseError};
    const StoredRequest request{.UniqueId = Common::Guid::NewGuid(),
                                .TeamId = mine.Team.TeamId,
                                .PlayerId = me(),
                                .Type = type,
                                .PostedOn = caller_.Now,
                                .ExpiresOn = caller_.Now + found->second.LifetimeSeconds,
                                .ClickerMax = found->second.ClickerMax,
                                .ClickerPayload = found->second.ClickerPayload,
                                .ReceiverPayload = found->second.ReceiverPayload,
                                .MetaData = TextOf(body, "GameSpecificData")};
    tables_.AddRequest(request);
    // Feeds the RecentSends that MemberState reports for this type.
    tables_.Record(me(), type, kSend, caller_.Now);
    RequestChanged(mine.Team.TeamId, request);
    Json reply = Succeeded();
    reply["NewRequest"] = RequestJson(request);
    return reply;
  }

  Json ClickRequest(const Json& body) {
    const Membership mine = Mine();
    auto request = tables_.Request(TextOf(body, "RequestId"));
    // The body must name the owner and type that are stored. A missing OwningPlayerId gives an
    // empty optional, which equals no player id, so it is refused as unknown too.
    if (!request || request->ExpiresOn <= caller_.Now || request->PlayerId != IntOf(body, "OwningPlayerId") ||
        request->Type != TextOf(body, "RequestType")) {
      throw Refusal{UnknownRequest};
    }
    if (request->TeamId != mine.Team.TeamId) throw Refusal{NotAMember};
    if (request->PlayerId == me()) throw Refusal{BadPerms};
    // A repeat answers like the first and counts nothing more: a reply lost after the click was stored can be
    // asked for again, and the player's record pays each reward once.
    const bool repeat = std::ranges::find(request->Clicks, me(), &StoredClick::PlayerId) != request->Clicks.end();
    if (!repeat) {
      // Checked for new clickers only, so someone whose click filled the last place can still
      // repeat it and get their answer.
      if (static_cast<std::int64_t>(request->Clicks.size()) >= request->ClickerMax) throw Refusal{RequestFull};
      const StoredClick click{me(), caller_.Now, TextOf(body, "GameSpecificData"), false};
      tables_.AddClick(request->UniqueId, click);
      tables_.Record(me(), request->Type, kClick, caller_.Now);
      // AddClick changes the tables, not this loaded copy. The update and the reply are both built
      // from the copy, so it has to be brought in line first.
      request->Clicks.push_back(click);
      RequestChanged(mine.Team.TeamId, *request);
    }
    Json reply = Succeeded();
    reply["NewRequest"] = RequestJson(*request);
    reply["ClickPayload"] = request->ClickerPayload;
    // Signs the poster first and the clicker second; the caller is the clicker here. ClaimRequest
    // keeps the same order with the caller as the poster.
    reply["Signature"] = TeamRoute::Signature(request->ClickerPayload, route_.buildConstant_, request->UniqueId,
                                              request->PlayerId, me());
    return reply;
  }

  // The poster collects what one particular clicker's help earned them, so each clicker is claimed
  // separately. Expiry and the poster's present team are not looked at: what counts is that the
  // request is theirs and that this player clicked it.
  Json ClaimRequest(const Json& body) {
    const auto request = tables_.Request(TextOf(body, "RequestId"));
    if (!request) throw Refusal{UnknownRequest};
    if (request->PlayerId != me()) throw Refusal{BadPerms};
    const std::int64_t clicker = RequiredInt(body, "ClickingPlayer");
    const auto click = std::ranges::find(request->Clicks, clicker, &StoredClick::PlayerId);
    if (click == request->Clicks.end()) throw Refusal{NotClicked};
    // A repeat answers like the first: a reply lost after the claim was stored can be asked for again, and the
    // player's record pays each gift once.
    (void)tables_.Claim(request->UniqueId, clicker);
    Json reply = Succeeded();
    reply["Payload"] = request->ReceiverPayload;
    reply["Signature"] =
        TeamRoute::Signature(request->ReceiverPayload, route_.buildConstant_, request->UniqueId, me(), clicker);
    return reply;
  }

  // One queued request update, with its JSON already made into text, so later changes to the
  // request do not alter it.
  struct RequestPush {
    std::vector<std::int64_t> Players;
    std::int64_t SentBy = 0;
    std::string Data;
  };

  const TeamRoute& route_;
  const Caller& caller_;
  // Opened on the caller's database connection, so all reads and writes of one action go through
  // the same one.
  TeamStore tables_;
  // Filled by the handlers and sent by Push. As members of the Exchange they start empty on each
  // call, and nothing carries over to the next.
  std::set<std::int64_t> teamPushes_;
  std::vector<RequestPush> requestPushes_;
  std::vector<std::pair<std::int64_t, std::string>> roomLeaves_;
};

TeamRoute::TeamRoute(ServiceStore& store, const UrlSigner& signer, const std::filesystem::path& seedsDirectory,
                     std::string buildConstant)
    : TeamRoute(store, signer, ReadSeed(seedsDirectory / "teams.json"), BlockedWords(seedsDirectory),
                std::move(buildConstant)) {}

// Checks the seeds as it reads them and throws on any that would leave the service unusable, so a
// bad seed shows at startup and not at a player's first request.
TeamRoute::TeamRoute(ServiceStore& store, const UrlSigner& signer, const Json& seeds,
                     std::vector<std::string> blockedWords, std::string buildConstant)
    : signer_(signer), buildConstant_(std::move(buildConstant)), nameRules_(std::move(blockedWords)) {
  if (buildConstant_.empty()) throw std::invalid_argument("The team service needs a build constant");
  const auto configuration = seeds.find("configuration");
  if (configuration == seeds.end() || !configuration->is_object()) {
    throw std::runtime_error("The seed teams.json lacks its configuration");
  }
  configuration_ = *configuration;
  // A missing size becomes 0 and so falls into the same error as one that is too small.
  maxTeamSize_ = IntOf(configuration_, "MaxGuildSizeDefault").value_or(0);
  if (maxTeamSize_ < 1) throw std::runtime_error("The seed teams.json needs a team size of 1 or more");
  if (const auto emblems = seeds.find("emblemOptions"); emblems != seeds.end() && emblems->is_array()) {
    for (const auto& emblem : *emblems) {
      if (emblem.is_string() && !emblem.get<std::string>().empty()) emblems_.push_back(emblem.get<std::string>());
    }
  }
  if (emblems_.empty()) throw std::runtime_error("The seed teams.json has no emblems");
  // The request types are optional. Without them the service starts, but CreateRequest refuses
  // every type.
  if (const auto requests = seeds.find("requests"); requests != seeds.end() && requests->is_object()) {
    for (const auto& item : requests->items()) {
      const std::string& type = item.key();
      const Json& seed = item.value();
      // A payload is kept as JSON text, because Signature hashes the very text that the reply
      // carries. One that is missing or not an object becomes an empty list of grants.
      const auto payload = [&](const char* key) {
        const auto found = seed.find(key);
        return found != seed.end() && found->is_object() ? found->dump() : std::string(R"({"Grants":[]})");
      };
      RequestType request{.ClickerMax = IntOf(seed, "clickerMax").value_or(0),
                          .LifetimeSeconds = IntOf(seed, "lifetimeSeconds").value_or(0),
                          .ClickerPayload = payload("clickerPayload"),
                          .ReceiverPayload = payload("receiverPayload")};
      // With no clicker allowed or no lifetime a request could never be clicked, so such a type
      // stops the startup.
      if (request.ClickerMax < 1 || request.LifetimeSeconds < 1) {
        throw std::runtime_error("The help request seed " + type + " needs its clicker count and lifetime");
      }
      requestTypes_[type] = std::move(request);
    }
  }
  // Comes last, so a bad seed throws before the database schema is touched.
  store.MigrateSchema("team", TeamStore::Migrations());
}

// Returns the constant kept in the file, or makes and stores one when the file cannot be read or
// holds nothing but blanks and line ends. The value goes into each signature, so losing the file
// changes all signatures made from then on.
std::string TeamRoute::LoadOrCreateBuildConstant(const std::filesystem::path& file) {
  if (std::ifstream in(file); in) {
    std::string constant((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Line ends or spaces after the constant, such as an editor adds on saving, would otherwise
    // become part of the hashed text and alter the signatures.
    while (!constant.empty() && (constant.back() == '\n' || constant.back() == '\r' || constant.back() == ' ')) {
      constant.pop_back();
    }
    if (!constant.empty()) return constant;
  }
  std::string constant = Common::Guid::NewGuid();
  std::filesystem::create_directories(file.parent_path());
  {
    // The inner block closes the stream, which writes out the text, before the file is limited to
    // reading and writing by its owner.
    std::ofstream out(file, std::ios::trunc);
    out << constant;
  }
  ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
  return constant;
}

// Joins the parts with dashes in a fixed order. Payload {"Grants":[]}, constant abc, request r1,
// poster 5 and clicker 9 give the MD5 of {"Grants":[]}-abc-r1-5-9. Whoever checks it must build
// the same text, so even a change in the payload's spacing or swapped player ids would no longer
// match.
std::string TeamRoute::Signature(const std::string& payload, const std::string& buildConstant,
                                 const std::string& requestId, std::int64_t poster, std::int64_t clicker) {
  return Common::HashUtils::CreateMD5(payload + "-" + buildConstant + "-" + requestId + "-" + std::to_string(poster) +
                                      "-" + std::to_string(clicker));
}

// The Exchange lives for this one call, so the shared route stays unchanged and holds nothing
// about a player.
std::optional<TeamRoute::Json> TeamRoute::Handle(const Caller& caller, const std::string& teamAction,
                                                 const Json& body) const {
  return Exchange(*this, caller).Run(teamAction, body);
}

void TeamRoute::AddInitBlocks(const Caller& caller, Json& reply) const { Exchange(*this, caller).AddInitBlocks(reply); }

std::int64_t TeamRoute::GuildOf(sqlite3* db, std::int64_t playerId) const {
  // 0 stands for a player without a team.
  return TeamStore(db).TeamOf(playerId).value_or(0);
}

TeamRoute::Json TeamRoute::MemberState(sqlite3* db, std::int64_t playerId) const {
  // MemberState needs only the connection and the player id, so the other caller fields keep their
  // defaults. The temporary caller lives until the end of this statement, which covers the
  // reference the Exchange holds.
  return Exchange(*this, Caller{.Db = db, .PlayerId = playerId}).MemberState();
}

}  // namespace Vevidu::Tools::LocalServices
