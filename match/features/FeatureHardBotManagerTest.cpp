/*
 * Checks the hard bot feature's manager and its claim command against a small content pack built
 * for each case. Offer and Pack make the content; Bed puts it in a test world, swaps the real
 * requirement and grant rules into the service locator and then initialises the manager. The tests
 * cover which offer is chosen, what claiming costs and pays, and when the next bot match turns
 * hard.
 */
#include "match/features/FeatureHardBotManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "match/commands/ClaimHardBotOfferCommand.h"
#include "match/screen/IRewardedVideoAds.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "player/rules/RequirementManager.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t kGems = KnownETs::PremiumCurrency;

struct Videos : IRewardedVideoAds {
  bool IsRewardedVideoAvailable() override { return available; }
  bool IsHighCPMRewardedAdSlotReady() override { return false; }
  Engine::Task<VideoAdDisplayResult> Spawn(AdPromptResult, std::string, std::string, int, bool) override {
    return Engine::Task<VideoAdDisplayResult>::FromResult({});
  }
  bool available = false;
};

game::Requirement Passing(bool passes) {
  game::Requirement requirement;
  requirement.set_requirement_type(passes ? game::TrueRequirement : game::Unachieveable);
  return requirement;
}

// The price is set whatever the type, so the claiming test can price purchase and video offers at
// 100 and see that nothing is charged. A reward of 0 adds no grant at all, rather than a grant of
// zero gems.
game::HardBotOffer Offer(game::HardBotOfferType type, std::int32_t price, std::int32_t reward, bool passes = true) {
  game::HardBotOffer offer;
  offer.set_offer_type(type);
  offer.set_gem_price(price);
  offer.set_iap_etid(type == game::HardBotOfferType_Iap ? 5001 : 0);
  *offer.add_requirements() = Passing(passes);
  if (reward > 0) *offer.add_grants() = TestResources::ResourceGrant(kGems, reward);
  return offer;
}

// An empty feature part is enough to make the template read as unlocked. The cooldown of 3 to 5
// and the two bot ids are the numbers the last test expects back.
TestContentPack Pack(const std::vector<game::HardBotOffer>& offers, bool unlocked) {
  TestContentPack pack = Testing::MatchTestBed::BasicPack();
  Testing::AddPremiumCurrency(pack);
  auto& components = *pack.Add(KnownETs::FeatureHardBot, "e_feature_hard_bot").mutable_components();
  if (unlocked) components.mutable_feature();
  auto& feature = *components.mutable_feature_hard_bot();
  feature.mutable_hard_bot_match_cooldown()->set_min(3);
  feature.mutable_hard_bot_match_cooldown()->set_max(5);
  feature.add_hard_bot_match_etids(7001);
  feature.add_hard_bot_match_etids(7002);
  for (const auto& offer : offers) *feature.add_offers() = offer;
  return pack;
}

// The manager over a pack of its own, with the real requirement and grant rules.
struct Bed {
  // Members are built in declaration order, so the saved pointers hold what the locator has once
  // the world stands. Init runs last, when the pack, the real rules and the videos are in place.
  explicit Bed(const std::vector<game::HardBotOffer>& offers, bool unlocked = true,
               FeatureHardBotManager::RandomInclusive random = {})
      : world(Pack(offers, unlocked)),
        requirementDoubles(ServiceLocator::Requirements()),
        grantDoubles(ServiceLocator::Grants()),
        manager(std::move(random)) {
    ServiceLocator::SetRequirements(&requirements);
    ServiceLocator::SetGrants(&grants);
    ServiceLocator::SetRewardedVideos(&videos);
    manager.Init();
  }
  // The body runs before the members are destroyed, so the locator lets go of this bed's rules and
  // videos while they still exist, and the world, destroyed last, has its earlier rules back.
  ~Bed() {
    ServiceLocator::SetRewardedVideos(nullptr);
    ServiceLocator::SetGrants(grantDoubles);
    ServiceLocator::SetRequirements(requirementDoubles);
  }
  std::int32_t Gems() { return world.ActivePlayer().GetResourceValue(kGems, world.Clock.GameTime(), true); }

  Testing::MatchTestBed world;
  IRequirementManager* requirementDoubles;
  IGrantManager* grantDoubles;
  RequirementManager requirements;
  GrantManager grants;
  Videos videos;
  FeatureHardBotManager manager;
};

