#pragma once

// Test support: game clients of the match actions on the in-process local
// services. Each client has its own account, storage session and social
// client; `Start` posts the initial command and gives the client a new match
// manager loaded from that reply, as the social initialisation does.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "common/Json.h"
#include "common/net/HttpRequestManager.h"
#include "common/time/ITimeManager.h"
#include "engine/core/TestLoop.h"
#include "engine/net/HttpClient.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/matches/MatchManager.h"
#include "services/storage/StorageManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Social {

struct ServiceMatchClient {
  std::int64_t PlayerId = 0;
  std::string DeviceId;
  std::string GameToken;
  std::string UserToken;
  std::unique_ptr<Storage::StorageManager> Storage;
  std::unique_ptr<SocialManager> Social;
  // The reply of the last `Start`, as the social initialisation hands it on.
  InitSocialResult Init;
  std::unique_ptr<MatchManager> Matches;
};

class ServiceMatchClients {
 public:
  static constexpr std::int64_t AppId = 7001;

  explicit ServiceMatchClients(Tools::LocalServices::LocalServicesTestBed& services) : services_(services) {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
  }
  ~ServiceMatchClients() { Engine::HttpClient::Main().SetSettings({}); }
  ServiceMatchClients(const ServiceMatchClients&) = delete;
  ServiceMatchClients& operator=(const ServiceMatchClients&) = delete;

  // Pumps frames in real time until the task has finished; the network gets 20 s of it.
  template <class T>
  T Await(const Engine::Task<T>& task) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!task.IsCompleted()) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("Timed out waiting on the network");
      Loop.FrameInRealTime();
      std::this_thread::yield();
    }
    return task.Result();
  }

  // A new account's client, not started.
  std::unique_ptr<ServiceMatchClient> NewClient() {
    auto client = std::make_unique<ServiceMatchClient>();
    client->DeviceId = "device-" + std::to_string(++devices_);
    const Common::JsonValue body = {{"appId", AppId},
                                    {"credentials", {{{"credentialType", 1}, {"credentialKey", client->DeviceId}}}}};
    const auto reply = Await(Requests.Post(services_.Host().BaseUrl() + "/Identity", body.dump(),
                                           {{"Action", "CreateAccount"}}, true, {}, false));
    const auto account = Common::Json::Deserialize(reply.RawText.value_or("{}"))["Account"];
    client->PlayerId = account["gameAccounts"][0]["GameAccountId"].get<std::int64_t>();
    client->GameToken = account["gameAccounts"][0]["sessionToken"].get<std::string>();
    client->UserToken = account["sessionToken"].get<std::string>();
    const std::string& gameToken = client->GameToken;
    const std::string& userToken = client->UserToken;
    services_.Host().Storage().GrantGameSession(gameToken, client->PlayerId);
    client->Storage = std::make_unique<Storage::StorageManager>(Requests, services_.Host().BaseUrl());
    (void)Await(client->Storage->Init(AppId, gameToken, userToken, "1.0.0", client->DeviceId, false));
    client->Social = std::make_unique<SocialManager>(Requests, client->Storage.get());
    client->Social->SetSession(
        {.ServiceUrl = services_.Host().BaseUrl() + std::string(SocialManager::CompressedSocialPath),
         .AppId = AppId,
         .GameSessionToken = gameToken,
         .UserSessionToken = userToken,
         .AppVersion = "1.0.0",
         .DeviceId = client->DeviceId,
         .Language = "EN",
         .IntegritySalt = services_.Host().Social().IntegritySalt()});
    return client;
  }

  // Posts the initial command and loads a new match manager from its reply;
  // `beforeLoad` sees the new manager before it loads.
  void Start(ServiceMatchClient& client, const Game::ITimeManager* clock,
             const std::function<void(MatchManager&)>& beforeLoad = {}) {
    InitSocialCommand command;
    const auto result = Await(client.Social->PostCommand(command));
    const auto reply = result.ResponseAs<InitSocialResponse>();
    if (!result.Successful || reply == nullptr) throw std::runtime_error("The client did not start");
    client.Init = InitSocialResult{};
    client.Init.Successful = true;
    client.Init.Me = reply->MyProfile;
    client.Init.RawResponse = reply->RawResponse;
    if (client.Social->Profiles() == nullptr) client.Social->CreateProfiles().Init(*client.Social, client.Init);
    client.Matches = std::make_unique<MatchManager>();
    if (beforeLoad) beforeLoad(*client.Matches);
    if (!Await(client.Matches->Init(*client.Social, client.Init, clock))) {
      throw std::runtime_error("The initial reply carried no match state");
    }
  }

  // Starts the client's social service as the game's start-up does, its chat connected: its own match manager,
  // `Social->Matches()`, holds its matches then.
  void StartOnline(ServiceMatchClient& client) {
    client.Social = std::make_unique<SocialManager>(
        Requests, client.Storage.get(),
        SocialEndpoint{services_.Host().BaseUrl(), services_.Host().Social().IntegritySalt()});
    client.Init = Await(client.Social->Init(AppId, client.GameToken, client.UserToken, "1.0.0", client.DeviceId, "{}",
                                            1, false, "EN", nullptr, false, {}, nullptr, false));
    if (!client.Init.Successful || client.Social->Chat() == nullptr) throw std::runtime_error("The client is offline");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!client.Social->Chat()->IsConnected()) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("The chat did not connect");
      Loop.FrameInRealTime();
      std::this_thread::yield();
    }
  }

  Engine::TestLoop Loop;
  Common::HttpRequestManager Requests;

 private:
  Tools::LocalServices::LocalServicesTestBed& services_;
  int devices_ = 0;
};

}  // namespace Vevidu::Services::Social
