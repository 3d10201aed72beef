/*
 * Shows one avatar choice in a grid and passes taps to the handler carried in its data. When data
 * arrives, the cell asks the handler whether it is the current choice, sets its markers and starts
 * the icon load without waiting for it. A tap changes nothing in the cell itself; the handler
 * answers it through Select and Deselect.
 */
#include "features/profile/AvatarOptionCell.h"

#include "common/TaskExtensions.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/profile/ProfileServices.h"

namespace Vevidu::Game {

std::string AvatarOptionCellData::AvatarUrlOf(OptionType type, const std::string& option) {
  return type == OptionType::Canned ? "Avatar:" + option : option;
}

const AvatarOptionCellData* AvatarOptionCell::Option() const {
  // Gives null both for missing data and for grid data of another type, so callers need only one
  // check.
  return dynamic_cast<const AvatarOptionCellData*>(Data.get());
}

void AvatarOptionCell::OnNewDataReceived() {
  const AvatarOptionCellData* option = Option();
  if (option == nullptr) return;
  const bool selected = option->Handler != nullptr && option->Handler->IsSelected(*this);
  if (SelectedState) SelectedState->SetActive(selected);
  if (ImageContainer) {
    if (auto* image = ImageContainer->GetComponent<Engine::Image>()) image->SetEnabled(false);
  }
  if (SetCustomState) SetCustomState->SetActive(option->Type == AvatarOptionCellData::OptionType::CustomSet);
  Common::TaskExtensions::WrapErrors(LoadIcon(*option));
}

// Takes the data by value because the load can still be running after the caller has returned and
// its data has been replaced.
Engine::Task<void> AvatarOptionCell::LoadIcon(AvatarOptionCellData data) {
  // The old icon goes before any choice is made, so a cell reused for the upload option, which
  // loads nothing, ends up without one.
  if (Engine::Node* old = icon_.Get()) Engine::Object::Destroy(old);
  icon_ = nullptr;
  Engine::Node* parent = ImageContainer.Get();
  if (parent == nullptr) co_return;
  Engine::Node* loaded = nullptr;
  switch (data.Type) {
    case AvatarOptionCellData::OptionType::Canned:
      loaded = co_await Common::UIUtils::LoadCannedAvatarIcon(data.Option, parent);
      break;
    case AvatarOptionCellData::OptionType::Url:
      loaded = co_await Common::UIUtils::LoadCustomIcon(data.Option, parent);
      break;
    case AvatarOptionCellData::OptionType::Custom: {
      const std::shared_ptr<Services::Social::PlayerProfile> me = ProfileServices::Hooks().CurrentProfile();
      if (me != nullptr) loaded = co_await Common::UIUtils::LoadCustomProfilePicture(*me, parent);
      break;
    }
    case AvatarOptionCellData::OptionType::CustomSet: break;
  }
  icon_ = loaded;
}

void AvatarOptionCell::OnClick() {
  const AvatarOptionCellData* option = Option();
  if (option != nullptr && option->Handler != nullptr) option->Handler->OnPlayerProfileSelected(*this);
}

void AvatarOptionCell::Select() {
  if (SelectedState) SelectedState->SetActive(true);
}

void AvatarOptionCell::Deselect() {
  if (SelectedState) SelectedState->SetActive(false);
}

}  // namespace Vevidu::Game
