#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "services/social/teams/RequestClicker.h"
#include "services/social/teams/TeamMemberRequest.h"

namespace Vevidu::Services::Social {
class ChatRoom;
class PlayerProfile;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

class TeamChatView;

// The kinds of team chat rows; a value outside the list reads as an empty row.
enum class ChatItemType : std::int32_t {
  MyMessage = 0,
  OtherMessage = 1,
  MyRequest = 2,
  OtherRequest = 3,
  TeamUpdate = 4,
  SystemMessage = 5,
  ClickerMessage = 6,
  EmptyItem = 7,
};

// One row of the team chat, shared by the chat view's rows, the list's rows
// and the cell showing it. Rows are ordered by `SentOn` (Unix seconds). The
// request and the click are copies taken when the row was built, since the
// team record they came from is replaced by every refresh.
class ChatItemData {
 public:
  explicit ChatItemData(TeamChatView* containingView) : ContainingView(containingView) {}

  std::int32_t CellIndex = 0;
  // The sender, the poster or the helper; 0 for rows without one.
  std::int64_t Author = 0;
  std::int64_t SentOn = 0;
  ChatItemType ItemType = ChatItemType::MyMessage;
  std::shared_ptr<Services::Social::ChatRoom> InChatRoom;
  std::string UniqueId;
  std::string ItemText;
  // The author's profile once resolved; null before and when it could not be.
  std::shared_ptr<Services::Social::PlayerProfile> SentBy;
  std::optional<Services::Social::TeamMemberRequest> Request;
  std::optional<Services::Social::RequestClicker> ClickerRecord;
  TeamChatView* ContainingView = nullptr;
};

}  // namespace Vevidu::Game
