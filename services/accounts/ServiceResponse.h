#pragma once

#include <cstdint>

#include "services/accounts/ServiceErrorCodes.h"

namespace Vevidu::Services::Accounts {

// The two fields every service reply carries; each command's reply class
// derives from its service's base, which derives from this. Success is told
// by `Successful`, never by a zero code.
struct ServiceResponse {
  ServiceResponse() = default;
  ServiceResponse(const ServiceResponse&) = default;
  ServiceResponse& operator=(const ServiceResponse&) = default;
  ServiceResponse(ServiceResponse&&) = default;
  ServiceResponse& operator=(ServiceResponse&&) = default;
  virtual ~ServiceResponse() = default;

  bool Successful = false;
  std::int32_t ErrorCode = ServiceErrorCodes::UnknownErrorCode;
};

}  // namespace Vevidu::Services::Accounts
