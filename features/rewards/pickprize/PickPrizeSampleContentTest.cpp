// Our own sample ladder played through its commands with the real collection
// levels: whatever outcome a stage's loot roll lands on, a won pick pays a
// resource the player can have, with or without a tile set open.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "content/grants/LootTableManager.h"
#include "content/grants/RandomManager.h"
#include "content/testing/LootStateLandingOn.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"
#include "features/rewards/pickprize/PickPrizeCommands.h"
#include "features/tiles/CollectionLevelManager.h"
#include "features/tiles/TileCommands.h"
#include "player/Player.h"
#include "player/testing/MapExperiments.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

// The template under test. The same id keys the run's state in the player's record.
constexpr std::int32_t Etid = KnownETs::FeaturePickPrize;

// The sample templates a run reads, copied into a test pack.
TestContentPack SampleLadderPack() {
  // The sample manager lives only for this call, so whatever a run needs has to be copied into the
  // pack before returning.
  TestContentManager sample{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};
  TestContentPack pack;
  const auto copy = [&](const game::EntityTemplate* et) {
    std::vector<game::EntityTag> tags;
    // Protobuf hands repeated enum values out as plain ints, hence the cast back before they are
    // added.
    for (const int tag : et->tags()) tags.push_back(static_cast<game::EntityTag>(tag));
    *pack.Add(et->entity_template_id(), sample.Manager().GetEntityTemplateName(et), tags).mutable_components() =
        et->components();
  };
  // All tile sets, styles and resources go in, because the test later looks up the paid grant's
  // subject in this pack.
  for (const game::EntityTag tag : {game::TileSet, game::TileStyle, game::Resource}) {
    for (const game::EntityTemplate* et : sample.Manager().GetEntityTemplatesByTag(tag, false)) copy(et);
  }
  // These are needed one by one: the ladder itself and the tuning templates beside it.
  for (const std::int32_t etid :
       {Etid, KnownETs::CollectionLevelTuning, KnownETs::FeatureCosmetics, KnownETs::GlobalTuningEtid}) {
    copy(sample.Manager().GetEntityTemplateById(etid));
  }
  return pack;
}

// Whose tiles a tile-set currency finds a set among.
struct Collector {
  const char* name;
  bool setOpen;
  // Experiment name to arm; empty leaves the player without a listed arm.
  std::map<std::string, std::int32_t> variants;
  // Chooses the expectation for a landed grant that is not a resource: paid as a tile set's
  // currency, or rolled again.
  bool currencyConverts;
};

// A player at `stage` of a run who owns every prize tile, so the pick neither
// rolls a loss nor a tile: it takes the loot, and the loot's roll lands on `outcome`.
struct SampleRun {
  // The order matters: experiments and the counter are set before the levels are initialised, and
  // the record is complete before the random streams are read from it.
  SampleRun(const TestContentPack& pack, const Collector& collector, std::int32_t stage, std::int32_t outcome)
      : bed(pack) {
    PickPrizeCommands::Register(bed.Registry);
    TileCommands::Register(bed.Registry);
    auto experiments = std::make_unique<Testing::MapExperiments>();
    experiments->Variants = collector.variants;
    bed.Player().SetExperiments(std::move(experiments));
    // The locator keeps the address of this run's own levels, and a later SampleRun replaces it.
    // Execute a run's command before building the next run.
    ServiceLocator::SetCollectionLevelManager(&levels);
    if (collector.setOpen) bed.Player().SetCounter(CollectionLevelManager::kCollectionSetUnlockCounter, 1);
    levels.Init(bed.Player(), bed.Time.GameTime());
    for (int i = 0; i < 10; ++i) bed.Loop.Pump();
    const game::PickPrizeComponent& tuning = bed.Player().GetEntityTemplateById(Etid)->components().pick_prize();
    // A level of 1 on every tile reward makes the player own them all, which leaves the pick no
    // tile to give.
    for (const std::int32_t tile : tuning.tile_rewards()) {
      (*bed.Record().mutable_cosmetics_state()->mutable_tile_states())[tile].set_level(1);
    }
    game::PickPrizeState& state = (*bed.Record().mutable_pick_prize_states())[Etid];
    state.set_id(1);
    state.set_stage(stage);
    // With the last lost stage equal to the current one, this stage counts as already lost, so the
    // pick is won.
    state.set_last_lost_stage(stage);
    // The landing state depends on how many outcomes the roll has, so the count is read from the
    // same stage the run stands on. Only the first roll is considered.
    const std::int32_t outcomes = tuning.stages(stage).loot().rolls(0).outcomes_size();
    (*bed.Record().mutable_rng_state())[LootTableManager::LootTableRNGState] =
        Testing::LootStateLandingOn(outcome, outcomes);
    // Must follow the write to rng_state; initialised earlier, the streams would not start from
    // the prepared landing.
    bed.Player().Random().Init(bed.Record());
  }

  PlayerTestBed bed;
  CollectionLevelManager levels{{}, 7};
};

