/*
 * Connects a player to a Facebook user and makes the player follow, and be followed by, that
 * user's friends who are connected too. Connect checks the request's form, its token and the known
 * users first, then the link table, and writes only when nothing is left to refuse or confirm. The
 * users come from a seeds file read at construction, while the links live in the database handle
 * each call is given.
 */
#include "tools/localservices/SocialNetworkConnects.h"

#include <sqlite3.h>

#include <string>
#include <utility>

#include "platform/signin/SignInTokenSigner.h"
#include "tools/localservices/JsonFields.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/SocialProfiles.h"
#include "tools/localservices/SqlStatement.h"

namespace Vevidu::Tools::LocalServices {

namespace {

using Json = SocialNetworkConnects::Json;
using Platform::SignIn::LocalFacebookUser;

// The primary key and the UNIQUE column make the link one to one, so HolderOf and FacebookIdOf
// each find at most one row.
const std::vector<std::string>& Migrations() {
  // Applied in order, once each; a shipped migration is never edited, only followed.
  static const std::vector<std::string> migrations = {
      "CREATE TABLE social_facebook_links (facebook_id TEXT PRIMARY KEY, player_id INTEGER NOT NULL UNIQUE)",
  };
  return migrations;
}

// The player a Facebook user is connected to.
std::optional<std::int64_t> HolderOf(sqlite3* db, const std::string& facebookId) {
  SqlStatement find(db, "SELECT player_id FROM social_facebook_links WHERE facebook_id = ?");
  if (!find.Bind(1, facebookId).Step()) return std::nullopt;
  return find.Int(0);
}

std::optional<std::string> FacebookIdOf(sqlite3* db, std::int64_t playerId) {
  SqlStatement find(db, "SELECT facebook_id FROM social_facebook_links WHERE player_id = ?");
  if (!find.Bind(1, playerId).Step()) return std::nullopt;
  return find.Text(0);
}

// REPLACE removes any row that clashes on either column. With user 5 linked to player 1, linking 5
// to player 2 leaves only 5 to 2, and player 1 is no longer connected.
void Link(sqlite3* db, const std::string& facebookId, std::int64_t playerId) {
  SqlStatement link(db, "INSERT OR REPLACE INTO social_facebook_links (facebook_id, player_id) VALUES (?, ?)");
  link.Bind(1, facebookId).Bind(2, playerId).Step();
}

// The form of the request: the nested object, the token's provider and whether it can confirm.
struct Form {
  // Points into the request's body, which must outlive the Form; null when neither form was sent.
  const Json* Object = nullptr;
  const char* Provider = nullptr;
  bool CanConfirm = false;
};

// "Facebook" wins when both are present. A member that is not an object, such as null, counts as
// absent and lets the other form be tried.
Form FormOf(const Json& body) {
  if (const auto classic = body.find("Facebook"); classic != body.end() && classic->is_object()) {
    return {&*classic, "facebook", true};
  }
  if (const auto limited = body.find("FacebookLimited"); limited != body.end() && limited->is_object()) {
    return {&*limited, "facebooklimited", false};
  }
  return {};
}

// Needs a form with an Object, which Connect has checked by then. Only a JSON true confirms, not 1
// or "true", and the limited form does not confirm whatever it sends.
bool Confirmed(const Form& form) {
  const auto confirm = form.Object->find("Confirm");
  return form.CanConfirm && confirm != form.Object->end() && confirm->is_boolean() && confirm->get<bool>();
}

}  // namespace

SocialNetworkConnects::SocialNetworkConnects(ServiceStore& store, const std::filesystem::path& seedsDirectory) {
  store.MigrateSchema("socialnetwork", Migrations());
  const auto seeds = seedsDirectory / "signin.json";
  if (std::filesystem::exists(seeds)) users_ = Platform::SignIn::LocalSignInUsers::Load(seeds);
}

Json SocialNetworkConnects::FacebookUserJson(const LocalFacebookUser& user) const {
  // The id is held as text but sent as a number; stoll throws on text that does not start with
  // one, so seeded ids must be numeric.
  return Json{{"FacebookId", std::stoll(user.Id)},
              {"FirstName", user.FirstName},
              {"LastName", user.LastName},
              {"Email", user.Email},
              {"Birthday", ""},
              {"ProfilePicUrl", user.PictureUrl},
              {"TokenForBusiness", ""}};
}

std::optional<Json> SocialNetworkConnects::SettingsOf(sqlite3* db, std::int64_t playerId) const {
  const auto facebookId = FacebookIdOf(db, playerId);
  // A link can outlast its user: when the seeds no longer name the linked id, the player has no
  // settings, just as without a link.
  const LocalFacebookUser* user = facebookId ? users_.FindFacebookUser(*facebookId) : nullptr;
  if (user == nullptr) return std::nullopt;
  return Json{{"FacebookSettings", FacebookUserJson(*user)}};
}

Json SocialNetworkConnects::Connect(const Caller& caller, const Json& body,
                                    const Platform::SignIn::SignInTokenSigner* signer, std::int64_t nowUnix) const {
  const Form form = FormOf(body);
  if (form.Object == nullptr || signer == nullptr) return Refused(RequestParseError);
  const auto userId = form.Object->find("FacebookUserId");
  // The token is read for the provider of the form that carried it. The numeric id is then
  // compared as text, so 42 matches the subject "42" but not "042".
  const auto subject = signer->Read(form.Provider, TextOf(*form.Object, "AuthToken"), nowUnix);
  // The token must be this user's, as the network would answer for it.
  if (!subject || userId == form.Object->end() || !userId->is_number_integer() ||
      std::to_string(userId->get<std::int64_t>()) != *subject) {
    return Refused(RequestParseError);
  }
  const LocalFacebookUser* user = users_.FindFacebookUser(*subject);
  if (user == nullptr) return Refused(RequestParseError);
  // Refuses a caller with any link, even to this same user. Past this point a holder found for the
  // user is therefore another player.
  if (FacebookIdOf(caller.Db, caller.PlayerId)) return Refused(AlreadyConnected);

  Json reply{{"Successful", true}, {"ErrorCode", 0}, {"RequiresConfirm", false}};
  if (const auto holder = HolderOf(caller.Db, user->Id)) {
    // Returns before any write, so asking for confirmation changes nothing and the client can send
    // the request again with Confirm set.
    if (!Confirmed(form)) {
      reply["RequiresConfirm"] = true;
      reply["ExistingProfile"] = caller.Profile(*holder);
      reply["NewFriends"] = Json::array();
      return reply;
    }
    // Confirmed: the Facebook user moves to the caller; the friendships made stay.
  }
  // Comes before the friends are looked up, so HolderOf already gives the caller for this user.
  Link(caller.Db, user->Id, caller.PlayerId);
  SocialProfiles tables(caller.Db);
  auto friends = Json::array();
  for (const auto& friendId : users_.FacebookFriendsOf(user->Id)) {
    const auto other = HolderOf(caller.Db, friendId);
    // Skips friends no player is connected to, and the caller, should the user's friends include
    // the user.
    if (!other || *other == caller.PlayerId) continue;
    // Following is set in both directions, one call for each.
    tables.SetFollowing(caller.PlayerId, *other, true);
    tables.SetFollowing(*other, caller.PlayerId, true);
    friends.push_back(caller.Profile(*other));
  }
  reply["NewProfile"] = caller.Profile(caller.PlayerId);
  reply["FBMe"] = FacebookUserJson(*user);
  reply["NewFriends"] = std::move(friends);
  return reply;
}

}  // namespace Vevidu::Tools::LocalServices
