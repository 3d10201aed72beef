#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace game {
class PlayerCommandResult;
}

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class TextLabel;

// Cheers a tutorial turn, then on close flies a gem from the dialog to the
// spot registered as "ftue_gem_marker" and pays 5 coins of premium currency.
// The dialog hides at once on close and goes only when the marker's pulse
// has ended; its display completes then. Without a marker nothing is paid,
// but the dialog still goes and its display completes.
class FtueRewardDialog : public BaseDialog {
  ENGINE_COMPONENT(FtueRewardDialog)
  ENGINE_REFS(BaseDialog, gemIcon, label)
 public:
  static constexpr const char* Asset = "UI/Dialogs/FtueRewardDialog";
  static constexpr const char* MarkerKey = "ftue_gem_marker";
  static constexpr std::int32_t RewardAmount = 5;
  static constexpr float FlightSeconds = 0.5F;
  static constexpr float PulseSeconds = 0.35F;

  class Params : public BaseDialogParams {
   public:
    explicit Params(std::int32_t turn) : turn(turn), promise(std::make_shared<Engine::Promise<bool>>()) {
      AssetName = Asset;
    }
    std::int32_t turn;
    std::shared_ptr<Engine::Promise<bool>> promise;
  };

  static Engine::Task<bool> Display(std::int32_t turn);
  // The cheer of a turn: keys repeat when the turns outnumber them.
  static std::size_t CheerIndex(std::int32_t turn, std::size_t keyCount);

  void Show() override;
  void Close() override;

  Engine::Ref<Engine::Node> gemIcon;
  Engine::Ref<TextLabel> label;
  // General sheet keys, one cheer each.
  std::vector<std::string> textLocKeys;

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<Params> Parameters() const;
  Engine::Task<void> BeginGiveGems();
  Engine::Task<void> FlyAndPay(Engine::Node& marker);
  void CompletePromise();

  Engine::Logger* log_ = &Engine::Logger::Get("Vevidu.Game.FtueRewardDialog");
  bool closing_ = false;
  // The reward is paid once its flight is over, or when the dialog goes mid-flight.
  bool flightStarted_ = false;
  bool paid_ = false;
  Engine::Task<game::PlayerCommandResult> Pay();
};

}  // namespace Vevidu::Game
