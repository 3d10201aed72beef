#include "features/teams/TeamCommands.h"

#include "features/teams/ProfilePictureReportedCommand.h"
#include "features/teams/RecordRequestClaimedCommand.h"
#include "features/teams/RecordRequestClickedCommand.h"
#include "features/teams/RecordTeamCreatedCommand.h"
#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {

void TeamCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  registry.Register<RecordRequestClickedCommand>(Envelope::kRecordRequestClicked, &Envelope::record_request_clicked);
  registry.Register<RecordRequestClaimedCommand>(Envelope::kRecordRequestClaimed, &Envelope::record_request_claimed);
  registry.Register<RecordTeamCreatedCommand>(Envelope::kTeamCreated, &Envelope::team_created);
  registry.Register<ProfilePictureReportedCommand>(Envelope::kProfilePictureReported,
                                                   &Envelope::profilepicturereported);
}

}  // namespace Vevidu::Game
