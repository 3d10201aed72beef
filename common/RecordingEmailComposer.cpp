/*
 * Records each composed mail and, if the flag is set, also hands it to the engine as a link. The
 * link is built from the mail alone, so it can be checked without opening anything.
 */
#include "common/RecordingEmailComposer.h"

#include "engine/device/App.h"
#include "engine/net/HttpClient.h"

namespace Vevidu::Common {
namespace {

std::string PlainText(const std::string& html) {
  // Only this exact spelling is converted; other tags and entities pass through as text.
  static constexpr std::string_view LineBreak = "<br/>";
  std::string text;
  for (std::size_t at = 0; at < html.size();) {
    if (html.compare(at, LineBreak.size(), LineBreak) == 0) {
      text += '\n';
      at += LineBreak.size();
    } else {
      text += html[at++];
    }
  }
  return text;
}

}  // namespace

void RecordingEmailComposer::Compose(const MailMessage& mail, const std::string& chooserTitle) {
  lastMail_ = mail;
  lastChooserTitle_ = chooserTitle;
  ++composeCount_;
  if (openMailtoLink_) Engine::App::OpenUrl(MailtoLink(mail));
}

std::string RecordingEmailComposer::MailtoLink(const MailMessage& mail) {
  const std::string to = mail.To.empty() ? std::string() : mail.To.front();
  const std::string body = mail.IsBodyHtml ? PlainText(mail.Body) : mail.Body;
  // Each part is escaped on its own, so an "&" or "?" in a subject cannot end its field early.
  return "mailto:" + Engine::HttpClient::Escape(to) + "?subject=" + Engine::HttpClient::Escape(mail.Subject) +
         "&body=" + Engine::HttpClient::Escape(body);
}

}  // namespace Vevidu::Common
