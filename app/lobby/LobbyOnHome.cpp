/*
 * Polls for an active home scene and asks it for the lobby screen, remembering the scene so that
 * later frames on it do nothing.
 */
#include "app/lobby/LobbyOnHome.h"

#include "app/core/MainGame.h"
#include "features/lobby/LobbyScreenView.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"

namespace Vevidu::Game {

void LobbyOnHome::Update() {
  auto* ui = UIManager::Installed();
  if (ui == nullptr || !ui->IsSceneActive(MainGame::HomeSceneName)) return;
  BaseScene* scene = ui->ActiveScene();
  if (scene == nullptr || shownOn_.Get() == scene) return;
  shownOn_ = scene;
  scene->ShowScreen(LobbyScreenView::Id);
}

}  // namespace Vevidu::Game
