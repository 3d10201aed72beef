/*
 * Exercises the storage and blob routes of a running local services host through the engine's HTTP
 * client, and through a raw TLS socket for an upload that breaks off. The fixture grants tokens to
 * two neighbouring accounts, and its helpers wrap the JSON calls so that a test can go from token
 * to session or from signed URL to transfer. Refused tokens are read from the reply body, because
 * Storage expects status 200 even for them.
 */
#include "tools/localservices/StorageRoute.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/TestLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Tools::LocalServices {
namespace {

using Json = nlohmann::json;
// The tampered path "/Blob/77/" below spells this number out, so the two must change together.
constexpr std::int64_t kAccount = 77;

// "/Storage" and the blob host of one local services host, called as the game's client would.
class StorageRouteTest : public ::testing::Test {
 protected:
  // The client learns the host's certificate authority before its first request, so that it can
  // verify the host's certificate.
  StorageRouteTest() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    client.SetSettings(settings);
    bed.Host().Storage().GrantGameSession("game-token", kAccount);
    bed.Host().Storage().GrantGameSession("other-token", kAccount + 1);
  }

  Engine::HttpResult Send(const std::string& method, const std::string& url, const std::string& body = "",
                          Engine::HttpHeaderList headers = {}) {
    Engine::HttpRequest request;
    request.Method = method;
    request.Url = url;
    request.Headers = std::move(headers);
    request.Body.assign(body.begin(), body.end());
    return Engine::AwaitNetwork(loop, client.Send(request));
  }
  Json Storage(const std::string& action, Json body, const std::string& token = "game-token") {
    body["GameSessionToken"] = token;
    const auto reply = Send("POST", bed.Host().BaseUrl() + "/Storage?Action=" + action, body.dump());
    EXPECT_EQ(reply.StatusCode, 200);
    return Json::parse(reply.Text());
  }
  std::string NewSession(const std::string& token = "game-token") {
    const Json reply = Storage("StorageSession", {{"ShouldCreate", true}}, token);
    EXPECT_TRUE(reply["Successful"].get<bool>());
    return reply["SessionId"].get<std::string>();
  }
  // Needs a token the host knows: a refusal carries no "SessionValid", and converting the missing
  // value to bool would throw.
  bool Valid(const std::string& session, const std::string& token = "game-token") {
    return Storage("StorageSession", {{"ShouldCreate", false}, {"SessionId", session}}, token)["SessionValid"];
  }
  // The signed URLs for `requests` (blob id, action), in request order.
  std::vector<Json> Urls(const std::vector<std::pair<std::string, std::string>>& requests) {
    // Request ids r0, r1 and so on keep a Get and a Post of the same blob apart, and let the
    // second loop restore the request order from a reply keyed by id.
    Json entries = Json::array();
    for (std::size_t i = 0; i < requests.size(); ++i) {
      entries.push_back({{"BlobName", "GameSave"},
                         {"BlobId", requests[i].first},
                         {"Action", requests[i].second},
                         {"UrlRequestId", "r" + std::to_string(i)},
                         {"MetaData", {{"Kind", "save"}}}});
    }
    const Json reply = Storage("GenerateSignedUrl", {{"RequestedUrls", entries}});
    EXPECT_TRUE(reply["Successful"].get<bool>());
    std::vector<Json> urls;
    for (std::size_t i = 0; i < requests.size(); ++i) urls.push_back(reply["Urls"]["r" + std::to_string(i)]);
    return urls;
  }
  // Expects an entry with "MetaData", which Urls ensures by sending a "Kind" with each request.
  Engine::HttpHeaderList Meta(const Json& url) {
    Engine::HttpHeaderList headers;
    for (const auto& [name, value] : url["MetaData"].items()) headers.emplace_back(name, value.get<std::string>());
    return headers;
  }

  // Members are destroyed in reverse order, so the client goes before the host it talks to, and
  // the loop goes last.
  Engine::TestLoop loop;
  LocalServicesTestBed bed;
  Engine::HttpClient client;
};

