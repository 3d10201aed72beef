#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/templates/content_common.pb.h"

namespace Vevidu::Game {

class TabButton;

// A tab bar: an ordered list of tab buttons, each with its panel, with
// exactly one tab shown once Init ran. Tabs added at run time join the name
// map only at the next Init, so an owner adds all its tabs and then calls it.
class TabContainer : public Engine::Component {
  ENGINE_COMPONENT(TabContainer)
  ENGINE_REFS(Engine::Component, TabButtons, DefaultTab, ActiveTab, TemplateButton, TabButtonContainer)
 public:
  std::vector<Engine::Ref<TabButton>> TabButtons;
  std::function<void(TabButton&)> OnActiveTabChanged;
  Engine::Ref<TabButton> DefaultTab;
  Engine::Ref<TabButton> ActiveTab;
  // Sits in the scene; switched off once a tab is added at run time.
  Engine::Ref<Engine::Node> TemplateButton;
  Engine::Ref<Engine::Node> TabButtonContainer;

  // Opens `initialTab`, else the default tab, else the first button.
  void Init(const std::string& initialTab);
  // An unknown name is logged and changes nothing.
  void SetTabActive(const std::string& name);
  // A tab for `content` from the button asset; complete on return.
  Engine::Task<TabButton*> AddTab(const std::string& tabName, const std::string& tabLabel, Engine::Node& content,
                                  const game::AssetRef& buttonAsset);

  const std::unordered_map<std::string, Engine::Ref<TabButton>>& TabNameToTabs() const { return tabNameToTabs_; }

 private:
  std::unordered_map<std::string, Engine::Ref<TabButton>> tabNameToTabs_;
};

}  // namespace Vevidu::Game
