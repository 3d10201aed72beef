/*
 * Answers the social service's POST requests: it checks the tag over the raw body, parses the
 * body, resolves the two session tokens to a player and runs the named action in one store
 * transaction. Each request gets its own short-lived exchange, which loads or creates the caller's
 * profile before the handler runs and builds the replies from the tables. Matches, events,
 * leagues, teams, leaderboards and network connects go to their own routes when those are
 * attached, with a caller object giving them the same connection and player. A refused action
 * leaves by exception, so its writes are undone together and the client gets an error code.
 */
#include "tools/localservices/SocialRoute.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "tools/localservices/ChatSocket.h"
#include "tools/localservices/EventRoute.h"
#include "tools/localservices/IdentityRoute.h"
#include "tools/localservices/JsonFields.h"
#include "tools/localservices/LeaderboardRoute.h"
#include "tools/localservices/LeagueRoute.h"
#include "tools/localservices/LiveOpsRoute.h"
#include "tools/localservices/MatchRoute.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/SocialNetworkConnects.h"
#include "tools/localservices/TeamRoute.h"

namespace Vevidu::Tools::LocalServices {

namespace {

using Json = SocialRoute::Json;

// Stored as the avatar itself once a picture timestamp is set, in place of a seed option or URL.
constexpr const char* UploadedPictureAvatar = "profile_picture";
// Given to new players when the seeds list no avatar options.
constexpr const char* FallbackAvatar = "Avatar:Anon";
constexpr const char* BotCountry = "BOT";

// A refusal: the transaction rolls back and the reply carries the code.
struct Refusal {
  // Sent as the reply's error code, still under HTTP status 200.
  std::int32_t Code;
};

// `digits` holds the 16 digit characters and so picks the case: the byte 0x4F gives "4F" with
// upper-case digits and "4f" with lower-case ones.
std::string Hex(const unsigned char* bytes, std::size_t size, const char* digits) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

// Header names match in any case; the first match wins, and an absent header reads as empty text.
std::string Header(const ServiceRequest& request, const char* name) {
  for (const auto& [key, value] : request.Headers) {
    if (::strcasecmp(key.c_str(), name) == 0) return value;
  }
  return {};
}

// Only a JSON true counts: an absent key, the number 1 and the text "true" all read as false.
bool BoolOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_boolean() && found->get<bool>();
}

// The pointer leads into `object` and lives no longer than it. A key holding something other than
// an object is treated as absent.
const Json* ObjectOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_object() ? &*found : nullptr;
}

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// of UTF-8 text have where char is signed.
std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The screen name up to its last "#".
std::string WithoutSuffix(const std::string& screenName) { return screenName.substr(0, screenName.rfind('#')); }

// Whether a found player's language suits the searching player's locale:
// English for a player without one, the same locale, or English for both.
bool LanguageFits(const std::string& language, const std::string& locale) {
  const bool englishLocale = locale.starts_with("en");
  // A player without a stored language is found only by searchers with an English locale.
  if (language.empty()) return englishLocale;
  // Regional forms of English fit each other, so "en-GB" meets "en-US", while "fr-FR" and "fr-CA"
  // do not fit.
  return Lower(language) == Lower(locale) || (Lower(language).starts_with("en") && englishLocale);
}

// How well a screen name that holds the search term answers it: the whole
// name, the name without its suffix, its start, anywhere.
double Relevancy(const std::string& screenName, const std::string& term) {
  // For the name "Ann#0007", the term "ann#0007" gives 1.0, "ann" 0.9, "an" 0.75 and "nn" 0.5. The
  // term is taken to occur in the name, as 0.5 is also what a name without it would get.
  const std::string name = Lower(screenName);
  const std::string lowerTerm = Lower(term);
  if (name == lowerTerm) return 1.0;
  if (Lower(WithoutSuffix(screenName)) == lowerTerm) return 0.9;
  return name.starts_with(lowerTerm) ? 0.75 : 0.5;
}

// The base of the successful replies built here; the handlers add their own keys to it.
Json Succeeded() { return Json{{"Successful", true}, {"ErrorCode", 0}}; }

Json ReadSeeds(const std::filesystem::path& directory) {
  std::ifstream in(directory / "social.json");
  if (!in) throw std::runtime_error("The seed social.json is missing");
  // With exceptions switched off, broken JSON gives a discarded value, which is not an object, so
  // the check below covers both cases.
  Json seeds = Json::parse(in, nullptr, false);
  if (!seeds.is_object()) throw std::runtime_error("The seed social.json is not a JSON object");
  return seeds;
}

