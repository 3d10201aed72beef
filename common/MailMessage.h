#pragma once

#include <string>
#include <vector>

namespace Vevidu::Common {

// A mail handed to the device's composer: the player sends or discards it there.
struct MailMessage {
  std::string Subject;
  std::string Body;
  bool IsBodyHtml = false;
  std::vector<std::string> To;
};

}  // namespace Vevidu::Common