// Content order decides. With the video offer first and no video available the choice falls to the
// gem offer behind it; once a video is available the same list yields the video offer.
TEST(FeatureHardBotManagerTest, TheOfferIsTheFirstThatPassesWithAVideoOfferWaitingForItsVideo) {
  const auto video = Offer(game::HardBotOfferType_Rv, 0, 10);
  const auto gems = Offer(game::HardBotOfferType_Gems, 50, 20);
  const auto refused = Offer(game::HardBotOfferType_Gems, 10, 30, false);
  struct Case {
    const char* name;
    std::vector<game::HardBotOffer> offers;
    bool videoAvailable;
    std::optional<game::HardBotOfferType> expected;
  };
  const Case cases[] = {
      {"the first of two that pass", {gems, video}, true, game::HardBotOfferType_Gems},
      {"a video offer first without a video", {video, gems}, false, game::HardBotOfferType_Gems},
      {"a video offer first with a video", {video, gems}, true, game::HardBotOfferType_Rv},
      {"a failing offer is passed over", {refused, gems}, true, game::HardBotOfferType_Gems},
      {"none applies", {refused}, true, std::nullopt},
      {"no offers", {}, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bed bed(c.offers);
    bed.videos.available = c.videoAvailable;
    const auto offer = bed.manager.GetOffer();
    ASSERT_EQ(offer.has_value(), c.expected.has_value());
    if (offer) {
      EXPECT_EQ(offer->offer_type(), *c.expected);
    }
  }
}

// The offer travels in the command, so the bed's own pack lists none. With 100 gems, a price of
// 100 and a reward of 25 the wallet ends at 100 - 100 + 25 = 25, while 99 gems must fail and stay
// 99. For a video the price is ignored: 10 becomes 35.
TEST(FeatureHardBotManagerTest, ClaimingChargesOnlyAGemOfferAndGrantsTheRewardsOfEveryKind) {
  struct Case {
    const char* name;
    game::HardBotOffer offer;
    std::int32_t gemsBefore;
    bool succeeds;
    std::int32_t gemsAfter;
    int grants;
  };
  const Case cases[] = {
      {"gems, exactly the price", Offer(game::HardBotOfferType_Gems, 100, 25), 100, true, 25, 1},
      {"gems, one short", Offer(game::HardBotOfferType_Gems, 100, 25), 99, false, 99, 0},
      {"gems, no rewards still charged", Offer(game::HardBotOfferType_Gems, 40, 0), 100, true, 60, 0},
      {"a purchase charges nothing", Offer(game::HardBotOfferType_Iap, 100, 25), 0, true, 25, 1},
      {"a video charges nothing", Offer(game::HardBotOfferType_Rv, 100, 25), 10, true, 35, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bed bed({});
    (*bed.world.Record().mutable_wallet())[kGems] = c.gemsBefore;
    const game::PlayerCommandResult result = bed.world.Run(ClaimHardBotOfferCommand::Create(c.offer));
    EXPECT_EQ(result.error_message().empty(), c.succeeds) << result.error_message();
    if (!c.succeeds) {
      EXPECT_EQ(result.error_message(), ClaimHardBotOfferCommand::CantAffordError);
    }
    EXPECT_EQ(bed.Gems(), c.gemsAfter);
    EXPECT_EQ(result.generic_grants_command_result().grants_size(), c.grants);
  }
}

// A match is hard when the games since the last hard one are at least the draw: 4 against 4 is
// hard, 3 against 4 is not.
TEST(FeatureHardBotManagerTest, TheNextBotMatchIsHardOnceTheGamesSinceTheLastReachTheDrawnThreshold) {
  struct Case {
    const char* name;
    bool unlocked;
    std::int32_t gamesSince;
    std::int32_t draw;
    bool expected;
  };
  const Case cases[] = {
      {"below the least threshold", true, 2, 3, false},
      {"at the drawn threshold", true, 4, 4, true},
      {"one short of it", true, 3, 4, false},
      {"at the most", true, 5, 5, true},
      {"locked, however many games", false, 50, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
    Bed bed({}, c.unlocked, [&](std::int32_t min, std::int32_t max) {
      asked.emplace_back(min, max);
      return c.draw;
    });
    bed.world.Record().set_games_since_hard_bot_match(c.gamesSince);
    EXPECT_EQ(bed.manager.ShouldNextBotMatchBeHard(), c.expected);
    // The vector must hold a single pair, so one question makes one draw, with the content's
    // bounds passed unchanged. For a locked feature the number of draws is left open.
    if (c.unlocked) {
      EXPECT_EQ(asked, (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 5}}));
    }
  }
  // A draw that returns its upper bound must land on the last of the two ids, so that bound has to
  // be a valid choice itself.
  Bed bed({}, true, [](std::int32_t, std::int32_t max) { return max; });
  EXPECT_EQ(bed.manager.GetNextHardBotEtid(), 7002);
}

}  // namespace
}  // namespace Vevidu::Game
