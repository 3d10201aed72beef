#pragma once

namespace Engine {
class NodeBuilder;
}

namespace Vevidu::Game {

class ScrollingListView;
class TeamEventView;

// The code-drawn rows of the team lists, the team event page and the team
// button of the feature bar.
namespace TeamListTemplates {

void AddTeamRow(ScrollingListView& list);
void AddJoinRequestRow(ScrollingListView& list);
TeamEventView& BuildTeamEventView(Engine::NodeBuilder node);
void RegisterTeamHUDButton();

}  // namespace TeamListTemplates
}  // namespace Vevidu::Game
