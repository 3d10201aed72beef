#pragma once

#include "services/accounts/ServiceCommand.h"
#include "services/accounts/ServiceCommandResult.h"
#include "services/accounts/ServiceResponse.h"

namespace Vevidu::Services::Accounts {

// The reply base of the identity commands.
struct BaseAccountResponse : ServiceResponse {};

// The base of the identity commands. Unlike the other services' commands,
// each identity command writes every key of its body itself: the manager
// stamps nothing.
class BaseAccountCommand : public ServiceCommand {};

using AccountCommandResult = ServiceCommandResult;

}  // namespace Vevidu::Services::Accounts
