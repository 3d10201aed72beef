#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/social/BaseSocialCommand.h"

namespace Vevidu::Services::Social {

// Pushes the player's own client meta; the reply carries no payload.
class UpdateClientMetaDataCommand : public BaseSocialCommand {
 public:
  std::string ClientMeta;
  std::int32_t Level = 0;
  std::int32_t ProgressionScore = 0;

  std::string ActionName() const override { return "UpdateMeta"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
