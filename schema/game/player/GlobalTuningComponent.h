#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/repeated_field.h>
#include <google/protobuf/timestamp.pb.h>

#include "game/player/player.pb.h"
#include "game/player/tuning_global.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// Word rewards: the entry for a word of that many characters is the one with
// the greatest `word_length` not above it (the first of equals); null when the
// word is shorter than every entry.
const WordGrant* FindWordGrant(const google::protobuf::RepeatedPtrField<WordGrant>& wordGrants,
                               std::int32_t wordLength);

// Subscriber rewards: the details entry of a subscription's details key. An
// empty key is not looked up; a key without an entry logs an error. Null in
// both cases, and the global fields apply.
const SubscriberRewardGrantDetails* GetSubscriberRewardGrantDetails(const GlobalTuningComponent& tuning,
                                                                    const std::string& detailsKey);
// The grant-list template of one reward cycle for that details key.
std::int32_t GetSubscriberRewardGrantList(const GlobalTuningComponent& tuning, const std::string& detailsKey);
// Seconds of one reward cycle for that details key.
std::int32_t GetSubscriberRewardGrantFrequencySeconds(const GlobalTuningComponent& tuning,
                                                      const std::string& detailsKey);

// UX scripts: a script runs only when its series is listed (so none with an empty list).
bool IsActiveUxScriptSeries(const GlobalTuningComponent& tuning, const std::string& seriesId);

// Teams: the minimum levels a founder may choose, in list order those not
// above the player's highest completed level, then 0 ("any level") unless listed.
std::vector<std::int32_t> GetTeamMinLevelOptions(const TeamTuning& teams, std::int32_t highestLevelCompleted);
// Position of the option nearest to a team's current minimum level, the first
// of equally near ones; 0 for an empty list.
std::size_t GetNearestTeamMinLevelOption(const std::vector<std::int32_t>& options, std::int32_t minLevel);

// Languages: a code stays while every `locale_tuning` entry with exactly that
// locale passes its requirements; a code without an entry stays.
bool IsLocaleAvailable(const GlobalTuningComponent& tuning, const std::string& locale,
                       const RequirementCheck& requirements);

// Decoration: the position of the current world, min(completed, entries - 1),
// so the last world stays current once all are done; none without worlds.
std::optional<int> GetCurrentDecorationWorldIndex(const GlobalTuningComponent& tuning, int completedWorldCount);

enum class DecorationWorldStatus { Active, Completed, Locked };

// How the world list shows the entry at that position: active when its position
// equals the number of completed worlds and it is not completed itself,
// completed when its world is in the completed list, locked otherwise.
DecorationWorldStatus GetDecorationWorldStatus(const GlobalTuningComponent& tuning, int index,
                                               const google::protobuf::RepeatedField<std::int32_t>& completedWorlds);
// The completion rewards of every entry of that world, in sequence order.
std::vector<const Grant*> GetDecorationCompletionRewards(const GlobalTuningComponent& tuning,
                                                         std::int32_t taskWorldEtid);

// Rewarded videos of the achievements view: capped while the player's count of
// the day has reached the cap and the cap's expiry lies after now.
bool IsRvGemCapped(const GlobalTuningComponent& tuning, const Player& player, const google::protobuf::Timestamp& now);

// Bot card tiles, from uniform draws in [0, 100): whether a bot shows a tile,
// and the tile's level, the position + 1 of the first entry at which the
// running sum of `bot_tile_levels_percents` exceeds the draw (1 when none does).
bool BotUsesTile(const GlobalTuningComponent& tuning, std::int32_t draw);
std::int32_t GetBotTileLevel(const GlobalTuningComponent& tuning, std::int32_t draw);

// Shop roulette: the end of its cooldown while it lies after now (the
// player's last roulette video plus the cooldown); none while the roulette is
// active, also for a player who never watched one.
std::optional<google::protobuf::Timestamp> GetShopRouletteCooldownEnd(const GlobalTuningComponent& tuning,
                                                                      const Player& player,
                                                                      const google::protobuf::Timestamp& now);

}  // namespace game
