#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class LeagueBoosterTier;

class LeagueBoosterDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Leagues/LeagueBoosterDialog";

  explicit LeagueBoosterDialogParams(std::string source) : Source(std::move(source)) { AssetName = Asset; }

  Engine::Promise<bool> Promise;
  // The analytics source of the view.
  std::string Source;
};

// Every booster tier in its state: the running one with its countdown, the
// one the next activation gives, the later ones locked and the passed ones
// spent. A locked feature or missing tuning closes it at once. Closing
// always answers true.
class LeagueBoosterDialog : public BaseDialog {
  ENGINE_COMPONENT(LeagueBoosterDialog)
  ENGINE_REFS(BaseDialog, Tiers)
 public:
  enum class BoosterTierState { Active = 0, Buy = 1, Lock = 2, Inactive = 3 };

  static std::shared_ptr<LeagueBoosterDialogParams> Display(std::string source);
  // The state of each of `count` tiers while tier `active` runs (-1: none).
  static std::vector<BoosterTierState> TierStates(std::int32_t active, std::int32_t count);
  static const char* StateName(BoosterTierState state);
  // The running tier's index, or -1 when no booster runs at the game time.
  static std::int32_t ActiveTierIndex();

  void Show() override;
  void Render();
  void Close() override;
  void OnCloseClicked() { Close(); }

  // In tier order; entries may be missing.
  std::vector<Engine::Ref<LeagueBoosterTier>> Tiers;

 private:
  std::shared_ptr<LeagueBoosterDialogParams> parameters_;
};

}  // namespace Vevidu::Game
