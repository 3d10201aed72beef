#include "ui/scenes/MainScene.h"

namespace Vevidu::Game {

const std::vector<std::string>& MainScene::ScreenIds() {
  static const std::vector<std::string> ids = {"Lobby",          "Game",
                                               "Game_TurnBased", "CreateAccount",
                                               "DuelJourney",    "RankingChallenge",
                                               "HighScoreEvent", "TotalScoreEvent",
                                               "PlayerStats",    "PickPrize",
                                               "Temple"};
  return ids;
}

std::string MainScene::ScreenAssetPath(std::string_view id) { return "UI/Screens/" + std::string(id); }

void MainScene::OnEscapePressed() {
  if (ScreenView* screen = GetActiveScreenView(); screen != nullptr && screen->OnEscapePressed()) return;
  BaseScene::OnEscapePressed();
}

}  // namespace Vevidu::Game