// A missing key or a value that is not an array gives an empty list, and items that are not
// strings are passed over.
std::vector<std::string> Texts(const Json& seeds, const char* key) {
  std::vector<std::string> texts;
  if (const auto found = seeds.find(key); found != seeds.end() && found->is_array()) {
    for (const auto& item : *found) {
      if (item.is_string()) texts.push_back(item.get<std::string>());
    }
  }
  return texts;
}

}  // namespace

// One request's work inside the store's transaction, for the player it names.
class SocialRoute::Exchange {
 public:
  // Keeps references to the route, request and body, so an exchange must not outlive the call to
  // `Handle` that made it.
  Exchange(const SocialRoute& route, sqlite3* db, const ServiceRequest& request, const Json& body,
           std::int64_t playerId, std::int64_t now)
      : route_(route), db_(db), tables_(db), request_(request), body_(body), playerId_(playerId), now_(now) {}

  // The reply; none for an action the service does not know, which touches nothing.
  std::optional<Json> Run() {
    using Handler = Json (Exchange::*)();
    // The action, the family key and its value (none outside the families), the handler.
    static constexpr struct {
      std::string_view Action;
      const char* FamilyKey;
      std::string_view FamilyAction;
      // Handlers take no arguments: they read the body and the caller's profile from the members.
      Handler Answer;
    } actions[] = {
        {"Init", nullptr, {}, &Exchange::Init},
        {"UpdateScreenName", nullptr, {}, &Exchange::UpdateScreenName},
        {"UpdatePrivateProfile", nullptr, {}, &Exchange::UpdatePrivateProfile},
        {"UpdateProfilePicture", nullptr, {}, &Exchange::UpdateProfilePicture},
        {"UpdateFollowing", nullptr, {}, &Exchange::UpdateFollowing},
        {"ClaimInstallAttribution", nullptr, {}, &Exchange::ClaimInstallAttribution},
        {"PlayerReporting", "ReportAction", "ProfilePicture", &Exchange::Report},
        {"ResolveProfiles", nullptr, {}, &Exchange::ResolveProfiles},
        {"Search", "SearchAction", "FindPlayer", &Exchange::Search},
        {"UpdateMeta", nullptr, {}, &Exchange::UpdateMeta},
        {"Notifications", nullptr, {}, &Exchange::Notifications},
    };
    const std::string action = request_.QueryValue("Action");
    for (const auto& known : actions) {
      if (known.Action != action) continue;
      // A known action with another family value matches no row, so "PlayerReporting" is served
      // here only with "ReportAction=ProfilePicture".
      if (known.FamilyKey != nullptr && request_.QueryValue(known.FamilyKey) != known.FamilyAction) continue;
      // Runs only once the action is recognised, which is why an unknown one creates no profile.
      // The handlers rely on `me_` being loaded by then.
      me_ = Touch();
      return (this->*known.Answer)();
    }
    // The attached services come after the table. One that is not attached makes its action
    // unknown, as if it did not exist.
    if (action == "Match" && route_.matches_ != nullptr) {
      me_ = Touch();
      return route_.matches_->Handle(ForMatches(), request_.QueryValue("MatchAction"), body_);
    }
    if (action == "Event" && route_.events_ != nullptr) {
      me_ = Touch();
      return route_.events_->Handle(ForEvents(), request_.QueryValue("EventAction"), body_);
    }
    if (action == "League" && route_.leagues_ != nullptr) {
      me_ = Touch();
      return route_.leagues_->Handle(ForLeagues(), request_.QueryValue("LeagueAction"), body_);
    }
    if (action == "SocialNetwork" && route_.networks_ != nullptr) {
      me_ = Touch();
      // `identity_` needs no check of its own here, since `Handle` has already turned down
      // requests when it is null.
      return route_.networks_->Connect(ForSocialNetworks(), body_, route_.identity_->SignInSigner(), now_);
    }
    if (action == "Team" && route_.teams_ != nullptr) {
      me_ = Touch();
      return route_.teams_->Handle(ForTeams(), request_.QueryValue("TeamAction"), body_);
    }
    // Leaderboards have no single action name, so the route itself is asked whether it serves this
    // one.
    if (route_.leaderboards_ != nullptr && LeaderboardRoute::Serves(action)) {
      me_ = Touch();
      return route_.leaderboards_->Handle(db_, playerId_, now_, action, body_);
    }
    return std::nullopt;
  }

