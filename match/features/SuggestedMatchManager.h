#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/match/tuning_match.pb.h"
#include "match/features/SuggestedMatch.h"
#include "player/ports/ISuggestedMatchManager.h"

namespace Vevidu::Game {

// Prepares the lobby's suggested opponents whenever the social service's bot
// list comes up, and hands them out to fill the places that active matches
// leave free. Shuffles on the process's shared generator, so each start of
// the game suggests others. Main thread only.
class SuggestedMatchManager final : public ISuggestedMatchManager {
 public:
  static constexpr std::int32_t BackgroundCount = 4;

  // Reads the tuning of the current player's content and prepares a new set
  // from the bot ids; with fewer bots than places, keeps the earlier set.
  void Init(const std::vector<std::int64_t>& botPlayerIds) override;
  bool IsFeatureUnlocked() const;
  // Fills `list` (emptied first) with the suggestions for the places that
  // `numActiveGames` leave free; leaves it untouched before `Init`.
  void GetSuggestedMatches(std::vector<SuggestedMatch>* list, std::int32_t numActiveGames) const;
  // Drops the first prepared suggestion of that bot; the set is not refilled.
  void RemoveSuggestedMatch(const SuggestedMatch& suggestedMatch);
  // None before `Init` found the tuning.
  const std::optional<game::SuggestedMatchesComponent>& Tuning() const { return tuning_; }

 private:
  std::optional<game::SuggestedMatchesComponent> tuning_;
  std::vector<SuggestedMatch> suggestedMatches_;
  std::vector<game::SuggestedMatchStat> stats_;
  std::vector<std::int64_t> botIds_;
};

}  // namespace Vevidu::Game
