#include "tools/localservices/SocialRoute.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <cctype>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "common/HashUtils.h"
#include "engine/core/TestLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Tools::LocalServices {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

constexpr std::int64_t kAppId = 7001;

struct Player {
  std::int64_t Id = 0;
  std::string GameToken;
  std::string UserToken;
};

// "/Social" and "/SocialCompressed" of one local services host, called with
// raw requests as the game's social client sends them.
class SocialRouteTest : public ::testing::Test {
 protected:
  SocialRouteTest() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    client.SetSettings(settings);
  }

  Engine::HttpResult Post(const std::string& pathAndQuery, const std::string& body, Engine::HttpHeaderList headers) {
    return PostTo(bed.Host().BaseUrl() + pathAndQuery, body, std::move(headers));
  }
  Engine::HttpResult PostTo(const std::string& url, const std::string& body, Engine::HttpHeaderList headers) {
    Engine::HttpRequest request;
    request.Method = "POST";
    request.Url = url;
    request.Headers = std::move(headers);
    request.Body.assign(body.begin(), body.end());
    request.UploadContentType = "application/json";
    return Engine::AwaitNetwork(loop, client.Send(request));
  }

  Player NewPlayer() {
    const Json body{
        {"appId", kAppId},
        {"credentials", {{{"credentialType", 1}, {"credentialKey", "device-" + std::to_string(++devices)}}}}};
    const Json reply = Json::parse(Post("/Identity?Action=CreateAccount", body.dump(), {}).Text());
    const Json& game = reply["Account"]["gameAccounts"][0];
    return {game["GameAccountId"].get<std::int64_t>(), game["sessionToken"].get<std::string>(),
            reply["Account"]["sessionToken"].get<std::string>()};
  }

  std::string Tag(const std::string& body) {
    return Common::HashUtils::CreateMD5(body + ":" + bed.Host().Social().IntegritySalt());
  }

  // The base keys of every social command, then the command's own.
  static Json Body(const Player& player, const Json& own, const std::string& language = "EN") {
    Json body{{"DeviceId", "device-of-" + std::to_string(player.Id)},
              {"Platform", "Android"},
              {"AppId", kAppId},
              {"GameSessionToken", player.GameToken},
              {"UserSessionToken", player.UserToken},
              {"AppVersion", "0.1.0"},
              {"Language", language}};
    for (const auto& [key, value] : own.items()) body[key] = value;
    return body;
  }

  Engine::HttpResult SendRaw(const std::string& query, const std::string& body,
                             const std::string& path = "/SocialCompressed") {
    return Post(path + "?" + query + "&t=1", body, {{"Session-Id", Tag(body)}});
  }

  Json Social(const Player& player, const std::string& query, const Json& own = Json::object(),
              const std::string& language = "EN") {
    // As the client writes it: everything outside printable ASCII escaped.
    const auto reply = SendRaw(query, Body(player, own, language).dump(-1, ' ', true));
    EXPECT_EQ(reply.StatusCode, 200) << query << ": " << reply.Text();
    return Json::parse(reply.Text());
  }

  Json Init(const Player& player, const std::string& locale = "en-US") {
    return Social(player, "Action=Init",
                  {{"ClientMeta", "{}"},
                   {"Level", 3},
                   {"DefaultMatchmakingScores", Json::object()},
                   {"AllowBotsInLeagues", false}},
                  locale);
  }

  Json Rename(const Player& player, const std::string& name, const std::string& avatar = "") {
    Json own{{"NewScreenName", name}};
    if (!avatar.empty()) own["AvatarUrl"] = avatar;
    return Social(player, "Action=UpdateScreenName", own);
  }

  Json Resolve(const Player& player, const Json& ids) {
    return Social(player, "Action=ResolveProfiles", {{"PlayerIds", ids}})["Results"];
  }

  Json Search(const Player& player, const std::string& term, int count = 100, int offset = 0) {
    return Social(player, "Action=Search&SearchAction=FindPlayer",
                  {{"SearchType", "ByScreenName"},
                   {"QueryArgs", {{"SearchTerm", term}}},
                   {"Count", count},
                   {"Offset", offset}})["SearchResults"];
  }

  static int Code(const Json& reply) { return reply.value("ErrorCode", -1); }
  static std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
  }

  LocalServicesTestBed bed{LocalServicesTestBed::Control::On};
  Engine::TestLoop loop;
  Engine::HttpClient client;
  int devices = 0;
};