 private:
  // The player's profile, made at their first command, seen now.
  SocialProfile Touch() {
    // The id comes from a resolved session token, so a missing row means a player's first command,
    // not a bad request.
    auto found = tables_.Find(playerId_);
    SocialProfile profile;
    if (found) {
      profile = std::move(*found);
    } else {
      isNew_ = true;
      profile.PlayerId = playerId_;
      // Taken only when the profile is made; a negative or missing value becomes 0.
      profile.AppId = std::max<std::int64_t>(0, IntOf(body_, "AppId").value_or(0));
      // Without a limit the search runs until a name is free, so the result always holds a value.
      profile.ScreenName = *FreeName(DefaultScreenName, std::nullopt);
      profile.AvatarUrl = route_.avatarOptions_.empty() ? FallbackAvatar : route_.avatarOptions_.front();
      profile.Language = TextOf(body_, "Language");
    }
    profile.LastSeen = now_;
    // An empty or missing text leaves the stored platform and version as they were.
    if (const auto platform = TextOf(body_, "Platform"); !platform.empty()) profile.Platform = platform;
    if (const auto version = TextOf(body_, "AppVersion"); !version.empty()) profile.AppVersion = version;
    // Saved before the handler runs, so that lookups of the caller by this or an attached service
    // find a row. If the action is then refused, the rollback removes a new profile as well.
    tables_.Save(profile);
    return profile;
  }

  // `name` with the lowest free suffix of four digits or more; none when the
  // first `limit` suffixes are all taken.
  std::optional<std::string> FreeName(const std::string& name, std::optional<int> limit) const {
    // Suffixes start at 1 and are padded to four digits: 7 gives "#0007" and 12345 stays "#12345".
    // With a limit of 3, only "#0001" to "#0003" are tried. Checking and saving happen in the same
    // transaction.
    for (int suffix = 1; !limit || suffix <= *limit; ++suffix) {
      std::string number = std::to_string(suffix);
      if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
      std::string candidate = name + "#" + number;
      if (!tables_.IsNameTaken(candidate)) return candidate;
    }
    return std::nullopt;
  }

  // The caller as the match actions see it, with the profiles of this service.
  MatchRoute::Caller ForMatches() const {
    // The callback captures this exchange, so it must not be kept after the request. An id without
    // a profile gives no value.
    return {db_, playerId_, now_, route_.botIds_, [this](std::int64_t id) -> std::optional<Json> {
              const auto profile = tables_.Find(id);
              return profile ? std::optional<Json>(ProfileJson(*profile)) : std::nullopt;
            }};
  }

  // The caller as the event actions see it.
  EventRoute::Caller ForEvents() const { return {db_, playerId_, now_, route_.botIds_}; }

  // The caller as the league actions see it.
  LeagueRoute::Caller ForLeagues() const {
    // The profile is read again at each call, so changes made earlier in the transaction show in
    // it. The caller's row exists since `Touch`.
    return {db_, playerId_, now_, route_.botIds_, [this] { return ProfileJson(*tables_.Find(playerId_)); }};
  }

  // The caller as the social network connect sees it.
  SocialNetworkConnects::Caller ForSocialNetworks() const {
    // There is no empty answer here, unlike in the match callback: the id passed must have a
    // profile.
    return {db_, playerId_, [this](std::int64_t id) { return ProfileJson(*tables_.Find(id)); }};
  }

  // The caller as the team actions see it.
  TeamRoute::Caller ForTeams() const { return {db_, playerId_, now_, me_.AppId, me_.Language, me_.Country}; }

  bool IsDeleted(std::int64_t playerId) const {
    // Without an identity service attached, nobody counts as deleted.
    return route_.identity_ != nullptr && IdentityRoute::IsGameAccountDeleted(db_, playerId);
  }

