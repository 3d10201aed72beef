/*
 * Builds the body and the match action of a picture report, adding the reported player's id to the
 * arguments that the base class supplies for the request.
 */
#pragma once

#include <cstdint>
#include <string>

#include "services/social/BasePlayerReportingCommand.h"

namespace Vevidu::Services::Social {

// Reports another player's uploaded picture.
class ReportProfilePictureCommand : public BasePlayerReportingCommand {
 public:
  std::int64_t PlayerId = 0;

  std::string MatchAction() const override { return "ProfilePicture"; }
  std::string PostBody() const override {
    Common::JsonValue body = BaseArgs();
    body["PlayerId"] = PlayerId;
    return Write(body);
  }
};

}  // namespace Vevidu::Services::Social
