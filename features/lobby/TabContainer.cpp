/*
 * Keeps the tab buttons, their looks and their panels in step. Init maps names to buttons,
 * switches the panels off and opens one tab through SetTabActive, which later switches use as
 * well. That method finds tabs only by the map, while AddTab appends only to TabButtons, so an
 * added tab needs another Init before it can be opened.
 */
#include "features/lobby/TabContainer.h"

#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/IAssetManager.h"
#include "common/view/UIUtils.h"
#include "engine/core/Logger.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContent.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TabContainer"); }

Common::IAssetManager& Assets() {
  static Common::EngineAssetManager engineAssets;
  // Asked on each call, so an asset manager installed later takes over from the fallback.
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed != nullptr ? *installed : engineAssets;
}

}  // namespace

void TabContainer::Init(const std::string& initialTab) {
  tabNameToTabs_.clear();
  for (const auto& ref : TabButtons) {
    TabButton* button = ref.Get();
    if (button == nullptr) continue;
    if (tabNameToTabs_.contains(button->TabName)) Log().Error("Duplicate tab name " + button->TabName);
    // The later button replaces the earlier one under a shared name.
    tabNameToTabs_[button->TabName] = ref;
  }
  for (const auto& ref : TabButtons) {
    TabButton* button = ref.Get();
    if (button == nullptr) continue;
    button->Init(*this);
    // Switching the panel off also makes IsActive false, so SetTabActive doesn't return early when
    // Init runs again on the shown tab.
    if (TabContent* contents = button->Contents.Get()) contents->GetNode().SetActive(false);
  }
  std::string name = initialTab;
  // Only an empty name falls back; an unknown one goes on to SetTabActive, which logs it and opens
  // nothing.
  if (name.empty() && DefaultTab) name = DefaultTab->TabName;
  if (name.empty() && !DefaultTab && !TabButtons.empty() && TabButtons.front()) name = TabButtons.front()->TabName;
  SetTabActive(name);
}

void TabContainer::SetTabActive(const std::string& name) {
  const auto found = tabNameToTabs_.find(name);
  if (found == tabNameToTabs_.end() || !found->second) {
    Log().Error("Unknown tab name " + name);
    return;
  }
  TabButton& button = *found->second;
  // Being ActiveTab isn't enough, since Init may have switched the panel off; a tab without a
  // panel runs the whole switch each time.
  if (ActiveTab.Get() == &button && button.IsActive()) return;
  if (TabButton* previous = ActiveTab.Get()) {
    if (TabContent* contents = previous->Contents.Get()) contents->Hide();
  }
  ActiveTab = button;
  for (const auto& ref : TabButtons) {
    TabButton* each = ref.Get();
    if (each == nullptr) continue;
    const bool active = each == &button;
    if (each->ActiveState) each->ActiveState->SetActive(active);
    if (each->InactiveState) each->InactiveState->SetActive(!active);
  }
  if (TabContent* contents = button.Contents.Get()) contents->Display();
  // Last, so the listener already sees the new ActiveTab, looks and panel.
  if (OnActiveTabChanged) OnActiveTabChanged(button);
}

Engine::Task<TabButton*> TabContainer::AddTab(const std::string& tabName, const std::string& tabLabel,
                                              Engine::Node& content, const game::AssetRef& buttonAsset) {
  Engine::Node* created = Assets().CreateAsset(buttonAsset.path(), buttonAsset.bundle_id(), true);
  if (created == nullptr) throw std::runtime_error("No tab button asset at " + buttonAsset.path());
  if (Engine::Node* parent = TabButtonContainer.Get()) Common::UIUtils::SetParent(*created, *parent);
  TabButton* button = created->GetComponent<TabButton>();
  if (button == nullptr) throw std::runtime_error("The tab button asset " + buttonAsset.path() + " has no TabButton");
  TabContent* panel = content.GetComponent<TabContent>();
  // A plain node gets a TabContent, as SetTabActive shows and hides panels through it.
  if (panel == nullptr) panel = &content.AddComponent<TabContent>();
  button->Contents = panel;
  button->SetLabel(tabLabel);
  button->TabName = tabName;
  TabButtons.emplace_back(button);
  created->SetActive(true);
  if (Engine::Node* templateButton = TemplateButton.Get()) templateButton->SetActive(false);
  co_return button;
}

}  // namespace Vevidu::Game