TEST_F(SocialRouteTest, TheFirstInitMakesTheProfileAndTheSecondFindsIt) {
  const Player player = NewPlayer();
  const Json first = Init(player);
  ASSERT_TRUE(first["Successful"].get<bool>()) << first.dump();
  EXPECT_EQ(Keys(first), (std::vector<std::string>{"Successful", "ErrorCode", "CurrentPlayer", "IsNew", "Friends",
                                                   "Bots", "AvatarOptions", "MatchState", "EventInit", "League",
                                                   "TeamConfiguration", "TeamEmblemOptions", "Chat", "LiveOpsInit"}));
  EXPECT_TRUE(first["IsNew"].get<bool>());
  const Json& me = first["CurrentPlayer"];
  EXPECT_EQ(me["PlayerId"], player.Id);
  EXPECT_EQ(me["AppId"], kAppId);
  EXPECT_TRUE(std::regex_match(me["ScreenName"].get<std::string>(), std::regex("Player#[0-9]{4}")));
  EXPECT_EQ(me["AvatarUrl"], "Avatar:Anon");
  EXPECT_EQ(me["Language"], "en-US");
  EXPECT_EQ(me["Level"], 3);
  EXPECT_EQ(first["Friends"], Json::array());
  EXPECT_EQ(first["AvatarOptions"][0], "Avatar:Anon");

  ASSERT_EQ(first["Bots"].size(), 6U);
  const Json bots = Resolve(player, first["Bots"]);
  ASSERT_EQ(bots.size(), 6U);
  for (const auto& [id, bot] : bots.items()) {
    EXPECT_EQ(bot["Country"], "BOT") << id;
    EXPECT_FALSE(bot["ScreenName"].get<std::string>().empty()) << id;
    EXPECT_FALSE(bot["AvatarUrl"].get<std::string>().empty()) << id;
  }

  const Json second = Init(player);
  ASSERT_TRUE(second["Successful"].get<bool>());
  EXPECT_FALSE(second["IsNew"].get<bool>());
  EXPECT_EQ(second["CurrentPlayer"]["PlayerId"], player.Id);
  EXPECT_EQ(second["CurrentPlayer"]["ScreenName"], me["ScreenName"]);
  // Another player gets another default name.
  EXPECT_NE(Init(NewPlayer())["CurrentPlayer"]["ScreenName"], me["ScreenName"]);
}

TEST_F(SocialRouteTest, TheTagIsCheckedOverTheBytesReceived) {
  const Player player = NewPlayer();
  ASSERT_TRUE(Init(player)["Successful"].get<bool>());
  // The client escapes everything outside printable ASCII, so the bytes it
  // hashes are the bytes that arrive.
  const std::string escaped = R"({"NewScreenName":"Zo\u00eb","GameSessionToken":")" + player.GameToken +
                              R"(","UserSessionToken":")" + player.UserToken + R"(","Platform":"Android"})";
  const auto renamed = SendRaw("Action=UpdateScreenName", escaped);
  const Json reply = Json::parse(renamed.Text());
  ASSERT_TRUE(reply["Successful"].get<bool>()) << renamed.Text();
  EXPECT_EQ(reply["CurrentPlayer"]["ScreenName"], "Zo\xc3\xab#0001");

  const std::string body = Body(player, Json::object()).dump();
  std::string lowerTag = Tag(body);
  for (auto& c : lowerTag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string otherBody = body;
  otherBody.back() = ' ';
  otherBody += "}";
  const struct {
    const char* name;
    Engine::HttpHeaderList headers;
  } refused[] = {
      {"no tag", {}},
      {"lower-case digits", {{"Session-Id", lowerTag}}},
      {"the tag of another body", {{"Session-Id", Tag(otherBody)}}},
      {"another salt", {{"Session-Id", Common::HashUtils::CreateMD5(body + ":00000000000000000000000000000000")}}},
  };
  for (const auto& c : refused) {
    const auto sent = Post("/SocialCompressed?Action=Init", body, c.headers);
    EXPECT_EQ(sent.StatusCode, 200) << c.name;
    EXPECT_EQ(Code(Json::parse(sent.Text())), SocialRoute::RequestParseError) << c.name;
  }

  // A body changed on the way no longer matches the tag the client sent.
  bed.Host().Faults().Add({.Path = "/SocialCompressed", .Action = "Init", .Kind = FaultKind::AlterRequestBody});
  const Json changed = Init(player);
  EXPECT_FALSE(changed["Successful"].get<bool>());
  EXPECT_EQ(Code(changed), SocialRoute::RequestParseError);
  EXPECT_FALSE(changed.contains("CurrentPlayer"));
  EXPECT_TRUE(Init(player)["Successful"].get<bool>());
}

