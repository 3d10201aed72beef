#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/storage/BaseStorageCommand.h"

namespace Vevidu::Services::Storage {

struct CreateStorageSessionCommandResponse : BaseStorageCommandResponse {
  std::string SessionId;
};

// Opens a new storage session for the running game ("ShouldCreate": true).
class CreateStorageSessionCommand : public BaseStorageCommand {
 public:
  std::string ActionName() const override { return "StorageSession"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Storage
