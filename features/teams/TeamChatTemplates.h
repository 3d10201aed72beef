#pragma once

namespace Engine {
class NodeBuilder;
}

namespace Vevidu::Game {

// The team chat's layout drawn in code: "UI/Teams/TeamChatView", holding the
// list with its eight row templates, the write and request buttons, the
// online label and the reloading overlay.
void RegisterTeamChatTemplates();

// The same layout built into `root`, for screens that hold the chat as a tab.
void BuildTeamChatView(Engine::NodeBuilder& root);

}  // namespace Vevidu::Game