  // The profile as the replies carry it; the private parts only to its owner.
  Json ProfileJson(const SocialProfile& profile, std::optional<double> relevancy = std::nullopt) const {
    Json json{{"PlayerId", profile.PlayerId},
              {"AppId", profile.AppId},
              {"ScreenName", profile.ScreenName},
              {"AvatarUrl", profile.AvatarUrl},
              {"ClientTrustedMeta", profile.ClientMeta},
              {"Level", profile.Level},
              {"Country", profile.Country},
              {"Platform", profile.Platform},
              {"Language", profile.Language},
              {"AppVersion", profile.AppVersion},
              {"HasCustomScreenName", profile.HasCustomScreenName},
              {"LastSeenTimestamp", profile.LastSeen},
              {"GuildId", route_.teams_ != nullptr ? route_.teams_->GuildOf(db_, profile.PlayerId) : 0},
              {"ProgressionScore", profile.ProgressionScore},
              {"IsDeleted", IsDeleted(profile.PlayerId)},
              {"FollowerPlayerIds", profile.Followers},
              {"FollowingPlayerIds", profile.Following},
              {"ProfilePictureTimestamp", profile.PictureTimestamp}};
    // Only search results carry this key.
    if (relevancy) json["Relevancy"] = *relevancy;
    // Everything below belongs to the owner. New private fields must go after this line, because
    // friends, search results and resolved profiles pass through the same method.
    if (profile.PlayerId != playerId_) return json;
    json["PrivateName"] = profile.PrivateName;
    json["CustomAvatarUrl"] = profile.CustomAvatarUrl;
    auto tokens = Json::array();
    for (const auto& token : profile.DeviceTokens) {
      tokens.push_back({{"Platform", token.Platform}, {"IDFA", token.DeviceId}, {"Token", token.Token}});
    }
    json["DeviceTokens"] = std::move(tokens);
    // Holds just the inviters whose offers are still open, so a claimed one disappears from the
    // next reply.
    json["InstallAttributions"] = profile.ClaimableInstallAttributions;
    json["HasAttributedInstall"] = profile.HasAttributedInstall;
    if (const auto settings = route_.networks_ ? route_.networks_->SettingsOf(db_, playerId_) : std::nullopt) {
      json["SocialNetworkSettings"] = *settings;
    }
    // The attached services add their own fields for the caller to the same object.
    if (route_.leagues_ != nullptr) route_.leagues_->AddProfileFields(db_, playerId_, now_, route_.botIds_, json);
    if (route_.teams_ != nullptr) json["TeamMemberState"] = route_.teams_->MemberState(db_, playerId_);
    return json;
  }

  // Saves the player's changed profile and answers it as "CurrentPlayer".
  Json SaveAndAnswer() {
    tables_.Save(me_);
    Json reply = Succeeded();
    // Reads the row back instead of using `me_`, whose follow and offer lists date from `Touch`
    // and miss what the handler has written to the side tables since.
    reply["CurrentPlayer"] = ProfileJson(*tables_.Find(playerId_));
    return reply;
  }

  Json Init() {
    // The fields are optional: what the request leaves out keeps its stored value.
    if (const auto language = TextOf(body_, "Language"); !language.empty()) me_.Language = language;
    if (const auto level = IntOf(body_, "Level")) me_.Level = *level;
    if (const auto meta = body_.find("ClientMeta"); meta != body_.end() && meta->is_string()) {
      me_.ClientMeta = meta->get<std::string>();
    }
    // Comes before the blocks of the attached services, so they find the new language and level in
    // the tables. "CurrentPlayer" in turn shows the state before those blocks were built.
    Json reply = SaveAndAnswer();
    reply["IsNew"] = isNew_;
    auto friends = Json::array();
    for (const auto id : tables_.Friends(playerId_)) {
      // Friends are other players, so their profiles come without the private part.
      if (const auto profile = tables_.Find(id)) friends.push_back(ProfileJson(*profile));
    }
    reply["Friends"] = std::move(friends);
    reply["Bots"] = route_.botIds_;
    reply["AvatarOptions"] = route_.avatarOptions_;
    // The blocks of later features go here, each under its own key.
    if (route_.matches_ != nullptr) reply["MatchState"] = route_.matches_->StateBlock(ForMatches());
    if (route_.events_ != nullptr) reply["EventInit"] = route_.events_->InitBlock(ForEvents());
    if (route_.leagues_ != nullptr) {
      route_.leagues_->AddInitBlocks(ForLeagues(), BoolOf(body_, "AllowBotsInLeagues"), reply);
    }
    if (route_.teams_ != nullptr) route_.teams_->AddInitBlocks(ForTeams(), reply);
    if (route_.chat_ != nullptr) reply["Chat"] = route_.chat_->InitBlock(playerId_, me_.Language);
    // Live operations may have nothing to give, in which case the key is left out.
    if (const auto liveOps = route_.liveOps_ ? route_.liveOps_->InitBlock(now_) : std::nullopt) {
      reply["LiveOpsInit"] = *liveOps;
    }
    return reply;
  }

