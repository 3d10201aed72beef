#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/scenes/ScreenView.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class DuelJourneyListItem;
class StateSwitch;
class TextLabel;

// The journey's screen: the ladder below its boss, the hearts, the time left
// and the boss panel. It keeps no ladder state: every build reads the
// manager; items and hearts are made as needed and reused.
class DuelJourneyView : public ScreenView {
  ENGINE_COMPONENT(DuelJourneyView)
  ENGINE_REFS(ScreenView, bossNameText, bossMessageText, bossRewardObj, bossLevelText, bossStateSwitch,
              finalWordmasterText, bossIconContainer, bossPortraitContainer, lifeHeartTemplate, timeLeftText,
              listItemTemplate, listViewportRectT, listContainerRectT, spacerTop, spacerBottom)
 public:
  // Where the main scene finds the screen of its id "DuelJourney".
  static constexpr const char* Asset = "UI/Screens/DuelJourney";
  static constexpr const char* StatsSource = "";
  static constexpr double ScrollDelaySeconds = 0.5;

  // Seconds the scroll to list index k takes.
  static double ScrollSeconds(std::int32_t k) { return k / 14.0 * 1.5; }

  void OnShowing(bool back) override;
  void OnShown(bool back) override;
  void OnHidding(bool back) override;

  using ScreenView::Setup;
  // Builds the screen from the manager.
  void Setup();
  // Builds it, then offers the out-of-lives dialog when no life is left.
  Engine::Task<void> Setup(bool back);
  void OnHelpCLicked();
  void OnPlayBossClicked();
  void OnItemSelected(std::int32_t levelIndex);
  void ScrollToLevel();
  void StopScrollAnim();
  // Developer shortcut: the journey jumps to its boss with full lives.
  Engine::Task<void> DebugSetProgressToBoss();
  bool Scrolling() const { return scroll_.has_value(); }
  std::string TimeText() const;

  const std::vector<DuelJourneyListItem*>& ListItems() const { return listItems_; }
  const std::vector<StateSwitch*>& Hearts() const { return lifeHeartInstances_; }

  Engine::Ref<TextLabel> bossNameText;
  Engine::Ref<TextLabel> bossMessageText;
  Engine::Ref<Engine::Node> bossRewardObj;
  Engine::Ref<TextLabel> bossLevelText;
  Engine::Ref<StateSwitch> bossStateSwitch;
  Engine::Ref<TextLabel> finalWordmasterText;
  Engine::Ref<Engine::Node> bossIconContainer;
  // The boss's own picture, the canned avatar its bot icon names.
  Engine::Ref<Engine::Node> bossPortraitContainer;
  Engine::Ref<StateSwitch> lifeHeartTemplate;
  Engine::Ref<TextLabel> timeLeftText;
  Engine::Ref<DuelJourneyListItem> listItemTemplate;
  Engine::Ref<Engine::Node> listViewportRectT;
  Engine::Ref<Engine::Node> listContainerRectT;
  Engine::Ref<Engine::Node> spacerTop;
  Engine::Ref<Engine::Node> spacerBottom;

 protected:
  void OnUpdate() override;

 private:
  struct Scroll {
    double wait = ScrollDelaySeconds;
    bool started = false;
    float start = 0;
    float target = 0;
    double duration = 0;
    double elapsed = 0;
  };
  void ShowBossPortrait(const std::string& botIcon);
  void BuildHearts(std::int32_t total, std::int32_t left);
  void BuildList(std::int32_t count, std::int32_t progress);
  void PlaceSpacers(std::int32_t count, std::int32_t progress);
  void StepScroll(double deltaSeconds);
  Engine::Task<void> BeginDuelsJourneyMatch(std::int32_t levelIndex);

  std::vector<DuelJourneyListItem*> listItems_;
  std::vector<StateSwitch*> lifeHeartInstances_;
  Common::DateTime timerTarget_;
  std::optional<Scroll> scroll_;
};

}  // namespace Vevidu::Game
