#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/social/CurrentPlayerReply.h"

namespace Vevidu::Services::Social {

struct UpdateProfilePictureResponse : CurrentPlayerResponse {};

// Tells the service a new picture was uploaded; answers with the new profile.
class UpdateProfilePictureCommand : public BaseSocialCommand {
 public:
  // Unix seconds of the upload: the version of the picture.
  std::int64_t Timestamp = 0;

  std::string ActionName() const override { return "UpdateProfilePicture"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