TEST_F(SocialRouteTest, TheSessionTokensNameThePlayer) {
  const Player player = NewPlayer();
  const Player other = NewPlayer();
  const struct {
    const char* name;
    Player sent;
    std::chrono::hours clockMoved;
    int code;
  } cases[] = {
      {"an unknown game session token",
       {0, "no-such-token", player.UserToken},
       0h,
       SocialRoute::InvalidUserSessionToken},
      {"another user's session token",
       {0, player.GameToken, other.UserToken},
       0h,
       SocialRoute::InvalidUserSessionToken},
      {"no user session token", {0, player.GameToken, ""}, 0h, SocialRoute::InvalidUserSessionToken},
      {"an expired user session token", player, 31 * 24h, SocialRoute::ExpiredUserSessionToken},
  };
  for (const auto& c : cases) {
    bed.Host().SetClockOffset(c.clockMoved);
    const Json reply = Init(c.sent);
    EXPECT_FALSE(reply["Successful"].get<bool>()) << c.name;
    EXPECT_EQ(Code(reply), c.code) << c.name;
  }
  bed.Host().SetClockOffset(0ns);
  EXPECT_TRUE(Init(player)["Successful"].get<bool>());
}

TEST_F(SocialRouteTest, TheCompressedPathAnswersGzipAndReadsTheSameAsThePlainOne) {
  const Player player = NewPlayer();
  ASSERT_TRUE(Init(player)["Successful"].get<bool>());
  const std::string body = Body(player, {{"PlayerIds", Json::array({player.Id})}}).dump();
  const auto compressed = SendRaw("Action=ResolveProfiles", body, "/SocialCompressed");
  const auto plain = SendRaw("Action=ResolveProfiles", body, "/Social");
  const auto encoding = [](const Engine::HttpResult& result) {
    for (const auto& [name, value] : result.Headers) {
      if (strcasecmp(name.c_str(), "Content-Encoding") == 0) return value;
    }
    return std::string();
  };
  EXPECT_EQ(encoding(compressed), "gzip");
  EXPECT_EQ(encoding(plain), "");
  ASSERT_EQ(compressed.StatusCode, 200);
  Json fromGzip = Json::parse(compressed.Text());
  Json fromPlain = Json::parse(plain.Text());
  ASSERT_TRUE(fromGzip["Successful"].get<bool>());
  // Only the last-seen time may move between the two.
  fromGzip["Results"][std::to_string(player.Id)].erase("LastSeenTimestamp");
  fromPlain["Results"][std::to_string(player.Id)].erase("LastSeenTimestamp");
  EXPECT_EQ(fromGzip, fromPlain);
}

