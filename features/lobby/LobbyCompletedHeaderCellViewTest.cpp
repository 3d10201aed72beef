// The Completed header's trash button against the match service over the
// loopback server: it clears the finished matches and then reloads the list,
// and a match manager that goes while the clear is out (a restart) is read no
// more when the reply comes.

#include "features/lobby/LobbyCompletedHeaderCellView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "engine/core/Signal.h"
#include "engine/net/TestHttpServer.h"
#include "engine/scene/Node.h"
#include "game/player/player.pb.h"
#include "match/play/GameMatchManager.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/matches/MatchManager.h"
#include "services/social/matches/testing/MatchObjects.h"
#include "services/social/testing/SocialLoopbackBed.h"

namespace Vevidu::Game {
namespace {

namespace Social = Services::Social;
using Common::JsonValue;

constexpr std::int64_t kMe = 42;

class CompletedHeaderTrashTest : public ::testing::Test {
 protected:
  CompletedHeaderTrashTest() {
    me.set_id(kMe);
    ServiceLocator::SetTime(&clock);
    HubScope::StandInPlayer(nullptr, &me);
    bed.social.CreateProfiles();
    Social::InitSocialResult init;
    init.RawResponse = {{"MatchState", Social::MatchObjects::MatchState(kMe, {{"m1", 7}})}};
    if (!bed.Await(service.Init(bed.social, init, &clock))) throw std::runtime_error("the match service is off");
    matches->Init(&service);
    ServiceLocator::SetGameMatches(matches.get());
    JsonValue reply = {{"Successful", true}, {"ErrorCode", 0}};
    reply["MyState"] = Social::MatchObjects::Participant(kMe, {});
    bed.Reply({reply.dump()});
    header = &Engine::Node::Create("CompletedHeader");
    replies = service.OnMyMatchDataUpdated.Subscribe([this](const Social::MatchParticipant&) { ++answered; });
  }
  ~CompletedHeaderTrashTest() override { Engine::Object::DestroyImmediate(header); }

  void TapTrash() { header->AddComponent<LobbyCompletedHeaderCellView>().OnTrashClicked(); }
  // What the restart's teardown does to the match manager while a request is out.
  void TearDownMatches() {
    ServiceLocator::SetGameMatches(nullptr);
    matches.reset();
  }
  // Until the clear's reply reached the service, then the pumps that resume its waiters.
  void PumpPastTheClearsReply() {
    Engine::PumpUntil(bed.loop, [this] { return answered >= 1; });
    bed.loop.Advance(0.1);
  }
  std::size_t Posts(const char* action) const {
    std::size_t found = 0;
    for (const auto& post : bed.Posts("/SocialCompressed"))
      if (post.target.find(std::string("MatchAction=") + action) != std::string::npos) ++found;
    return found;
  }

  game::Player me;
  FakeTimeManager clock{Common::DateTime(2024, 5, 1, 12, 0, 0, Common::DateTimeKind::Utc)};
  HubScope hubs;
  Social::SocialLoopbackBed bed;
  Social::MatchManager service;
  std::unique_ptr<GameMatchManager> matches = std::make_unique<GameMatchManager>();
  Engine::Node* header = nullptr;
  int answered = 0;
  Engine::Subscription replies;
};

TEST_F(CompletedHeaderTrashTest, TheTrashClearsTheFinishedMatchesThenReloadsTheList) {
  TapTrash();
  PumpPastTheClearsReply();
  Engine::PumpUntil(bed.loop, [this] { return Posts("RefreshMatches") >= 1; });
  EXPECT_EQ(Posts("ClearRecentMatches"), 1u);
}

TEST_F(CompletedHeaderTrashTest, AMatchManagerThatGoesBeforeTheClearsReplyIsNotReadAfterIt) {
  TapTrash();
  TearDownMatches();
  PumpPastTheClearsReply();
  EXPECT_EQ(Posts("ClearRecentMatches"), 1u);
  EXPECT_EQ(bed.Posts("/SocialCompressed").size(), 1u) << "nothing is reloaded for a manager that went";
}

}  // namespace
}  // namespace Vevidu::Game
