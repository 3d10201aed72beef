/*
 * Shows one player's card and leads from it to a team. Display passes the profile and a promise
 * through the parameters; Show stores both, fills the labels, and starts the emblem and picture
 * loads without waiting for them. The team button takes one of two paths: the player's own team
 * opens and the card closes, while another player's team is looked up first and the card stays
 * open. Close settles the promise with false.
 */
#include "features/profile/PlayerDetailsDialog.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/text/CultureInfo.h"
#include "common/view/UIUtils.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/profile/ProfileServices.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TeamEmblem.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.PlayerDetailsDialog"); }

}  // namespace

Engine::Task<bool> PlayerDetailsDialog::Display(std::shared_ptr<Services::Social::PlayerProfile> profile) {
  auto parameters = std::make_shared<PlayerDetailsDialogParams>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  parameters->Profile = std::move(profile);
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return closed;
}

void PlayerDetailsDialog::Show() {
  if (auto parameters = std::dynamic_pointer_cast<PlayerDetailsDialogParams>(BaseParameters())) {
    profile_ = parameters->Profile;
    promise_ = parameters->Promise;
  }
  if (profile_ == nullptr) return;
  if (ScreenNameText) ScreenNameText->SetText(profile_->ScreenName);
  if (LevelLabel) LevelLabel->SetText(Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{profile_->XpLevel}));
  if (LastSeenLabel) LastSeenLabel->SetText(profile_->LastSeenLocalized());
  // The member TeamEmblem hides the type of the same name inside this class, hence the qualified
  // type.
  if (Game::TeamEmblem* emblem = TeamEmblem.Get())
    Common::TaskExtensions::WrapErrors(emblem->LoadEmblem(profile_->GuildId, profile_->GuildEmblem));
  Common::TaskExtensions::WrapErrors(LoadProfilePic());
}

Engine::Task<void> PlayerDetailsDialog::LoadProfilePic() {
  // The previous picture goes before the early return below, so a card without a profile or a
  // holder doesn't keep an old face.
  if (Engine::Node* old = picture_.Get()) Engine::Object::Destroy(old);
  picture_ = nullptr;
  if (profile_ == nullptr || !PlayerIconHolder) co_return;
  const Engine::Ref<PlayerDetailsDialog> self(*this);
  Engine::Node* loaded = co_await Common::UIUtils::LoadPlayerProfileIcon(*profile_, PlayerIconHolder.Get());
  // The load may outlast the dialog, so the new node is recorded only if the dialog still exists.
  if (self) picture_ = loaded;
}

void PlayerDetailsDialog::OnTeamsClicked() { Common::TaskExtensions::WrapErrors(BeginTeamsClicked()); }

Engine::Task<void> PlayerDetailsDialog::BeginTeamsClicked() {
  // A local copy keeps the profile alive across the co_await, even if the dialog goes or receives
  // another one.
  const std::shared_ptr<Services::Social::PlayerProfile> profile = profile_;
  if (profile == nullptr) co_return;
  const ProfileServices& services = ProfileServices::Hooks();
  if (profile->IsMe()) {
    Common::TaskExtensions::WrapErrors(services.ShowOwnTeam());
    Close();
    co_return;
  }
  // An empty function means that there is no team manager to ask, which is logged and leaves the
  // card as it is.
  const auto lookup = services.TeamLookup();
  if (!lookup) {
    Log().Error("Somehow clicked on teams emblem when teams wasn't initialized");
    co_return;
  }
  const std::int64_t teamId = profile->GuildId;
  const std::optional<Services::Social::TeamSummary> summary = co_await lookup(teamId);
  if (!summary) {
    Log().Error("Looked up a null team for TeamId: " + std::to_string(teamId));
    co_return;
  }
  Common::TaskExtensions::WrapErrors(ProfileServices::Hooks().ShowTeamInfo(*summary));
}

void PlayerDetailsDialog::Close() {
  BaseDialog::Close();
  if (promise_) promise_->TrySetResult(false);
}

}  // namespace Vevidu::Game
