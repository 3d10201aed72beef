/*
 * Lists the players followed by the current player, or those following them, depending on the
 * selected tab. Selecting a tab stores the choice and starts Refresh, which clears the list, loads
 * the profiles that are not cached and clones one row per id. Rows call back into UpdateFollowing,
 * and the add button asks for an id; both change the follow state through the social manager and
 * then refresh. Work started from plain handlers goes through WrapErrors, since those handlers
 * cannot await it.
 */
#include "features/devtools/DebugFollowersDialog.h"

#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "features/devtools/DebugFollowersListItem.h"
#include "features/devtools/NumberEntry.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Services::Social::SocialManager* Social() {
  return dynamic_cast<Services::Social::SocialManager*>(ServiceLocator::Social());
}

}  // namespace

void DebugFollowersDialog::Display() {
  auto parameters = std::make_shared<DebugFollowersDialogParams>();
  parameters->IsSystemDialog = true;
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(parameters);
}

void DebugFollowersDialog::Show() {
  if (textTemplate) textTemplate->GetNode().SetActive(false);
  if (debugFollowersListItemTemplate) debugFollowersListItemTemplate->GetNode().SetActive(false);
  // The dialog opens on the following tab, and this call also starts the first load.
  SelectTab(true);
}

void DebugFollowersDialog::SelectTab(bool isFollowing) {
  // The flag must be set before Refresh starts, because Refresh takes both the tab states and the
  // id list from it.
  isFollowingTabActive_ = isFollowing;
  Common::TaskExtensions::WrapErrors(Refresh());
}

void DebugFollowersDialog::ClearList() {
  if (!listContainer) return;
  const Engine::Node* keepText = textTemplate ? &textTemplate->GetNode() : nullptr;
  const Engine::Node* keepRow = debugFollowersListItemTemplate ? &debugFollowersListItemTemplate->GetNode() : nullptr;
  const std::vector<Engine::Node*> children = listContainer->Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    // Both templates are kept even if they are children of the container, since every later
    // refresh clones them.
    if (*child == keepText || *child == keepRow) continue;
    // A row's own request may still be running: it goes at the end of the frame.
    (*child)->SetActive(false);
    Engine::Object::Destroy(*child);
  }
}

void DebugFollowersDialog::AddTextLine(const std::string& text) {
  if (!textTemplate || !listContainer) return;
  Engine::Node& line = Engine::Node::Clone(textTemplate->GetNode(), listContainer.Get());
  line.GetComponent<TextLabel>()->SetText(text);
  line.SetActive(true);
}

Engine::Task<void> DebugFollowersDialog::Refresh() {
  ClearList();
  if (followingTab) followingTab->SetState(isFollowingTabActive_ ? "selected" : "unselected");
  if (followerTab) followerTab->SetState(isFollowingTabActive_ ? "unselected" : "selected");
  Services::Social::SocialManager* social = Social();
  Services::Social::ProfileManager* profiles = social != nullptr ? social->Profiles() : nullptr;
  const Services::Social::PlayerProfile* me = profiles != nullptr ? profiles->MeRecord().get() : nullptr;
  // Without a social manager, profile manager or own record, the tabs are still switched but the
  // list stays empty, without even the total line.
  if (me == nullptr) co_return;
  // The tab choice and the ids are copied before the wait. The rows built afterwards then agree
  // with each other even if the tab or the profile changes in the meantime.
  const bool following = isFollowingTabActive_;
  const std::vector<std::int64_t> ids = following ? me->FollowingPlayerIds : me->FollowerPlayerIds;
  AddTextLine("Total: " + std::to_string(ids.size()));
  std::vector<std::int64_t> missing;
  for (const std::int64_t id : ids) {
    if (!profiles->HasPlayerProfileCached(id)) missing.push_back(id);
  }
  // This has to finish before the rows are made, because SetUp reads each profile from the cache a
  // single time and shows an empty name if it is not there.
  co_await profiles->LoadPlayerProfiles(missing);
  // Checked again here because the references may have changed during the wait.
  if (!debugFollowersListItemTemplate || !listContainer) co_return;
  for (const std::int64_t id : ids) {
    Engine::Node& row = Engine::Node::Clone(debugFollowersListItemTemplate->GetNode(), listContainer.Get());
    row.GetComponent<DebugFollowersListItem>()->SetUp(*this, id, following);
    row.SetActive(true);
  }
}

Engine::Task<void> DebugFollowersDialog::UpdateFollowing(bool following, std::int64_t playerId) {
  if (Services::Social::SocialManager* social = Social())
    co_await social->UpdateFollowingStatus(following, playerId, false);
  // The refresh is started without being awaited, so this task can complete before the list is
  // rebuilt. AddFollowing, by contrast, awaits it.
  Common::TaskExtensions::WrapErrors(Refresh());
}

void DebugFollowersDialog::OnAddFollowingClicked() { Common::TaskExtensions::WrapErrors(AddFollowing()); }

Engine::Task<void> DebugFollowersDialog::AddFollowing() {
  const std::optional<std::int64_t> id = co_await NumberEntry::Ask64();
  // An entry that yields no number ends the flow before any request is sent or the list is
  // rebuilt.
  if (!id) co_return;
  if (Services::Social::SocialManager* social = Social()) co_await social->UpdateFollowingStatus(true, *id, false);
  co_await Refresh();
}

}  // namespace Vevidu::Game
