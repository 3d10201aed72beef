/*
 * Gathers what is needed to start a match: the constructor takes the state and its storage flag,
 * and the caller assigns the rest.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/social/matches/BaseMatchCommand.h"

namespace Vevidu::Services::Social {

// "StartMatch": starts a match that was opened, with its first state.
class StartMatchCommand : public BaseMatchCommand {
 public:
  StartMatchCommand(MatchManager& manager, bool storeGameStateOnMatch, std::string serializedGameState)
      : BaseMatchCommand(manager),
        StoreGameStateOnMatch(storeGameStateOnMatch),
        SerializedGameState(std::move(serializedGameState)) {}

  // This field and the four below start without a value, since the constructor does not take them.
  // They have to be assigned before PostBody runs to reach the service.
  std::optional<std::string> MatchId;
  std::optional<std::string> GameMeta;
  std::optional<std::string> MatchLetters;
  std::optional<std::string> Difficulty;
  std::optional<std::string> Locale;
  bool StoreGameStateOnMatch = false;
  // Holds a value after construction, even when the argument was an empty string.
  std::optional<std::string> SerializedGameState;

  std::string MatchAction() const override { return "StartMatch"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
