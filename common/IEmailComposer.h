#pragma once

#include <string>

#include "common/MailMessage.h"

namespace Vevidu::Common {

// The device's e-mail composer, a platform interface: opens the mail app with
// a prepared mail and returns; nothing is sent from here.
class IEmailComposer {
 public:
  virtual ~IEmailComposer() = default;
  // `chooserTitle` heads the choice of mail apps where the device offers one.
  virtual void Compose(const MailMessage& mail, const std::string& chooserTitle) = 0;
};

}  // namespace Vevidu::Common