TEST_F(SocialRouteTest, ScreenNamesFollowTheirRules) {
  bed.Host().Social().SetChosenNameSuffixLimit(2);
  for (int i = 0; i < 2; ++i) {
    const Player taker = NewPlayer();
    ASSERT_TRUE(Rename(taker, "Annika")["Successful"].get<bool>());
  }
  enum class Before { Nothing, ChoseAName, ChoseANameADayAgo };
  const struct {
    const char* name;
    Before before;
    int code;
    const char* given;  // the name the service gives, on success
  } cases[] = {
      {"Al", Before::Nothing, 9001, nullptr},
      {"   Al   ", Before::Nothing, 9001, nullptr},
      {"", Before::Nothing, 9001, nullptr},
      {"Abcdefghijklmnopq", Before::Nothing, 9005, nullptr},
      {"Abcdefghijklmnop", Before::Nothing, 0, "Abcdefghijklmnop#0001"},
      // Sixteen characters, more bytes.
      {"\xc3\x85sa\xc3\x85sa\xc3\x85sa\xc3\x85sa\xc3\x85sa1", Before::Nothing, 0, nullptr},
      {"Big Idiot", Before::Nothing, 9002, nullptr},
      {"xxMODERATORxx", Before::Nothing, 9002, nullptr},
      {"Ann#1234", Before::Nothing, 9002, nullptr},
      {"Tab\there", Before::Nothing, 9002, nullptr},
      {"Annika", Before::Nothing, 9003, nullptr},
      {"annika", Before::Nothing, 9003, nullptr},
      {"Berit", Before::Nothing, 0, "Berit#0001"},
      {"  Cecilia ", Before::Nothing, 0, "Cecilia#0001"},
      {"Dagny", Before::ChoseAName, 9004, nullptr},
      {"Dagny", Before::ChoseANameADayAgo, 0, "Dagny#0001"},
  };
  for (const auto& c : cases) {
    bed.Host().SetClockOffset(0ns);
    const Player player = NewPlayer();
    if (c.before != Before::Nothing) {
      ASSERT_TRUE(Rename(player, "Earlier" + std::to_string(player.Id))["Successful"].get<bool>());
      if (c.before == Before::ChoseANameADayAgo) bed.Host().SetClockOffset(SocialRoute::ScreenNameChangeInterval + 1s);
    }
    const Json reply = Rename(player, c.name);
    EXPECT_EQ(reply["Successful"].get<bool>(), c.code == 0) << c.name << ": " << reply.dump();
    if (c.code != 0) {
      EXPECT_EQ(Code(reply), c.code) << c.name;
      EXPECT_FALSE(reply.contains("CurrentPlayer")) << c.name;
    } else {
      EXPECT_TRUE(reply["CurrentPlayer"]["HasCustomScreenName"].get<bool>()) << c.name;
      if (c.given != nullptr) {
        EXPECT_EQ(reply["CurrentPlayer"]["ScreenName"], c.given) << c.name;
      }
    }
  }
  bed.Host().SetClockOffset(0ns);
}

TEST_F(SocialRouteTest, KeepingTheNameChangesOnlyTheAvatarAndCountsNoChange) {
  const Player player = NewPlayer();
  ASSERT_EQ(Rename(player, "Frida")["CurrentPlayer"]["ScreenName"], "Frida#0001");
  const struct {
    const char* name;
    const char* avatar;
    int code;
    const char* avatarAfter;
  } cases[] = {
      {"Frida", "Avatar:Owl", 0, "Avatar:Owl"},
      {"Frida#0001", "Avatar:Fox", 0, "Avatar:Fox"},
      {"Frida", "Avatar:NotOffered", 1002, nullptr},
      {"Frida", "profile_picture", 1002, nullptr},  // nothing uploaded yet
      {"Gerd", "", 9004, nullptr},                  // a real change, too soon
  };
  for (const auto& c : cases) {
    const Json reply = Rename(player, c.name, c.avatar);
    EXPECT_EQ(Code(reply), c.code) << c.name << " " << c.avatar;
    if (c.avatarAfter != nullptr) {
      EXPECT_EQ(reply["CurrentPlayer"]["ScreenName"], "Frida#0001");
      EXPECT_EQ(reply["CurrentPlayer"]["AvatarUrl"], c.avatarAfter);
    }
  }
}

