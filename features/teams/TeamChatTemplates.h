#pragma once

namespace Vevidu::Game {

// The team chat's layout drawn in code: "UI/Teams/TeamChatView", holding the
// list with its eight row templates, the write and request buttons, the
// online label and the reloading overlay.
void RegisterTeamChatTemplates();

}  // namespace Vevidu::Game
