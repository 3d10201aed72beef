/*
 * Brings up the social client during start-up and builds the game's own managers on top of its
 * parts. The StartupContext owns each manager made here, and the ServiceLocator gets a plain
 * pointer to it for the rest of the game. Execute makes the client, waits for its initial reply,
 * and only after a good one makes the managers of leagues, profile metadata, events, teams, chat
 * and matches, in that order. Teardown can happen during a wait, so after each one it checks that
 * the run is still alive before it touches any member.
 */
#include "app/core/SocialInitDependencyAction.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/core/EntityTemplateInitDependencyAction.h"
#include "app/core/GameConstants.h"
#include "app/core/IAPInitDependencyAction.h"
#include "app/core/IdentifyPlayerDependencyAction.h"
#include "app/core/SignInStandIns.h"
#include "app/core/StartupContext.h"
#include "app/environment/Environment.h"
#include "app/time/TimeManager.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "features/ads/AdMediationManager.h"
#include "features/ads/GameAdTuning.h"
#include "features/events/GameEventManager.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/teams/GameChatManager.h"
#include "features/teams/GameTeamManager.h"
#include "game/player/player.pb.h"
#include "game/templates/content_localization.pb.h"
#include "match/play/GameMatchManager.h"
#include "match/play/MatchInvitations.h"
#include "match/play/PellmoraGameManager.h"
#include "match/stakes/GameStakesManager.h"
#include "player/Player.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "services/accounts/UserAccountManager.h"
#include "services/social/GameProfileManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/images/ProfileImageCache.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Game {

namespace {

// Gives callers a reference, so that a missing environment stops the step here and not at some
// later use.
Shell::Environment& CurrentEnvironment() {
  auto* environment = Shell::Environment::Current();
  if (environment == nullptr) throw std::logic_error("The social start-up needs the current environment");
  return *environment;
}

// Only a player of high ad progression can count as a power user who sends invitations. The cut points are the
// ad settings' once the ad manager has loaded them, else the defaults.
AdProgressionLevel PlayerAdProgression(const AdMediationManager* ads) {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return AdProgressionLevel::Low;
  static const std::vector<std::int32_t> kNone;
  switch (GameAdTuning::GetProgressionLevel(*record, ads != nullptr ? ads->ProgressionThresholds : kNone)) {
    case AdTuningProgression::High: return AdProgressionLevel::High;
    case AdTuningProgression::Medium: return AdProgressionLevel::Medium;
    // Also takes in any level without a case of its own, so an unknown value counts as low.
    default: return AdProgressionLevel::Low;
  }
}

}  // namespace

// The match list may be null. Then no stakes manager is made here, and the null is passed on to
// the other match managers, which are still wired up.
void SocialInitDependencyAction::StartMatchManagers(Services::Social::SocialManager& social) {
  Services::Social::MatchManager* matches = social.Matches();
  Player* player = GameState::Player();
  // The stakes manager first: it seats and concludes the stakes matches of every later match update.
  if (matches != nullptr && player != nullptr) {
    context_.Stakes = std::make_unique<GameStakesManager>(*matches);
    // Registered before Init, so that code reached from Init can already look it up.
    ServiceLocator::SetGameStakes(context_.Stakes.get());
    context_.Stakes->Init(*player);
  }
  // From here on the matches are the social client's.
  if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora()) pellmora->SetSocialMatches(matches);
  // A match manager installed earlier is kept and only bound to the new match list; the context
  // owns one only if it is made here. The second lookup below covers both cases.
  if (ServiceLocator::GameMatches() == nullptr) {
    context_.GameMatches = std::make_unique<GameMatchManager>();
    ServiceLocator::SetGameMatches(context_.GameMatches.get());
  }
  if (GameMatchManager* gameMatches = ServiceLocator::GameMatches()) {
    // Set before Init hands over the matches, so the stakes manager is in place by then. The
    // callback below captures the context, not this step or the ad manager's present pointer: it
    // finds an ad manager made later and does not depend on the step still existing.
    gameMatches->SetStakes(context_.Stakes.get());
    // Asked at each invitation: the ad manager starts after this step.
    gameMatches->Invitations().SetProgressionLevel(
        [&context = context_] { return PlayerAdProgression(context.Ads.get()); });
    gameMatches->Init(matches);
  }
}

SocialInitDependencyAction::SocialInitDependencyAction(StartupContext& context) : context_(context) {}

// Execute throws when the context has no accounts, so the step that identifies the player has to
// come first.
std::vector<StepClass> SocialInitDependencyAction::GetDependencies() const {
  return {StepClassOf<IdentifyPlayerDependencyAction>(), StepClassOf<IAPInitDependencyAction>(),
          StepClassOf<EntityTemplateInitDependencyAction>()};
}