  // Accepts a seed option, the uploaded picture once a timestamp is recorded, or exactly the
  // custom URL saved through `UpdatePrivateProfile`.
  bool AvatarAllowed(const std::string& avatar) const {
    if (std::ranges::find(route_.avatarOptions_, avatar) != route_.avatarOptions_.end()) return true;
    if (avatar == UploadedPictureAvatar) return me_.PictureTimestamp > 0;
    return !me_.CustomAvatarUrl.empty() && avatar == me_.CustomAvatarUrl;
  }

  Json UpdateScreenName() {
    const std::string name = ScreenNameRules::Trimmed(TextOf(body_, "NewScreenName"));
    const std::string avatar = TextOf(body_, "AvatarUrl");
    // Handled before the name, so that the branch for a kept name saves the new avatar too. If the
    // name is refused later, the avatar is not saved either.
    if (!avatar.empty()) {
      if (!AvatarAllowed(avatar)) throw Refusal{RequestParseError};
      me_.AvatarUrl = avatar;
    }
    // A player called "Ann#0007" may send "Ann#0007" or "Ann"; both keep the suffix and start no
    // waiting time.
    if (name == me_.ScreenName || name == WithoutSuffix(me_.ScreenName)) {
      // The name kept, perhaps with a new avatar: no change of name to count.
      me_.HasCustomScreenName = true;
      return SaveAndAnswer();
    }
    if (const auto code = route_.nameRules_.Check(name); code != ScreenNameRules::Accepted) throw Refusal{code};
    const auto interval = std::chrono::duration_cast<std::chrono::seconds>(ScreenNameChangeInterval).count();
    // The wait applies from the second chosen name on: a default name or one merely kept has no
    // change time, which reads as 0.
    if (me_.HasCustomScreenName && me_.ScreenNameChanged > 0 && now_ - me_.ScreenNameChanged < interval) {
      throw Refusal{ScreenNameRules::TooFrequent};
    }
    // The limit is read once per request. A name whose suffixes up to it are all taken is refused,
    // unlike a default name, which goes on counting.
    const auto free = FreeName(name, route_.chosenNameSuffixLimit_.load());
    if (!free) throw Refusal{ScreenNameRules::Taken};
    me_.ScreenName = *free;
    me_.HasCustomScreenName = true;
    // Starts the waiting time for the next change; set only when a new name was really given.
    me_.ScreenNameChanged = now_;
    return SaveAndAnswer();
  }

  Json UpdatePrivateProfile() {
    // A missing private name clears the stored one, whereas an empty URL keeps the stored one.
    me_.PrivateName = TextOf(body_, "PrivateName");
    if (const auto url = TextOf(body_, "PrivateAvatarUrl"); !url.empty()) me_.CustomAvatarUrl = url;
    return SaveAndAnswer();
  }

  Json UpdateProfilePicture() {
    const auto timestamp = IntOf(body_, "ProfilePictureTimestamp");
    // The timestamp must be above 0, because 0 stands for no uploaded picture in `AvatarAllowed`.
    if (!timestamp || *timestamp <= 0) throw Refusal{RequestParseError};
    me_.PictureTimestamp = *timestamp;
    me_.AvatarUrl = UploadedPictureAvatar;
    return SaveAndAnswer();
  }

  // Another existing player than the caller, named by `key`.
  std::int64_t OtherPlayer(const char* key) const {
    const auto other = IntOf(body_, key);
    // Bots have profiles as well and so pass as other players.
    if (!other || *other == playerId_ || !tables_.Find(*other)) throw Refusal{RequestParseError};
    return *other;
  }

  Json UpdateFollowing() {
    const std::int64_t other = OtherPlayer("FollowingPid");
    // A missing or non-boolean flag reads as false and therefore ends the follow.
    const bool following = BoolOf(body_, "IsFollowing");
    // Goes straight to the table and not into `me_`; the answer shows it because the profile is
    // read again after saving.
    tables_.SetFollowing(playerId_, other, following);
    // Ending a follow records no notification, even when one is asked for.
    if (following && BoolOf(body_, "SendPushNotif")) {
      tables_.Notify({other, "Follow", Json{{"FollowerPid", playerId_}}.dump()});
    }
    return SaveAndAnswer();
  }

