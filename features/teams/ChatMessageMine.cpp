/*
 * Fills the cell when a row is bound, then refreshes the age text from OnUpdate once more than
 * TickRateSeconds have passed. The height is computed from the row passed in, so a cell can
 * measure a row it does not show.
 */
#include "features/teams/ChatMessageMine.h"

#include "common/TaskExtensions.h"
#include "common/text/StringUtils.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/teams/ChatCellParts.h"
#include "services/social/PlayerProfile.h"

namespace Vevidu::Game {

float ChatMessageMine::GetCellHeight(const ChatItemData& data) const {
  return ChatCellParts::TextRowHeight(TextLabel.Get(), TextLabelRT.Get(), BaseHeight, data);
}

void ChatMessageMine::OnNewDataReceived() {
  if (Data == nullptr) return;
  if (TextLabel) TextLabel->SetText(ChatCellParts::MessageText(*Data));
  if (ScreenNameLabel) ScreenNameLabel->SetText(Data->SentBy != nullptr ? Data->SentBy->ScreenNameWithoutSuffix() : "");
  currRecord = Data;
  currPid = Data->Author;
  // Virtual, so a derived cell's own refresh runs on binding too, not just on the tick.
  UpdateTimeStamp();
  const Engine::Ref<ChatMessageMine> self = *this;
  // The picture may arrive after the cell has taken another author's row; the id kept here detects
  // that.
  const std::int64_t shown = currPid;
  Common::TaskExtensions::WrapErrors(ChatCellParts::LoadAuthorPicture(
      ProfilePicture, *Data, [self, shown] { return self && self->currPid == shown; }));
}

void ChatMessageMine::UpdateTimeStamp() {
  lastTick = Engine::Clock::Main().RealtimeSinceStartup();
  if (SentOnLabel && Data != nullptr) SentOnLabel->SetText(Common::StringUtils::FormatAgo(Data->SentOn));
}

void ChatMessageMine::OnUpdate() {
  if (Data != nullptr && Engine::Clock::Main().RealtimeSinceStartup() - lastTick > ChatCellParts::TickRateSeconds) {
    UpdateTimeStamp();
  }
}

}  // namespace Vevidu::Game
