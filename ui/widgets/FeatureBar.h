#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/events/events_model.pb.h"
#include "ui/widgets/FeatureBarRows.h"
#include "ui/widgets/FeatureHudButton.h"

namespace Engine {
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class Player;
class UIManager;

// The strip of feature buttons over the home screens. It initialises the
// buttons, shows or hides some by their features' requirements, refreshes
// them twice a second and after every player command, keeps their order,
// picks the wide or the thin layout by the screen's proportions and hides
// its visuals when no button is visible. Its buttons keep their size and
// wrap onto a second row when one row cannot hold them; the bar grows down
// by that row. While a tutorial script runs its
// layout stays frozen, so the buttons keep their places under the script's
// pointers; one that shows meanwhile takes a free cell or waits unseen.
class FeatureBar : public Engine::Component {
  ENGINE_COMPONENT(FeatureBar)
  ENGINE_REFS(Engine::Component, AdLadderButton, LeaderboardsButton, EventHUD, TeamButton, LTOHUD, LeagueHud,
              DailyBonusButton, DailyBonusRvLadderButton, AchievementsButton, DecorationButton, WideFormat, ThinFormat,
              LayoutGroup, Visuals, Containiner, FeatureButtons)
 public:
  static constexpr const char* Asset = "UI/Widgets/FeatureBar";
  static constexpr float HiddenDrop = 1050;
  static constexpr float SlideSeconds = 0.3F;

  Engine::Ref<FeatureHudButton> AdLadderButton;
  Engine::Ref<Engine::Node> LeaderboardsButton;
  Engine::Ref<FeatureHudButton> EventHUD;
  Engine::Ref<FeatureHudButton> TeamButton;
  Engine::Ref<FeatureHudButton> LTOHUD;
  Engine::Ref<FeatureHudButton> LeagueHud;
  Engine::Ref<FeatureHudButton> DailyBonusButton;
  Engine::Ref<FeatureHudButton> DailyBonusRvLadderButton;
  Engine::Ref<FeatureHudButton> AchievementsButton;
  Engine::Ref<FeatureHudButton> DecorationButton;
  Engine::Ref<Engine::Node> WideFormat;
  Engine::Ref<Engine::Node> ThinFormat;
  Engine::Ref<FeatureBarRows> LayoutGroup;
  Engine::Ref<Engine::Node> Visuals;
  Engine::Ref<Engine::Node> Containiner;

  float ThinFormatSpacing = 0;
  float ThickFormatSpacing = 0;
  // Screen height ÷ width at or below which the wide layout is used.
  float AspectRatioPivot = 0;
  int ButtonOrderLTO = 0;
  int ButtonOrderAdLadder = 1;
  int ButtonOrderEvent = 2;
  int ButtonOrderDailyBonus = 3;
  int ButtonOrderTeam = 4;
  float _tickRate = 0.5F;
  // The board the leaderboards button opens.
  static constexpr const char* LeaderboardName = "progression_score";

  // Set by whoever creates the bar: the leaderboards button shows in a simulator build whatever its feature says.
  bool IsSimulatorBuild = false;
  // Set by whoever creates the bar, which knows the leaderboard dialog; the bar does not wait on it.
  std::function<void(const std::string& leaderboardName)> OpenLeaderboard;
  // Set by whoever creates the bar, which knows the achievements dialog.
  std::function<void()> OpenAchievements;

  // Built by Init in this order: ad ladder, offers, events, daily bonus,
  // daily-bonus ladder, team, leaderboards, league, achievements, decoration.
  std::vector<Engine::Ref<Engine::Node>> FeatureButtons;
  Engine::Vec2 OriginalPosition;

  // Creates the bar from its asset under the feature-bar canvas, keeps it in
  // the game state and initialises it; null without a UI manager or asset.
  static FeatureBar* Create(UIManager& ui, bool simulatorBuild);

  void Init();
  void UpdateFeatureVisibility();
  void UpdateFeatures();
  void SetHidden(bool hidden);
  void HideImmediate() { SetHidden(true); }
  void ShowImmediate() { SetHidden(false); }
  Engine::Task<void> HideAnimated();
  Engine::Task<void> ShowAnimated();
  void OnLeaderboardsClicked();

  bool Hidden() const { return hidden_; }
  bool WideLayout() const;
  // How far the bar reaches below its height with one row of buttons, in the canvas's units: what stands under
  // the bar stands that much lower.
  float DropBelowOneRow() const;

 protected:
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  void OnCommandProcessed(game::ModelEvent& event);
  void BeforeScriptBegins();
  void BeforeScriptEnds();
  void RebuildOffers();
  void ApplyLayout();
  void FitRows();
  void ReassertOrder();

  double lastTick_ = std::numeric_limits<float>::lowest();
  bool hidden_ = true;
  // The container's height as laid out, with room for one row of buttons.
  float oneRowHeight_ = 0;
  Player* subscribedPlayer_ = nullptr;
  // Not copied with the component: a clone subscribes in its own Init.
  struct ScriptHooks {
    Engine::Subscription begins;
    Engine::Subscription ends;
    ScriptHooks() = default;
    ScriptHooks(const ScriptHooks& /*other*/) {}
    ScriptHooks& operator=(const ScriptHooks& /*other*/) { return *this; }
  };
  ScriptHooks scriptHooks_;
};

}  // namespace Vevidu::Game
