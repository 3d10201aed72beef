/*
 * Keeps the lobby's team button in step with the player's team and answers taps on it. A render
 * hides the button, starts the registration, or draws either the default icon or the team's emblem
 * with its badge. The name of the last emblem is kept so that repeated renders do not rebuild the
 * same node. A tap compares the team id on the profile with the loaded team record and opens the
 * team dialog only when they agree or the profile has no team.
 */
#include "features/teams/TeamHUDButton.h"

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/IProfileManager.h"
#include "common/view/UIUtils.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/TeamDialog.h"
#include "features/teams/TeamEmblems.h"
#include "services/social/teams/Team.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TeamHUDButton"); }

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

// Null both when no team service is set and when it is of another type, so callers need a single
// check.
GameTeamManager* Teams() { return dynamic_cast<GameTeamManager*>(ServiceLocator::Teams()); }

void ShowLoadFailed() {
  std::string header = Common::Loc::alize(Common::Loc::GeneralSheet, "guild_load_failed_title");
  std::string body = Common::Loc::alize(Common::Loc::GeneralSheet, "guild_load_failed_body");
  Common::TaskExtensions::WrapErrors(AlertDialog::Display(std::move(header), std::move(body), "", false));
}

}  // namespace

void TeamHUDButton::Init() {
  // Render sets the badge only for a player with a team, so it starts hidden here.
  SetActive(BadgeGO, false);
  Render();
}

void TeamHUDButton::Render() {
  GameTeamManager* teams = Teams();
  if (teams == nullptr || !teams->Enabled() || !teams->IsUnlocked()) {
    GetNode().SetActive(false);
    return;
  }
  GetNode().SetActive(true);
  // The registration is not awaited: this pass leaves the icons as they are, and a later Render
  // draws the team.
  if (!teams->HasRegistered()) {
    Common::TaskExtensions::WrapErrors(teams->RegisterIfRequired());
    return;
  }
  const Services::Social::Team* team = teams->MyTeamRecord();
  if (team == nullptr) {
    RenderNoTeam();
    return;
  }
  // Pending requests count only for officers and above: with 3 requests and 2 unclaimed clicks an
  // officer sees 5, another member 2.
  const auto requests =
      teams->CurrentPlayerIsAtLeastOfficer() ? static_cast<std::int32_t>(team->PendingRequests.size()) : 0;
  RenderTeam(team->Emblem, requests + teams->NumOutstandingClicks());
}

void TeamHUDButton::RenderTeam(const std::string& emblem, std::int32_t waiting) {
  SetActive(DefaultIcon, false);
  if (EmblemContainer) EmblemContainer->GetNode().SetActive(true);
  // The name is stored before the load, so an emblem without an asset is not tried again on every
  // render.
  if (_currentlyLoadedEmblem != emblem) {
    _currentlyLoadedEmblem = emblem;
    LoadEmblem(emblem);
  }
  SetActive(BadgeGO, waiting >= 1);
  if (waiting >= 1 && BadgeValue)
    BadgeValue->SetText(Common::CultureInfo::CurrentCulture().FormatN0(static_cast<std::int64_t>(waiting)));
}

void TeamHUDButton::LoadEmblem(const std::string& name) {
  Engine::Node* emblem = TeamEmblems::Create(name);
  // A missing asset leaves the placeholder and whatever was shown.
  if (emblem == nullptr) return;
  if (!EmblemContainer) {
    // The new node has no parent yet, so nothing else would destroy it.
    Engine::Object::Destroy(emblem);
    return;
  }
  // The old emblem goes only once its replacement exists.
  if (RenderedEmblem) Engine::Object::Destroy(RenderedEmblem.Get());
  RenderedEmblem = *emblem;
  Common::UIUtils::SetParent(*emblem, EmblemContainer->GetNode(), true);
  // Only the placeholder image is switched off; its node stays active because the emblem is now
  // its child.
  EmblemContainer->SetEnabled(false);
}

void TeamHUDButton::RenderNoTeam() {
  if (EmblemContainer) EmblemContainer->GetNode().SetActive(false);
  if (RenderedEmblem) {
    Engine::Object::Destroy(RenderedEmblem.Get());
    RenderedEmblem = Engine::Ref<Engine::Node>();
    if (EmblemContainer) EmblemContainer->SetEnabled(true);
  }
  // Forgetting the name makes the next RenderTeam load the emblem again, even the same one, since
  // its node was destroyed above.
  _currentlyLoadedEmblem.clear();
  SetActive(DefaultIcon, true);
}

void TeamHUDButton::OnClick() {
  const Common::IProfileManager* profiles = ServiceLocator::Profiles();
  if (profiles == nullptr) {
    Log().Error("Player had no active profile");
    ShowLoadFailed();
    return;
  }
  const std::int64_t guildId = profiles->Me().GuildId;
  if (guildId <= 0) {
    Common::TaskExtensions::WrapErrors(TeamDialog::Display());
    return;
  }
  const GameTeamManager* teams = Teams();
  const Services::Social::Team* team = teams != nullptr ? teams->MyTeamRecord() : nullptr;
  if (team == nullptr) {
    Log().Error("Player had a guild, but we failed to load it");
    ShowLoadFailed();
  } else if (team->TeamId == guildId) {
    Common::TaskExtensions::WrapErrors(TeamDialog::Display());
  } else {
    Log().Error("Player had a guild, but the guild we loaded didn't match!");
    ShowLoadFailed();
  }
}

}  // namespace Vevidu::Game
