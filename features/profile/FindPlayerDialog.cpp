/*
 * Runs the player search dialog: it checks the typed term, asks the social service for matches and
 * turns the profiles into list rows. The button and the keyboard submit both end in
 * OnSearchClicked, which clears the old results before it validates anything. BeginSearch then
 * awaits the service, sorts the hits and passes them to PopulateSearchResults. A row that starts a
 * match calls SetMatchStarted and then Close, in that order, because Close settles the caller's
 * promise with that flag.
 */
#include "features/profile/FindPlayerDialog.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "features/profile/ProfileServices.h"
#include "features/profile/ScreenNameInput.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.FindPlayerDialog"); }

void SetShown(const Engine::Ref<ScrollingListView>& list, bool shown) {
  if (list) list->GetNode().SetActive(shown);
}

}  // namespace

Engine::Task<bool> FindPlayerDialog::Display() {
  auto parameters = std::make_shared<FindPlayerDialogParameters>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return closed;
}

void FindPlayerDialog::Show() {
  auto parameters = std::dynamic_pointer_cast<FindPlayerDialogParameters>(BaseParameters());
  promise_ = parameters != nullptr ? parameters->Promise : nullptr;
  // Cleared on each showing, so a match started in an earlier one can't leak into this result.
  didStartMatch_ = false;
  // Show can run more than once on the same component, while the list is initialised a single
  // time.
  if (SearchContents && !listInitialized_) {
    SearchContents->Init();
    listInitialized_ = true;
  }
  if (SearchErrorText) {
    SearchErrorText->SetText("");
    SearchErrorText->GetNode().SetActive(true);
  }
  // Replacing the subscription drops the earlier one, so a submit searches once.
  if (SearchInput) {
    submit_ = std::make_shared<Engine::Subscription>(
        SearchInput->onSubmit.Subscribe([this](const std::string& text) { OnSubmitted(text); }));
  }
}

// The submitted text is ignored, since OnSearchClicked reads the input field itself.
void FindPlayerDialog::OnSubmitted(const std::string& /*text*/) { OnSearchClicked(); }

void FindPlayerDialog::ShowError(const char* key) {
  if (SearchErrorText) SearchErrorText->SetText(Common::Loc::alize(game::General, key));
  SetShown(SearchContents, false);
}

void FindPlayerDialog::OnSearchClicked() {
  // ShowError hides the list, so a new search has to bring it back before filling it.
  SetShown(SearchContents, true);
  if (SearchContents) SearchContents->Populate({});
  if (SearchErrorText) SearchErrorText->SetText("");
  const std::string term = ScreenNameInput::Trim(SearchInput ? SearchInput->Text() : "");
  if (term.empty()) {
    ShowError("player_search_error_empty");
    return;
  }
  // Counted after trimming: "  Al  " becomes "Al" with 2 units and is refused, while "Ann" with 3
  // goes through.
  if (ScreenNameInput::Units(term) < 3) {
    ShowError("player_search_error_too_short");
    return;
  }
  Common::TaskExtensions::WrapErrors(BeginSearch(term));
}

Engine::Task<void> FindPlayerDialog::BeginSearch(std::string term) {
  if (SearchLoadingScreen) SearchLoadingScreen->SetActive(true);
  const Engine::Ref<FindPlayerDialog> self(*this);
  std::vector<std::shared_ptr<Services::Social::PlayerProfile>> profiles =
      co_await ProfileServices::Hooks().Search(std::move(term), SearchCount, 0);
  // The dialog may have been destroyed during the search; nothing of it may be touched then.
  if (!self) co_return;
  // Sorts ascending, and PopulateSearchResults reverses the rows afterwards. Relevancies 0.2, 0.9,
  // 0.5 become 0.2, 0.5, 0.9 here and 0.9, 0.5, 0.2 in the list. Changing the direction in one
  // place alone would put the weakest hit on top.
  std::stable_sort(profiles.begin(), profiles.end(), SortPlayerByRelevancy);
  if (SearchLoadingScreen) SearchLoadingScreen->SetActive(false);
  PopulateSearchResults(&profiles, SearchContents.Get());
}

bool FindPlayerDialog::SortPlayerByRelevancy(const std::shared_ptr<Services::Social::PlayerProfile>& x,
                                             const std::shared_ptr<Services::Social::PlayerProfile>& y) {
  return x->Relevancy < y->Relevancy;
}

void FindPlayerDialog::PopulateSearchResults(
    const std::vector<std::shared_ptr<Services::Social::PlayerProfile>>* profiles, ScrollingListView* list) {
  if (profiles == nullptr) {
    Log().Warn("null data");
    ShowError("player_search_none_found");
    return;
  }
  std::vector<std::shared_ptr<ListCellData>> rows;
  for (const std::shared_ptr<Services::Social::PlayerProfile>& profile : *profiles) {
    if (profile == nullptr || profile->IsDeleted) continue;
    auto row = std::make_shared<PlayerSearchResultsData>();
    row->LoadedProfile = profile;
    // The row uses this pointer to report a started match and to close the dialog.
    row->ParentDialog = this;
    rows.push_back(std::move(row));
  }
  std::reverse(rows.begin(), rows.end());
  if (list != nullptr) list->Populate(rows);
  if (profiles->empty()) ShowError("player_search_none_found");
}

void FindPlayerDialog::Close() {
  // Ends the keyboard subscription, whose callback holds a raw pointer to this dialog.
  submit_.reset();
  BaseDialog::Close();
  if (promise_) promise_->TrySetResult(didStartMatch_);
}

}  // namespace Vevidu::Game
