// The booted game's pick-a-prize at its last jackpot: the pick lands on the
// stage's tile-set currency, which no tile set takes while every player is in
// the second cosmetics, and the won card pays another of the stage's prizes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "content/grants/LootTableManager.h"
#include "content/grants/RandomManager.h"
#include "content/testing/LootStateLandingOn.h"
#include "engine/scene/Node.h"
#include "features/lobby/carousel/PickPrizeCarouselView.h"
#include "features/rewards/pickprize/PickPrizeManager.h"
#include "player/Player.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {
namespace {

// Completed levels that open pick-a-prize.
constexpr int kPickAPrizeOpen = 15;

class PickPrizeJackpotReachTest : public Testing::LobbyOnLocalServices {
 protected:
  static bool OnTheGame() { return ActiveScreen() != nullptr && ActiveScreen()->TypeName() == "PickPrizeView"; }
  static bool ShowsTheLanding() {
    return TopDialog() != nullptr && TopDialog()->TypeName() == "PickPrizeLandingDialog";
  }
  static game::PickPrizeState& Run() {
    return (*GameState::Player()->Record().mutable_pick_prize_states())[PickPrizeManager::FeatureEtid];
  }
  // The run at that stage, which it cannot lose again, every prize tile owned
  // so that the pick takes the loot, and the loot's roll landing on `outcome`.
  static void StandAt(std::int32_t stage, std::int32_t outcome) {
    Player& player = *GameState::Player();
    const game::PickPrizeComponent& tuning = PickPrizeManager::Component(player);
    for (const std::int32_t tile : tuning.tile_rewards()) {
      (*player.Record().mutable_cosmetics_state()->mutable_tile_states())[tile].set_level(1);
    }
    game::PickPrizeState& run = Run();
    run.set_id(1);
    run.set_stage(stage);
    run.set_last_lost_stage(stage);
    const std::int32_t outcomes = tuning.stages(stage).loot().rolls(0).outcomes_size();
    (*player.Record().mutable_rng_state())[LootTableManager::LootTableRNGState] =
        Testing::LootStateLandingOn(outcome, outcomes);
    player.Random().Init(player.Record());
  }
};

TEST_F(PickPrizeJackpotReachTest, TheLastJackpotsCardPaysWhenItsLootLandsOnATileSetCurrency) {
  BootToTheLobbyAt(kPickAPrizeOpen);
  const game::PickPrizeComponent& tuning = PickPrizeManager::Component(*GameState::Player());
  const std::int32_t last = tuning.stages_size() - 1;
  ASSERT_TRUE(tuning.stages(last).jackpot());
  const game::LootTableRoll& roll = tuning.stages(last).loot().rolls(0);
  std::int32_t currency = -1;
  for (std::int32_t outcome = 0; outcome < roll.outcomes_size(); ++outcome) {
    if (roll.outcomes(outcome).grants(0).grant_type() == game::TileSetCurrencyGrant) currency = outcome;
  }
  ASSERT_GE(currency, 0) << "the last jackpot offers a tile-set currency";
  StandAt(last, currency);

  const std::string page = CarouselPage<PickPrizeCarouselView>();
  ASSERT_FALSE(page.empty()) << "pick-a-prize has its page";
  ASSERT_TRUE(TapShowing(page + "/**/Play"));
  ASSERT_TRUE(FramesUntil([] { return OnTheGame() || ShowsTheLanding(); }, 3000));
  if (ShowsTheLanding()) {
    ASSERT_TRUE(FramesUntil([&] { return TapShowing(TopDialog()->GetNode().Path() + "/**/Play"); }, 600));
  }
  ASSERT_TRUE(FramesUntil(OnTheGame, 3000)) << (TopDialog() != nullptr ? TopDialog()->TypeName() : "no dialog");
  CloseWhatTheVisitShows();
  // The cards share their path: the first that takes the tap is picked.
  ASSERT_TRUE(FramesUntil(
      [&] {
        for (Engine::Node* card : harness.Find(ActiveScreen()->GetNode().Path() + "/Cards/**/Button").All()) {
          if (TapShown(*card)) return true;
        }
        return false;
      },
      600));
  ASSERT_TRUE(FramesUntil([&] { return Run().stage() == last + 1 || Panicked(); }, 3000));
  ASSERT_FALSE(Panicked()) << PanicMessage();
  ASSERT_EQ(Run().rewards_size(), 1);
  const game::Grant& reward = Run().rewards(0);
  EXPECT_EQ(reward.grant_type(), game::ResourceGrant);
  EXPECT_GT(reward.grant_amount(), 0);
  // The ladder is complete: the screen leaves the run, which pays its prize, and celebrates it.
  const auto rewardsShown = [] { return TopDialog() != nullptr && TopDialog()->TypeName() == "IAPCelebrationDialog"; };
  ASSERT_TRUE(FramesUntil(rewardsShown, 3000)) << (TopDialog() != nullptr ? TopDialog()->TypeName() : "no dialog");
  EXPECT_TRUE(Run().cooldown());
  FramesUntil([] { return false; }, 60);
  Shoot("pick-a-prize-last-jackpot-won");
}

}  // namespace
}  // namespace Vevidu::Game
