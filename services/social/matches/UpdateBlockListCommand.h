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

// "UpdateBlockList": adds a player to the block list ("IsAdd" true) or takes one off it.
class UpdateBlockListCommand : public BaseMatchCommand {
 public:
  UpdateBlockListCommand(MatchManager& manager, std::int64_t targetPlayer, bool isAdd)
      : BaseMatchCommand(manager), TargetPlayer(targetPlayer), IsAdd(isAdd) {}

  std::int64_t TargetPlayer = 0;
  bool IsAdd = false;

  std::string MatchAction() const override { return "UpdateBlockList"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
