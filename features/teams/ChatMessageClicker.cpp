/*
 * Draws one gift row and carries out its claim. Binding a row fills the labels, the gift and the
 * picture, then Render picks a panel from the team manager and the click record, and OnUpdate
 * repeats that at a fixed tick. A click on the button starts BeginClaim, which shows the claiming
 * panel at once, waits for the service, and on success shows the claimed panel and lets the reward
 * fly. As the cell can be given another row during the wait, the code after it checks what the
 * cell shows by then.
 */
#include "features/teams/ChatMessageClicker.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/teams/ChatCellParts.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/ITeamCoinCounter.h"
#include "features/teams/TeamChatView.h"
#include "services/social/PlayerProfile.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/AlertDialog.h"

namespace Vevidu::Game {
namespace {

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

// Null when the cell has no row or the row has no view, so callers must test the result.
GameTeamManager* ChatMessageClicker::Teams() const {
  return Data != nullptr && Data->ContainingView != nullptr ? Data->ContainingView->Teams() : nullptr;
}

void ChatMessageClicker::OnNewDataReceived() {
  if (Data == nullptr) return;
  if (ScreenNameLabel) ScreenNameLabel->SetText(Data->SentBy != nullptr ? Data->SentBy->ScreenNameWithoutSuffix() : "");
  currRecord = Data;
  currPid = Data->Author;
  const std::string type = Data->Request ? Data->Request->Type : std::string();
  if (RequestTypeLabel) RequestTypeLabel->SetText(ChatCellParts::Localized(type + "_claimed_title"));
  if (RequestDescLabel) RequestDescLabel->SetText(ChatCellParts::Localized(type + "_claimed_body"));
  if (ClaimingText) ClaimingText->SetText(ChatCellParts::Localized("guild_claiming"));
  if (ClaimedText) ClaimedText->SetText(ChatCellParts::Localized("guild_claimed"));
  ShowGift();
  Render();
  const Engine::Ref<ChatMessageClicker> self = *this;
  // The picture loads while the cell may move on to another row; the check holds only while the
  // cell exists and still shows this author.
  const std::int64_t shown = currPid;
  Common::TaskExtensions::WrapErrors(ChatCellParts::LoadAuthorPicture(
      ProfilePicture, *Data, [self, shown] { return self && self->currPid == shown; }));
}

// Three cases: no grants clears the label and hides the icon, a single resource grant shows its
// amount and icon, and anything else gets a generic gift text.
void ChatMessageClicker::ShowGift() {
  const auto* grants = Data->Request ? &Data->Request->ReceiverGrants : nullptr;
  if (grants == nullptr || grants->empty()) {
    if (QuantityLabel) QuantityLabel->SetText("");
    if (Icon) Icon->GetNode().SetActive(false);
    return;
  }
  if (grants->size() == 1 && grants->front().grant_type() == game::ResourceGrant) {
    const game::Grant& grant = grants->front();
    if (QuantityLabel) {
      QuantityLabel->SetText(Common::Loc::alize(Common::Loc::GeneralSheet, "reward_amount",
                                                {{"amount", Common::CultureInfo::CurrentCulture().FormatN0(
                                                                static_cast<std::int64_t>(grant.grant_amount()))}}));
    }
    if (Icon) {
      // A cell reused from a row without a gift shows its icon again.
      Icon->GetNode().SetActive(true);
      if (UIManager* ui = UIManager::Installed()) {
        Common::TaskExtensions::WrapErrors(ui->SetIcon(Icon->GetNode(), grant.grant_subject_id()));
      }
    }
    return;
  }
  if (QuantityLabel) QuantityLabel->SetText(ChatCellParts::Localized("guild_generic_gift"));
}

void ChatMessageClicker::Render() {
  // Restarts the tick even when nothing can be drawn, so OnUpdate waits a full interval either
  // way.
  lastTick = Engine::Clock::Main().RealtimeSinceStartup();
  // All three go off first, so at most one is on at the end, and a row without a request or click
  // shows none.
  SetActive(ClaimButton, false);
  SetActive(AlreadyClaimedState, false);
  SetActive(ClaimingState, false);
  GameTeamManager* teams = Teams();
  if (Data == nullptr || !Data->Request || !Data->ClickerRecord) return;
  if (teams != nullptr && teams->IsBeingClaimed(*Data->Request, Data->ClickerRecord->PlayerId)) {
    SetActive(ClaimingState, true);
  } else if (Data->ClickerRecord->Claimed &&
             GameTeamManager::IsGiftPaid(Data->Request->UniqueId, Data->ClickerRecord->PlayerId)) {
    // A gift the service counted that the record never paid keeps its button.
    SetActive(AlreadyClaimedState, true);
  } else {
    SetActive(ClaimButton, true);
  }
}

void ChatMessageClicker::OnClaimClicked() { Common::TaskExtensions::WrapErrors(BeginClaim()); }

Engine::Task<void> ChatMessageClicker::BeginClaim() {
  GameTeamManager* teams = Teams();
  if (Data == nullptr || !Data->Request || !Data->ClickerRecord || teams == nullptr) co_return;
  SetActive(ClaimButton, false);
  SetActive(AlreadyClaimedState, false);
  SetActive(ClaimingState, true);
  if (ClaimingText) ClaimingText->TriggerAnimIfRelevant();
  const std::string startId = Data->Request->UniqueId;
  // Kept across the wait: the shared row stays alive even if the cell is rebound, and the id tells
  // later whether the same request is shown.
  const std::shared_ptr<ChatItemData> row = Data;
  const Engine::Ref<ChatMessageClicker> self = *this;
  const game::PlayerCommandResult result =
      co_await teams->ClaimRequest(*Data->Request, Data->ClickerRecord->PlayerId, "");
  // The row holds a copy of the click, which the team's next refresh would mark; mark it now.
  if (result.successful()) row->ClickerRecord->Claimed = true;
  // From here on the code touches the cell's own members, so a cell destroyed during the wait
  // stops here.
  if (!self) co_return;
  SetActive(ClaimingState, false);
  if (result.error_message() == GameTeamManager::RefusedRewardText) {
    // The gift is used up on the service and paid nothing: the player is told rather than left guessing.
    Common::TaskExtensions::WrapErrors(AlertDialog::Display(ChatCellParts::Localized("guild_gift_refused_title"),
                                                            ChatCellParts::Localized("guild_gift_refused_body"), "",
                                                            false));
  }
  const bool sameRequest = Data != nullptr && Data->Request && Data->Request->UniqueId == startId;
  // A failed claim shows no claimed panel, and the next tick's Render chooses again. With another
  // request bound, the claimed panel and the reward flight are skipped.
  if (!result.successful() || !sameRequest) co_return;
  SetActive(AlreadyClaimedState, true);
  if (ClaimedText) ClaimedText->TriggerAnimIfRelevant();
  if (result.generic_grants_command_result().grants().empty()) co_return;
  if (const game::Grant* coins = ChatCellParts::SingleCoinGrant(result)) {
    ITeamCoinCounter* counter = Data->ContainingView != nullptr ? Data->ContainingView->ContainingDialog() : nullptr;
    if (counter == nullptr) co_return;
    // More coins than MaxFlyingCoins are not flown one by one: the counter is brought up to date
    // at once.
    if (coins->grant_amount() > ChatCellParts::MaxFlyingCoins) {
      counter->SyncCoinsNow();
    } else {
      ChatCellParts::FlyCoins(*counter, Icon ? &Icon->GetNode() : nullptr, coins->grant_amount());
    }
    co_return;
  }
  co_await ChatCellParts::FlyUpGrants(ChatCellParts::Grants(result));
}

void ChatMessageClicker::OnUpdate() {
  if (Data != nullptr && Engine::Clock::Main().RealtimeSinceStartup() - lastTick > ChatCellParts::TickRateSeconds) {
    Render();
  }
}

}  // namespace Vevidu::Game
