#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}  // namespace Engine

namespace Vevidu::Services::Social {
class EventInstance;
class EventParticipant;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

class DeveloperSettingsButton;
class TextLabel;

class DeveloperDialogParams : public BaseDialogParams {
 public:
  DeveloperDialogParams() {
    IsSystemDialog = true;
    AssetName = "UI/Dialogs/DeveloperSettingsDialog";
  }
};

// The hub of the developer tools in non-release builds: two grids of buttons
// that change the player through admin commands, poke the live services and
// open the other developer dialogs, over a readout of the running
// environment. The buttons are rebuilt each time it shows.
class DeveloperSettingsDialog : public BaseDialog {
  ENGINE_COMPONENT(DeveloperSettingsDialog)
  ENGINE_REFS(BaseDialog, CommonToolsGrid, AllToolsGrid, ButtonTemplate, DebugText)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/DeveloperSettingsDialog";
  // What the team event button adds to the player's scores.
  static constexpr std::int32_t TeamEventScoreStep = 50;

  // Shows the dialog; the parameters are returned so a caller can add a closed handler.
  static std::shared_ptr<DeveloperDialogParams> Display();

  // The new team-best score: the step plus the player's primary score on the
  // active event, the step alone when any of it is missing; none without an event.
  static std::optional<std::int32_t> NextTeamBestScore(const Services::Social::EventInstance* activeEvent,
                                                       const Services::Social::EventParticipant* me);

  Engine::Ref<Engine::Node> CommonToolsGrid;
  Engine::Ref<Engine::Node> AllToolsGrid;
  Engine::Ref<DeveloperSettingsButton> ButtonTemplate;
  Engine::Ref<TextLabel> DebugText;
  // Never filled; only the null-pointer test reads it.
  std::vector<std::string> DummyValue;
  Engine::Color DangerousButtonColor{1.0F, 0.0F, 80.0F / 255.0F, 1.0F};
  Engine::Color DefaultButtonColor{0.0F, 176.0F / 255.0F, 1.0F, 1.0F};

  void Show() override;
  void Close() override;

  DeveloperSettingsButton* AddButton(Engine::Node& parent, const std::string& label, std::function<void()> callback,
                                     std::optional<Engine::Color> color = std::nullopt);

  // Handlers that no grid button binds.
  void OnNewDailyPuzzleClicked();
  void OnLetterCheatClicked();
  void OnRestDailyBonusClicked();
  void OnCommandTestClicked();
  // Applies the developer tools' test promotion code, granting its goods at once.
  void OnTestPromoCommandClicked();
  void OnAddRandomForeignKeyClicked();
  void OnSetForeignKeyMapClicked();
  void OnStartOverClicked();
  void OnNPEClicked();

 private:
  void AddCommonButtons(Engine::Node& grid);
  void AddOtherButtons(Engine::Node& common, Engine::Node& all);
  Engine::Task<void> RenderDebugText(std::string advertisingId);
  Engine::Task<void> OnOverrideDailyAverageTurnsAsync();
  Engine::Task<void> SkipFtueAsync();
  void ForgetMe();
};

}  // namespace Vevidu::Game
