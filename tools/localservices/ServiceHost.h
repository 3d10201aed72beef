#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/localservices/AnalyticsRoute.h"
#include "tools/localservices/BlobRoute.h"
#include "tools/localservices/CertificateAuthority.h"
#include "tools/localservices/ChatSocket.h"
#include "tools/localservices/CollectorRoute.h"
#include "tools/localservices/ContentRoute.h"
#include "tools/localservices/DiscoveryRoute.h"
#include "tools/localservices/EventRoute.h"
#include "tools/localservices/FaultRules.h"
#include "tools/localservices/IdentityRoute.h"
#include "tools/localservices/LeaderboardRoute.h"
#include "tools/localservices/LeagueRoute.h"
#include "tools/localservices/LinkRoute.h"
#include "tools/localservices/LiveOpsRoute.h"
#include "tools/localservices/MatchRoute.h"
#include "tools/localservices/PromoCodeRoute.h"
#include "tools/localservices/ServiceIds.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/SocialNetworkConnects.h"
#include "tools/localservices/SocialRoute.h"
#include "tools/localservices/StorageRoute.h"
#include "tools/localservices/TeamRoute.h"
#include "tools/localservices/UrlSigner.h"

namespace Vevidu::Tools::LocalServices {

// The one loopback host of the local services: HTTPS only (its own authority,
// made on first start), every service by path and the content host, faults
// by rule, a service clock that tests may move, and the request log. It owns
// its sockets, so a fault can cut a connection before the reply or inside
// its body. Each connection is served on a thread of its own.
class ServiceHost {
 public:
  struct Options {
    std::filesystem::path DataDirectory;
    std::filesystem::path SeedsDirectory;
    std::filesystem::path ContentPack;
    std::string EnvName = "local";
    unsigned short Port = 0;  // 0: one the system picks
    // The control port, for a test that runs the host as a child process:
    // faults, the clock and the request log over HTTPS. Off unless given (0: any free port).
    std::optional<unsigned short> ControlPort;
    // The key that signs the storage URLs; empty: the key file of the data
    // directory, made on first start.
    std::string UrlSigningKey;
    // The salt of the social service's "Session-Id" tags, the value the game's
    // settings hold; empty: the salt file of the data directory, made on first start.
    std::string IntegritySalt;
    // The build constant that signs the help requests' payloads, the value the
    // game's settings hold; empty: the constant file of the data directory, made on first start.
    std::string BuildConstant;
    // The key that signs the sign-in stand-ins' tokens, the value the game's
    // local settings hold; empty: the key file of the data directory, made on first start.
    std::string SignInKey;
    // Where the service clock stands from the start (see `PinClock`); none: the system's.
    std::optional<std::chrono::system_clock::time_point> PinnedClock;
    // Draws the ids the services hand out from this seed (`ServiceIds`); none: fresh randomness.
    std::optional<std::uint64_t> IdSeed;
  };

  explicit ServiceHost(Options options);
  ~ServiceHost();
  ServiceHost(const ServiceHost&) = delete;
  ServiceHost& operator=(const ServiceHost&) = delete;

  // Listens on 127.0.0.1; faults when the port is taken or the certificates cannot be made.
  void Start();
  // Closes the listener and every connection, stalled ones too, and waits for their threads.
  void Stop();

  unsigned short Port() const { return port_; }
  // 0 while the control port is off.
  unsigned short ControlPort() const { return controlPort_; }
  std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }
  const std::filesystem::path& CaFile() const { return certificates_.CaFile; }

  FaultRules& Faults() { return faults_; }
  // The requests a fault's delay or stall holds right now, their clients still waiting. A client on a virtual
  // clock lets its clock run while these are out (the time-outs they are there for must pass) and waits in wall
  // time for any other, which is merely slow.
  int HeldOnPurpose() const { return heldOnPurpose_; }
  ServiceStore& Store() { return *store_; }
  IdentityRoute& Identity() { return identity_; }
  std::vector<RecordedRequest> RecordedRequests() const { return store_->Requests(); }
  // The forms posted to the log collector's input path, in arrival order.
  std::vector<CollectorRoute::Arrival> CollectorArrivals() const { return collector_.Arrivals(); }
  // The maker's analytics posts, in arrival order, their tokens masked.
  std::vector<AnalyticsRoute::Arrival> AnalyticsArrivals() const { return analytics_.Arrivals(); }

  StorageRoute& Storage() { return storage_; }
  BlobRoute& Blobs() { return blobs_; }
  SocialRoute& Social() { return social_; }
  MatchRoute& Matches() { return matches_; }
  ChatSocket& Chat() { return chat_; }
  TeamRoute& Teams() { return teams_; }
  const EventRoute& Events() const { return events_; }
  LinkRoute& Links() { return links_; }
  // The ids the routes hand out, drawn for this start on the data.
  ServiceIds& Ids() { return ids_; }

  // The service clock: the system's (or the pinned instant) plus an offset kept in the store.
  std::chrono::system_clock::time_point Now() const;
  void SetClockOffset(std::chrono::nanoseconds offset) { store_->SetClockOffset(offset); }
  // Stops the service clock at `at` until pinned again, so a client on a
  // virtual clock sees services whose time moves with its own, not with the
  // wall time its frames happen to take.
  void PinClock(std::chrono::system_clock::time_point at);

 private:
  class Impl;

  Options options_;
  // Nanoseconds since the epoch, read by every connection's thread; the
  // lowest value stands for "not pinned". Before the routes, which read the clock when made.
  std::atomic<std::int64_t> pinnedNanos_;
  std::atomic<int> heldOnPurpose_{0};
  CertificateAuthority::Files certificates_;
  std::unique_ptr<ServiceStore> store_;
  FaultRules faults_;
  ServiceIds ids_;
  DiscoveryRoute discovery_;
  ContentRoute content_;
  CollectorRoute collector_;
  AnalyticsRoute analytics_;
  IdentityRoute identity_;
  UrlSigner signer_;
  StorageRoute storage_;
  BlobRoute blobs_;
  MatchRoute matches_;
  EventRoute events_;
  LeagueRoute leagues_;
  TeamRoute teams_;
  LeaderboardRoute leaderboards_;
  LiveOpsRoute liveOps_;
  PromoCodeRoute promoCodes_;
  SocialNetworkConnects socialNetworks_;
  SocialRoute social_;
  // Before the connections, which are made on its context, and after what it reads.
  ChatSocket chat_;
  LinkRoute links_;
  std::unique_ptr<Impl> impl_;
  unsigned short port_ = 0;
  unsigned short controlPort_ = 0;
};

}  // namespace Vevidu::Tools::LocalServices