// Compares type, subject and amount only; other fields of a grant do not count as a difference.
bool SameGrant(const game::Grant& a, const game::Grant& b) {
  return a.grant_type() == b.grant_type() && a.grant_subject_id() == b.grant_subject_id() &&
         a.grant_amount() == b.grant_amount();
}

// The sample ladder and the currencies of its tile sets, read from the sample itself.
struct SampleLadder {
  // Tuning is a copy and the currencies are plain ids, so both outlive the sample manager, which
  // is gone when the constructor ends.
  SampleLadder() {
    TestContentManager sample{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};
    Tuning = sample.Manager().GetEntityTemplateById(Etid)->components().pick_prize();
    for (const game::EntityTemplate* set : sample.Manager().GetEntityTemplatesByTag(game::TileSet, false)) {
      SetCurrencies.insert(set->components().tile_set().tile_set_currency_etid());
    }
  }
  // Whether the reward is the resource grant of one of the stage's outcomes.
  bool IsAnOutcomeOf(std::int32_t stage, const game::Grant& reward) const {
    // Looks at the first grant of each outcome, the same one the test takes as landed.
    for (const game::LootTableOutcome& outcome : Tuning.stages(stage).loot().rolls(0).outcomes()) {
      if (SameGrant(outcome.grants(0), reward)) return true;
    }
    return false;
  }
  game::PickPrizeComponent Tuning;
  std::set<std::int32_t> SetCurrencies;
};

// Walks each collector through each stage and each outcome, with a fresh SampleRun every time so
// that no pick inherits state from another.
TEST(PickPrizeSampleContentTest, AWonPickPaysAtEveryStageWhateverTheLootLandsOn) {
  const TestContentPack pack = SampleLadderPack();
  const SampleLadder ladder;
  const Collector collectors[] = {
      {"a tile set opened by the collection levels", true, {}, true},
      {"no tile set opened yet: the default set takes it", false, {}, true},
      // The game runs every player in this arm: "cosmetics_v2" is a stable experiment.
      {"the second cosmetics, where no tile set takes a currency", false, {{"cosmetics_v2", 1}}, false},
  };
  Engine::TestLogSink log;
  for (const Collector& collector : collectors) {
    for (std::int32_t stage = 0; stage < ladder.Tuning.stages_size(); ++stage) {
      const game::LootTableComponent& loot = ladder.Tuning.stages(stage).loot();
      // SampleRun prepares the landing for roll 0 alone; with a second roll the prize could come
      // from a draw the test does not steer.
      ASSERT_EQ(loot.rolls_size(), 1) << "each outcome is reached through the table's only roll";
      for (std::int32_t outcome = 0; outcome < loot.rolls(0).outcomes_size(); ++outcome) {
        const game::Grant& landed = loot.rolls(0).outcomes(outcome).grants(0);
        SCOPED_TRACE(std::string(collector.name) + ", stage " + std::to_string(stage) + ", landing on " +
                     landed.ShortDebugString());
        SampleRun run(pack, collector, stage, outcome);
        // The command names the stage that SampleRun wrote into the state.
        const game::PlayerCommandResult result = run.bed.Execute(PickPrizeCommand::Create(Etid, stage));
        ASSERT_TRUE(result.successful()) << result.error_message();
        ASSERT_TRUE(result.pick_prize_result().has_reward()) << "a won pick pays";
        const game::Grant& reward = result.pick_prize_result().reward();
        EXPECT_EQ(reward.grant_type(), game::ResourceGrant);
        EXPECT_GT(reward.grant_amount(), 0);
        // The paid subject must resolve to a template the player can look up, not merely be a
        // non-zero id.
        EXPECT_NE(run.bed.Player().GetEntityTemplateById(reward.grant_subject_id()), nullptr);
        // Three cases follow: a resource is paid unchanged, a tile-set currency becomes the
        // currency of some set in the same amount, and one that no set takes is replaced by
        // another outcome of the stage.
        if (landed.grant_type() == game::ResourceGrant) {
          EXPECT_TRUE(SameGrant(reward, landed)) << "the outcome landed on pays: " << reward.ShortDebugString();
        } else if (collector.currencyConverts) {
          EXPECT_TRUE(ladder.SetCurrencies.contains(reward.grant_subject_id())) << reward.ShortDebugString();
          EXPECT_EQ(reward.grant_amount(), landed.grant_amount());
        } else {
          EXPECT_TRUE(ladder.IsAnOutcomeOf(stage, reward)) << "rolled again: " << reward.ShortDebugString();
          // Built from the same four inputs, this run starts from the same record, so the second
          // roll has to give the same prize too.
          SampleRun again(pack, collector, stage, outcome);
          const game::PlayerCommandResult repeated = again.bed.Execute(PickPrizeCommand::Create(Etid, stage));
          EXPECT_TRUE(SameGrant(repeated.pick_prize_result().reward(), reward)) << "one record rolls one prize";
        }
        // A won pick moves the run up exactly one stage and records one reward, for example from
        // stage 0 to stage 1.
        EXPECT_EQ(run.bed.Record().pick_prize_states().at(Etid).stage(), stage + 1);
        EXPECT_EQ(run.bed.Record().pick_prize_states().at(Etid).rewards_size(), 1);
      }
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