TEST_F(SocialRouteTest, SearchSkipsTheSearcherDeletedPlayersAndOtherLanguages) {
  const Player searcher = NewPlayer();
  ASSERT_TRUE(Init(searcher, "en-US")["Successful"].get<bool>());
  ASSERT_TRUE(Rename(searcher, "Hallvard")["Successful"].get<bool>());
  const struct {
    const char* locale;
    const char* name;
  } others[] = {{"en-GB", "Hallvard"},  {"", "Hallbera"},      {"fr-FR", "Hallgerd"},
                {"DE-de", "Hallstein"}, {"de-DE", "Hallmund"}, {"en-US", "Hallkatla"}};
  std::map<std::string, std::int64_t> ids;
  for (const auto& other : others) {
    const Player player = NewPlayer();
    ASSERT_TRUE(Init(player, other.locale)["Successful"].get<bool>());
    ASSERT_TRUE(Rename(player, other.name)["Successful"].get<bool>());
    ids[other.name] = player.Id;
    if (std::string(other.name) == "Hallkatla") {
      const Json body{{"UserSessionToken", player.UserToken}, {"GameSessionToken", player.GameToken}};
      ASSERT_EQ(Post("/Identity?Action=DeleteAccount", body.dump(), {}).StatusCode, 200);
    }
  }
  const auto found = [&](const Json& results) {
    std::vector<std::int64_t> list;
    for (const auto& [id, profile] : results.items()) list.push_back(profile["PlayerId"].get<std::int64_t>());
    return list;
  };
  // Of equal relevancy, in id order.
  EXPECT_EQ(found(Search(searcher, "hall")), (std::vector<std::int64_t>{ids["Hallvard"], ids["Hallbera"]}));
  EXPECT_EQ(found(Search(searcher, "HALLVARD")), (std::vector<std::int64_t>{ids["Hallvard"]}));
  EXPECT_EQ(found(Search(searcher, "hall", 1, 1)), (std::vector<std::int64_t>{ids["Hallbera"]}));
  EXPECT_TRUE(Search(searcher, "   ").empty());
  EXPECT_TRUE(Search(searcher, "nobody").empty());
  const Json first = Search(searcher, "Hallvard");
  EXPECT_EQ(first.begin().value()["Relevancy"], 0.9);
  EXPECT_FALSE(first.begin().value().contains("PrivateName"));
  EXPECT_EQ(Search(searcher, "hallbera#0001").begin().value()["Relevancy"], 1.0);
  EXPECT_EQ(Search(searcher, "bera").begin().value()["Relevancy"], 0.5);

  const Player german = NewPlayer();
  ASSERT_TRUE(Init(german, "de-DE")["Successful"].get<bool>());
  EXPECT_EQ(found(Search(german, "hall")), (std::vector<std::int64_t>{ids["Hallstein"], ids["Hallmund"]}));
  // Bots are players like any other.
  EXPECT_EQ(Search(searcher, "Mossby").size(), 1U);
}

TEST_F(SocialRouteTest, ResolutionAnswersKnownPlayersOnceAndMetaUpdatesShowInIt) {
  const Player asker = NewPlayer();
  const Player other = NewPlayer();
  ASSERT_TRUE(Init(other)["Successful"].get<bool>());
  const Json meta =
      Social(other, "Action=UpdateMeta", {{"ClientMeta", R"({"XpLevel":8})"}, {"Level", 8}, {"ProgressionScore", 340}});
  ASSERT_TRUE(meta["Successful"].get<bool>());
  EXPECT_EQ(Keys(meta), (std::vector<std::string>{"Successful", "ErrorCode"}));
  const Json results = Resolve(asker, {other.Id, other.Id, 424242});
  EXPECT_EQ(Keys(results), (std::vector<std::string>{std::to_string(other.Id)}));
  const Json& profile = results[std::to_string(other.Id)];
  EXPECT_EQ(profile["ClientTrustedMeta"], R"({"XpLevel":8})");
  EXPECT_EQ(profile["Level"], 8);
  EXPECT_EQ(profile["ProgressionScore"], 340);
  EXPECT_FALSE(profile.contains("DeviceTokens"));
  EXPECT_EQ(Code(Social(asker, "Action=ResolveProfiles", {{"PlayerIds", Json::array({"5"})}})),
            SocialRoute::RequestParseError);
  EXPECT_EQ(Code(Social(asker, "Action=ResolveProfiles")), SocialRoute::RequestParseError);
}

