/*
 * Answers what the profile and player dialogs ask for, either from a replaceable function or from
 * the running game service. Each method tries its own entry first, and a set entry decides the
 * result alone, even when it returns null or false. Otherwise the service is looked up anew on
 * each call, and a missing one yields null, an empty list, false or a default result. The two team
 * dialogs are opened directly, without a lookup here.
 */
#include "features/profile/ProfileServices.h"

#include <utility>

#include "common/hub/ServiceLocator.h"
#include "features/teams/GameChatManager.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/TeamDialog.h"
#include "features/teams/TeamInfoDialog.h"
#include "match/play/BotGameTicker.h"
#include "match/play/GameMatchManager.h"
#include "match/play/PellmoraGameManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatManager.h"

namespace Vevidu::Game {
namespace {

using Services::Social::PlayerProfile;

// Null both when nothing is registered and when the registered object is of another type, so one
// null test covers both.
Services::Social::SocialManager* Social() {
  return dynamic_cast<Services::Social::SocialManager*>(ServiceLocator::Social());
}

Services::Social::ProfileManager* ProfileManagerOf() {
  Services::Social::SocialManager* social = Social();
  return social != nullptr ? social->Profiles() : nullptr;
}

}  // namespace

// Built on the first call and kept until the program exits. The reference is mutable and shared,
// so an entry set through it stays in force for every later caller until it is cleared.
ProfileServices& ProfileServices::Hooks() {
  static ProfileServices hooks;
  return hooks;
}

std::shared_ptr<PlayerProfile> ProfileServices::CurrentProfile() const {
  if (Me) return Me();
  Services::Social::ProfileManager* profiles = ProfileManagerOf();
  return profiles != nullptr ? profiles->MeRecord() : nullptr;
}

std::vector<std::string> ProfileServices::ProfileImages() const {
  if (AvailableProfileImages) return AvailableProfileImages();
  Services::Social::ProfileManager* profiles = ProfileManagerOf();
  return profiles != nullptr ? profiles->AvailableProfileImages() : std::vector<std::string>{};
}

// Without a social manager the caller still gets a finished task, holding a default-constructed
// result, so it can await either way.
Engine::Task<Services::Social::UpdateScreenNameResult> ProfileServices::ChangeScreenName(std::string name,
                                                                                         std::string avatar) const {
  if (UpdateScreenName) return UpdateScreenName(std::move(name), std::move(avatar));
  Services::Social::SocialManager* social = Social();
  if (social == nullptr)
    return Engine::Task<Services::Social::UpdateScreenNameResult>::FromResult(
        Services::Social::UpdateScreenNameResult{});
  return social->UpdateScreenName(std::move(name), std::move(avatar));
}

Engine::Task<ProfileServices::Profiles> ProfileServices::Search(std::string term, std::int32_t count,
                                                                std::int32_t offset) const {
  if (SearchForPlayers) return SearchForPlayers(std::move(term), count, offset);
  Services::Social::ProfileManager* profiles = ProfileManagerOf();
  if (profiles == nullptr) return Engine::Task<Profiles>::FromResult(Profiles{});
  return profiles->SearchForPlayers(std::move(term), count, offset);
}

// The opponent is dereferenced for the game manager, so null is turned into a false result first.
// A set entry receives the opponent unchecked.
Engine::Task<bool> ProfileServices::PlayWith(std::shared_ptr<PlayerProfile> opponent, std::string source) const {
  if (PlayMatchWithPlayer) return PlayMatchWithPlayer(std::move(opponent), std::move(source));
  PellmoraGameManager* game = ServiceLocator::Pellmora();
  if (game == nullptr || opponent == nullptr) return Engine::Task<bool>::FromResult(false);
  return game->BeginPlayMatchWithPlayer(*opponent, std::move(source));
}

// Bots and people have separate sources of presence: a bot's id is asked of the bot ticker, any
// other id of the chat service. With the source missing, the player counts as offline.
bool ProfileServices::Online(const PlayerProfile& profile) const {
  if (IsOnline) return IsOnline(profile);
  if (profile.IsBot) {
    GameMatchManager* matches = ServiceLocator::GameMatches();
    return matches != nullptr && matches->BotTicker().IsBotOnline(profile.PlayerId);
  }
  GameChatManager* chat = ServiceLocator::Chat();
  return chat != nullptr && chat->Service() != nullptr && chat->Service()->IsPlayerOnline(profile.PlayerId);
}

Engine::Task<bool> ProfileServices::ShowOwnTeam() const {
  if (OpenOwnTeam) return OpenOwnTeam();
  return TeamDialog::Display();
}

// Returns a function to call per team id, not a summary. It is null when no GameTeamManager is
// registered, so test it before calling. The fallback holds a plain pointer to the manager and
// must not be called after the manager is gone.
std::function<Engine::Task<std::optional<Services::Social::TeamSummary>>(std::int64_t)> ProfileServices::TeamLookup()
    const {
  if (TeamSummaries) return TeamSummaries();
  auto* teams = dynamic_cast<GameTeamManager*>(ServiceLocator::Teams());
  if (teams == nullptr) return nullptr;
  return [teams](std::int64_t teamId) { return teams->GetTeamSummary(teamId); };
}

Engine::Task<bool> ProfileServices::ShowTeamInfo(const Services::Social::TeamSummary& summary) const {
  if (OpenTeamInfo) return OpenTeamInfo(summary);
  return TeamInfoDialog::Display(summary, nullptr);
}

}  // namespace Vevidu::Game
