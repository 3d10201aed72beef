/*
 * Lets the player edit the screen name and pick an avatar. Display passes a promise in through the
 * parameters; Show takes it, fills the name field and builds the grid. The cells call back into
 * the dialog, IsSelected while they bind their data and OnPlayerProfileSelected on a tap, and
 * these calls keep the selected option and its cell. Submitting compares both values with those
 * recorded at the start, checks the name's length and then waits for the service. Close completes
 * the promise.
 */
#include "features/profile/EditPlayerProfileDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "features/profile/ProfileServices.h"
#include "features/profile/ScreenNameInput.h"
#include "game/player/tuning_global.pb.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/ProfilePictureUploadWidget.h"
#include "ui/widgets/ScrollingGridView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using OptionType = AvatarOptionCellData::OptionType;

// The choice a profile's avatar value stands for in the grid.
std::string SelectionOf(const Services::Social::PlayerProfile& profile) {
  // The result must have the same form as a cell's Option, because IsSelected compares the two as
  // text. A canned "Avatar:Owl" therefore becomes "Owl".
  if (profile.IsUsingUploadedProfilePicture()) return Services::Social::PlayerProfile::UploadedProfilePictureAvatarUrl;
  if (profile.IsUsingCannedAvatar()) return profile.CannedAvatarIcon();
  return profile.AvatarUrl;
}

}  // namespace

Engine::Task<bool> EditPlayerProfileDialog::Display() {
  auto parameters = std::make_shared<EditPlayerProfileDialogParams>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return closed;
}

void EditPlayerProfileDialog::Show() {
  if (auto parameters = std::dynamic_pointer_cast<EditPlayerProfileDialogParams>(BaseParameters()))
    promise_ = parameters->Promise;
  const std::shared_ptr<Services::Social::PlayerProfile> me = ProfileServices::Hooks().CurrentProfile();
  startingText_ = me != nullptr ? me->ScreenNameWithoutSuffix() : "";
  if (InputText) InputText->SetText(startingText_);
  if (ErrorText) ErrorText->GetNode().SetActive(false);
  PopulateAvatarOptions();
}

void EditPlayerProfileDialog::PopulateAvatarOptions() {
  const std::shared_ptr<Services::Social::PlayerProfile> me = ProfileServices::Hooks().CurrentProfile();
  // The active cell is forgotten here and found again when Populate makes the cells call
  // IsSelected. If no option matches the profile's avatar, it stays null.
  options_.clear();
  activeCell_ = nullptr;
  // Counts the cells that lead the grid, which is also the index where the current canned avatar
  // goes. With an upload cell and a URL cell it is 2, so the current avatar becomes the third cell
  // and the others follow in list order.
  std::size_t specials = 0;
  auto add = [this](std::string option, OptionType type) {
    auto cell = std::make_shared<AvatarOptionCellData>();
    cell->Option = std::move(option);
    cell->Type = type;
    cell->Handler = this;
    return cell;
  };
  if (Feature::IsUnlocked(KnownETs::FeatureCustomProfilePic)) {
    options_.push_back(add("", OptionType::CustomSet));
    specials = 1;
  }
  if (me != nullptr && me->CanUseUploadedProfilePicture()) {
    options_.push_back(add(Services::Social::PlayerProfile::UploadedProfilePictureAvatarUrl, OptionType::Custom));
    ++specials;
  }
  if (me != nullptr && !me->CustomAvatarUrl.empty()) {
    options_.push_back(add(me->CustomAvatarUrl, OptionType::Url));
    ++specials;
  }
  currentSelection_ = me != nullptr ? SelectionOf(*me) : "";
  // The starting point is reset on each build, also after an upload. The profile's avatar then
  // counts as unchanged, and a pick not yet submitted is replaced by it.
  startingSelection_ = currentSelection_;
  auto addCanned = [&](const std::string& entry) {
    const std::string name = Common::PlayerProfile::CannedAvatarName(entry);
    auto cell = add(name, OptionType::Canned);
    if (name == currentSelection_)
      options_.insert(options_.begin() + static_cast<std::ptrdiff_t>(specials), std::move(cell));
    else
      options_.push_back(std::move(cell));
  };
  Player* player = GameState::Player();
  if (player != nullptr && player->IsSubscriptionActive()) {
    for (const std::string& name : player->Tuning().vip_avatars()) addCanned(name);
  }
  for (const std::string& name : ProfileServices::Hooks().ProfileImages()) addCanned(name);
  if (!AvatarOptions) return;
  // Init runs once for the dialog; the rebuild after an upload goes through Populate alone.
  if (!gridInitialized_) {
    AvatarOptions->Init();
    gridInitialized_ = true;
  }
  const std::vector<std::shared_ptr<GridCellData>> cells(options_.begin(), options_.end());
  AvatarOptions->Populate(cells);
}

