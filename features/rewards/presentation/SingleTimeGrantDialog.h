#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Image;
}

namespace Vevidu::Game {

class AnimatedTextLabel;
class TextLabel;

class SingleTimeGrantDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/SingleTimeGrantDialog";

  SingleTimeGrantDialogParams(std::int32_t entityTemplateId, std::shared_ptr<Engine::Promise<bool>> promise);

  std::shared_ptr<Engine::Promise<bool>> Promise;
  std::int32_t EntityTemplateId = 0;
};

// Presents a single-time reward and claims it when the player closes the
// dialog. Whether it was claimed before is the claim command's concern: a
// second claim pays nothing.
class SingleTimeGrantDialog : public BaseDialog {
  ENGINE_COMPONENT(SingleTimeGrantDialog)
  ENGINE_REFS(BaseDialog, CoinHUDLabel, IconHolder, QuantityLabel, HeaderText, BodyText)
 public:
  static constexpr const char* OpenSound = "DailyPuzzleCollect";
  static constexpr const char* CloseSound = "CashRegister";

  static Engine::Task<bool> Display(std::int32_t entityTemplateId);

  void Show() override;
  void Close() override;

  Engine::Ref<TextLabel> CoinHUDLabel;
  Engine::Ref<Engine::Image> IconHolder;
  Engine::Ref<AnimatedTextLabel> QuantityLabel;
  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> BodyText;

 protected:
  void OnDestroy() override;

 private:
  // The ad bar stays hidden while the dialog is open.
  BannerSuppression banner_;
  std::shared_ptr<SingleTimeGrantDialogParams> parameters_;
  const game::EntityTemplate* singleGrantEntityTemplate_ = nullptr;
  std::string grantName_;
};

}  // namespace Vevidu::Game
