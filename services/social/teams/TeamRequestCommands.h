#pragma once

#include <cstdint>
#include <string>

#include "services/social/teams/BaseTeamCommand.h"

namespace Vevidu::Services::Social {

// Posts a help request of `RequestType` to the player's team.
class CreateRequestCommand : public BaseTeamCommand {
 public:
  std::string RequestType;
  std::string GameSpecificData;

  std::string TeamAction() const override { return "CreateRequest"; }
  std::string PostBody() const override;

 protected:
  std::shared_ptr<BaseSocialCommandResponse> NewResponse() const override {
    return std::make_shared<CreateRequestResponse>();
  }
  bool ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const override;

 private:
  const char* ClassName() const override { return "CreateRequestCommand"; }
};

// Helps a team mate's request; the reply brings the request as it now stands
// and the clicker's signed reward payload.
class ClickRequestCommand : public BaseTeamCommand {
 public:
  std::int64_t OwningPlayerId = 0;
  std::string RequestId;
  std::string GameSpecificData;
  std::string RequestType;

  std::string TeamAction() const override { return "ClickRequest"; }
  std::string PostBody() const override;

 protected:
  std::shared_ptr<BaseSocialCommandResponse> NewResponse() const override {
    return std::make_shared<ClickRequestResponse>();
  }
  bool ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const override;

 private:
  const char* ClassName() const override { return "ClickRequestCommand"; }
};

// Takes the poster's reward for `ClickingPlayerId`'s click, signed.
class ClaimRequestRewardCommand : public BaseTeamCommand {
 public:
  std::int64_t ClickingPlayerId = 0;
  std::string RequestId;
  std::string GameSpecificData;

  std::string TeamAction() const override { return "ClaimRequest"; }
  std::string PostBody() const override;

 protected:
  std::shared_ptr<BaseSocialCommandResponse> NewResponse() const override {
    return std::make_shared<ClaimRequestResponse>();
  }
  bool ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const override;

 private:
  const char* ClassName() const override { return "ClaimRequestRewardCommand"; }
};

}  // namespace Vevidu::Services::Social
