#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/lobby/BaseHomeTabContent.h"
#include "game/events/events_model.pb.h"

namespace Vevidu::Game {

class AchievementsUI;
class PlayerProfileWidget;

// The achievements tab: the achievements list under the player's profile and
// level bar, with the tutorial the first time it shows. It refreshes the list whenever an achievement scores while it
// is shown, and after a claim it plays the level bar, and a level-up when the claim completed a level, before
// refreshing.
class AchievementsTabContent : public BaseHomeTabContent {
  ENGINE_COMPONENT(AchievementsTabContent)
  ENGINE_REFS(BaseHomeTabContent, achievementsUI, playerProfile)
 public:
  static constexpr const char* kViewSource = "tab";

  void Init(TabButton& button) override;
  void Display() override;
  void Subscribe() override;
  void Unsubscribe() override;
  void Render();
  void OnHelpClicked();
  Engine::Task<void> OnAchievementClaimed();
  bool SubscribedForEvents() const { return subscribedForEvents_; }

  Engine::Ref<AchievementsUI> achievementsUI;
  Engine::Ref<PlayerProfileWidget> playerProfile;

 private:
  void SubscribeForAchievementEvents();
  void UnsubscribeFromAchievementEvents();
  void AchievementUpdated(game::ModelEvent& event);

  bool subscribedForEvents_ = false;
};

}  // namespace Vevidu::Game
