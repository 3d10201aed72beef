#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>

#include "app/core/MainGame.h"
#include "app/core/testing/BootOnLocalServices.h"
#include "engine/net/HttpClient.h"
#include "tools/localservices/FaultRule.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Game {
namespace {

using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;

struct NamedKind {
  const char* name;
  FaultKind kind;
};

// The paths the boot calls: discovery, identity, storage, the social start-up,
// the save blobs, the content host's manifests and assets, and the trace.
constexpr const char* kBootPaths[] = {"/Discover", "/Identity",   "/Storage", "/SocialCompressed",
                                      "/Blob/",    "/Manifests/", "/Assets/", "/Trace"};

constexpr NamedKind kFaultKinds[] = {
    {"Status", FaultKind::Status},
    {"NotJson", FaultKind::NotJson},
    {"Truncated", FaultKind::Truncated},
    {"JsonArray", FaultKind::JsonArray},
    {"UnknownKey", FaultKind::UnknownKey},
    {"CloseBeforeReply", FaultKind::CloseBeforeReply},
    {"CloseMidBody", FaultKind::CloseMidBody},
    {"Stall", FaultKind::Stall},
    {"Delay", FaultKind::Delay},
};

// Every reply of one path spoiled in one way, for the whole boot: the boot
// ends at home or on the panic screen with its message, and the game tears
// down cleanly after. A crash, a sanitizer report or a hang fails the case.
class BootFaultMatrixTest : public Testing::BootOnLocalServices,
                            public ::testing::WithParamInterface<std::tuple<const char*, NamedKind>> {
 protected:
  // A stalled request fails in a second, not the fifteen the other boot tests allow.
  void StallAfterASecond() {
    Engine::HttpClientSettings trust;
    trust.CertificateAuthorityFile = bed.Host().CaFile().string();
    trust.StallTimeout = std::chrono::seconds(1);
    Engine::HttpClient::Main().SetSettings(trust);
  }
};

TEST_P(BootFaultMatrixTest, TheBootEndsAtHomeOrInAPanicWithItsMessage) {
  const auto& [path, kind] = GetParam();
  StallAfterASecond();
  FaultRule rule;
  rule.Path = path;
  rule.Kind = kind.kind;
  rule.Status = 503;
  rule.DelayTime = std::chrono::milliseconds(300);
  rule.Times = FaultRule::Always;
  bed.Host().Faults().Add(rule);

  Boot();

  if (Panicked()) {
    EXPECT_FALSE(PanicMessage().empty());
  } else {
    EXPECT_TRUE(AtHome());
  }
  // The game goes on drawing frames on whichever screen it reached.
  for (int frame = 0; frame < 120; ++frame) harness.Frame();
}

INSTANTIATE_TEST_SUITE_P(EveryBootPathAndFault, BootFaultMatrixTest,
                         ::testing::Combine(::testing::ValuesIn(kBootPaths), ::testing::ValuesIn(kFaultKinds)),
                         [](const auto& info) {
                           std::string name = std::get<0>(info.param);
                           std::erase(name, '/');
                           return name + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace Vevidu::Game
