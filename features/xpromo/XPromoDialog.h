#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/planner/InterstitialResult.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class Image;
class Texture;
}  // namespace Engine

namespace Vevidu::Game {

class TextLabel;
class XPromo;

// Loads a splash picture by its URL; null when it cannot.
using XPromoPictureLoader = std::function<Engine::Task<std::shared_ptr<Engine::Texture>>(std::string url)>;

class XPromoDialogParams : public BaseDialogParams {
 public:
  XPromoDialogParams(Game::InterstitialResult result, std::shared_ptr<Engine::Promise<bool>> promise);
  // The template comes from the promotion's payload: one the game lacks answers "not shown".
  void Abandon() override;

  Game::InterstitialResult InterstitialResult;
  std::shared_ptr<Engine::Promise<bool>> Promise;
  // Without one the splash never arrives and the dialog closes by itself.
  XPromoPictureLoader LoadPicture;
};

// One cross-promotion: hidden behind the loading screen until its splash
// picture arrives, then its texts, its first grant and one button that
// claims the reward and opens the promotion's link. Showing it records an
// impression; closing it answers exactly once, true only after the button.
class XPromoDialog : public BaseDialog {
  ENGINE_COMPONENT(XPromoDialog)
  ENGINE_REFS(BaseDialog, TitleText, HeaderText1, HeaderText2, RewardPrefix, RewardSuffix, RewardCTA, ButtonText, Image,
              InlineRewardAmount, InlineIconContainer, BadgeRewardAmount, BadgeIconContainer)
 public:
  // The layout our own sample promotions name as their "Prefab".
  static constexpr const char* DefaultAssetPath = "UI/Dialogs/XPromoDialog";
  static constexpr const char* FlyupSound = "CashRegister";
  static constexpr int FlyupDelayMilliseconds = 1000;
  static constexpr int FlyupSpacingMilliseconds = 500;

  static Engine::Task<bool> Display(const InterstitialResult& res, XPromoPictureLoader loadPicture = {});

  Engine::Ref<TextLabel> TitleText;
  Engine::Ref<TextLabel> HeaderText1;
  Engine::Ref<TextLabel> HeaderText2;
  Engine::Ref<TextLabel> RewardPrefix;
  Engine::Ref<TextLabel> RewardSuffix;
  Engine::Ref<TextLabel> RewardCTA;
  Engine::Ref<TextLabel> ButtonText;
  Engine::Ref<Engine::Image> Image;
  Engine::Ref<TextLabel> InlineRewardAmount;
  Engine::Ref<Engine::Node> InlineIconContainer;
  Engine::Ref<TextLabel> BadgeRewardAmount;
  Engine::Ref<Engine::Node> BadgeIconContainer;

  void Show() override;
  void Close() override;
  void OnOkClicked();

  void RecordXPromoImpression();
  Engine::Task<bool> BeginLoadSplash();
  void RenderXpromoDetails();
  void HandleImageLoadFailed();
  // Not bound to the dialog: it plays after the dialog has gone.
  static Engine::Task<bool> BeginFlyup(std::shared_ptr<const Game::XPromo> xPromo);

  bool DidClickOk = false;
  const std::shared_ptr<const Game::XPromo>& XPromo() const { return xPromo_; }

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<XPromoDialogParams> Parameters;
  std::shared_ptr<const Game::XPromo> xPromo_;
  std::shared_ptr<Engine::Promise<bool>> _Promise;
  bool answered_ = false;
};

}  // namespace Vevidu::Game
