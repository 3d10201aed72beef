/*
 * Turns a season's result into attribution events in two steps. PlanFor works from plain values
 * alone and returns the tokens to send and the flag's next value; Fire reads the player's flag,
 * sends what was planned and then enqueues the flag write. The read has to come before the write,
 * because the plan depends on what the previous result left in the flag.
 */
#include "features/leagues/LeagueSeasonEndEvents.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "features/analytics/AdjustManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "services/social/leagues/LeagueReward.h"

namespace Vevidu::Game {
namespace {

// -1 for an id outside the ladder.
int LadderIndex(const std::string& id) {
  const auto* found = std::find(LeagueSeasonEndEvents::Ladder.begin(), LeagueSeasonEndEvents::Ladder.end(), id);
  return found == LeagueSeasonEndEvents::Ladder.end() ? -1
                                                      : static_cast<int>(found - LeagueSeasonEndEvents::Ladder.begin());
}

}  // namespace

LeagueSeasonEndEvents::Plan LeagueSeasonEndEvents::PlanFor(const std::string& newLeague, std::int32_t position,
                                                           std::int32_t previousChampion) {
  Plan plan;
  const int index = LadderIndex(newLeague);
  if (index <= 0) return plan;
  plan.Events.push_back({PromotionTokens[static_cast<std::size_t>(index - 1)], true});
  const int champion = static_cast<int>(Ladder.size()) - 1;
  // By default the completed tier is the one below the new one: Pro2, index 7, sends promotion
  // token 6 (lgpr08) and top-five token 6 (lgtf07).
  int completed = index - 1;
  if (index == champion) {
    if (previousChampion != 0) completed = champion;
    plan.PreviousChampion = 1;
  } else if (index == champion - 1) {
    plan.PreviousChampion = 0;
  }
  // The position is 0-based, so 4 is fifth place. The flag is settled above, so a lower finish
  // still updates it.
  if (position > 4) return plan;
  plan.Events.push_back({TopFiveTokens[static_cast<std::size_t>(completed)], false});
  if (completed == champion && position == 0) plan.Events.push_back({ChampionFirstPlaceToken, false});
  return plan;
}

void LeagueSeasonEndEvents::Fire(const Services::Social::LeagueReward* reward, const Player* player,
                                 AdjustManager* adjust) {
  if (reward == nullptr || reward->NewLeague.empty()) return;
  const std::int32_t previousChampion = player != nullptr ? player->GetFlag(PreviousChampionFlag, 0) : 0;
  const Plan plan = PlanFor(reward->NewLeague, reward->Position, previousChampion);
  if (adjust != nullptr) {
    for (const Event& event : plan.Events) {
      if (event.Once) {
        adjust->LogEventOnce(event.Token);
      } else {
        adjust->LogEvent(event.Token);
      }
    }
  }
  // Tests for a value being present, not for its truth: a planned 0 is written too.
  if (plan.PreviousChampion) {
    Common::TaskExtensions::WrapErrors(
        game::Enqueue(SetFlagCommand::Create(PreviousChampionFlag, *plan.PreviousChampion)));
  }
}

}  // namespace Vevidu::Game
