/*
 * Gathers a player's event scores and league points from the game and from the services, and words
 * a line for each score where they disagree. Note raises a maximum per score at each rest, Heard
 * files score-event tries and their finishes, and Hold joins both with the final figures. The
 * notes and the tries each remember their own player, so they reset separately when the player
 * changes. Order matters between the two: once Heard has filed an event's try, later rests no
 * longer move that event's starting score.
 */
#include "tools/explorer/LostScore.h"

#include <algorithm>
#include <memory>

#include "common/hub/ServiceLocator.h"
#include "features/events/GameEventManager.h"
#include "features/leagues/GameLeagueManager.h"
#include "game/commands/commands.pb.h"
#include "match/commands/SettleMatchEndReportCommand.h"
#include "player/Player.h"
#include "schema/game/match/MatchEndReport.h"
#include "services/social/PlayerProfile.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"
#include "services/social/leagues/LeagueManager.h"
#include "tools/localservices/EventStore.h"
#include "tools/localservices/LeagueStore.h"
#include "tools/localservices/ServiceHost.h"

namespace Vevidu::Tools::Explorer {
namespace {

void ReadTheEvents(LostScore::Figures& figures) {
  // The cast gives null for a missing manager as well as for one of another type, and the figures
  // then simply stay without events.
  auto* events = dynamic_cast<Game::GameEventManager*>(Game::ServiceLocator::Events());
  const Services::Social::EventParticipant* me = events != nullptr ? events->Service().Me() : nullptr;
  if (me == nullptr) return;
  for (const auto& [id, state] : me->ActiveEventState) {
    const Services::Social::EventInstance* event = events->GetEvent(id);
    // An event outside its running time leaves no entry at all, which Compare tells apart from a
    // score of 0.
    if (event == nullptr || state == nullptr || !event->HasStarted() || event->HasEnded()) continue;
    for (const auto& [name, score] : state->Scores) figures.Events[{id, name}] = score;
  }
}

void ReadTheLeague(LostScore::Figures& figures) {
  auto* leagues = dynamic_cast<Game::GameLeagueManager*>(Game::ServiceLocator::Leagues());
  if (leagues == nullptr || !leagues->IsRegistered()) return;
  const auto& profile = leagues->Service().CurrentPlayer();
  if (profile != nullptr) figures.League[profile->LeagueSeason] = profile->LeaguePoints;
}

std::string EventScore(const std::pair<std::int64_t, std::string>& key) {
  return "event " + std::to_string(key.first) + " (its score \"" + key.second + "\")";
}

// One line when the services' count plus what is unsent differs from what the game keeps, or falls short of the
// most it kept at a rest.
void Compare(const std::string& what, std::int64_t most, const std::int64_t* keeps, std::int64_t counted,
             std::int64_t unsent, std::vector<std::string>& found) {
  // Both tests are needed while the game still keeps the score. With 100 kept, 100 counted and 120
  // at an earlier rest, the sum matches what is kept but falls short of the most. Without a kept
  // figure only the shortfall can be judged, so a surplus passes.
  const bool differs =
      keeps != nullptr ? counted + unsent != *keeps || counted + unsent < most : counted + unsent < most;
  if (!differs) return;
  const std::string kept = keeps != nullptr ? "the game keeps " + std::to_string(*keeps) : "the game kept";
  // The most is named only where it adds something: the game no longer keeps the score, or it kept
  // more before than now.
  found.push_back(what + ": " + kept +
                  (keeps == nullptr || most > *keeps ? " (" + std::to_string(most) + " at its most at a rest)" : "") +
                  ", the services counted " + std::to_string(counted) + " and the game holds " +
                  std::to_string(unsent) + " unsent");
}

// A pointer rather than a value, so that a missing key differs from a stored 0. It points into the
// map, which has to outlive it.
template <typename Key>
const std::int64_t* Find(const std::map<Key, std::int64_t>& figures, const Key& key) {
  const auto found = figures.find(key);
  return found != figures.end() ? &found->second : nullptr;
}

}  // namespace

LostScore::Figures LostScore::ReadTheGame() {
  Figures figures;
  ReadTheEvents(figures);
  ReadTheLeague(figures);
  return figures;
}

LostScore::Figures LostScore::ReadTheServices(LocalServices::ServiceHost& services, std::int64_t playerId) {
  Figures figures;
  services.Store().Transact([&](sqlite3* db) {
    for (const LocalServices::StoredEventState& state : LocalServices::EventStore(db).States(playerId)) {
      for (const auto& [name, score] : state.Scores) figures.Events[{state.EventId, name}] = score;
    }
    const LocalServices::LeagueStore leagues(db);
    const auto division = leagues.OpenDivisionOf(playerId);
    // This leaves only the lambda: the event scores read above are still returned, without a
    // league entry.
    if (!division) return;
    for (const LocalServices::StoredLeagueMember& member : leagues.Members(division->Id)) {
      if (member.PlayerId == playerId) figures.League[division->Season] = member.Points;
    }
  });
  return figures;
}

void LostScore::Note(std::int64_t playerId, const Figures& game) {
  // Totals of two players must not mix, or the new player would be held to the earlier one's
  // maximum.
  if (playerId != playerId_) {
    playerId_ = playerId;
    most_ = {};
    beforeTheTries_ = {};
  }
  for (const auto& [key, score] : game.Events) most_.Events[key] = std::max(most_.Events[key], score);
  // Tries filed for another player do not freeze this player's starting scores.
  const bool ownTries = triesOf_ == playerId;
  for (const auto& [key, score] : game.Events) {
    // The starting score follows each rest until the event's first try, finished or not, and then
    // stays. With 100 at a rest, a try of 300 and 400 at the next rest, it remains 100, so the try
    // is not counted twice in what is due.
    if (!ownTries || !Tried(key.first)) beforeTheTries_.Events[key] = score;
  }
  for (const auto& [season, points] : game.League) most_.League[season] = std::max(most_.League[season], points);
}

std::vector<std::string> LostScore::Hold(std::int64_t playerId, const Figures& game, const Figures& services,
                                         const UnsentScores& unsent) const {
  // Works on a copy, so the notes stay as they are. The final figures are merged in next, which
  // covers a score that first appeared after the last rest and keeps the most from being below
  // what the game keeps now.
  Figures most = playerId == playerId_ ? most_ : Figures{};
  for (const auto& [key, score] : game.Events) most.Events[key] = std::max(most.Events[key], score);
  for (const auto& [season, points] : game.League) most.League[season] = std::max(most.League[season], points);
  std::vector<std::string> found;
  for (const auto& [key, score] : most.Events) {
    const std::int64_t* counted = Find(services.Events, key);
    const std::int64_t* held = Find(unsent.Events, key);
    // An event the services have no score for counts as 0 and so shows up as a loss, unlike a
    // league season they no longer hold, which is skipped below.
    Compare(EventScore(key), score, Find(game.Events, key), counted != nullptr ? *counted : 0,
            held != nullptr ? *held : 0, found);
  }
  // The league's points of the season the services still hold open; the points unsent are the latest season's.
  const std::int64_t latest = most.League.empty() ? 0 : most.League.rbegin()->first;
  // The map is ordered by season, so its last key is the latest one. The unsent points are a
  // single figure and go to that season alone, or they would be added to several.
  for (const auto& [season, points] : most.League) {
    const std::int64_t* counted = Find(services.League, season);
    if (counted == nullptr) continue;
    Compare("the league's season " + std::to_string(season), points, Find(game.League, season), *counted,
            season == latest ? unsent.League : 0, found);
  }
  // Tries can be heard before this player's first rest; the starting scores are then empty and
  // count as 0.
  if (playerId == triesOf_)
    HoldTheTries(playerId == playerId_ ? beforeTheTries_ : Figures{}, game, services, unsent, found);
  return found;
}

// Each running event the game tried, against what its finished tries are due at the services.
void LostScore::HoldTheTries(const Figures& before, const Figures& game, const Figures& services,
                             const UnsentScores& unsent, std::vector<std::string>& found) const {
  // Goes by the game's final figures, so an event that has ended by then is not held to its tries.
  // A try knows its event but no score name, so each score name of an event is held to the same
  // tries.
  for (const auto& running : game.Events) {
    const std::pair<std::int64_t, std::string>& key = running.first;
    std::int64_t sum = 0;
    std::int64_t best = 0;
    int tries = 0;
    bool bestCounts = false;
    for (const auto& entry : tries_) {
      const Try& each = entry.second;
      if (each.EventId != key.first || !each.Finished) continue;
      ++tries;
      sum += each.Total;
      best = std::max(best, each.Total);
      bestCounts = each.Best;
    }
    if (tries == 0) continue;
    const std::int64_t* was = Find(before.Events, key);
    const std::int64_t from = was != nullptr ? *was : 0;
    // From 100, total-score tries of 300 and 200 make 600 due. High-score tries of 300 and 500
    // make 500 due, and tries that stay below 100 leave the due score at 100.
    const std::int64_t due = bestCounts ? std::max(from, best) : from + sum;
    const std::int64_t* counted = Find(services.Events, key);
    const std::int64_t* held = Find(unsent.Events, key);
    const std::int64_t reached = (counted != nullptr ? *counted : 0) + (held != nullptr ? *held : 0);
    // Only a shortfall is reported here; Compare judges a surplus against the figure the game
    // keeps.
    if (reached >= due) continue;
    found.push_back(EventScore(key) + ": its " + std::to_string(tries) + " tries scored " +
                    (bestCounts ? std::to_string(best) + " at best" : std::to_string(sum)) + " on " +
                    std::to_string(from) + ", the services counted " +
                    std::to_string(counted != nullptr ? *counted : 0) + " and the game holds " +
                    std::to_string(held != nullptr ? *held : 0) + " unsent");
  }
}

void LostScore::Heard(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
                      const Game::Player& player) {
  // Runs before the command is looked at, so any command heard from another player drops the
  // earlier one's tries.
  if (player.Record().id() != triesOf_) {
    triesOf_ = player.Record().id();
    tries_.clear();
  }
  if (command.has_resolved_match()) {
    // Only a first resolution comes back typed; a repeated one reports nothing.
    if (!result.successful() || !result.has_resolved_match_result() || !command.resolved_match().has_report()) return;
    const game::MatchEndReport& report = command.resolved_match().report();
    if (report.kind() != game::MatchEndReport::HIGH_SCORE_EVENT &&
        report.kind() != game::MatchEndReport::TOTAL_SCORE_EVENT)
      return;
    // try_emplace leaves an existing entry alone, so a resolution run again under the same key
    // adds no second try and does not clear a finish already heard.
    tries_.try_emplace(game::ReportKeyOf(report), Try{.EventId = report.event_id(),
                                                      .Best = report.kind() == game::MatchEndReport::HIGH_SCORE_EVENT,
                                                      .Total = report.total()});
  } else if (command.has_settle_match_end_report() && command.settle_match_end_report().finished()) {
    // The finish carries no score, only a key that has to equal the one the try was filed under.
    // Reports of other kinds were never filed, so their finishes find nothing and change nothing.
    const auto found = tries_.find(Game::SettleMatchEndReportCommand::KeyOf(command.settle_match_end_report()));
    if (found != tries_.end()) found->second.Finished = true;
  }
}

bool LostScore::Tried(std::int64_t eventId) const {
  // Unfinished tries count too, since the starting score has to be fixed from the moment a try
  // resolves.
  return std::any_of(tries_.begin(), tries_.end(), [&](const auto& each) { return each.second.EventId == eventId; });
}

}  // namespace Vevidu::Tools::Explorer
