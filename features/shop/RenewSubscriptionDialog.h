#pragma once

#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"
#include "schema/game/shop/IAPComponent.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

class TextLabel;

// Offers one subscription product again, over the single-product sign-up
// layout placed straight on the system canvas, outside the dialog queue. It
// has its own busy layer. Begin answers true once bought (or cleaned up) and
// false when closed; a failed purchase leaves it open for another try.
class RenewSubscriptionDialog : public Engine::Component {
  ENGINE_COMPONENT(RenewSubscriptionDialog)
  ENGINE_REFS(Engine::Component, LoadingScreen, LoadingScreenTitleText, PromotionDurationTextLabel, DisclaimerTextLabel,
              DisclaimerSection)
 public:
  static constexpr const char* Location = "renew_subscription";
  static constexpr const char* Asset = "UI/Dialogs/SubscriptionSignupSlimDialog";
  static constexpr int DisclaimerTapDelayMs = 100;
  static constexpr float LoadingFadeSeconds = 0.25F;

  // False at once when the placed layout carries no renewal component.
  static Engine::Task<bool> Begin(const game::EntityTemplate* subscriptionToOffer);

  void OnCreateAccountSkipClicked();
  void BeginHide();
  void CleanUp();
  void Close();
  void OnIdentityEstablished();
  void ShowLoadingScreen(std::string title);
  void HideLoadingScreen();
  Engine::Task<void> ActivateFreeTrial();

  // Whether Begin runs this copy; the layout's other users leave it idle.
  bool Begun() const { return promise_.has_value(); }

  Engine::Ref<Engine::CanvasGroup> LoadingScreen;
  Engine::Ref<TextLabel> LoadingScreenTitleText;
  Engine::Ref<TextLabel> PromotionDurationTextLabel;
  Engine::Ref<TextLabel> DisclaimerTextLabel;
  Engine::Ref<Engine::CanvasGroup> DisclaimerSection;

 private:
  Engine::Task<bool> Init(const game::EntityTemplate* subscriptionToOffer);
  void RenderSubscriptionDetails();
  void RenderSubscriptionDetailsWithPromoPeriod(const std::string& durationLabel);
  void RenderSubscriptionDetailsWithoutPromoPeriod(const std::string& durationLabel);
  Engine::Task<void> MakeDisclaimerTappable();
  void Finish(bool result);

  std::optional<Engine::Promise<bool>> promise_;
  const game::EntityTemplate* offeredSubscription_ = nullptr;
  game::IAPStoreFields offeredSubscriptionConfig_;
  bool purchasing_ = false;
};

}  // namespace Vevidu::Game