  Json ClaimInstallAttribution() {
    const auto found = body_.find("ClaimedPids");
    if (found == body_.end() || !found->is_string()) throw Refusal{RequestParseError};
    // A view into the string held by the body, which outlives this call. Empty text skips the loop
    // and claims nothing.
    std::string_view rest = found->get_ref<const std::string&>();
    std::vector<std::int64_t> claimed;
    while (!rest.empty()) {
      const auto comma = rest.find(',');
      const std::string_view id = rest.substr(0, comma);
      // Eighteen digits at most keep std::stoll below the 64-bit limit, which has nineteen. Signs
      // and spaces are refused as well.
      if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string_view::npos) {
        throw Refusal{RequestParseError};
      }
      claimed.push_back(std::stoll(std::string(id)));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
      // Catches a trailing comma: "12,34" gives two ids, while "12," and "12,,34" are refused.
      if (rest.empty()) throw Refusal{RequestParseError};
    }
    // Starts only after the whole list was read. Inviters without an open offer are skipped, so a
    // repeated id does no harm, and the flag is set but not cleared here.
    for (const auto inviter : claimed) {
      if (tables_.ClaimInstallAttribution(playerId_, inviter)) me_.HasAttributedInstall = true;
    }
    return SaveAndAnswer();
  }

  Json Report() {
    // The kind must be the same text that `ProfilePictureReports` counts.
    tables_.Report(playerId_, OtherPlayer("PlayerId"), "ProfilePicture", now_);
    return Succeeded();
  }

  Json ResolveProfiles() {
    const auto ids = body_.find("PlayerIds");
    if (ids == body_.end() || !ids->is_array()) throw Refusal{RequestParseError};
    Json results = Json::object();
    for (const auto& id : *ids) {
      // One entry that is not an integer refuses the whole request, while an integer without a
      // profile is just left out of the results.
      if (!id.is_number_integer()) throw Refusal{RequestParseError};
      if (const auto profile = tables_.Find(id.get<std::int64_t>())) {
        // Keyed by player id, so an id asked for twice appears once.
        results[std::to_string(profile->PlayerId)] = ProfileJson(*profile);
      }
    }
    Json reply = Succeeded();
    reply["Results"] = std::move(results);
    return reply;
  }

  Json Search() {
    if (TextOf(body_, "SearchType") != "ByScreenName") throw Refusal{RequestParseError};
    const Json* args = ObjectOf(body_, "QueryArgs");
    const std::string term = ScreenNameRules::Trimmed(args != nullptr ? TextOf(*args, "SearchTerm") : "");
    // A missing count means a full page, and larger or negative ones are pulled into the range
    // from 0 to the page limit.
    const std::int64_t count =
        std::clamp<std::int64_t>(IntOf(body_, "Count").value_or(SearchPageLimit), 0, SearchPageLimit);
    const std::int64_t offset = std::max<std::int64_t>(0, IntOf(body_, "Offset").value_or(0));
    struct Found {
      SocialProfile Profile;
      double Relevancy;
    };
    std::vector<Found> found;
    // An empty term finds nobody instead of matching each name.
    for (const auto id : term.empty() ? std::vector<std::int64_t>{} : tables_.NamesHolding(term)) {
      auto profile = tables_.Find(id);
      if (!profile || id == playerId_ || IsDeleted(id) || !LanguageFits(profile->Language, me_.Language)) continue;
      // Computed before the profile is moved into the list, as the move takes its screen name
      // along.
      const double relevancy = Relevancy(profile->ScreenName, term);
      found.push_back({std::move(*profile), relevancy});
    }
    // The stable sort leaves equally relevant players in the id order of the query, so pages with
    // different offsets do not mix them up.
    std::ranges::stable_sort(found, [](const Found& a, const Found& b) { return a.Relevancy > b.Relevancy; });
    Json results = Json::object();
    // Both ends are cut to the list: with 12 found, offset 10 and count 5 give the entries 10 and
    // 11, and offset 20 gives none. Taking the minimum against what is left also avoids an
    // overflowing sum.
    const std::size_t first = std::min(static_cast<std::size_t>(offset), found.size());
    const std::size_t last = first + std::min(static_cast<std::size_t>(count), found.size() - first);
    for (std::size_t i = first; i < last; ++i) {
      results[std::to_string(found[i].Profile.PlayerId)] = ProfileJson(found[i].Profile, found[i].Relevancy);
    }
    Json reply = Succeeded();
    reply["SearchResults"] = std::move(results);
    return reply;
  }

  // Changes just the fields that are present, and answers without the profile, so nothing is read
  // back.
  Json UpdateMeta() {
    if (const auto meta = body_.find("ClientMeta"); meta != body_.end() && meta->is_string()) {
      me_.ClientMeta = meta->get<std::string>();
    }
    if (const auto level = IntOf(body_, "Level")) me_.Level = *level;
    if (const auto score = IntOf(body_, "ProgressionScore")) me_.ProgressionScore = *score;
    tables_.Save(me_);
    return Succeeded();
  }

  Json Notifications() {
    // One request does one thing: with several of these objects present, the first in this order
    // is handled and the others are ignored.
    if (const Json* registration = ObjectOf(body_, "Register")) {
      const std::string token = TextOf(*registration, "Token");
      if (token.empty()) throw Refusal{RequestParseError};
      const SocialProfile::DeviceToken device{TextOf(body_, "Platform"), TextOf(body_, "DeviceId"), token};
      tables_.AddDeviceToken(playerId_, device);
      // Recorded at each registration, even when the token was already known and the table kept
      // its old row.
      tables_.Notify({playerId_, "Register", Json{{"Token", token}, {"Platform", device.Platform}}.dump()});
    } else if (ObjectOf(body_, "ClearBadge") != nullptr) {
      tables_.Notify({playerId_, "ClearBadge", "{}"});
    } else if (const Json* test = ObjectOf(body_, "TestNotif")) {
      const Json detail{{"Title", TextOf(*test, "Title")},
                        {"Body", TextOf(*test, "Body")},
                        {"Delay", IntOf(*test, "Delay").value_or(0)}};
      tables_.Notify({playerId_, "TestNotif", detail.dump()});
    } else {
      // Also reached when the key is there but its value is not an object, such as "ClearBadge"
      // set to true.
      throw Refusal{RequestParseError};
    }
    return Succeeded();
  }

  const SocialRoute& route_;
  sqlite3* db_;
  // Works on the same connection as `db_` and so inside the same transaction.
  SocialProfiles tables_;
  const ServiceRequest& request_;
  const Json& body_;
  std::int64_t playerId_;
  std::int64_t now_;
  // Empty until `Touch` fills it. Handlers change this copy, and it reaches the table only through
  // a save.
  SocialProfile me_;
  // Set by `Touch` when it makes the profile, and reported by `Init`.
  bool isNew_ = false;
};

