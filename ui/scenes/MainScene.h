#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schema/game/events/ModelEvents.h"
#include "ui/scenes/BaseScene.h"

namespace Vevidu::Game {

class Player;

// The home scene that the shell loads as "MainScene": it holds the game's
// screens, routes the player on arrival (change password for a pending reset
// link, the unfinished first-time-user match, the lobby, or account
// creation), shows the achievements notification when one is scored during
// a match, and offers the back key to the shown screen before the quit prompt.
class MainScene : public BaseScene {
  ENGINE_COMPONENT(MainScene)
 public:
  static constexpr const char* CreateAccountViewId = "CreateAccount";
  static constexpr const char* LobbyScreenViewId = "Lobby";
  static constexpr const char* GameScreenViewId = "Game";
  static constexpr const char* GameScreenViewId_TurnBased = "Game_TurnBased";
  static constexpr const char* PlayerStatsScreenViewId = "PlayerStats";
  static constexpr const char* HighScoreEventScreenViewId = "HighScoreEvent";
  static constexpr const char* TotalScoreEventScreenViewId = "TotalScoreEvent";
  static constexpr const char* DuelJourneyScreenViewId = "DuelJourney";
  static constexpr const char* PickPrizeViewId = "PickPrize";
  static constexpr const char* TempleViewId = "Temple";

  // The screen ids the home scene registers; each screen's template is "UI/Screens/<id>".
  static const std::vector<std::string>& ScreenIds();
  static std::string ScreenAssetPath(std::string_view id);

  // Opens the change-password panel at once when the active scene is the
  // home scene; otherwise nothing.
  static void ShowPasswordReset(const std::string& token, const std::string& hash);

  Engine::Task<bool> Setup(std::shared_ptr<BaseSceneArguments> arguments) override;
  Engine::Task<bool> CleanUp() override;
  void OnEscapePressed() override;
  Engine::Task<bool> OnDisplayed() override;
  void OnDestroy() override;

  // Shows the achievements notification when a match screen is up and it has notifications.
  void OnAchievementScored(game::ModelEvent& modelEvent);

 private:
  void Route();
  bool StartUnfinishedFirstMatch(Player& player);
  void RouteNewPlayer();
  void RemoveAchievementListener();

  Player* listenedTo_ = nullptr;
};

}  // namespace Vevidu::Game
