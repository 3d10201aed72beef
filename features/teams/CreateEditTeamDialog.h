#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Services::Social {
class Team;
enum class TeamJoinPolicy : std::int32_t;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

class GameButton;
class ITeamDialog;
class TextInput;
class TextLabel;

class CreateEditTeamDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/CreateEditTeamDialog";
  CreateEditTeamDialogParams() { AssetName = Asset; }

  ITeamDialog* ContainingDialog = nullptr;
  // Null: create mode. Not owned; it must outlive the dialog.
  const Services::Social::Team* ExistingTeam = nullptr;
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// Founds a team or edits the player's team: its name (4 to 36 UTF-16 code
// units once trimmed), emblem, join policy and minimum level. Service errors
// about the name show under the name field; the dialog stays open until a
// call succeeds or the player closes it. Its answer is always false: the
// team dialog hears of the outcome through its own callbacks.
class CreateEditTeamDialog : public BaseDialog {
  ENGINE_COMPONENT(CreateEditTeamDialog)
  ENGINE_REFS(BaseDialog, TeamNameInput, TeamNameError, RequiredLevel, LeftLevelCarouselArrow, RightLevelCarouselArrow,
              TeamCreateCostLabel, HeaderLabel, TeamBadge, RenderedEmblem, AutoJoinOnState, AutoJoinOffState,
              SaveButton, CreateButton)
 public:
  static constexpr std::size_t MinNameLength = 4;
  static constexpr std::size_t MaxNameLength = 36;

  Engine::Ref<TextInput> TeamNameInput;
  Engine::Ref<TextLabel> TeamNameError;
  Engine::Ref<TextLabel> RequiredLevel;
  Engine::Ref<Engine::Node> LeftLevelCarouselArrow;
  Engine::Ref<Engine::Node> RightLevelCarouselArrow;
  Engine::Ref<TextLabel> TeamCreateCostLabel;
  Engine::Ref<TextLabel> HeaderLabel;
  Engine::Ref<Engine::Image> TeamBadge;
  Engine::Ref<Engine::Node> RenderedEmblem;
  Engine::Ref<Engine::Node> AutoJoinOnState;
  Engine::Ref<Engine::Node> AutoJoinOffState;
  Engine::Ref<Engine::Node> SaveButton;
  Engine::Ref<Engine::Node> CreateButton;

  static Engine::Task<bool> Display(ITeamDialog* containingDialog, const Services::Social::Team* existingTeam);

  // The rules the dialog follows, shared with its tests.
  // The tuning's thresholds the player has reached, in order, with 0 ("any level") appended when missing.
  static std::vector<std::int32_t> ValidThresholds(const std::vector<std::int32_t>& tuned,
                                                   std::int32_t highestLevelCompleted);
  // The offered threshold nearest to `level`; the earlier one on a tie.
  static int NearestThresholdIndex(const std::vector<std::int32_t>& thresholds, std::int32_t level);
  // The localization key of the name's fault, none for a name that may be sent.
  static std::optional<std::string> WhyNameIsRefused(std::string_view trimmedName);
  // The name error a service code shows; none: the operation's generic alert.
  static std::optional<std::string> NameErrorForCode(std::int32_t code, bool isEdit);

  void Show() override;
  void Close() override;

  void OnCreateClicked();
  void OnSaveClicked();
  void OnTeamBadgeClicked();
  void OnAutoJoinOnClicked();
  void OnAutoJoinOffClicked();
  void OnRequiredLevelLeftClicked();
  void OnRequiredLevelRightClicked();
  void SelectEmblem(const std::string& name);

  Services::Social::TeamJoinPolicy Policy() const;
  std::int32_t CurrentRequiredLevel() const { return _CurrentRequiredLevel; }
  const std::string& CurrentEmblem() const { return _CurrentEmblem; }
  const std::vector<std::int32_t>& OfferedThresholds() const { return _ValidThresholds; }
  bool IsEditMode() const { return _IsEditMode; }
  // The running create or save, for tests; a completed task before any.
  const Engine::Task<void>& LastOperation() const { return lastOperation_; }

 private:
  std::optional<std::string> ValidatedName();
  void UpdateLevelText();
  Engine::Task<void> BeginCreate(std::string name);
  Engine::Task<void> BeginEdit(std::string name);
  Engine::Task<void> Submit(std::string name, bool isEdit);
  Engine::Task<void> BeginOutOfResources();
  Engine::Task<void> PickEmblem();

  int _CurrentRequiredLevelIndex = 0;
  std::int32_t _CurrentRequiredLevel = 0;
  std::string _CurrentEmblem;
  std::shared_ptr<CreateEditTeamDialogParams> Parameters;
  std::shared_ptr<Engine::Promise<bool>> _Promise;
  bool _IsEditMode = false;
  const Services::Social::Team* _CurrentTeam = nullptr;
  std::vector<std::int32_t> _ValidThresholds;
  Engine::Task<void> lastOperation_ = Engine::CompletedTask();
};

}  // namespace Vevidu::Game