TEST_F(SocialRouteTest, FollowingBothWaysMakesFriends) {
  const Player ann = NewPlayer();
  const Player bo = NewPlayer();
  ASSERT_TRUE(Init(bo)["Successful"].get<bool>());
  const Json follow =
      Social(ann, "Action=UpdateFollowing", {{"FollowingPid", bo.Id}, {"IsFollowing", true}, {"SendPushNotif", true}});
  ASSERT_TRUE(follow["Successful"].get<bool>());
  EXPECT_EQ(follow["CurrentPlayer"]["FollowingPlayerIds"], Json::array({bo.Id}));
  EXPECT_EQ(Init(ann)["Friends"], Json::array());
  ASSERT_TRUE(Social(bo, "Action=UpdateFollowing", {{"FollowingPid", ann.Id}, {"IsFollowing", true}})["Successful"]
                  .get<bool>());
  const Json friends = Init(ann)["Friends"];
  ASSERT_EQ(friends.size(), 1U);
  EXPECT_EQ(friends[0]["PlayerId"], bo.Id);
  EXPECT_EQ(friends[0]["FollowerPlayerIds"], Json::array({ann.Id}));

  const auto notifications = bed.Host().Social().Notifications();
  ASSERT_EQ(notifications.size(), 1U);
  EXPECT_EQ(notifications[0].PlayerId, bo.Id);
  EXPECT_EQ(notifications[0].Kind, "Follow");

  const Json unfollow = Social(ann, "Action=UpdateFollowing", {{"FollowingPid", bo.Id}, {"IsFollowing", false}});
  EXPECT_EQ(unfollow["CurrentPlayer"]["FollowingPlayerIds"], Json::array());
  EXPECT_EQ(Init(ann)["Friends"], Json::array());
  for (const std::int64_t target : {ann.Id, std::int64_t{424242}}) {
    EXPECT_EQ(Code(Social(ann, "Action=UpdateFollowing", {{"FollowingPid", target}, {"IsFollowing", true}})),
              SocialRoute::RequestParseError);
  }
}

