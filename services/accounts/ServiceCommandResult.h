#pragma once

#include <cstdint>
#include <memory>

#include "services/accounts/ServiceResponse.h"

namespace Vevidu::Services::Accounts {

// The outcome of one posted command. A transport failure, an unreadable reply
// and a refusal by the service all arrive in this shape; only the code tells
// them apart. A refusal keeps its response, so its other fields can be read.
struct ServiceCommandResult {
  // None when the exchange failed or the reply could not be read.
  std::shared_ptr<ServiceResponse> Response;
  bool Successful = false;
  std::int32_t ErrorCode = ServiceErrorCodes::OK;

  // The response as the command's own reply class; none when absent or of another class.
  template <class T>
  std::shared_ptr<T> ResponseAs() const {
    return std::dynamic_pointer_cast<T>(Response);
  }
};

}  // namespace Vevidu::Services::Accounts
