/*
 * Binds each teams command class to its envelope case and to the accessor that takes its message
 * out of the envelope, so that a registry filled here can find the execution for a command.
 */
#include "features/teams/TeamCommands.h"

#include "features/teams/ProfilePictureReportedCommand.h"
#include "features/teams/RecordRequestClaimedCommand.h"
#include "features/teams/RecordRequestClickedCommand.h"
#include "features/teams/RecordTeamCreatedCommand.h"
#include "features/teams/SaveInviteLinkCommand.h"
#include "features/teams/TeamEventCommands.h"
#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {

void TeamCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  // The case and the accessor in one call must belong to the same envelope field. The registration
  // test compares the registered cases with its own list of envelopes, so both change together.
  registry.Register<RecordRequestClickedCommand>(Envelope::kRecordRequestClicked, &Envelope::record_request_clicked);
  registry.Register<RecordRequestClaimedCommand>(Envelope::kRecordRequestClaimed, &Envelope::record_request_claimed);
  registry.Register<RecordTeamCreatedCommand>(Envelope::kTeamCreated, &Envelope::team_created);
  registry.Register<ProfilePictureReportedCommand>(Envelope::kProfilePictureReported,
                                                   &Envelope::profilepicturereported);
  registry.Register<TeamEventBeginCommand>(Envelope::kTeamEventBegin, &Envelope::team_event_begin);
  registry.Register<TeamEventCleanupCommand>(Envelope::kTeamEventCleanup, &Envelope::team_event_cleanup);
  registry.Register<SaveInviteLinkCommand>(Envelope::kSaveInviteLink, &Envelope::save_invite_link);
}

}  // namespace Vevidu::Game
