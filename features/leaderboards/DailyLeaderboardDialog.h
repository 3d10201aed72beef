#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class DailyLeaderboardDialogTabContent;
class TabButton;
class TabContainer;

class DailyLeaderboardDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "SceneElements/MainScene/DailyLeaderboardDialog";
  DailyLeaderboardDialogParameters(std::shared_ptr<Engine::Promise<bool>> promise, std::string source,
                                   bool defaultDailyTab)
      : Promise(std::move(promise)), Source(std::move(source)), DefaultDailyTab(defaultDailyTab) {
    AssetName = Asset;
  }

  std::shared_ptr<Engine::Promise<bool>> Promise;
  // What opened the dialog, for the analytics.
  std::string Source;
  bool DefaultDailyTab = true;
};

// The player's standing on the current daily and weekly boards, one tab
// each on the tab framework. Both tabs' countdowns tick once a second while
// it shows, so the hidden tab's board also claims when it ends.
class DailyLeaderboardDialog : public BaseDialog {
  ENGINE_COMPONENT(DailyLeaderboardDialog)
  ENGINE_REFS(BaseDialog, TabContainer, DailyTabButton, DailyTabContent, WeeklyTabButton, WeeklyTabContent)
 public:
  static constexpr float TickRate = 1.0F;

  Engine::Ref<Vevidu::Game::TabContainer> TabContainer;
  Engine::Ref<TabButton> DailyTabButton;
  Engine::Ref<DailyLeaderboardDialogTabContent> DailyTabContent;
  Engine::Ref<TabButton> WeeklyTabButton;
  Engine::Ref<DailyLeaderboardDialogTabContent> WeeklyTabContent;

  static Engine::Task<bool> Display(std::string source, bool defaultDailyTab);

  void Show() override;
  void Close() override;
  std::string StatSource() const { return _parameters != nullptr ? _parameters->Source : std::string(); }
  void OnPlayClicked();

 protected:
  void OnUpdate() override;

 private:
  std::shared_ptr<DailyLeaderboardDialogParameters> _parameters;
  std::shared_ptr<Engine::Promise<bool>> _promise;
  float lastTick = 0;
  bool ticked_ = false;
};

}  // namespace Vevidu::Game
