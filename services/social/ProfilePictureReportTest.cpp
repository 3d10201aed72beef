/*
 * Checks the order in which a profile picture report is handled: the player's command goes to the
 * recording simulation first, and the local social service hears of it after that command is
 * answered. The fixture puts two players on one set of local services and hands the simulation to
 * the service locator. The tests then compare the commands the simulation recorded with the
 * reports the service counted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "player/testing/RecordingSimulation.h"
#include "services/social/testing/LocalSocialPlayers.h"

namespace Vevidu::Services::Social {
namespace {

constexpr auto kReported = game::PlayerCommand::kProfilePictureReported;

// Two players on the local services, the reporter's command pipeline standing by.
class ProfilePictureReportTest : public ::testing::Test {
 protected:
  // The players already exist when this runs, because members are built before the constructor
  // body.
  ProfilePictureReportTest() { Game::ServiceLocator::SetSimulationManager(&simulation); }

  std::int64_t Reports() { return players.services.Host().Social().ProfilePictureReports(reported->Id); }

  Game::HubScope hubs;
  Game::RecordingSimulation simulation;
  LocalSocialPlayers players;
  std::unique_ptr<LocalSocialPlayers::Player> reporter = players.NewPlayer();
  std::unique_ptr<LocalSocialPlayers::Player> reported = players.NewPlayer();
};

TEST_F(ProfilePictureReportTest, TheRecordListsTheReportBeforeTheServiceHearsOfIt) {
  simulation.HoldAnswers = true;
  const auto reporting = reporter->Social->ReportProfilePicture(reported->Id);
  for (int frame = 0; frame < 20; ++frame) players.loop.Frame(0.05);
  ASSERT_EQ(simulation.Count(kReported), 1);
  EXPECT_EQ(simulation.Commands.back().profilepicturereported().player_id(), reported->Id);
  EXPECT_EQ(Reports(), 0) << "the service is told only once the record holds the report";
  EXPECT_FALSE(reporting.IsCompleted());

  // Releasing the held answer lets the same pending task go on to the service, so the count moves
  // from 0 to 1.
  simulation.Answer.SetResult(game::PlayerCommandResult());
  EXPECT_TRUE(players.Await(reporting));
  EXPECT_EQ(Reports(), 1);
}

TEST_F(ProfilePictureReportTest, ARefusedReportAnswersFalseAndStaysInTheRecord) {
  // The service takes no report of the reporter's own picture.
  EXPECT_FALSE(players.Await(reporter->Social->ReportProfilePicture(reporter->Id)));
  // The command went out before the service refused, and the refusal does not take it back.
  EXPECT_EQ(simulation.Count(kReported), 1);
  EXPECT_EQ(players.services.Host().Social().ProfilePictureReports(reporter->Id), 0);
}

}  // namespace
}  // namespace Vevidu::Services::Social
