#pragma once

#include <optional>
#include <string>

#include "common/MailMessage.h"
#include "common/SupportMailFacts.h"
#include "engine/core/Task.h"

namespace Vevidu::Common {

class IEmailComposer;

// Lets the player write to customer support: prepares an HTML mail to the
// build's support address, with room at the top for the player's text and
// diagnostic lines below, opens the device's composer with it and then
// uploads the recent log so that support can match the two. It never sends
// anything itself. Main thread only.
class SupportEmail {
 public:
  static constexpr const char* ChooserTitle = "Choose an app to send a support email";

  // All used, not owned; `logs` may be null (no upload).
  SupportEmail(ISupportMailFacts& facts, IEmailComposer& composer, ILogSpooler* logs);

  // True once the composer has been opened. A fault while the mail is
  // prepared faults the task, before the composer or the upload.
  Engine::Task<bool> Prompt(std::optional<std::string> emailSubject);
  Engine::Task<MailMessage> PrepareMailMessage(std::optional<std::string> emailSubject);

  // The parts of the mail, from the facts alone.
  static MailMessage MakeMail(const SupportMailFacts& facts, const std::optional<std::string>& emailSubject);
  static std::string Subject(const SupportMailFacts& facts, const std::optional<std::string>& emailSubject);
  // "1.1." and at most one spender letter (P, A or D), then H or L when geo data is known.
  static std::string SegmentCode(const SupportMailFacts& facts);
  static std::string Body(const SupportMailFacts& facts);

 private:
  ISupportMailFacts& facts_;
  IEmailComposer& composer_;
  ILogSpooler* logs_;
};

}  // namespace Vevidu::Common
