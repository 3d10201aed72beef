/*
 * Creates accounts over HTTP on a local host and turns each into a social client with a session.
 * NewPlayer posts the account request, sets the session from its reply, sends the initial command
 * and then starts the profiles; the order matters, as each step uses what an earlier one produced.
 * The players are built on this object's host and request manager, so keep it alive while they are
 * in use.
 */
#pragma once

// Test support: new players on the local services, each with its own social
// manager signed in, its initial reply read and its profile manager started.
// Use it for the social client's tests that need real players behind them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/Json.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/TestLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Social {

class LocalSocialPlayers {
 public:
  static constexpr std::int64_t AppId = 7001;

  struct Player {
    std::int64_t Id = 0;
    std::unique_ptr<SocialManager> Social;
    InitSocialResult Init;
  };

  LocalSocialPlayers() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    // The main client is shared, so the host's certificate authority is set here, before the first
    // post, and the destructor puts default settings back.
    Engine::HttpClient::Main().SetSettings(settings);
  }
  ~LocalSocialPlayers() { Engine::HttpClient::Main().SetSettings({}); }
  LocalSocialPlayers(const LocalSocialPlayers&) = delete;
  LocalSocialPlayers& operator=(const LocalSocialPlayers&) = delete;

  template <class T>
  T Await(const Engine::Task<T>& task) {
    // Each check that finds the task unfinished also runs one frame, so work that waits on the
    // loop can move on.
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  // A new account's player after the initial social command.
  std::unique_ptr<Player> NewPlayer() {
    // The counter gives each player of this object its own device key, starting with
    // "local-player-1".
    const std::string device = "local-player-" + std::to_string(++devices_);
    const Common::JsonValue body = {{"appId", AppId},
                                    {"credentials", {{{"credentialType", 1}, {"credentialKey", device}}}}};
    const auto reply = Await(requests.Post(services.Host().BaseUrl() + "/Identity", body.dump(),
                                           {{"Action", "CreateAccount"}}, true, {}, false));
    const auto account = Common::Json::Deserialize(reply.RawText.value_or("{}"))["Account"];
    auto player = std::make_unique<Player>();
    player->Id = account["gameAccounts"][0]["GameAccountId"].get<std::int64_t>();
    player->Social = std::make_unique<SocialManager>(requests);
    // Two tokens go in: the game account's own and that of the account holding it. The salt is the
    // host's, so client and service use the same value.
    player->Social->SetSession({.ServiceUrl = services.Host().BaseUrl() + std::string(SocialManager::SocialPath),
                                .AppId = AppId,
                                .GameSessionToken = account["gameAccounts"][0]["sessionToken"].get<std::string>(),
                                .UserSessionToken = account["sessionToken"].get<std::string>(),
                                .AppVersion = "1.0.0",
                                .DeviceId = device,
                                .Language = "EN",
                                .IntegritySalt = services.Host().Social().IntegritySalt()});
    InitSocialCommand command;
    const auto result = Await(player->Social->PostCommand(command));
    EXPECT_TRUE(result.Successful) << result.ErrorCode;
    // A failed expectation does not end the function: without a typed response Init keeps its
    // defaults, and the profiles are started with those.
    if (const auto init = result.ResponseAs<InitSocialResponse>()) {
      player->Init = {.Successful = true, .Me = init->MyProfile, .RawResponse = init->RawResponse};
    }
    player->Social->CreateProfiles().Init(*player->Social, player->Init);
    return player;
  }

  // Declared first and so destroyed last: the host outlives the loop and the request manager.
  Tools::LocalServices::LocalServicesTestBed services;
  Engine::TestLoop loop;
  Common::HttpRequestManager requests;

 private:
  int devices_ = 0;
};

}  // namespace Vevidu::Services::Social
