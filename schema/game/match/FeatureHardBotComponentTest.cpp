/*
 * Tests the hard-bot rules with a scripted random source and a fake requirement check, so that
 * each outcome follows from known draws. The script also records the bounds of each draw, which
 * lets the tests tell a skipped draw from one that happened to give the same answer.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "schema/game/match/FeatureHardBotComponent.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

// A draw that answers from a script and records what it was asked.
struct ScriptedRandom {
  std::vector<int> answers;
  std::vector<std::pair<int, int>> asked;

  RandomInclusive Draw() {
    // The returned function holds a pointer to this object, which must outlive it. Functions from
    // several `Draw` calls share one script, and each draw needs an answer left in it, because
    // `front` on an empty vector is undefined.
    return [this](int min, int max) {
      asked.emplace_back(min, max);
      const int answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    };
  }
};

FeatureHardBotComponent Cooldown(int min, int max) {
  FeatureHardBotComponent feature;
  feature.mutable_hard_bot_match_cooldown()->set_min(min);
  feature.mutable_hard_bot_match_cooldown()->set_max(max);
  return feature;
}

TEST(FeatureHardBotComponentTest, OfferIsTheFirstPassingOneWithAVideoWhenItNeedsOne) {
  FeatureHardBotComponent feature;
  // Adding to a repeated message field does not move the earlier messages, so these references
  // stay valid and their addresses can be compared with the returned pointer.
  HardBotOffer& video = *feature.add_offers();
  video.set_offer_type(HardBotOfferType_Rv);
  HardBotOffer& gated = *feature.add_offers();
  gated.set_offer_type(HardBotOfferType_Gems);
  *gated.mutable_requirements() = FakeRequirementManager::With({"spender"});
  HardBotOffer& fallback = *feature.add_offers();
  fallback.set_offer_type(HardBotOfferType_Iap);

  FakeRequirementManager check;
  EXPECT_EQ(GetHardBotOffer(feature, check, true), &video);
  EXPECT_EQ(GetHardBotOffer(feature, check, false), &gated);  // no video: the video offer is skipped
  check.Fail("spender");
  EXPECT_EQ(GetHardBotOffer(feature, check, false), &fallback);

  // Removes the fallback at index 2, leaving the video offer without a video and the gem offer
  // with its failing requirement.
  feature.mutable_offers()->DeleteSubrange(2, 1);
  EXPECT_EQ(GetHardBotOffer(feature, check, false), nullptr);  // nothing applies: no offer
}

TEST(FeatureHardBotComponentTest, OnlyGemOffersNeedTheirPrice) {
  HardBotOffer offer;
  offer.set_gem_price(30);
  offer.set_offer_type(HardBotOfferType_Gems);
  EXPECT_TRUE(CanAffordHardBotOffer(offer, 30));
  EXPECT_FALSE(CanAffordHardBotOffer(offer, 29));
  offer.set_offer_type(HardBotOfferType_Rv);
  EXPECT_TRUE(CanAffordHardBotOffer(offer, 0));
}

TEST(FeatureHardBotComponentTest, HardMatchOnceTheGamesReachAFreshThreshold) {
  // The thresholds 4, 4 and 3 meet 3, 4 and 3 games: 3 is below 4, then 4 reaches 4, and 3 reaches
  // the newly drawn 3. The last call could not succeed if the earlier threshold of 4 were kept.
  ScriptedRandom random{{4, 4, 3}};
  const FeatureHardBotComponent feature = Cooldown(3, 5);
  EXPECT_FALSE(ShouldNextBotMatchBeHard(feature, true, 3, random.Draw()));
  EXPECT_TRUE(ShouldNextBotMatchBeHard(feature, true, 4, random.Draw()));
  EXPECT_TRUE(ShouldNextBotMatchBeHard(feature, true, 3, random.Draw()));
  EXPECT_EQ(random.asked,
            (std::vector<std::pair<int, int>>{{3, 5}, {3, 5}, {3, 5}}));  // both ends inclusive, every call
}

TEST(FeatureHardBotComponentTest, LockedFeatureDrawsNothingAndSaysNo) {
  // The script is empty because a locked feature must return before it draws; even a 0 to 0 range
  // with 100 games does not make the match hard.
  ScriptedRandom random;
  EXPECT_FALSE(ShouldNextBotMatchBeHard(Cooldown(0, 0), false, 100, random.Draw()));
  EXPECT_TRUE(random.asked.empty());
}

TEST(FeatureHardBotComponentTest, DegenerateCooldownRanges) {
  ScriptedRandom random{{0, 0, 6}};
  EXPECT_TRUE(ShouldNextBotMatchBeHard(Cooldown(0, 0), true, 0, random.Draw()));  // threshold 0: always
  EXPECT_TRUE(ShouldNextBotMatchBeHard(Cooldown(0, 0), true, 0, random.Draw()));
  // Equal bounds are not crossed, so this range still draws and takes the third scripted answer,
  // 6.
  EXPECT_FALSE(ShouldNextBotMatchBeHard(Cooldown(6, 6), true, 5, random.Draw()));
  ScriptedRandom none;
  EXPECT_FALSE(ShouldNextBotMatchBeHard(Cooldown(8, 2), true, 7, none.Draw()));  // crossed: its min, no draw
  EXPECT_TRUE(ShouldNextBotMatchBeHard(Cooldown(8, 2), true, 8, none.Draw()));
  EXPECT_TRUE(none.asked.empty());
}

TEST(FeatureHardBotComponentTest, NextHardBotIsPickedFromTheList) {
  FeatureHardBotComponent feature;
  ScriptedRandom random{{2}};
  // The empty list returns before drawing, which leaves the scripted 2 for the next call, where it
  // selects the third id.
  EXPECT_FALSE(GetNextHardBotEtid(feature, random.Draw()));  // nothing to pick
  for (int etid : {111694, 111695, 111696}) feature.add_hard_bot_match_etids(etid);
  EXPECT_EQ(GetNextHardBotEtid(feature, random.Draw()), 111696);
  EXPECT_EQ(random.asked, (std::vector<std::pair<int, int>>{{0, 2}}));
}

}  // namespace
}  // namespace game
