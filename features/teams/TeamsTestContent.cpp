#include "features/teams/TeamsTestContent.h"

#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::Testing {

TestContentPack TeamsTestContent::Pack(Options options) {
  TestContentPack pack;
  TestResources::Add(pack, Coins, 0, 1000000);
  TestResources::Add(pack, KnownETs::ScoreCurrency, 0, 1000000);
  *pack.Add(KnownETs::FeatureTeams, "FeatureTeams")
       .mutable_components()
       ->mutable_feature()
       ->mutable_requirements()
       ->add_unlock() = TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, TeamsFlag);
  auto& tuning = *pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning").mutable_components()->mutable_global_tuning();
  if (options.WithTeamTuning) {
    auto& teams = *tuning.mutable_teams();
    teams.add_level_requirement_thresholds(1);
    if (options.WithCreateCost) {
      *teams.mutable_team_create_cost() =
          TestResources::Check(game::ResourceRequirement, game::GreaterThanOrEqualTo, CreateCost, "", Coins);
    }
  }
  return pack;
}

}  // namespace Vevidu::Game::Testing
