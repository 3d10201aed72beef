#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

class ChestOpenedRewardItem;
class ILevelUpDialog;
class PlayerProfileWidget;
class ResourceWidget;
class StateSwitch;

// The rewards of a finished match on the match-end overlay: one view per
// grant, the claim buttons (plain, or doubled after a rewarded video) and the
// flights of the gems and the experience into their counters. The grants
// were applied when the match was resolved, which kept them for one doubled
// claim: after its video the doubled claim pays them once more. A match end
// opened again after the resolution still offers a doubled claim not made.
class MatchEndRewardsPanel : public Engine::Component {
  ENGINE_COMPONENT(MatchEndRewardsPanel)
  ENGINE_REFS(Engine::Component, rewardItems, rewardButtonStateSwitch, gemsWidget)
 public:
  static constexpr const char* DoubleRewardsExperiment = "rv_double_rewards";
  static constexpr const char* DoubleRewardsSource = "match_x2";
  static constexpr int BeforeDoublingMs = 200;
  static constexpr int AfterDoublingMs = 700;
  static constexpr float DoubledPopScale = 1.2F;
  static constexpr float DoubledPopSeconds = 0.5F;
  static constexpr float CounterTweenSeconds = 0.5F;
  static constexpr int AfterCounterMs = 500;

  std::vector<Engine::Ref<ChestOpenedRewardItem>> rewardItems;
  Engine::Ref<StateSwitch> rewardButtonStateSwitch;
  // The premium-currency counter.
  Engine::Ref<ResourceWidget> gemsWidget;

  // Without it the installed level-up dialog shows after the experience lands.
  ILevelUpDialog* levelUpDialog = nullptr;

  // Draws the grants, picks the claim buttons and rolls the gem counter back
  // by the gems won, so that the flight brings it up to the balance. Without
  // grants (the match was resolved before) it draws what the resolution kept
  // for a doubled claim, when the doubling is offered.
  void Setup(const std::string& matchId, const std::optional<std::vector<game::Grant>>& grants);
  // The rewards drawn: the summary's, or those still to double.
  const std::vector<game::Grant>& Grants() const { return grants_; }
  // The rewards drawn were paid before this showing: only a doubled claim pays now.
  bool PaidBefore() const { return paidBefore_; }
  // The counter at the balance less the gems won. The counter redraws the
  // balance whenever it is switched on, so the overlay calls this again once
  // it shows.
  void RollBackGems();
  // The view showing the first grant of that type and subject (0: any); null when none.
  ChestOpenedRewardItem* GetRewardItem(game::GrantType grantType, std::int32_t grantSubjectId = 0) const;

  // Completes when a claim button has released the claim.
  Engine::Task<void> WaitForClaim();
  void OnRewardsClaimClicked(bool x2);
  void OnClaimClicked() { OnRewardsClaimClicked(false); }
  void OnClaimDoubleClicked() { OnRewardsClaimClicked(true); }
  bool Claiming() const { return claiming_; }

  // The gems fly into their counter, which then counts to the balance; the
  // experience flies to the player card, then an unseen level-up shows.
  Engine::Task<void> PlayClaimAnimations(PlayerProfileWidget* playerProfile);

 protected:
  // A flow still waiting for a claim goes with the panel.
  void OnDestroy() override { claimRewardsPromise_.reset(); }

 private:
  Engine::Task<void> Claim(bool x2);
  // Whether the resolution kept the match's rewards for a doubled claim.
  bool CanDouble() const;
  // The video, then the second payment; false when nothing was paid.
  Engine::Task<bool> PayDoubled();
  void ShowDoubled();
  void Release();

  std::string matchId_;
  std::vector<game::Grant> grants_;
  bool paidBefore_ = false;
  bool doubledPaid_ = false;
  bool claiming_ = false;
  std::optional<Engine::Promise<bool>> claimRewardsPromise_;
};

}  // namespace Vevidu::Game
