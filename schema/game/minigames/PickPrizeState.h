#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include <cstdint>
#include <vector>

#include "common/time/DateTime.h"
#include "game/minigames/player_minigames.pb.h"
#include "game/minigames/tuning_pick_prize.pb.h"
#include "game/templates/content_grants.pb.h"

namespace game {

// The stored play stays current unless play-again is asked for, while it is
// not on cooldown or game time is still before its cooldown's end.
bool IsPickPrizePlayCurrent(const PickPrizeState* state, Vevidu::Common::DateTime gameTime, bool playAgain);

// The play after `previous` (none: the first, id 1). Play again keeps the
// cycle: its exits and its cooldown's end.
PickPrizeState MakeNextPickPrizePlay(const PickPrizeState* previous, bool playAgain);

bool IsPickPrizeComplete(const PickPrizeState& state, const PickPrizeComponent& tuning);

// A pick at the current stage may roll for a loss only when the stage has a
// loss chance and is not the stage lost last (0 in a new play, so the first
// stage never loses).
bool CanLosePickPrizeStage(const PickPrizeState& state, const PickPrizeStage& stage);

// The outcome of a pick: lost (the stage stays and is remembered) or won with
// its reward.
void RecordPickPrizeLoss(PickPrizeState& state);
void RecordPickPrizeWin(PickPrizeState& state, const Grant& reward);

// Leaving the play: what to grant (nothing for a lost play), with the play on
// cooldown, the cycle's cooldown started at its first exit, the exit counted.
std::vector<Grant> ExitPickPrize(PickPrizeState& state, const PickPrizeComponent& tuning,
                                 Vevidu::Common::DateTime gameTime);

// A bought retry: the loss is undone and counted.
void RetryPickPrize(PickPrizeState& state);

// The price for the `count`-th purchase: the cost of the first entry whose
// value is at least it, else of the last; 0 without entries.
std::int32_t GetPickPrizePrice(const google::protobuf::RepeatedPtrField<PickPrizePlayCost>& costs, std::int32_t count);

}  // namespace game
