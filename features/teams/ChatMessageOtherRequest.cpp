/*
 * Adds helping to the request cell. Render, reached through the base on binding and on each tick,
 * shows the sending panel or one of the two help buttons as the team manager reports. A click
 * starts BeginHelp, which shows the sending panel, waits for the service, and on success redraws
 * the cell and shows the coins or other grants.
 */
#include "features/teams/ChatMessageOtherRequest.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/analytics/Stats.h"
#include "features/teams/ChatCellParts.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/ITeamCoinCounter.h"
#include "features/teams/TeamChatView.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ChatMessageOtherRequest"); }

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

void ChatMessageOtherRequest::OnNewDataReceived() {
  if (SendingText) SendingText->SetText(ChatCellParts::Localized("guild_sending"));
  ChatMessageMyRequest::OnNewDataReceived();
}

void ChatMessageOtherRequest::Render() {
  ChatMessageMyRequest::Render();
  GameTeamManager* teams = Teams();
  // Without a team manager the buttons stay as they are; the count and bar drawn above do not need
  // one.
  if (Data == nullptr || !Data->Request || teams == nullptr) return;
  if (teams->IsBeingClicked(*Data->Request)) {
    SetActive(HelpButton, false);
    SetActive(HelpInvalidButton, false);
    SetActive(SendingState, true);
    return;
  }
  SetActive(SendingState, false);
  const bool canHelp = teams->CanClickRequest(*Data->Request);
  SetActive(HelpButton, canHelp);
  SetActive(HelpInvalidButton, !canHelp);
}

void ChatMessageOtherRequest::OnHelpClicked() { Common::TaskExtensions::WrapErrors(BeginHelp()); }

void ChatMessageOtherRequest::OnHelpInvalidClicked() { Log().Error("Help invalid clicked!"); }

bool ChatMessageOtherRequest::ShowsRequest(const std::string& requestId) const {
  return Data != nullptr && Data->Request && Data->Request->UniqueId == requestId;
}

Engine::Task<void> ChatMessageOtherRequest::BeginHelp() {
  GameTeamManager* teams = Teams();
  if (Data == nullptr || !Data->Request || teams == nullptr) co_return;
  // A copy, because the cell may be bound to another request during the wait below.
  const Services::Social::TeamMemberRequest request = *Data->Request;
  Log().Error("Beginning help for request " + request.UniqueId);
  SetActive(HelpButton, false);
  SetActive(HelpInvalidButton, false);
  SetActive(SendingState, true);
  if (SendingText) SendingText->TriggerAnimIfRelevant();
  const std::string startId = request.UniqueId;
  Stats::Count(StatsAction::request_click, {{StatsProp::request_type, request.Type}});
  const Engine::Ref<ChatMessageOtherRequest> self = *this;
  const game::PlayerCommandResult result = co_await teams->ClickRequest(request, "");
  // The cell may be gone after the wait, and its members must not be touched then.
  if (!self) co_return;
  SetActive(SendingState, false);
  if (!result.successful()) {
    // Holds until the next tick, when Render asks the manager again whether the player may help.
    SetActive(HelpInvalidButton, true);
    co_return;
  }
  // Draws whatever row is bound by now, which need not be the one helped.
  Render();
  if (result.generic_grants_command_result().grants().empty()) co_return;
  if (const game::Grant* coins = ChatCellParts::SingleCoinGrant(result)) {
    CoinsForAHelp(*coins, startId);
    co_return;
  }
  co_await ChatCellParts::FlyUpGrants(ChatCellParts::Grants(result));
}

// Amounts above MaxFlyingCoins are synced in one step; smaller ones fly from the picture while the
// cell still shows the request that earned them. With no dialog counter nothing is shown.
void ChatMessageOtherRequest::CoinsForAHelp(const game::Grant& grant, const std::string& startId) {
  ITeamCoinCounter* counter =
      Data != nullptr && Data->ContainingView != nullptr ? Data->ContainingView->ContainingDialog() : nullptr;
  if (counter == nullptr) return;
  if (grant.grant_amount() > ChatCellParts::MaxFlyingCoins) {
    counter->SyncCoinsNow();
    return;
  }
  if (ShowsRequest(startId)) {
    ChatCellParts::FlyCoins(*counter, ProfilePicture.Get(), grant.grant_amount());
    return;
  }
  // The cell shows another row by now: the counter still counts the coins up, without flight or sound.
  for (std::int32_t i = 0; i < grant.grant_amount(); ++i) counter->ReceiveCoinSingleDoober(i);
}

}  // namespace Vevidu::Game
