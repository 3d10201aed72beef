/*
 * Shows a request's texts and its progress. Binding a row sets the texts once, calls Render for
 * the count and bar, and starts loading the picture; OnUpdate then calls Render at each tick, so
 * helps added to the bound request appear without a rebind. Render is virtual, so a derived cell's
 * buttons are refreshed on the same two paths.
 */
#include "features/teams/ChatMessageMyRequest.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/text/CultureInfo.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/teams/ChatCellParts.h"
#include "features/teams/TeamChatView.h"
#include "services/social/PlayerProfile.h"

namespace Vevidu::Game {

GameTeamManager* ChatMessageMyRequest::Teams() const {
  return Data != nullptr && Data->ContainingView != nullptr ? Data->ContainingView->Teams() : nullptr;
}

void ChatMessageMyRequest::OnNewDataReceived() {
  if (Data == nullptr) return;
  if (ScreenNameLabel) ScreenNameLabel->SetText(Data->SentBy != nullptr ? Data->SentBy->ScreenNameWithoutSuffix() : "");
  currRecord = Data;
  currPid = Data->Author;
  // The type is the stem of the text keys: a type "x" reads "x_title" and "x_body".
  const std::string type = Data->Request ? Data->Request->Type : std::string();
  if (RequestTypeLabel) RequestTypeLabel->SetText(ChatCellParts::Localized(type + "_title"));
  if (RequestDescLabel) RequestDescLabel->SetText(ChatCellParts::Localized(type + "_body"));
  Render();
  const Engine::Ref<ChatMessageMyRequest> self = *this;
  // Lets a late picture be recognised once the cell has gone or shows another author.
  const std::int64_t shown = currPid;
  Common::TaskExtensions::WrapErrors(ChatCellParts::LoadAuthorPicture(
      ProfilePicture, *Data, [self, shown] { return self && self->currPid == shown; }));
}

void ChatMessageMyRequest::Render() {
  lastTick = Engine::Clock::Main().RealtimeSinceStartup();
  if (Data == nullptr || !Data->Request) return;
  const auto& request = *Data->Request;
  const auto clickers = static_cast<std::int64_t>(request.Clickers.size());
  if (ProgressLabel) {
    ProgressLabel->SetText(
        std::to_string(clickers) + "/" +
        Common::CultureInfo::CurrentCulture().FormatN0(static_cast<std::int64_t>(request.ClickersMax)));
  }
  if (FillBar) {
    // With 2 helps of 5 the label reads 2/5 and the bar is 0.4 full; a maximum of zero gives an
    // empty bar instead of a division by zero.
    FillBar->SetFillAmount(
        request.ClickersMax > 0 ? static_cast<float>(clickers) / static_cast<float>(request.ClickersMax) : 0.0F);
  }
}

void ChatMessageMyRequest::OnUpdate() {
  if (Data != nullptr && Engine::Clock::Main().RealtimeSinceStartup() - lastTick > ChatCellParts::TickRateSeconds) {
    Render();
  }
}

}  // namespace Vevidu::Game
