/*
 * Runs one dialog for two jobs: creating a team, and editing the one passed to Display. Show takes
 * the mode from the parameters and fills the fields; the carousel, the emblem picker and the
 * auto-join nodes then change the choices kept in the dialog. Create and save both check the name,
 * after which Submit sends the choices to the team manager behind a busy overlay. Success tells
 * the team dialog behind and closes this one, while an error code leaves it open with a message.
 * The promise made in Display completes in Close.
 */
#include "features/teams/CreateEditTeamDialog.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/text/Utf16.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/UIUtils.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/analytics/Stats.h"
#include "features/shop/ShopDialog.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/ITeamDialog.h"
#include "features/teams/TeamDialogRows.h"
#include "features/teams/TeamEmblemSelectionDialog.h"
#include "player/Player.h"
#include "player/rules/RequirementManager.h"
#include "services/social/SocialErrorCodes.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamEnums.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Services::Social::SocialErrorCodes;
using Services::Social::TeamJoinPolicy;

constexpr std::string_view kEmblemPrefix = "UI/TeamEmblems/";

std::string General(std::string_view key, const Common::LocSubstitutions& subs = {}) {
  return Common::Loc::alize(Common::Loc::GeneralSheet, key, subs);
}

using Common::N0;

// Null when no team service is installed or it is not a GameTeamManager; callers fall back or give
// up.
GameTeamManager* Teams() { return dynamic_cast<GameTeamManager*>(ServiceLocator::Teams()); }

Common::IAssetManager& Assets() {
  static Common::EngineAssetManager engineAssets;
  // Asked on each call, so a manager installed later is picked up; the static one serves while
  // there is none.
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed != nullptr ? *installed : engineAssets;
}

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