TEST_F(StorageRouteTest, ANewSessionInvalidatesTheOlderOnesOfItsGameAccountOnly) {
  const std::string first = NewSession();
  const std::string others = NewSession("other-token");
  // Checked after the other account opened its session, which shows that the first one was left
  // alone.
  EXPECT_TRUE(Valid(first));
  const std::string second = NewSession();
  EXPECT_NE(first, second);
  EXPECT_FALSE(Valid(first));
  EXPECT_TRUE(Valid(second));
  EXPECT_TRUE(Valid(others, "other-token"));
  EXPECT_FALSE(Valid(second, "other-token")) << "a session is only valid for its own account";
  // An unknown id is answered with false, not with an error.
  EXPECT_FALSE(Valid("no-such-session"));

  const Json unknown = Storage("StorageSession", {{"ShouldCreate", true}}, "forged-token");
  EXPECT_FALSE(unknown["Successful"].get<bool>());
  EXPECT_EQ(unknown["ErrorCode"], StorageRoute::InvalidGameSessionToken);
}

TEST_F(StorageRouteTest, AGameSessionOfTheIdentityServiceOpensStorage) {
  const Json created = Json::parse(
      Send("POST", bed.Host().BaseUrl() + "/Identity?Action=CreateAccount",
           Json{{"appId", 7001}, {"credentials", {{{"credentialType", 1}, {"credentialKey", "device-s"}}}}}.dump())
          .Text());
  // The fixture never granted this token, so the route has to learn its account from the identity
  // service.
  const std::string gameToken = created["Account"]["gameAccounts"][0]["sessionToken"];
  const std::string session = NewSession(gameToken);
  EXPECT_TRUE(Valid(session, gameToken));
  EXPECT_FALSE(Valid(session)) << "another game account";
}

TEST_F(StorageRouteTest, SignedUrlsReadAndWriteTheirBlobAndNothingElse) {
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const auto urls = Urls({{"PlayerState-11", "Get"}, {"PlayerState-11", "Post"}, {"Other", "Get"}});
  const Json& read = urls[0];
  const Json& write = urls[1];
  EXPECT_EQ(read["BlobId"], "PlayerState-11");
  // Seven days are 604800 seconds and the lifetime is 864000, so three days of slack absorb the
  // time the test itself takes.
  EXPECT_GT(read["ExpiresOn"].get<std::int64_t>() - now, 7 * 24 * 3600) << "longer than the longest run";
  EXPECT_TRUE(read["FullUrl"].get<std::string>().starts_with(bed.Host().BaseUrl() + "/Blob/"));

  // A valid signature for a blob that does not exist gives 403; the signature and expiry failures
  // further down give 401.
  EXPECT_EQ(Send("GET", read["FullUrl"]).StatusCode, 403) << "never written";
  // The explicit length 9 matters: the payload starts with a zero byte, at which a plain C string
  // would end.
  EXPECT_EQ(Send("PUT", write["FullUrl"], std::string("\x00\x01payload", 9), Meta(write)).StatusCode, 200);
  const auto stored = Send("GET", read["FullUrl"]);
  EXPECT_EQ(stored.StatusCode, 200);
  EXPECT_EQ(stored.Text(), std::string("\x00\x01payload", 9));
  // HTTP header names ignore case, so the comparison must as well.
  const auto meta = std::find_if(stored.Headers.begin(), stored.Headers.end(), [](const auto& header) {
    return strcasecmp(header.first.c_str(), "X-Blob-Meta-Kind") == 0;
  });
  ASSERT_NE(meta, stored.Headers.end()) << "the upload's metadata headers are kept";
  EXPECT_EQ(meta->second, "save");
  // This address is correctly signed, but the upload went to "PlayerState-11", so "Other" is still
  // unwritten.
  EXPECT_EQ(Send("GET", urls[2]["FullUrl"]).StatusCode, 403) << "another blob id";

  const std::string readUrl = read["FullUrl"];
  // The replacement differs from the original whatever it was: a final '0' becomes '1' and
  // anything else becomes '0'.
  const std::string tampered = readUrl.substr(0, readUrl.size() - 1) + (readUrl.back() == '0' ? "1" : "0");
  std::string otherOwner = readUrl;
  // Swaps account 77 for 78 in the path and leaves the signature as it was. Should the path layout
  // change, find yields npos and replace throws.
  otherOwner.replace(otherOwner.find("/Blob/77/"), 9, "/Blob/78/");
  // Account 78 has no such blob, so its 401 instead of 403 shows that the signature is judged
  // before the blob is looked up.
  for (const auto& [name, method, url] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"a changed signature", "GET", tampered},
           {"another owner", "GET", otherOwner},
           {"a write through the read address", "PUT", readUrl},
           {"a read through the write address", "GET", write["FullUrl"]},
           {"no signature", "GET", readUrl.substr(0, readUrl.find('?'))},
       }) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Send(method, url, method == "PUT" ? "x" : "").StatusCode, 401);
  }
  // Moves the host's clock one minute past the expiry instead of waiting ten days; the offset is
  // reset right after the check.
  bed.Host().SetClockOffset(StorageRoute::UrlLifetime + std::chrono::minutes(1));
  EXPECT_EQ(Send("GET", readUrl).StatusCode, 401) << "expired";
  bed.Host().SetClockOffset({});
  // Read straight from the blob store: the refused PUT of "x" must not have replaced the first
  // upload.
  EXPECT_EQ(bed.Host().Blobs().Stored(kAccount, "GameSave", "PlayerState-11"), std::string("\x00\x01payload", 9));
}

