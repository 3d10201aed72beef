/*
 * Builds a content pack in memory, template by template, so that a test can choose through the
 * options how much of the team tuning exists.
 */
#include "features/teams/TeamsTestContent.h"

#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::Testing {

TestContentPack TeamsTestContent::Pack(Options options) {
  TestContentPack pack;
  auto& coins = *pack.Add(Coins, "e_Coins", {game::Resource}).mutable_components()->mutable_resource();
  coins.set_storage(game::WalletStorageLocation);
  coins.set_max_value(1000000);
  TestResources::Add(pack, KnownETs::ScoreCurrency, 0, 1000000);
  *pack.Add(KnownETs::FeatureTeams, "FeatureTeams")
       .mutable_components()
       ->mutable_feature()
       ->mutable_requirements()
       ->add_unlock() = TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, TeamsFlag);
  auto& tuning = *pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning").mutable_components()->mutable_global_tuning();
  // Without team tuning the global tuning template is still in the pack, but its teams part stays
  // unset, and the thresholds and the create cost are ignored.
  if (options.WithTeamTuning) {
    auto& teams = *tuning.mutable_teams();
    // The given order is kept: {1, 5} adds the entry 1 and then 5.
    for (const std::int32_t threshold : options.Thresholds) teams.add_level_requirement_thresholds(threshold);
    if (options.WithCreateCost) {
      *teams.mutable_team_create_cost() =
          TestResources::Check(game::ResourceRequirement, game::GreaterThanOrEqualTo, CreateCost, "", Coins);
    }
  }
  return pack;
}

}  // namespace Vevidu::Game::Testing