TEST_F(SocialRouteTest, PrivateProfilePictureReportsAndInstallAttribution) {
  const Player player = NewPlayer();
  const Player other = NewPlayer();
  ASSERT_TRUE(Init(other)["Successful"].get<bool>());

  const Json privately =
      Social(player, "Action=UpdatePrivateProfile",
             {{"PrivateName", "Ingrid Holm"}, {"PrivateAvatarUrl", "https://pictures.invalid/i.png"}});
  EXPECT_EQ(privately["CurrentPlayer"]["PrivateName"], "Ingrid Holm");
  EXPECT_EQ(privately["CurrentPlayer"]["CustomAvatarUrl"], "https://pictures.invalid/i.png");
  const Json seen = Resolve(other, {player.Id})[std::to_string(player.Id)];
  EXPECT_FALSE(seen.contains("PrivateName"));
  EXPECT_FALSE(seen.contains("CustomAvatarUrl"));
  // The private picture is an avatar the player may choose.
  EXPECT_EQ(Rename(player, "Ingrid", "https://pictures.invalid/i.png")["CurrentPlayer"]["AvatarUrl"],
            "https://pictures.invalid/i.png");

  const Json picture = Social(player, "Action=UpdateProfilePicture", {{"ProfilePictureTimestamp", 1767000000}});
  EXPECT_EQ(picture["CurrentPlayer"]["AvatarUrl"], "profile_picture");
  EXPECT_EQ(picture["CurrentPlayer"]["ProfilePictureTimestamp"], 1767000000);
  EXPECT_EQ(Code(Social(player, "Action=UpdateProfilePicture", {{"ProfilePictureTimestamp", 0}})),
            SocialRoute::RequestParseError);

  const Json report = Social(other, "Action=PlayerReporting&ReportAction=ProfilePicture", {{"PlayerId", player.Id}});
  EXPECT_TRUE(report["Successful"].get<bool>());
  EXPECT_EQ(
      Social(other, "Action=PlayerReporting&ReportAction=ProfilePicture", {{"PlayerId", player.Id}})["Successful"],
      true);
  EXPECT_EQ(bed.Host().Social().ProfilePictureReports(player.Id), 1);

  bed.Host().Social().OfferInstallAttribution(player.Id, 5);
  bed.Host().Social().OfferInstallAttribution(player.Id, 17);
  bed.Host().Social().OfferInstallAttribution(player.Id, 23);
  EXPECT_EQ(Init(player)["CurrentPlayer"]["InstallAttributions"], Json::array({5, 17, 23}));
  for (const char* bad : {"5, 17", "5,,17", "5,", "five"}) {
    EXPECT_EQ(Code(Social(player, "Action=ClaimInstallAttribution", {{"ClaimedPids", bad}})),
              SocialRoute::RequestParseError)
        << bad;
  }
  const Json none = Social(player, "Action=ClaimInstallAttribution", {{"ClaimedPids", ""}});
  EXPECT_FALSE(none["CurrentPlayer"]["HasAttributedInstall"].get<bool>());
  const Json claimed = Social(player, "Action=ClaimInstallAttribution", {{"ClaimedPids", "5,17,99"}});
  EXPECT_TRUE(claimed["CurrentPlayer"]["HasAttributedInstall"].get<bool>());
  EXPECT_EQ(claimed["CurrentPlayer"]["InstallAttributions"], Json::array({23}));
}

TEST_F(SocialRouteTest, NotificationsAreRecordedAndATokenIsKeptOnce) {
  const Player player = NewPlayer();
  ASSERT_TRUE(Init(player)["Successful"].get<bool>());
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(
        Social(player, "Action=Notifications", {{"Register", {{"Token", "push-token-1"}}}})["Successful"].get<bool>());
  }
  EXPECT_TRUE(Social(player, "Action=Notifications", {{"ClearBadge", Json::object()}})["Successful"].get<bool>());
  EXPECT_TRUE(Social(player, "Action=Notifications",
                     {{"TestNotif", {{"Body", "Your turn"}, {"Title", "Pellmora"}, {"Delay", 5}}}})["Successful"]
                  .get<bool>());
  EXPECT_EQ(Code(Social(player, "Action=Notifications", {{"Register", {{"Token", ""}}}})),
            SocialRoute::RequestParseError);
  EXPECT_EQ(Code(Social(player, "Action=Notifications")), SocialRoute::RequestParseError);

  const Json tokens = Init(player)["CurrentPlayer"]["DeviceTokens"];
  EXPECT_EQ(tokens, Json::parse(R"([{"Platform":"Android","IDFA":"device-of-)" + std::to_string(player.Id) +
                                R"(","Token":"push-token-1"}])"));
  const auto notifications = bed.Host().Social().Notifications();
  std::vector<std::string> kinds;
  for (const auto& notification : notifications) {
    EXPECT_EQ(notification.PlayerId, player.Id);
    kinds.push_back(notification.Kind);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"Register", "Register", "ClearBadge", "TestNotif"}));
  EXPECT_EQ(Json::parse(notifications.back().Detail),
            Json::parse(R"({"Title":"Pellmora","Body":"Your turn","Delay":5})"));
}