// An upload whose connection ends inside its body leaves the stored blob as it was.
TEST_F(StorageRouteTest, AnUploadCutInsideItsBodyLeavesThePreviousBlobWhole) {
  const auto urls = Urls({{"PlayerState-11", "Post"}});
  const std::string url = urls[0]["FullUrl"];
  ASSERT_EQ(Send("PUT", url, "the whole first save").StatusCode, 200);

  namespace asio = boost::asio;
  // A raw socket lets the test announce a full body and stop halfway through it.
  asio::io_context io;
  asio::ssl::context tls(asio::ssl::context::tls_client);
  tls.load_verify_file(bed.Host().CaFile().string());
  asio::ssl::stream<asio::ip::tcp::socket> stream(io, tls);
  stream.lowest_layer().connect({asio::ip::make_address("127.0.0.1"), bed.Host().Port()});
  stream.handshake(asio::ssl::stream_base::client);
  // Cutting off the base URL leaves path and query, signature included, as the request line needs
  // them.
  const std::string target = url.substr(bed.Host().BaseUrl().size());
  const std::string body(1000, 'n');
  const std::string head = "PUT " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/binary\r\n" +
                           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  // Sends 500 of the 1000 bytes announced in Content-Length, so the host can tell that the body is
  // incomplete.
  asio::write(stream, asio::buffer(head + body.substr(0, body.size() / 2)));
  boost::system::error_code ignored;
  // The TCP connection ends without a TLS shutdown, as on a lost link. Errors are ignored because
  // the connection is being dropped anyway.
  stream.lowest_layer().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  stream.lowest_layer().close(ignored);

  EXPECT_EQ(bed.Host().Blobs().Stored(kAccount, "GameSave", "PlayerState-11"), "the whole first save");
  // A complete upload through the same address must still work, so the broken one may not leave
  // the blob blocked.
  ASSERT_EQ(Send("PUT", url, "the second save").StatusCode, 200);
  EXPECT_EQ(bed.Host().Blobs().Stored(kAccount, "GameSave", "PlayerState-11"), "the second save");
}

}  // namespace
}  // namespace Vevidu::Tools::LocalServices
