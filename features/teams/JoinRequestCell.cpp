/*
 * Draws one requester's row and passes the officer's taps on to the dialog that holds the list.
 * Cells are reused, so each new row first clears both marks and then asks the dialog which mark
 * the player was already given. The taps start the dialog's work with this cell as an argument,
 * while MarkApproved and MarkIgnored put up the animated mark. currPid ties these paths together:
 * a mark or a late picture that belongs to another player is dropped by comparing ids.
 */
#include "features/teams/JoinRequestCell.h"

#include "common/TaskExtensions.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "features/teams/TeamDialog.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// A still mark, or the animated one right after the officer's tap.
void ShowMark(const Engine::Ref<Engine::Node>& state, const Engine::Ref<Engine::Node>& still,
              const Engine::Ref<AnimatedTextLabel>& animated, bool animate) {
  SetActive(state, true);
  SetActive(still, !animate);
  if (!animated) return;
  animated->GetNode().SetActive(animate);
  if (animate) animated->TriggerAnimIfRelevant();
}

}  // namespace

void JoinRequestCell::OnNewDataReceived() {
  // Data of another type, or none, leaves the cell as it was, with the earlier row still bound.
  auto row = std::dynamic_pointer_cast<JoinRequestData>(Data);
  if (row == nullptr) return;
  _currData = row;
  currPid = row->PlayerId;
  const std::string approved = Common::Loc::alize(Common::Loc::GeneralSheet, "guild_approved");
  const std::string declined = Common::Loc::alize(Common::Loc::GeneralSheet, "guild_declined");
  if (AcceptedAnimatedLabel) AcceptedAnimatedLabel->SetText(approved);
  if (DeclinedAnimatedLabel) DeclinedAnimatedLabel->SetText(declined);
  const TeamDialog* dialog = row->ContainingDialog;
  // Both marks go off first, because a reused cell may still show the last requester's; the checks
  // below only turn marks on.
  SetActive(DeclinedState, false);
  SetActive(AcceptedState, false);
  if (dialog != nullptr && dialog->HasDeclinedThisView(currPid))
    ShowMark(DeclinedState, DeclinedLabel, DeclinedAnimatedLabel, false);
  if (dialog != nullptr && dialog->HasAcceptedThisView(currPid))
    ShowMark(AcceptedState, AcceptedLabel, AcceptedAnimatedLabel, false);
  // The requests list holds only requesters whose profile loaded.
  SetText(LevelLabel,
          Common::CultureInfo::CurrentCulture().FormatN0(static_cast<std::int64_t>(row->PlayerProfile.XpLevel)));
  SetText(ScreenName, row->PlayerProfile.ScreenNameWithoutSuffix());
  Common::TaskExtensions::WrapErrors(LoadPicture(row->PlayerProfile));
}

// The profile is taken by value because the load outlives the call, and the row it came from may
// be replaced meanwhile.
Engine::Task<void> JoinRequestCell::LoadPicture(Services::Social::PlayerProfile profile) {
  const Engine::Ref<JoinRequestCell> self(*this);
  const Engine::Ref<Engine::Node> holder = ProfilePicContainer;
  if (!holder) co_return;
  const std::int64_t shown = currPid;
  // A reused cell drops the earlier requester's picture first.
  for (Engine::Node* child : holder->Children()) Engine::Object::Destroy(child);
  Engine::Node* picture = co_await Common::UIUtils::LoadPlayerProfileIcon(profile, holder.Get());
  // The cell may be gone or show someone else by now. If the load began for player 7 and the cell
  // was given player 9, currPid is 9 and the late picture is destroyed. `self` is tested first,
  // since currPid can only be read while the cell lives.
  if (picture != nullptr && (!self || currPid != shown)) Engine::Object::Destroy(picture);
}

void JoinRequestCell::MarkApproved(std::int64_t playerId) {
  if (playerId == currPid) ShowMark(AcceptedState, AcceptedLabel, AcceptedAnimatedLabel, true);
}

void JoinRequestCell::MarkIgnored(std::int64_t playerId) {
  if (playerId == currPid) ShowMark(DeclinedState, DeclinedLabel, DeclinedAnimatedLabel, true);
}

void JoinRequestCell::OnCellClicked() {
  if (_currData != nullptr && _currData->ContainingDialog != nullptr)
    _currData->ContainingDialog->OnPendingInviteClicked(this, _currData->PlayerProfile);
}

void JoinRequestCell::OnAcceptClicked() {
  if (_currData == nullptr || _currData->ContainingDialog == nullptr) return;
  // This copy holds the row through the call, even if the cell is given another one and _currData
  // changes.
  const std::shared_ptr<JoinRequestData> row = _currData;
  Common::TaskExtensions::WrapErrors(row->ContainingDialog->BeginAccept(this, row->PlayerProfile, row->Request));
}

void JoinRequestCell::OnCancelClicked() {
  if (_currData == nullptr || _currData->ContainingDialog == nullptr) return;
  const std::shared_ptr<JoinRequestData> row = _currData;
  Common::TaskExtensions::WrapErrors(row->ContainingDialog->BeginCancel(this, row->PlayerProfile, row->Request));
}

}  // namespace Vevidu::Game
