#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace game {
class ModelEvent;
}  // namespace game

namespace Engine {
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class DebugAchievementsListItem;
class TextLabel;

class DebugAchievementsDialogParams : public BaseDialogParams {
 public:
  DebugAchievementsDialogParams() { AssetName = "UI/Dialogs/Achievements/DebugAchievementsDialog"; }
};

// Every achievement of the content with the player's state in it, a button
// that scores it and one that claims its tier. The whole list is rebuilt
// whenever an achievement is scored, claimed, activated or cleared while the
// dialog is open.
class DebugAchievementsDialog : public BaseDialog {
  ENGINE_COMPONENT(DebugAchievementsDialog)
  ENGINE_REFS(BaseDialog, listContainer, textTemplate, debugAchievementsListItemTemplate)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/Achievements/DebugAchievementsDialog";

  static void Display();

  Engine::Ref<Engine::Node> listContainer;
  Engine::Ref<TextLabel> textTemplate;
  Engine::Ref<DebugAchievementsListItem> debugAchievementsListItemTemplate;

  void Show() override;
  void Close() override;
  void AchievementUpdated(game::ModelEvent& event);
  void Refresh();

 private:
  void AddTextLine(const std::string& text);
  void Subscribe(bool subscribe);
};

}  // namespace Vevidu::Game
