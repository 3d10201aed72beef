#pragma once

#include <optional>
#include <string>

#include "common/IEmailComposer.h"

namespace Vevidu::Common {

// Our stand-in for the device's composer until a platform one exists: keeps
// the last composed mail for whoever reads it (the tests), and on a desktop,
// when asked to, opens it as a mailto: link through the engine. A mailto:
// link carries plain text, so the HTML line breaks become line ends there.
class RecordingEmailComposer : public IEmailComposer {
 public:
  explicit RecordingEmailComposer(bool openMailtoLink = false) : openMailtoLink_(openMailtoLink) {}

  void Compose(const MailMessage& mail, const std::string& chooserTitle) override;

  // The mailto: link of a mail: its first recipient, subject and body.
  static std::string MailtoLink(const MailMessage& mail);

  const std::optional<MailMessage>& LastMail() const { return lastMail_; }
  const std::string& LastChooserTitle() const { return lastChooserTitle_; }
  int ComposeCount() const { return composeCount_; }

 private:
  bool openMailtoLink_;
  std::optional<MailMessage> lastMail_;
  std::string lastChooserTitle_;
  int composeCount_ = 0;
};

}  // namespace Vevidu::Common