// The seed file is read before the other constructor runs, so a missing or malformed one throws
// before the store is touched.
SocialRoute::SocialRoute(ServiceStore& store, const std::filesystem::path& seedsDirectory, std::string integritySalt)
    : SocialRoute(store, ReadSeeds(seedsDirectory), std::move(integritySalt)) {}

SocialRoute::SocialRoute(ServiceStore& store, const Json& seeds, std::string integritySalt)
    : store_(store),
      integritySalt_(std::move(integritySalt)),
      nameRules_(Texts(seeds, "blockedWords")),
      avatarOptions_(Texts(seeds, "avatarOptions")) {
  if (integritySalt_.empty()) throw std::invalid_argument("The social service needs an integrity salt");
  // Must come before the bots are seeded, since they are written to these tables.
  store_.MigrateSchema("social", SocialProfiles::Migrations());
  if (const auto bots = seeds.find("bots"); bots != seeds.end() && bots->is_array()) SeedBots(*bots);
}

// The salt has to stay the same between runs, because request tags are computed with it. Line ends
// and spaces after it are dropped, and a file with nothing else in it is treated like a missing
// one.
std::string SocialRoute::LoadOrCreateIntegritySalt(const std::filesystem::path& file) {
  if (std::ifstream in(file); in) {
    std::string salt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!salt.empty() && (salt.back() == '\n' || salt.back() == '\r' || salt.back() == ' ')) salt.pop_back();
    if (!salt.empty()) return salt;
  }
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("Cannot draw a salt");
  // Sixteen random bytes become 32 hex characters.
  std::string salt = Hex(bytes.data(), bytes.size(), "0123456789abcdef");
  std::filesystem::create_directories(file.parent_path());
  {
    std::ofstream out(file, std::ios::trunc);
    out << salt;
  }
  ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
  return salt;
}

