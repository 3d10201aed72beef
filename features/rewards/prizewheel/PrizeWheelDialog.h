#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/commands/commands.pb.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}

namespace game {
class Grant;
}

namespace Vevidu::Game {

class PrizeWheel;

// Shows a prize wheel and sells one spin for a rewarded video; the base of
// every wheel dialog. Its answer tells whether the player spun. A wheel with
// the abandon warning asks before it closes unspun; no wheel closes while it
// turns, and a spin is sold at most once per opening.
class PrizeWheelDialog : public BaseDialog {
  ENGINE_COMPONENT(PrizeWheelDialog)
  ENGINE_REFS(BaseDialog, prizeWheel, skipItsContent, testSpinButton)
 public:
  static constexpr const char* SOURCE = "prize_wheel";
  static constexpr const char* NormalAsset = "UI/Dialogs/PrizeWheelDialog";
  static constexpr const char* DeluxeAsset = "UI/Dialogs/DeluxeCpmPrizeWheelDialog";
  static constexpr const char* InfiniteAsset = "UI/Dialogs/InfinitePrizeWheelDialog";
  static constexpr const char* IapAsset = "UI/Dialogs/IapPrizeWheelDialog";
  static constexpr const char* RewardedCurrency = "wheel_spins";
  // The wait between the stopped wheel and the celebration.
  static constexpr int CelebrationDelayMs = 1000;

  class PrizeWheelDialogParams : public BaseDialogParams {
   public:
    PrizeWheelDialogParams(std::shared_ptr<Engine::Promise<bool>> promise, std::int32_t prizeWheelEtid,
                           std::string source, bool shouldShowAbandonWarning, bool isShopWheel,
                           std::string assetName = NormalAsset);
    static std::shared_ptr<PrizeWheelDialogParams> Deluxe(std::shared_ptr<Engine::Promise<bool>> promise,
                                                          std::int32_t prizeWheelEtid, std::string source,
                                                          bool shouldShowAbandonWarning, bool isShopWheel);
    static std::shared_ptr<PrizeWheelDialogParams> Infinite(std::shared_ptr<Engine::Promise<bool>> promise,
                                                            std::int32_t prizeWheelEtid, std::string source,
                                                            bool shouldShowAbandonWarning, bool isShopWheel);
    static std::shared_ptr<PrizeWheelDialogParams> Iap(std::shared_ptr<Engine::Promise<bool>> promise,
                                                       std::int32_t prizeWheelEtid, std::string source,
                                                       bool shouldShowAbandonWarning, bool isShopWheel);

    // Completed with whether the player spun, when the dialog closes.
    std::shared_ptr<Engine::Promise<bool>> Promise;
    std::int32_t PrizeWheelEtid = 0;
    std::string source;
    bool shouldShowAbandonWarning = false;
    bool isShopPrizeWheel = false;
  };

  // The deluxe wheel when the high-CPM slot is ready and unlocked, else the normal one.
  static Engine::Task<bool> Display(bool isShopWheel);
  static Engine::Task<bool> Display(std::int32_t prizeWheelEtid, bool shouldShowAbandonWarning, bool infinite,
                                    bool deluxe, bool iap, bool isShopWheel);
  // The interstitial planner's placement: the wheel, then the purchase wheel when unspun.
  static Engine::Task<bool> BeginDisplay();

  void Show() override;
  void SpinWheel();
  void SpinWheelTest() {}
  // Asks first when the wheel carries the warning and was not spun.
  void Close() override;
  void BaseClose();

  // Null when shown with parameters of another kind.
  PrizeWheelDialogParams* DialogParams() const;
  bool DidSpin() const { return didSpin_; }

  Engine::Ref<PrizeWheel> prizeWheel;
  Engine::Ref<Engine::Node> skipItsContent;
  Engine::Ref<Engine::Node> testSpinButton;

 protected:
  bool IsWheelSpinning() const;
  // The wheel's own set-up, without the skip-it hint: the wheels that grant themselves start from it.
  void SetupWheel();
  // A shown alert that nobody waits for.
  static void Alert(const std::string& headerKey, const std::string& bodyKey);
  static Engine::Task<bool> PresentGrant(const game::Grant& grant);
  // The self-granting wheels' ad: a rewarded video, else an interstitial;
  // true (and the wheel counts as spun) when it earned the spin.
  Engine::Task<bool> ShowAdFor(std::string source);
  // The self-granting wheels' claim: grants the prize with the roulette
  // context, presents what was granted (as a chest for a chest prize), closes.
  // Its price, when it has one, is charged after the prize: a game killed in
  // between keeps the prize rather than paying for nothing.
  Engine::Task<void> ClaimAndClose(game::Grant grant, std::string chestType,
                                   std::optional<game::PlayerCommand> price = std::nullopt);
  // Presents what a prize's grant command paid, then closes.
  Engine::Task<void> PresentAndClose(game::PlayerCommandResult granted, std::string chestType);

  bool didSpin_ = false;
  bool sawReminder_ = false;
  // An ad or a purchase is on screen: a second tap must not start another.
  bool paying_ = false;

 private:
  Engine::Task<void> BeginSpinWheel();
  Engine::Task<void> BeginClose();
  static Engine::Task<bool> PresentGrants(std::vector<game::Grant> grants, const std::string& chestType);
  void CountClose();
  bool closing_ = false;
};

}  // namespace Vevidu::Game
