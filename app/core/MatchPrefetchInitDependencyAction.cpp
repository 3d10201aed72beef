/*
 * Brings the player's matches up to date during start-up, then subscribes to the presence of their
 * opponents. Four passes run one after another on the match manager, and after each wait the step
 * checks that a restart hasn't ended the run. The opponents are collected only after the passes,
 * so matches these changed are seen as they now stand.
 */
#include "app/core/MatchPrefetchInitDependencyAction.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "app/core/IdentifyPlayerDependencyAction.h"
#include "app/core/SocialInitDependencyAction.h"
#include "app/core/StartupContext.h"
#include "app/localization/LocalizationInitDependencyAction.h"
#include "app/remoteconfig/FirebaseInitDependencyAction.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "game/templates/content_localization.pb.h"
#include "match/play/BotGameTicker.h"
#include "match/play/BotMatchScheduler.h"
#include "match/play/GameMatchManager.h"
#include "match/play/MatchInvitations.h"
#include "match/play/MatchTimeOuts.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Game {

namespace {

// Drops a task's result so it can go where a task without one is expected. The task is taken by
// value and so lives in this coroutine until it ends.
template <class T>
Engine::Task<void> Discarding(Engine::Task<T> task) {
  co_await task;
}

}  // namespace

std::vector<StepClass> MatchPrefetchInitDependencyAction::GetDependencies() const {
  return {StepClassOf<IdentifyPlayerDependencyAction>(), StepClassOf<FirebaseInitDependencyAction>(),
          StepClassOf<SocialInitDependencyAction>(), StepClassOf<LocalizationInitDependencyAction>()};
}

std::string MatchPrefetchInitDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "prefetching_matches");
}

Engine::Task<void> MatchPrefetchInitDependencyAction::Execute() {
  GameState::SetBotMatchesActivatedThisSession(0);
  // Without a match manager there is nothing to fetch, and the step still completes.
  if (GameMatchManager* matches = ServiceLocator::GameMatches()) {
    // A restart during a pass frees the match manager, this step and its executor.
    const auto alive = context_.Lifetime.Watch();
    co_await matches->Invitations().ActivatePendingInvitations();
    if (!alive) co_return;
    co_await matches->BotTicker().AdvanceBotGames();
    if (!alive) co_return;
    co_await matches->TimeOuts().TimeOutGames();
    if (!alive) co_return;
    co_await matches->BotScheduler().ScheduleAndActivateBotGames();
    if (!alive) co_return;

    std::vector<std::int64_t> opponents;
    for (const auto& [id, match] : matches->AllMatches()) {
      const std::int64_t opponent = match->OpponentId();
      // Several matches can share an opponent, and each is listed once: 7, 9, 7 becomes 7, 9.
      if (std::find(opponents.begin(), opponents.end(), opponent) == opponents.end()) opponents.push_back(opponent);
    }
    const Services::Social::MatchManager* service = matches->Service();
    // Each link from service to chat may be null; the subscription is then left out without
    // failing the step.
    Services::Social::SocialManager* social = service != nullptr ? service->SocialClient() : nullptr;
    if (Services::Social::ChatManager* chat = social != nullptr ? social->Chat() : nullptr) {
      // Left running past the step; a failure is only logged.
      Common::TaskExtensions::WrapErrors(Discarding(chat->DoPresenceSubscribe(std::move(opponents))));
    }
  }
  // Reached without waiting for the presence subscription, so a slow chat service doesn't hold up
  // the boot.
  OnComplete();
}

}  // namespace Vevidu::Game