// Has a side effect: a match also records the cell as the active one, which BeginSubmit later
// needs to work out the avatar to send.
bool EditPlayerProfileDialog::IsSelected(AvatarOptionCell& cell) {
  const AvatarOptionCellData* option = cell.Option();
  if (option == nullptr || option->Option != currentSelection_) return false;
  activeCell_ = cell;
  return true;
}

void EditPlayerProfileDialog::OnPlayerProfileSelected(AvatarOptionCell& cell) {
  const AvatarOptionCellData* option = cell.Option();
  if (option == nullptr || option->Option == currentSelection_) return;
  // The upload cell leaves before the selection changes, so a cancelled upload keeps the earlier
  // choice.
  if (option->Type == OptionType::CustomSet) {
    Common::TaskExtensions::WrapErrors(SetCustomProfilePicture());
    return;
  }
  if (AvatarOptionCell* active = activeCell_.Get()) active->Deselect();
  activeCell_ = cell;
  currentSelection_ = option->Option;
  cell.Select();
}

Engine::Task<void> EditPlayerProfileDialog::SetCustomProfilePicture() {
  Game::ProfilePictureUploadWidget* widget = ProfilePictureUploadWidget.Get();
  if (widget == nullptr) co_return;
  // The dialog may be closed while the picker is open, so it is checked through this reference
  // before a member is touched.
  const Engine::Ref<EditPlayerProfileDialog> self(*this);
  const bool uploaded = co_await widget->PickAndUploadImage();
  if (uploaded && self) PopulateAvatarOptions();
}

void EditPlayerProfileDialog::ShowError(const std::string& key) {
  if (!ErrorText) return;
  ErrorText->SetText(Common::Loc::alize(game::General, key));
  ErrorText->GetNode().SetActive(true);
}

void EditPlayerProfileDialog::OnSubmitClicked() {
  const std::string input = InputText ? InputText->Text() : "";
  // Compares the text as typed, not trimmed: with "Ada" at the start, "Ada " counts as a change
  // and goes on to be sent as "Ada".
  if (input == startingText_ && currentSelection_ == startingSelection_) {
    Close();
    return;
  }
  if (ErrorText) {
    ErrorText->SetText("");
    ErrorText->GetNode().SetActive(false);
  }
  const std::string error = ScreenNameInput::LengthError(ScreenNameInput::Trim(input));
  if (!error.empty()) {
    ShowError(error);
    return;
  }
  Common::TaskExtensions::WrapErrors(BeginSubmit());
}

Engine::Task<void> EditPlayerProfileDialog::BeginSubmit() {
  const std::string name = ScreenNameInput::Trim(InputText ? InputText->Text() : "");
  std::string avatar;
  // The active cell's type decides the form: canned "Fox" is sent as "Avatar:Fox", the uploaded
  // picture as it is. Without an active cell the avatar stays empty.
  if (const AvatarOptionCell* active = activeCell_.Get()) {
    const AvatarOptionCellData* option = active->Option();
    avatar = AvatarOptionCellData::AvatarUrlOf(option != nullptr ? option->Type : OptionType::Url, currentSelection_);
  }
  const std::string title = Common::Loc::alize(game::General, "screen_name_loading_title");
  const Engine::Ref<EditPlayerProfileDialog> self(*this);
  // Lives in the coroutine rather than in the dialog, so the overlay can still be hidden if the
  // dialog goes away during the request.
  BusyOverlayHold overlay;
  co_await overlay.Display(title, 0, 0, LoadingScreen::DefaultAsset);
  const Services::Social::UpdateScreenNameResult result =
      co_await ProfileServices::Hooks().ChangeScreenName(name, avatar);
  if (result.Successful) {
    if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("LevelComplete");
    overlay.HideImmediate();
    if (self) Close();
    co_return;
  }
  if (self) ShowError(ScreenNameInput::ErrorKey(result.ErrorCode));
  co_await overlay.Hide();
}

// The result is false after a successful save too, so a caller learns that the dialog has closed
// but not whether anything was changed.
void EditPlayerProfileDialog::Close() {
  BaseDialog::Close();
  if (promise_) promise_->TrySetResult(false);
}

}  // namespace Vevidu::Game
