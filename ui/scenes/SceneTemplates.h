#pragma once

namespace Vevidu::Game {

// The scene templates: the home scene under "SceneElements/MainScene/MainScene".
void RegisterSceneTemplates();

}  // namespace Vevidu::Game
