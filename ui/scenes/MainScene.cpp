/*
 * Runs the home scene and decides what the player sees first. Setup waits for the base set-up and
 * then calls Route, which tries the destinations in a fixed order and ends at the lobby.
 * OnDisplayed subscribes to the player's achievement events and keeps that player in listenedTo_;
 * CleanUp, OnDestroy and the next OnDisplayed drop the subscription again through
 * RemoveAchievementListener.
 */
#include "ui/scenes/MainScene.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "match/play/LocalMatch.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IUserAccountManager.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/IAchievementsNotification.h"
#include "ui/scenes/CreateAccountScreenArgs.h"

namespace Vevidu::Game {
namespace {

// The identity client's credential types the routing looks at.
constexpr std::int32_t EmailCredentials = 2;
constexpr std::int32_t FacebookCredentials = 5;

constexpr const char* FtueMode = "ftue";
constexpr const char* MainTutorialFlag = "main_tutorial";
constexpr const char* FacebookOffFlag = "facebook_off";

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.Words.MainScene"); }

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. "RankingChallenge" is the only id here without a constant in the class.
const std::vector<std::string>& MainScene::ScreenIds() {
  static const std::vector<std::string> ids = {LobbyScreenViewId,
                                               GameScreenViewId,
                                               GameScreenViewId_TurnBased,
                                               CreateAccountViewId,
                                               DuelJourneyScreenViewId,
                                               "RankingChallenge",
                                               HighScoreEventScreenViewId,
                                               TotalScoreEventScreenViewId,
                                               PlayerStatsScreenViewId,
                                               PickPrizeViewId,
                                               TempleViewId};
  return ids;
}

std::string MainScene::ScreenAssetPath(std::string_view id) { return "UI/Screens/" + std::string(id); }

// Goes through the gated ShowScreen, so it also has no effect while the home scene's input is off.
// The panel opens with canExit false.
void MainScene::ShowPasswordReset(const std::string& token, const std::string& hash) {
  auto* ui = UIManager::Installed();
  auto* scene = ui != nullptr ? dynamic_cast<MainScene*>(ui->ActiveScene()) : nullptr;
  if (scene == nullptr) return;
  scene->ShowScreen(CreateAccountViewId,
                    CreateAccountScreenArgs{CreateAccountContainer::ChangePassword, false, token, hash}, true);
}

Engine::Task<bool> MainScene::Setup(std::shared_ptr<BaseSceneArguments> arguments) {
  // Must finish before routing: the base set-up switches input on, and ShowScreen drops requests
  // while it is off.
  co_await BaseScene::Setup(std::move(arguments));
  Route();
  co_return true;
}

// The order of the checks is the priority. A player without a finished account goes to account
// creation even when a reset link or a first match is waiting, and a reset link comes before the
// match.
void MainScene::Route() {
  Player* player = GameState::Player();
  if (player == nullptr) {
    Log().Error("No player to route on the home scene");
    return;
  }
  if (!player->Record().has_setup_account()) {
    RouteNewPlayer();
    return;
  }
  if (GameState::GoToResetPassword()) {
    ShowPasswordReset(GameState::ResetPasswordToken(), GameState::ResetPasswordHash());
    // Cleared after the token and hash have been handed over, so that the next arrival is not sent
    // to the panel again.
    GameState::SetGoToResetPassword(false);
    return;
  }
  if (StartUnfinishedFirstMatch(*player)) return;
  ShowScreen(LobbyScreenViewId, std::any(), true);
}

// Looks for the first stored match in the "ftue" mode while the tutorial flag is not negative. A
// flag that was never set reads as 0 and so counts as unfinished, while -1 skips the match. True
// tells Route not to open the lobby.
bool MainScene::StartUnfinishedFirstMatch(Player& player) {
  for (auto& [id, stored] : *player.Record().mutable_local_matches()) {
    const auto match = ToMatch(stored);
    if (match.Mode() != FtueMode || player.GetFlag(MainTutorialFlag, 0) < 0) continue;
    if (auto* pellmora = ServiceLocator::Pellmora()) {
      Common::TaskExtensions::WrapErrors(pellmora->BeginPlayMatch(stored.unique_id(), "load"));
    } else {
      Log().Error("No match-play service to resume the first match with");
    }
    return true;
  }
  return false;
}

// The credential types choose the panel. With types {2, 5}, email leads to CreateProfile and the
// other type also sets "facebook_off" to 1; with {5} alone the flag is set but the panel is
// Account. Without an account manager both stay false, which gives Account and no flag.
void MainScene::RouteNewPlayer() {
  bool email = false;
  bool facebook = false;
  if (const auto* accounts = ServiceLocator::UserAccountManager()) {
    const auto types = accounts->ActiveCredentialTypes();
    email = std::ranges::find(types, EmailCredentials) != types.end();
    facebook = std::ranges::find(types, FacebookCredentials) != types.end();
  }
  if (facebook) Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(FacebookOffFlag, 1)));
  ShowScreen(
      CreateAccountViewId,
      CreateAccountScreenArgs{email ? CreateAccountContainer::CreateProfile : CreateAccountContainer::Account, false},
      true);
}

Engine::Task<bool> MainScene::CleanUp() {
  RemoveAchievementListener();
  return Engine::Task<bool>::FromResult(true);
}

// The shown screen gets the key first, and a true result means it has dealt with it. The base
// handling, the quit prompt, follows only when no screen is up or the screen returns false.
void MainScene::OnEscapePressed() {
  if (ScreenView* screen = GetActiveScreenView(); screen != nullptr && screen->OnEscapePressed()) return;
  BaseScene::OnEscapePressed();
}

Engine::Task<bool> MainScene::OnDisplayed() {
  // Removing first keeps a repeated display from subscribing the same player twice.
  RemoveAchievementListener();
  if (Player* player = GameState::Player()) {
    listenedTo_ = player;
    SubscribeAchievementScoredModelEvent(*player, ModelEventCallback(this, &MainScene::OnAchievementScored));
  }
  return Engine::Task<bool>::FromResult(true);
}

void MainScene::OnDestroy() {
  // Covers a scene that is destroyed without a CleanUp, since the callback holds a pointer to this
  // scene.
  RemoveAchievementListener();
  BaseScene::OnDestroy();
}

void MainScene::RemoveAchievementListener() {
  // The record may have been replaced by a restart; only the one listened to is touched.
  if (listenedTo_ != nullptr && listenedTo_ == GameState::Player())
    UnsubscribeAchievementScoredModelEvent(*listenedTo_, ModelEventCallback(this, &MainScene::OnAchievementScored));
  // Cleared even when nothing was unsubscribed, so the old pointer is not kept and a second call
  // does nothing.
  listenedTo_ = nullptr;
}

// Looks at the manager's active scene, not at this one, and displays only over the two match
// screens. An achievement scored in the lobby, for example, returns at the id check.
void MainScene::OnAchievementScored(game::ModelEvent& /*modelEvent*/) {
  auto* ui = UIManager::Installed();
  BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  ScreenView* screen = scene != nullptr ? scene->GetActiveScreenView() : nullptr;
  if (screen == nullptr) return;
  const std::string& id = screen->Id();
  if (id != GameScreenViewId && id != GameScreenViewId_TurnBased) return;
  IAchievementsNotification* notification = ui->AchievementsNotification();
  if (notification != nullptr && notification->ShouldDisplay()) notification->Display();
}

}  // namespace Vevidu::Game