TEST_F(SocialRouteTest, AnotherPlayersPictureIsSignedForItsOwner) {
  const Player owner = NewPlayer();
  const Player viewer = NewPlayer();
  const auto signedUrl = [&](const Player& player, const std::string& action, const Json& meta) {
    const Json body{{"GameSessionToken", player.GameToken},
                    {"RequestedUrls",
                     {{{"BlobName", "ProfilePicture"},
                       {"BlobId", "profile_picture"},
                       {"Action", action},
                       {"UrlRequestId", "r"},
                       {"MetaData", meta}}}}};
    const Json reply = Json::parse(Post("/Storage?Action=GenerateSignedUrl", body.dump(), {}).Text());
    return reply["Urls"]["r"]["FullUrl"].get<std::string>();
  };
  const std::string upload = signedUrl(owner, "Post", Json::object());
  Engine::HttpRequest put;
  put.Method = "PUT";
  put.Url = upload;
  put.Body = {'p', 'n', 'g'};
  put.UploadContentType = "application/binary";
  ASSERT_EQ(Engine::AwaitNetwork(loop, client.Send(put)).StatusCode, 200);

  const auto get = [&](const std::string& url) {
    Engine::HttpRequest request;
    request.Url = url;
    return Engine::AwaitNetwork(loop, client.Send(request));
  };
  const auto shown = get(signedUrl(viewer, "Get", {{"PlayerId", std::to_string(owner.Id)}}));
  EXPECT_EQ(shown.StatusCode, 200);
  EXPECT_EQ(shown.Text(), "png");
  // Without the owner, the viewer reads their own (never written) picture; no
  // one writes another's.
  EXPECT_EQ(get(signedUrl(viewer, "Get", Json::object())).StatusCode, 403);
  const std::string foreign = signedUrl(viewer, "Post", {{"PlayerId", std::to_string(owner.Id)}});
  EXPECT_NE(foreign.find("/Blob/" + std::to_string(viewer.Id) + "/"), std::string::npos) << foreign;
}

TEST_F(SocialRouteTest, UnknownActionsAndMethodsAreNotServed) {
  const Player player = NewPlayer();
  EXPECT_EQ(SendRaw("Action=Nope", Body(player, Json::object()).dump()).StatusCode, 404);
  EXPECT_EQ(SendRaw("Action=PlayerReporting&ReportAction=Nope", Body(player, Json::object()).dump()).StatusCode, 404);
  Engine::HttpRequest request;
  request.Url = bed.Host().BaseUrl() + "/Social?Action=Init";
  EXPECT_EQ(Engine::AwaitNetwork(loop, client.Send(request)).StatusCode, 405);
  const auto notJson = SendRaw("Action=Init", "[1,2]");
  EXPECT_EQ(Code(Json::parse(notJson.Text())), SocialRoute::RequestParseError);
  // None of them made the player's profile.
  EXPECT_TRUE(Init(player)["IsNew"].get<bool>());
}

TEST_F(SocialRouteTest, AChildProcessTestChangesABodyAndReadsNotificationsThroughTheControlPort) {
  const Player player = NewPlayer();
  ASSERT_TRUE(Init(player)["Successful"].get<bool>());
  const std::string control = "https://127.0.0.1:" + std::to_string(bed.Host().ControlPort());
  const Json rule{{"path", "/SocialCompressed"}, {"action", "Notifications"}, {"kind", "alter_request_body"}};
  ASSERT_EQ(PostTo(control + "/Control/Faults", rule.dump(), {}).StatusCode, 200);
  const Json registration{{"Register", {{"Token", "push-token-2"}}}};
  EXPECT_EQ(Code(Social(player, "Action=Notifications", registration)), SocialRoute::RequestParseError);
  EXPECT_TRUE(Social(player, "Action=Notifications", registration)["Successful"].get<bool>());

  Engine::HttpRequest request;
  request.Url = control + "/Control/Notifications";
  const Json recorded = Json::parse(Engine::AwaitNetwork(loop, client.Send(request)).Text());
  EXPECT_EQ(recorded, Json::parse(R"([{"playerId":)" + std::to_string(player.Id) +
                                  R"(,"kind":"Register","detail":{"Token":"push-token-2","Platform":"Android"}}])"));
}

}  // namespace
}  // namespace Vevidu::Tools::LocalServices