std::string SocialInitDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_init_social");
}

Engine::Task<void> SocialInitDependencyAction::Execute() {
  auto& environment = CurrentEnvironment();
  Services::Accounts::UserAccountManager* accounts = context_.Accounts.get();
  if (accounts == nullptr) throw std::logic_error("The social start-up needs the identified accounts");
  const auto meta = Services::Social::GameProfileManager::GetMetaAndLevel();
  const Player* player = GameState::Player();
  // Without a player, or with variant 0, which is also the default, the bots stay out; variant 1
  // or higher lets them in.
  const bool botsInLeagues = player != nullptr && player->GetExperimentVariant(BotsInLeaguesExperiment, 0) > 0;

  // The platform's sign-in SDKs, which the social client's bindings are made with.
  if (context_.SignIn == nullptr) context_.SignIn = SignInStandIns::Install(environment);
  context_.Social = std::make_unique<Services::Social::SocialManager>(
      context_.Requests(), context_.Storage.get(),
      Services::Social::SocialEndpoint{.ServicesBaseUrl = environment.GetSettings().ServicesBaseUrl,
                                       .IntegritySalt = environment.VediVaraSessionId});
  Services::Social::SocialManager& social = *context_.Social;
  // Available from before the initial request, so code that runs during the wait can find the
  // client, although its parts may still be null.
  ServiceLocator::SetSocial(&social);
  const std::string appVersion =
      game::ToVersionString(environment.GetAppVersion().value_or(game::ApplicationVersion()));
  // Held in the coroutine's own frame, so it can be tested after a wait even if this step has been
  // destroyed. It must be taken before the first co_await.
  const auto alive = context_.Lifetime.Watch();
  const Services::Social::InitSocialResult result = co_await social.Init(
      environment.AppId(), accounts->GameSessionToken().value_or(""), accounts->UserSessionToken().value_or(""),
      appVersion, environment.DeviceId, meta.ClientMeta, meta.Level, botsInLeagues,
      environment.DeviceLanguageApproximate(), context_.Time.get(), GameConstants::IsSimulatorBuild,
      Player::GetDefaultMatchmakingScores(), accounts, GameConstants::SocialOffline);
  // A restart tore the run down meanwhile: this step and its executor may be gone.
  if (!alive) co_return;
  // The code is shown as a grouped number: 1001 becomes "1,001" in a culture that groups with
  // commas. Returning here keeps the lines below from publishing the parts of a client that did
  // not initialise.
  if (!result.Successful) {
    OnFailed(FailedText + Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{result.ErrorCode}),
             PanicSolution::Restart);
    co_return;
  }
  // The readers below the social client reach its profiles and pictures through these.
  ServiceLocator::SetProfiles(social.Profiles());
  ServiceLocator::SetProfileImages(social.ProfileImages());
  // The league manager takes a reference, so a client without this part must be skipped; events
  // and teams are guarded the same way.
  if (social.Leagues() != nullptr) {
    context_.Leagues = std::make_unique<GameLeagueManager>(*social.Leagues(), social.LiveOps());
    ServiceLocator::SetLeagues(context_.Leagues.get());
    // One object fills both roles: the leagues and the league boosters.
    ServiceLocator::SetLeagueBoosters(context_.Leagues.get());
    (void)co_await context_.Leagues->Init();
    // The league Init was a second wait, so the run may have ended again. Its result is dropped: a
    // failed league start does not stop the boot. Nothing after this line waits, so no further
    // check is needed; a new co_await below would need its own.
    if (!alive) co_return;
  }
  context_.ProfileMeta = std::make_unique<Services::Social::GameProfileManager>();
  ServiceLocator::SetGameProfileManager(context_.ProfileMeta.get());
  if (social.Events() != nullptr) {
    context_.GameEvents = std::make_unique<GameEventManager>(*social.Events(), social.PushNotifs());
    ServiceLocator::SetEvents(context_.GameEvents.get());
    context_.GameEvents->Init();
  }
  if (social.Teams() != nullptr) {
    context_.Teams = std::make_unique<GameTeamManager>(*social.Teams(), social.Profiles());
    ServiceLocator::SetTeams(context_.Teams.get());
    context_.Teams->Init();
  }
  // Unlike teams, the chat manager is made in every case and receives the client's chat as a plain
  // pointer, null or not.
  context_.Chat = std::make_unique<GameChatManager>(social.Chat());
  ServiceLocator::SetChat(context_.Chat.get());
  context_.Chat->Init();
  StartMatchManagers(social);
  // Reported last, so that steps waiting for this one find all the managers above registered.
  OnComplete();
}

}  // namespace Vevidu::Game
