#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/storage/BaseStorageCommand.h"

namespace Vevidu::Services::Storage {

struct ValidateStorageSessionCommandResponse : BaseStorageCommandResponse {
  bool IsValid = false;
};

// Asks whether the service still holds a storage session valid
// ("ShouldCreate": false with the session's id).
class ValidateStorageSessionCommand : public BaseStorageCommand {
 public:
  explicit ValidateStorageSessionCommand(std::string sessionId) : SessionId(std::move(sessionId)) {}

  std::string ActionName() const override { return "StorageSession"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;

  std::string SessionId;
};

}  // namespace Vevidu::Services::Storage
