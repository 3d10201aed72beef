/*
 * Shows a notice's text and its age, set when a row is bound; OnUpdate renews the age at each tick
 * and leaves the text alone. The height is measured from the row passed in, not the bound one.
 */
#include "features/teams/ChatMessageTeamUpdate.h"

#include "common/text/StringUtils.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/teams/ChatCellParts.h"

namespace Vevidu::Game {

float ChatMessageTeamUpdate::GetCellHeight(const ChatItemData& data) const {
  return ChatCellParts::TextRowHeight(TextLabel.Get(), TextLabelRT.Get(), BaseHeight, data);
}

void ChatMessageTeamUpdate::OnNewDataReceived() {
  if (Data == nullptr) return;
  if (TextLabel) TextLabel->SetText(ChatCellParts::MessageText(*Data));
  currRecord = Data;
  UpdateTimeStamp();
}

void ChatMessageTeamUpdate::UpdateTimeStamp() {
  // The time kept here starts the interval that OnUpdate measures.
  lastTick = Engine::Clock::Main().RealtimeSinceStartup();
  if (SentOnLabel && Data != nullptr) SentOnLabel->SetText(Common::StringUtils::FormatAgo(Data->SentOn));
}

void ChatMessageTeamUpdate::OnUpdate() {
  if (Data != nullptr && Engine::Clock::Main().RealtimeSinceStartup() - lastTick > ChatCellParts::TickRateSeconds) {
    UpdateTimeStamp();
  }
}

}  // namespace Vevidu::Game