// Runs at each start: `Save` updates the rows that exist, so changed seeds take effect and
// repeated starts add no duplicates. One bad seed throws out of the transaction and out of the
// constructor.
void SocialRoute::SeedBots(const Json& bots) {
  store_.Transact([&](sqlite3* db) {
    SocialProfiles tables(db);
    for (const auto& seed : bots) {
      if (!seed.is_object()) throw std::runtime_error("A bot seed is not an object");
      SocialProfile bot;
      bot.PlayerId = IntOf(seed, "playerId").value_or(0);
      bot.ScreenName = TextOf(seed, "screenName");
      bot.AvatarUrl = TextOf(seed, "avatarUrl");
      if (bot.PlayerId <= 0 || bot.ScreenName.empty() || bot.AvatarUrl.empty()) {
        throw std::runtime_error("A bot seed lacks its player id, screen name or avatar");
      }
      // The app id and level may be left out, with 0 and 1 as defaults, unlike the three fields
      // checked above.
      bot.AppId = IntOf(seed, "appId").value_or(0);
      bot.Level = IntOf(seed, "level").value_or(1);
      bot.Language = TextOf(seed, "language");
      bot.Country = BotCountry;
      bot.HasCustomScreenName = true;
      tables.Save(bot);
      // Keeps the seeds' order, in which the ids go to clients and to the attached services.
      botIds_.push_back(bot.PlayerId);
    }
  });
}

// The digest covers the body's exact bytes, a colon and the salt, so it must be taken from the raw
// text and not from parsed JSON. The tag is expected in upper-case hex and compared case by case.
bool SocialRoute::TagMatches(const ServiceRequest& request) const {
  const std::string tag = Header(request, "Session-Id");
  const std::string text = request.Body + ":" + integritySalt_;
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr);
  const std::string expected = Hex(digest.data(), size, "0123456789ABCDEF");
  // The lengths are compared first because CRYPTO_memcmp reads the same number of bytes from both
  // sides.
  return tag.size() == expected.size() && CRYPTO_memcmp(tag.data(), expected.data(), tag.size()) == 0;
}

ServiceReply SocialRoute::Handle(const ServiceRequest& request, std::chrono::system_clock::time_point now) {
  // Refusals pass through here too, so clients see status 200 and find the outcome in the JSON;
  // only the method and unknown-action answers use other statuses.
  const auto answer = [&](const Json& reply) {
    ServiceReply out{200, "application/json", reply.dump()};
    out.GzipWhenAccepted = request.Path == CompressedPath;
    return out;
  };
  if (request.Method != "POST") return {405, "text/plain", "The social service takes POST only"};
  if (!TagMatches(request)) return answer(Refused(RequestParseError));
  const Json body = Json::parse(request.Body, nullptr, false);
  if (!body.is_object()) return answer(Refused(RequestParseError));
  // Without an identity service no token resolves, so each request ends in the refusal below and
  // the later code can use `identity_` freely.
  const auto player =
      identity_ != nullptr ? identity_->GameAccountForToken(TextOf(body, "GameSessionToken")) : std::nullopt;
  if (!player) return answer(Refused(InvalidUserSessionToken));
  // The user session must belong to the player found by the first token. An expired one has its
  // own code, apart from an unknown one.
  switch (identity_->UserSessionOf(TextOf(body, "UserSessionToken"), *player, now)) {
    case IdentityRoute::UserSession::Unknown: return answer(Refused(InvalidUserSessionToken));
    case IdentityRoute::UserSession::Expired: return answer(Refused(ExpiredUserSessionToken));
    case IdentityRoute::UserSession::Valid: break;
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  // Declared outside the transaction, so the reply is sent only after that has ended.
  std::optional<Json> reply;
  try {
    store_.Transact([&](sqlite3* db) {
      Exchange exchange(*this, db, request, body, *player, seconds);
      reply = exchange.Run();
    });
  } catch (const Refusal& refusal) {
    // Only refusals are turned into replies; other exceptions pass on to the caller of `Handle`.
    return answer(Refused(refusal.Code));
  }
  if (!reply) return {404, "text/plain", "Unknown social action"};
  return answer(*reply);
}

// Like the two methods below, opens a transaction of its own and works without a player's session.
std::vector<SocialProfiles::Notification> SocialRoute::Notifications() const {
  std::vector<SocialProfiles::Notification> notifications;
  store_.Transact([&](sqlite3* db) { notifications = SocialProfiles(db).Notifications(); });
  return notifications;
}

void SocialRoute::OfferInstallAttribution(std::int64_t playerId, std::int64_t inviter) {
  store_.Transact([&](sqlite3* db) { SocialProfiles(db).OfferInstallAttribution(playerId, inviter); });
}

// Counts different reporters, since a repeated report replaces the earlier one.
std::int64_t SocialRoute::ProfilePictureReports(std::int64_t playerId) const {
  std::int64_t reports = 0;
  store_.Transact([&](sqlite3* db) { reports = SocialProfiles(db).Reports(playerId, "ProfilePicture"); });
  return reports;
}

}  // namespace Vevidu::Tools::LocalServices
