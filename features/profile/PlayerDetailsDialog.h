#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "services/social/PlayerProfile.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class TeamEmblem;
class TextLabel;

struct PlayerDetailsDialogParams : BaseDialogParams {
  static constexpr const char* Asset = "UI/Dialogs/PlayerDetailsDialog";
  PlayerDetailsDialogParams() { AssetName = Asset; }
  std::shared_ptr<Engine::Promise<bool>> Promise;
  std::shared_ptr<Services::Social::PlayerProfile> Profile;
};

// One player's card: the full name, level, last-seen text, picture and team
// emblem. The team button leads to the player's own team dialog, or to the
// other player's team.
class PlayerDetailsDialog : public BaseDialog {
  ENGINE_COMPONENT(PlayerDetailsDialog)
  ENGINE_REFS(BaseDialog, ScreenNameText, LevelLabel, LastSeenLabel, PlayerIconHolder, TeamEmblem, picture_)
 public:
  // Completes with false once the dialog has closed.
  static Engine::Task<bool> Display(std::shared_ptr<Services::Social::PlayerProfile> profile);

  Engine::Ref<TextLabel> ScreenNameText;
  Engine::Ref<TextLabel> LevelLabel;
  Engine::Ref<TextLabel> LastSeenLabel;
  Engine::Ref<Engine::Node> PlayerIconHolder;
  Engine::Ref<Game::TeamEmblem> TeamEmblem;

  void Show() override;
  void Close() override;
  Engine::Task<void> LoadProfilePic();
  void OnOkClicked() { Close(); }
  void OnTeamsClicked();
  Engine::Task<void> BeginTeamsClicked();
  void UpdateScore() {}

 private:
  std::shared_ptr<Services::Social::PlayerProfile> profile_;
  std::shared_ptr<Engine::Promise<bool>> promise_;
  Engine::Ref<Engine::Node> picture_;
};

}  // namespace Vevidu::Game
