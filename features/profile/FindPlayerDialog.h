#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "services/social/PlayerProfile.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/ListCellData.h"

namespace Engine {
class InputField;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class FindPlayerDialog;
class ScrollingListView;
class TextLabel;

struct FindPlayerDialogParameters : BaseDialogParams {
  static constexpr const char* Asset = "UI/Dialogs/Friends/FindPlayerDialog";
  FindPlayerDialogParameters() { AssetName = Asset; }
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

struct PlayerSearchResultsData : ListCellData {
  std::shared_ptr<Services::Social::PlayerProfile> LoadedProfile;
  FindPlayerDialog* ParentDialog = nullptr;
};

// Searches the social service for players by name and lists the hits, the
// most relevant first; a row can start a match against its player. Each
// search replaces the list.
class FindPlayerDialog : public BaseDialog {
  ENGINE_COMPONENT(FindPlayerDialog)
  ENGINE_REFS(BaseDialog, SearchContents, SearchInput, SearchErrorText, SearchLoadingScreen)
 public:
  static constexpr std::int32_t SearchCount = 100;

  // Completes once the dialog has closed: whether a row started a match.
  static Engine::Task<bool> Display();

  Engine::Ref<ScrollingListView> SearchContents;
  Engine::Ref<Engine::InputField> SearchInput;
  Engine::Ref<TextLabel> SearchErrorText;
  Engine::Ref<Engine::Node> SearchLoadingScreen;

  void Show() override;
  void Close() override;
  void OnSearchClicked();
  Engine::Task<void> BeginSearch(std::string term);
  static bool SortPlayerByRelevancy(const std::shared_ptr<Services::Social::PlayerProfile>& x,
                                    const std::shared_ptr<Services::Social::PlayerProfile>& y);
  // Null `profiles`: the service gave no list at all.
  void PopulateSearchResults(const std::vector<std::shared_ptr<Services::Social::PlayerProfile>>* profiles,
                             ScrollingListView* list);
  void SetMatchStarted() { didStartMatch_ = true; }

 private:
  void ShowError(const char* key);
  void OnSubmitted(const std::string& text);

  std::shared_ptr<Engine::Promise<bool>> promise_;
  bool didStartMatch_ = false;
  bool listInitialized_ = false;
  // Shared so that the component stays copyable for templates.
  std::shared_ptr<Engine::Subscription> submit_;
};

}  // namespace Vevidu::Game
