#pragma once

#include "services/accounts/ServiceErrorCodes.h"

namespace Vevidu::Services::Links {

// The link service adds no codes of its own to the common ones.
struct LinkErrorCodes : Accounts::ServiceErrorCodes {};

}  // namespace Vevidu::Services::Links
