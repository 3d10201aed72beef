/*
 * Answers POST requests that create share links, click them or log their sending. Handle checks
 * the method, action, session tag, body, player and user session in that order, then runs one
 * operation inside a store transaction. A wrong method or action gets a plain text 405 or 404,
 * while later refusals are JSON replies with status 200. SetIdentity must come before the first
 * request, since without it no player is found and the token is refused.
 */
#include "tools/localservices/LinkRoute.h"

#include <sqlite3.h>

#include <array>
#include <optional>
#include <stdexcept>

#include "tools/localservices/IdentityRoute.h"
#include "tools/localservices/JsonFields.h"
#include "tools/localservices/LinkStore.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/SocialRoute.h"

namespace Vevidu::Tools::LocalServices {

namespace {

using Json = LinkRoute::Json;

// Only a JSON true counts; a missing key, the number 1 or the text "true" all give false.
bool BoolOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_boolean() && found->get<bool>();
}

// Create and Click share this reply, so a clicked link comes back in the same shape as a new one.
Json Answered(const StoredLink& link) {
  return Json{{"Successful", true},
              {"ErrorCode", 0},
              {"StructuredLink",
               {{"AppId", link.AppId},
                {"CreatedByPlayer", link.CreatedBy},
                {"CreatedOn", link.CreatedOn},
                {"ExpiresOn", link.ExpiresOn},
                {"URL", link.Url},
                {"IsAppLink", link.IsAppLink},
                {"UniqueID", link.UniqueId}}}};
}

// The link of the body's "UniqueId" while it lives.
std::optional<StoredLink> LiveLink(sqlite3* db, const Json& body, std::int64_t now) {
  auto link = LinkStore(db).Find(TextOf(body, "UniqueId"));
  // The expiry second is already too late: a link with ExpiresOn 1000 lives at 999 and is gone at
  // 1000. Callers cannot tell an expired link from an unknown one.
  if (!link || link->ExpiresOn <= now) return std::nullopt;
  return link;
}

}  // namespace

// The tables are set up here, before a request can reach them. The three arguments are kept by
// reference and must outlive the route.
LinkRoute::LinkRoute(ServiceStore& store, const SocialRoute& social, ServiceIds& ids)
    : store_(store), social_(social), ids_(ids) {
  store_.MigrateSchema("links", LinkStore::Migrations());
}

ServiceReply LinkRoute::Handle(const ServiceRequest& request, std::chrono::system_clock::time_point now) {
  const auto answer = [](const Json& reply) { return ServiceReply{200, "application/json", reply.dump()}; };
  if (request.Method != "POST") return {405, "text/plain", "The link service takes POST only"};
  if (request.QueryValue("Action") != "Link") return {404, "text/plain", "Unknown link action"};
  if (!social_.TagMatches(request)) return answer(Refused(RequestParseError));
  // With exceptions turned off, malformed text parses to a discarded value, which is no object and
  // so is refused like an array or a number.
  const Json body = Json::parse(request.Body, nullptr, false);
  if (!body.is_object()) return answer(Refused(RequestParseError));
  const auto player =
      identity_ != nullptr ? identity_->GameAccountForToken(TextOf(body, "GameSessionToken")) : std::nullopt;
  if (!player) return answer(Refused(InvalidUserSessionToken));
  // A player was found, so identity_ is not null here.
  switch (identity_->UserSessionOf(TextOf(body, "UserSessionToken"), *player, now)) {
    case IdentityRoute::UserSession::Unknown: return answer(Refused(InvalidUserSessionToken));
    case IdentityRoute::UserSession::Expired: return answer(Refused(ExpiredUserSessionToken));
    case IdentityRoute::UserSession::Valid: break;
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  const std::string action = request.QueryValue("LinkAction");
  // Other actions are turned away before the transaction opens, which leaves LogSend as the only
  // case for the last branch below.
  if (action != "Create" && action != "Click" && action != "LogSend") return answer(Refused(RequestParseError));
  Json reply;
  store_.Transact([&](sqlite3* db) {
    reply = action == "Create"  ? Create(db, body, *player, seconds)
            : action == "Click" ? Click(db, body, *player, seconds)
                                : LogSend(db, body, *player, seconds);
  });
  return answer(reply);
}

Json LinkRoute::Create(sqlite3* db, const Json& body, std::int64_t playerId, std::int64_t now) {
  StoredLink link;
  link.Url = TextOf(body, "URL");
  link.AppId = IntOr(body, "AppId");
  // Checked before an id is drawn, so a refused request stores nothing.
  if (link.Url.empty() || link.AppId < 1) return Refused(RequestParseError);
  link.UniqueId = ids_.Hex("link", 12);
  link.CreatedBy = playerId;
  link.IsAppLink = BoolOf(body, "IsAppLink");
  link.CreatedOn = now;
  // Seven days are 604800 seconds, so a link created at 1000 expires at 605800.
  link.ExpiresOn = now + std::chrono::duration_cast<std::chrono::seconds>(LinkLifetime).count();
  LinkStore(db).Add(link);
  return Answered(link);
}

Json LinkRoute::Click(sqlite3* db, const Json& body, std::int64_t playerId, std::int64_t now) {
  const auto link = LiveLink(db, body, now);
  if (!link) return Refused(UnknownErrorCode);
  // Repeated clicks are recorded too, even by the same player.
  LinkStore(db).RecordClick(link->UniqueId, playerId, now);
  return Answered(*link);
}

Json LinkRoute::LogSend(sqlite3* db, const Json& body, std::int64_t playerId, std::int64_t now) {
  const auto link = LiveLink(db, body, now);
  if (!link) return Refused(UnknownErrorCode);
  LinkStore(db).RecordSend(link->UniqueId, playerId, TextOf(body, "Source"), now);
  return Json{{"Successful", true}, {"ErrorCode", 0}};
}

// Reads the store without LiveLink, so clicks of an expired link still count and an unknown id
// gives 0.
std::int64_t LinkRoute::Clicks(const std::string& uniqueId) const {
  std::int64_t clicks = 0;
  store_.Transact([&](sqlite3* db) { clicks = LinkStore(db).Clicks(uniqueId); });
  return clicks;
}

std::vector<std::string> LinkRoute::SendSources(const std::string& uniqueId) const {
  std::vector<std::string> sources;
  store_.Transact([&](sqlite3* db) { sources = LinkStore(db).SendSources(uniqueId); });
  return sources;
}

}  // namespace Vevidu::Tools::LocalServices
