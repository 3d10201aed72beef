#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/ads/tuning_ads.pb.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class AdLadderCell;
class RewardLineItem;
class StateSwitch;
class TextLabel;

// The ad ladder's rungs with their rewards and the period's timer; a rung is
// claimed for nothing when free, else after a rewarded video that earned it.
class AdLadderDialog : public BaseDialog {
  ENGINE_COMPONENT(AdLadderDialog)
  ENGINE_REFS(BaseDialog, LadderContents, CellTemplate, TimerLabel)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/AdLadderDialog";
  static constexpr const char* ViewedFlag = "W2E_Viewed";
  struct Params : BaseDialogParams {
    Params(std::int32_t etid, Engine::Promise<bool> promise) : AdLadderEtid(etid), Promise(std::move(promise)) {
      AssetName = AssetPath;
    }
    std::int32_t AdLadderEtid;
    Engine::Promise<bool> Promise;
  };
  // One reward fly-up of a claimed rung.
  struct FlyUp {
    std::int32_t Etid = 0;
    std::int32_t Amount = 0;
    int DelayMs = 0;
    bool operator==(const FlyUp&) const = default;
  };

  // The dialog keeps the promise; nothing completes it.
  static Engine::Task<bool> Display(std::int32_t adLadderEtid);
  // Resources, and ad-free time in whole hours, each 500 ms after the last; other grants take no slot.
  static std::vector<FlyUp> FlyUps(const game::AdLadderTier& tier);

  Engine::Ref<Engine::Node> LadderContents;
  Engine::Ref<AdLadderCell> CellTemplate;
  Engine::Ref<TextLabel> TimerLabel;

  void Show() override;
  // Does nothing while an earlier claim is under way or when `currTier` is no longer the current rung.
  Engine::Task<bool> BeginAdWatch(int currTier);
  Engine::Task<void> RewardAdLadderTier(game::AdLadderTier rewards);
  void UpdateTimer();
  void RenderTierContents();
  std::int32_t EntityTemplateId() const { return entityTemplateId_; }
  void OnCloseClicked() { Close(); }

 protected:
  void OnUpdate() override;

 private:
  int CurrentTier() const;
  Engine::Task<bool> WatchAndClaim(int currTier);

  std::int32_t entityTemplateId_ = 0;
  game::AdLadderComponent config_;
  bool hadAClaim_ = false;
  bool claiming_ = false;
  float lastTick_ = 0;
  std::vector<Engine::Ref<Engine::Node>> cells_;
};

// One rung of the ladder: claimed, the next one, or locked, and free or paid
// by a video. Its grants show one to a reward line, in order; grants past the
// last line are not shown and lines past the last grant stay hidden.
class AdLadderCell : public Engine::Component {
  ENGINE_COMPONENT(AdLadderCell)
  ENGINE_REFS(Engine::Component, Ranklabels, LockedBackground, GrantedBackground, ActiveBackground, CostSwitch, Rewards,
              WatchButton)
 public:
  // The states of the cost switch.
  static constexpr const char* FreeState = "free";
  static constexpr const char* WatchState = "w2e";

  struct Data {
    bool HasGranted = false;
    bool IsUnlocked = false;
    bool IsFree = false;
    std::vector<game::Grant> Grants;
    int TierNum = 0;
    AdLadderDialog* ContainingDialog = nullptr;
  };

  // Each shows the rung's number, from 1.
  std::vector<Engine::Ref<TextLabel>> Ranklabels;
  Engine::Ref<Engine::Node> LockedBackground;
  Engine::Ref<Engine::Node> GrantedBackground;
  Engine::Ref<Engine::Node> ActiveBackground;
  Engine::Ref<StateSwitch> CostSwitch;
  std::vector<Engine::Ref<RewardLineItem>> Rewards;
  Engine::Ref<Engine::Node> WatchButton;

  void OnNewDataReceived(Data data);
  void OnWatchAdClicked();

 private:
  void RenderRewards();

  Data currData_;
  int currTier_ = 0;
};

}  // namespace Vevidu::Game
