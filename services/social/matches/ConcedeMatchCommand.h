/*
 * Holds the arguments of a concession. The early flag comes with construction, while the match and
 * the texts are set afterwards.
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

// "ConcedeMatch": gives a match up.
class ConcedeMatchCommand : public BaseMatchCommand {
 public:
  ConcedeMatchCommand(MatchManager& manager, bool isEarlyConcede)
      : BaseMatchCommand(manager), IsEarlyConcede(isEarlyConcede) {}

  // Has to be set before PostBody runs, as an unset id goes out as null and names no match.
  std::optional<std::string> MatchId;
  std::optional<std::string> TurnMeta;
  std::optional<std::string> TurnDescription;
  std::optional<std::string> PushNotifText;
  std::optional<std::string> PushNotifTitle;
  // The constructor always replaces this default, so each caller has to choose.
  bool IsEarlyConcede = false;

  std::string MatchAction() const override { return "ConcedeMatch"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
