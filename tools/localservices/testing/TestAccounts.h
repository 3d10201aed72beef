#pragma once

// Test support: new accounts on the local services' identity service, each
// with a game account whose session the storage service accepts, as a
// client test needs them before it starts its service clients.

#include <cstdint>
#include <string>

#include "common/Json.h"
#include "common/net/HttpRequestManager.h"
#include "tools/localservices/ServiceHost.h"

namespace Vevidu::Tools::LocalServices {

// A player of the services' whom no account names and who never runs a client: the other player a test or a
// walk has score past the player. The services' own ids count up from 1.
inline constexpr std::int64_t OtherPlayerId = 777000001;

struct TestAccount {
  std::int64_t PlayerId = 0;
  std::string GameToken;
  std::string UserToken;
  std::string DeviceId;
};

// `await` runs the test's loop until a task completes and answers its result.
template <class Await>
TestAccount CreateTestAccount(ServiceHost& host, Common::HttpRequestManager& requests, std::int64_t appId,
                              const std::string& deviceId, Await&& await) {
  const Common::JsonValue body = {{"appId", appId},
                                  {"credentials", {{{"credentialType", 1}, {"credentialKey", deviceId}}}}};
  const auto reply =
      await(requests.Post(host.BaseUrl() + "/Identity", body.dump(), {{"Action", "CreateAccount"}}, true, {}, false));
  const auto account = Common::Json::Deserialize(reply.RawText.value_or("{}"))["Account"];
  TestAccount created;
  created.PlayerId = account["gameAccounts"][0]["GameAccountId"].template get<std::int64_t>();
  created.GameToken = account["gameAccounts"][0]["sessionToken"].template get<std::string>();
  created.UserToken = account["sessionToken"].template get<std::string>();
  created.DeviceId = deviceId;
  host.Storage().GrantGameSession(created.GameToken, created.PlayerId);
  return created;
}

}  // namespace Vevidu::Tools::LocalServices
