#pragma once

#include <string>

#include "services/social/BaseSearchCommand.h"

namespace Vevidu::Services::Social {

// Players whose screen name matches a term.
class FindPlayersCommand : public BaseSearchCommand {
 public:
  std::string SearchTerm;

  Common::JsonValue QueryArgs() const override { return Common::JsonValue{{"SearchTerm", SearchTerm}}; }
};

}  // namespace Vevidu::Services::Social
