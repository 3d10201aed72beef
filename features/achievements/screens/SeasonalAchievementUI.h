#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/progression/player_achievements.pb.h"
#include "game/templates/content_grants.pb.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace game {
class AchievementTierGoal;
}  // namespace game

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// The seasonal track: the progress over every tier of the running season,
// a marker per tier (or one for the current tier), the time left and the
// claim of a reached tier. Under the "seasonal_achievements" experiment's
// variant 3 it shows gem rewards and a claim shows the purchase celebration
// instead of a chest.
class SeasonalAchievementUI : public Engine::Component {
  ENGINE_COMPONENT(SeasonalAchievementUI)
 public:
  static constexpr const char* Experiment = "seasonal_achievements";
  static constexpr std::int32_t GemsVariant = 3;

  // One tier's marker on the track.
  struct RewardInfo {
    Engine::Ref<Engine::Node> container;
    // "default", "claim" or "complete".
    Engine::Ref<StateSwitch> stateSwitch;
    // The tier's goal, counted from the start of the track.
    std::vector<Engine::Ref<TextLabel>> goalAmtLabel;
    std::vector<Engine::Ref<TextLabel>> xpAmtLabel;
    Engine::Ref<Engine::Node> xpIcon;
    // A state per tier index: "0", "1", "2".
    Engine::Ref<StateSwitch> chestStateSwitch;
  };

  Engine::Ref<TextLabel> expiresInLabel;
  Engine::Ref<TextLabel> progressLabel;
  Engine::Ref<Engine::Image> progressBar;
  std::vector<RewardInfo> rewardInfos;
  std::vector<RewardInfo> gemRewardInfos;

  std::function<void(SeasonalAchievementUI&)> OnClaim;

  void Setup();
  const std::vector<RewardInfo>& RewardInfos() const;
  // Where a claim's rewards fly from: the claimable marker's icon; null without one.
  Engine::Node* ClaimDooberFrom() const;
  void OnClaimClicked();
  void OnCarouselClaimClicked();
  void OnMatchEndClaimClicked();
  // Does nothing while an earlier claim of this track is not settled and shown.
  Engine::Task<void> BeginClaim();

  // The chest of a claim at that state's tier: "wood", "silver", then "gold" for every later tier.
  static std::string ChestType(const game::AchievementState& state);
  // What a claim shows: the celebration under the gems variant, else the chest when anything was paid.
  static Engine::Task<void> ShowClaimedRewards(std::string chestType, std::vector<game::Grant> granted);
  static std::int32_t ExperimentVariant();
  // The amount of the goal's first reward the player may have now; 0 without one.
  static std::int32_t RewardAmount(const game::AchievementTierGoal& goal);
  // A new track from the season's asset at `path`, stretched over `parent` and drawn; null when the asset is
  // missing or holds no track.
  static SeasonalAchievementUI* Create(const std::string& path, Engine::Node& parent);

  bool TimerActive() const { return timerActive; }
  const RewardInfo* ClaimableRewardInfo() const;

  void VisitRefs(Engine::RefVisitor& visitor) override;

 protected:
  void OnUpdate() override;

 private:
  std::vector<RewardInfo>& MutableRewardInfos();
  void UpdateTimer();
  Engine::Task<void> BeginCarouselClaim();
  Engine::Task<void> BeginMatchEndClaim();
  Engine::Task<void> ClaimAndShowRewards();

  bool timerActive = false;
  Common::DateTime expiresAt;
  // The claimable tier's marker in RewardInfos(): an index, as a copy of the track keeps its own markers.
  std::optional<std::size_t> claimableIndex_;
  bool claiming_ = false;
};

}  // namespace Vevidu::Game
