#pragma once

namespace Engine {
class NodeBuilder;
}

namespace Vevidu::Game {

class AchievementsUI;

// The achievements list, drawn in code, filling `list`: its viewport, its row templates and where claims fly to.
AchievementsUI& BuildAchievementsList(Engine::NodeBuilder& list);

// The achievements dialog, its tutorial and new-feature dialogs and the feature bar's button.
void RegisterAchievementsScreenTemplates();

}  // namespace Vevidu::Game
