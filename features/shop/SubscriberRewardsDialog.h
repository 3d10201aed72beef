#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "player/PendingSubscriberGrant.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class ShopBundleSingleItem;
class TextLabel;

class SubscriberRewardsDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/SubscriberRewardsDialog";

  explicit SubscriberRewardsDialogParams(Engine::Promise<bool> promise) : Promise(std::move(promise)) {
    AssetName = Asset;
  }

  Engine::Promise<bool> Promise;
};

// The ways to the subscriber rewards, and a list of them: the entry points
// open the chest overlay; the list claims the rewards due when it shows, one
// row a reward while rows last, and celebrates them when it closes.
class SubscriberRewardsDialog : public BaseDialog {
  ENGINE_COMPONENT(SubscriberRewardsDialog)
  ENGINE_REFS(BaseDialog, Rewards, HeaderText, BodyText)
 public:
  // The overlay when rewards are due now; false at once otherwise.
  static Engine::Task<bool> DisplayIfRelevant();
  static Engine::Task<bool> Display();

  // A row's amount: thousands separated, "x" in front for coins.
  static std::string QuantityText(const game::Grant& grant);
  // One active row a grant while rows last; the other rows inactive.
  static void FillRows(const std::vector<Engine::Ref<ShopBundleSingleItem>>& rows,
                       const std::vector<game::Grant>& grants);

  void Show() override;
  void Close() override;

  std::vector<Engine::Ref<ShopBundleSingleItem>> Rewards;
  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> BodyText;

 private:
  void DoLayout();

  std::shared_ptr<SubscriberRewardsDialogParams> Parameters;
  std::optional<PendingSubscriberGrant> grant_;
};

}  // namespace Vevidu::Game
