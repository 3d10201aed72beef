#pragma once

#include <cstdint>
#include <string>

#include "game/match/player_match.pb.h"

namespace Vevidu::Services::Social {

// The plan of a bot's next turn of a social match: the state the service
// plays out when the turn is due, and the texts that go with it. The match
// record builds it from "BotNextMoveRaw"; the bot chat logic fills the delays.
struct MatchPendingBotTurn {
  // Seconds until the bot's turn is played.
  std::int32_t TurnDelay = 0;
  // A chat line the bot sends with the turn; empty for none.
  std::string BotChatMessagePendingText;
  // Seconds until the chat line is sent.
  std::int32_t BotChatMessageDelay = 0;
  // Unix seconds at which the turn is due (the match's "BotActsOn").
  std::int64_t HappensOn = 0;
  game::MatchGameState NewGameState;
  // The raw "BotNextMoveRaw" text the state was read from.
  std::string SerializedNewGameState;
  std::string BotNewMoveDescription;
  std::string BotNextMovePNTitle;
  std::string BotNextMovePNBody;
  // The planned turn ends the match, with `BotMatchCompletedText`.
  bool BotNextMoveCompleted = false;
  std::string BotMatchCompletedText;
  std::int64_t BotMatchChatSendTime = 0;
};

}  // namespace Vevidu::Services::Social