const char* PolicyName(TeamJoinPolicy policy) {
  return policy == TeamJoinPolicy::TeamPolicyApproval ? "TeamPolicyApproval" : "TeamPolicyOpen";
}

}  // namespace

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> CreateEditTeamDialog::Display(ITeamDialog* containingDialog,
                                                 const Services::Social::Team* existingTeam) {
  auto parameters = std::make_shared<CreateEditTeamDialogParams>();
  parameters->ContainingDialog = containingDialog;
  parameters->ExistingTeam = existingTeam;
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  // Taken first, since the move below hands the parameters, and the promise with them, to the
  // manager.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

// Thresholds 10, 20 and 50 with a highest level of 25 give 10, 20 and an added 0. The 0, shown as
// any level, is always in the result, so the list is not empty.
std::vector<std::int32_t> CreateEditTeamDialog::ValidThresholds(const std::vector<std::int32_t>& tuned,
                                                                std::int32_t highestLevelCompleted) {
  std::vector<std::int32_t> valid;
  for (const std::int32_t threshold : tuned) {
    if (threshold <= highestLevelCompleted) valid.push_back(threshold);
  }
  if (std::ranges::find(valid, 0) == valid.end()) valid.push_back(0);
  return valid;
}

// Thresholds 10, 20 and 0 differ from level 14 by 4, 6 and 14, so index 0 wins. On a tie the
// earlier one stays, and an empty list also gives 0.
int CreateEditTeamDialog::NearestThresholdIndex(const std::vector<std::int32_t>& thresholds, std::int32_t level) {
  int nearest = 0;
  for (int i = 1; i < static_cast<int>(thresholds.size()); ++i) {
    if (std::abs(thresholds[i] - level) < std::abs(thresholds[nearest] - level)) nearest = i;
  }
  return nearest;
}

// Returns the text key of the first rule broken, or nothing for an accepted name. Length is
// counted in UTF-16 units, not bytes or characters: an emoji outside the basic plane takes four
// bytes in UTF-8 but counts as 2.
std::optional<std::string> CreateEditTeamDialog::WhyNameIsRefused(std::string_view trimmedName) {
  const std::size_t length = Common::Utf16::FromUtf8(trimmedName).size();
  if (length == 0) return "guild_error_team_name_empty";
  if (length < MinNameLength) return "guild_error_team_name_too_short";
  if (length > MaxNameLength) return "guild_error_team_name_too_long";
  return std::nullopt;
}

// Codes without a name text give nullopt, and Submit then shows a generic alert. The too-recent
// code has its text for an edit; on a create it takes the generic path.
std::optional<std::string> CreateEditTeamDialog::NameErrorForCode(std::int32_t code, bool isEdit) {
  switch (code) {
    case SocialErrorCodes::TeamsNameTooShort: return "guild_error_team_name_too_short";
    case SocialErrorCodes::TeamsNameTooLong: return "guild_error_team_name_too_long";
    case SocialErrorCodes::TeamsNameProfane: return "guild_error_team_name_profane";
    case SocialErrorCodes::TeamsNameChangedTooRecently:
      if (isEdit) return "guild_error_team_name_changed_too_frequently";
      return std::nullopt;
    default: return std::nullopt;
  }
}

void CreateEditTeamDialog::Show() {
  SetText(TeamNameError, "");
  Parameters = std::dynamic_pointer_cast<CreateEditTeamDialogParams>(BaseParameters());
  if (Parameters == nullptr) return;
  _Promise = Parameters->Promise;
  _CurrentTeam = Parameters->ExistingTeam;
  _IsEditMode = _CurrentTeam != nullptr;
  SetActive(SaveButton, _IsEditMode);
  SetActive(CreateButton, !_IsEditMode);

  GameTeamManager* teams = Teams();
  const game::TeamTuning* tuning = teams != nullptr ? teams->Tuning() : nullptr;
  const game::Player* record = GameState::PlayerRecord();
  std::vector<std::int32_t> tuned;
  if (tuning != nullptr)
    tuned.assign(tuning->level_requirement_thresholds().begin(), tuning->level_requirement_thresholds().end());
  // Without a player record the level counts as 0, which keeps out every threshold above 0.
  _ValidThresholds = ValidThresholds(tuned, record != nullptr ? record->highest_level_completed() : 0);
  // With a single choice the arrows would step from it to itself.
  if (_ValidThresholds.size() <= 1) {
    SetActive(LeftLevelCarouselArrow, false);
    SetActive(RightLevelCarouselArrow, false);
  }

  if (!_IsEditMode) {
    SetText(HeaderLabel, General("guild_create_header"));
    const std::int32_t cost = tuning != nullptr ? tuning->team_create_cost().check_amount() : 0;
    SetText(TeamCreateCostLabel, N0(cost));
    UpdateLevelText();
    const std::vector<std::string> none;
    const auto& emblems = teams != nullptr ? teams->EmblemOptions() : none;
    if (!emblems.empty()) {
      // One generator for the whole process, seeded at first use; later openings draw on from the
      // same sequence.
      static std::mt19937 draw{Engine::Random::NextSeed()};
      std::uniform_int_distribution<std::size_t> pick(0, emblems.size() - 1);
      SelectEmblem(emblems[pick(draw)]);
    }
    return;
  }
  SetText(HeaderLabel, General("guild_edit_header"));
  if (TeamNameInput) TeamNameInput->SetText(_CurrentTeam->TeamNameWithoutSuffix());
  _CurrentRequiredLevel = _CurrentTeam->MinLevel;
  // The team's level need not be among the thresholds offered, so the nearest one is taken;
  // UpdateLevelText below then replaces the level with it.
  _CurrentRequiredLevelIndex = NearestThresholdIndex(_ValidThresholds, _CurrentRequiredLevel);
  const bool open = _CurrentTeam->JoinPolicy == TeamJoinPolicy::TeamPolicyOpen;
  SetActive(AutoJoinOnState, open);
  SetActive(AutoJoinOffState, !open);
  UpdateLevelText();
  SelectEmblem(_CurrentTeam->Emblem);
}

void CreateEditTeamDialog::Close() {
  BaseDialog::Close();
  // Emptied before it is completed, so a second Close does not complete the promise twice. Submit
  // closes through here as well, so the result is false after a success too; the team dialog hears
  // of that by its own calls.
  if (auto promise = std::exchange(_Promise, nullptr)) promise->SetResult(false);
}

void CreateEditTeamDialog::UpdateLevelText() {
  if (_ValidThresholds.empty()) return;
  // The index leads and the level follows it. Submit sends this level, so a change of index must
  // be followed by a call to this method.
  _CurrentRequiredLevel = _ValidThresholds[static_cast<std::size_t>(_CurrentRequiredLevelIndex)];
  if (_CurrentRequiredLevel < 1) {
    SetText(RequiredLevel, General("guild_join_min_level_any"));
  } else {
    SetText(RequiredLevel, General("guild_join_min_level_plus", {{"levelAmount", N0(_CurrentRequiredLevel)}}));
  }
}

void CreateEditTeamDialog::OnRequiredLevelRightClicked() {
  if (_ValidThresholds.empty()) return;
  // Wraps round: with 3 thresholds, index 2 goes to 3 % 3, which is 0, and a left click at 0 goes
  // to 2.
  _CurrentRequiredLevelIndex = (_CurrentRequiredLevelIndex + 1) % static_cast<int>(_ValidThresholds.size());
  UpdateLevelText();
}

void CreateEditTeamDialog::OnRequiredLevelLeftClicked() {
  if (_ValidThresholds.empty()) return;
  _CurrentRequiredLevelIndex =
      _CurrentRequiredLevelIndex > 0 ? _CurrentRequiredLevelIndex - 1 : static_cast<int>(_ValidThresholds.size()) - 1;
  UpdateLevelText();
}

void CreateEditTeamDialog::SelectEmblem(const std::string& name) {
  // Set before the asset is made, so the choice is submitted even when no picture can be shown.
  _CurrentEmblem = name;
  Engine::Node* emblem = Assets().CreateAsset(std::string(kEmblemPrefix) + name, "", true);
  if (emblem == nullptr || !TeamBadge) return;
  // The old emblem goes once its replacement exists; a failed load keeps it on screen.
  if (Engine::Node* shown = RenderedEmblem.Get()) Engine::Object::Destroy(shown);
  RenderedEmblem = emblem;
  Common::UIUtils::SetParent(*emblem, TeamBadge->GetNode(), true);
  // The emblem node now stands in for the badge's own image.
  TeamBadge->SetEnabled(false);
}

// The click lands on the on look and turns auto-join off. The choice is kept in the active flags
// of the two nodes, and Policy reads it back from the off one.
void CreateEditTeamDialog::OnAutoJoinOnClicked() {
  SetActive(AutoJoinOnState, false);
  SetActive(AutoJoinOffState, true);
}

void CreateEditTeamDialog::OnAutoJoinOffClicked() {
  SetActive(AutoJoinOffState, false);
  SetActive(AutoJoinOnState, true);
}

// Without the off node the policy is open.
TeamJoinPolicy CreateEditTeamDialog::Policy() const {
  return AutoJoinOffState && AutoJoinOffState->ActiveSelf() ? TeamJoinPolicy::TeamPolicyApproval
                                                            : TeamJoinPolicy::TeamPolicyOpen;
}

void CreateEditTeamDialog::OnTeamBadgeClicked() { Common::TaskExtensions::WrapErrors(PickEmblem()); }

Engine::Task<void> CreateEditTeamDialog::PickEmblem() {
  const std::string opened = _CurrentEmblem;
  const std::string chosen = co_await TeamEmblemSelectionDialog::Display(opened);
  if (chosen == opened) co_return;
  SelectEmblem(chosen);
}

// Clears an old error first, then returns the trimmed name, or shows the reason and returns
// nothing.
std::optional<std::string> CreateEditTeamDialog::ValidatedName() {
  SetText(TeamNameError, "");
  std::string name = TrimBlanks(TeamNameInput ? TeamNameInput->Text() : std::string());
  if (const auto refused = WhyNameIsRefused(name)) {
    SetText(TeamNameError, General(*refused));
    return std::nullopt;
  }
  return name;
}

void CreateEditTeamDialog::OnCreateClicked() {
  auto name = ValidatedName();
  if (!name) return;
  GameTeamManager* teams = Teams();
  const game::TeamTuning* tuning = teams != nullptr ? teams->Tuning() : nullptr;
  Player* player = GameState::Player();
  RequirementManager* requirements = RequirementManager::Installed();
  // Missing tuning, cost, player or requirement manager counts as affordable: the request then
  // goes ahead and its returned code decides.
  const bool affordable = tuning == nullptr || !tuning->has_team_create_cost() || player == nullptr ||
                          requirements == nullptr ||
                          requirements->CheckRequirement(tuning->team_create_cost(), *player, GameTime::Now());
  lastOperation_ = affordable ? BeginCreate(std::move(*name)) : BeginOutOfResources();
  Common::TaskExtensions::WrapErrors(lastOperation_);
}

void CreateEditTeamDialog::OnSaveClicked() {
  auto name = ValidatedName();
  if (!name) return;
  lastOperation_ = BeginEdit(std::move(*name));
  Common::TaskExtensions::WrapErrors(lastOperation_);
}

Engine::Task<void> CreateEditTeamDialog::BeginCreate(std::string name) { return Submit(std::move(name), false); }

Engine::Task<void> CreateEditTeamDialog::BeginEdit(std::string name) { return Submit(std::move(name), true); }

// The name comes by value, because the coroutine goes on after the click handler has returned.
Engine::Task<void> CreateEditTeamDialog::Submit(std::string name, bool isEdit) {
  // Watched before the first wait: the team dialog behind may go during any of them.
  ITeamDialog* behind = Parameters != nullptr ? Parameters->ContainingDialog : nullptr;
  const std::optional<ITeamDialog::Token> behindAlive = ITeamDialog::WatchOf(behind);
  // Made before the wait: the compiler mishandles temporaries of a conditional inside co_await.
  std::string title = General(isEdit ? "guild_edit_loading_screen" : "guild_create_loading_screen");
  // Each way out below hides it with a wait of its own.
  BusyOverlayHold overlay;
  co_await overlay.Display(std::move(title), 0, 0, LoadingScreen::DefaultAsset);
  GameTeamManager* teams = Teams();
  if (teams == nullptr) {
    co_await overlay.Hide();
    co_return;
  }
  // Copied before the request, so the analytics event reports what was sent even if the fields
  // change meanwhile.
  const TeamJoinPolicy policy = Policy();
  const std::string emblem = _CurrentEmblem;
  const std::int32_t level = _CurrentRequiredLevel;
  std::int32_t code = 0;
  if (isEdit) {
    code = co_await teams->EditTeam(name, emblem, policy, level);
  } else {
    code = co_await teams->CreateTeam(name, emblem, policy, level);
  }
  if (code == 0) {
    // Null if that dialog has gone during a wait, which is why the kept pointer is not used
    // directly.
    ITeamDialog* containing = ITeamDialog::IfAlive(behind, behindAlive);
    if (isEdit) {
      if (containing != nullptr) containing->OnTeamUpdated();
    } else {
      Stats::Count(StatsAction::create_team, {{StatsProp::team_policy, std::string(PolicyName(policy))},
                                              {StatsProp::team_required_level, level},
                                              {StatsProp::team_name, name},
                                              {StatsProp::team_emblem, emblem}});
      if (containing != nullptr) containing->OnNewTeamCreated(name);
    }
    Close();
    co_await overlay.Hide();
    co_return;
  }
  if (const auto error = NameErrorForCode(code, isEdit)) {
    SetText(TeamNameError, General(*error));
  } else {
    // Not awaited, so the overlay can be hidden while the alert is open.
    Common::TaskExtensions::WrapErrors(
        AlertDialog::Display(General("alert_generic_error_header"),
                             General(isEdit ? "guild_edit_error_generic" : "guild_create_error_generic"), "", true));
  }
  co_await overlay.Hide();
}

Engine::Task<void> CreateEditTeamDialog::BeginOutOfResources() {
  GameTeamManager* teams = Teams();
  const game::TeamTuning* tuning = teams != nullptr ? teams->Tuning() : nullptr;
  if (tuning == nullptr) co_return;
  // Copied into the coroutine, so the list lasts through the wait on the alert.
  const std::vector<game::Requirement> failed(1, tuning->team_create_cost());
  const bool toShop = co_await AlertDialog::DisplayOutOfPremium(failed);
  if (!toShop) co_return;
  // Both dialogs close before the shop opens; declining the shop leaves them open.
  if (Parameters != nullptr && Parameters->ContainingDialog != nullptr) Parameters->ContainingDialog->CloseTeamDialog();
  Close();
  Common::TaskExtensions::WrapErrors(ShopDialog::Display(ShoppingContext::OOR, "create_team_dialog"));
}

}  // namespace Vevidu::Game
