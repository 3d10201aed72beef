/*
 * Celebrates goods the player has just received and completes a task when the dialog closes.
 * Display drops the grants that should not be seen and passes the others on in the parameters
 * together with a promise. Show puts those grants in order, makes one item for each and starts the
 * animation without waiting for it. The animation outlives the call to Show, so it checks after
 * its waits that the dialog still exists. Install routes match rewards through the same dialog.
 */
#include "features/shop/IAPCelebrationDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/IPlayer.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "match/screen/IRewardCelebration.h"
#include "schema/game/templates/IRequirementManager.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {
namespace {

// Seconds the second text takes to fade in.
constexpr float SecondTextDuration = 0.6F;
constexpr int FirstWaitMillis = 100;

// An empty list passes; without a player or a requirement manager a non-empty one fails.
bool RequirementsPass(const game::Grant& grant) {
  if (grant.requirements().empty()) return true;
  IRequirementManager* manager = ServiceLocator::Requirements();
  IPlayer* player = GameState::PlayerAsIPlayer();
  if (manager == nullptr || player == nullptr) return false;
  return manager->CheckRequirements(grant.requirements(), *player, GameTime::Now()).Successful;
}

// Takes out the first grant that passes both its requirements and the test, keeping the order of
// the others. It returns right after erase, which invalidates the iterator. When nothing fits, the
// list is unchanged.
template <class Test>
std::optional<game::Grant> PopFirst(std::vector<game::Grant>& grants, Test test) {
  for (auto it = grants.begin(); it != grants.end(); ++it) {
    if (!RequirementsPass(*it) || !test(*it)) continue;
    game::Grant found = std::move(*it);
    grants.erase(it);
    return found;
  }
  return std::nullopt;
}

// The match screens' rewards celebrated as a purchase is.
class MatchRewardCelebration : public IRewardCelebration {
 public:
  Engine::Task<void> Display(std::int32_t resourceEtid, std::int32_t resourceAmt, bool isSystemDialog) override {
    // The answer is dropped: the interface only promises that the wait ends when the dialog
    // closes.
    co_await IAPCelebrationDialog::Display(resourceEtid, resourceAmt, isSystemDialog);
  }
};

}  // namespace

// Not a coroutine: only the parameters own the promise, so a dialog that goes
// without closing frees its waiters instead of keeping them in a cycle.
Engine::Task<bool> IAPCelebrationDialog::Display(std::vector<game::Grant> resourceGrants, bool isSystemDialog) {
  auto parameters = std::make_shared<Params>();
  for (game::Grant& grant : resourceGrants) {
    // Counter grants and grants whose requirements fail are left out of the display. If all are
    // dropped, the dialog is still shown with an empty list.
    if (grant.grant_type() == game::CounterGrant || !RequirementsPass(grant)) continue;
    parameters->grants.push_back(std::move(grant));
  }
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  parameters->IsSystemDialog = isSystemDialog;
  // Must come before the next line, which moves the parameters away and leaves this pointer null.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

Engine::Task<bool> IAPCelebrationDialog::Display(std::int32_t resourceEtid, std::int32_t resourceAmt,
                                                 bool isSystemDialog) {
  // Wraps the single resource as a grant so that it takes the same path as a purchase. It carries
  // no requirements, so the filter lets it through.
  game::Grant grant;
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_subject_id(resourceEtid);
  grant.set_grant_amount(resourceAmt);
  std::vector<game::Grant> grants;
  grants.push_back(std::move(grant));
  return Display(std::move(grants), isSystemDialog);
}

void IAPCelebrationDialog::Install() {
  // Static because Install keeps its address beyond this call; calling again hands over the same
  // object.
  static MatchRewardCelebration celebration;
  IRewardCelebration::Install(&celebration);
}

void IAPCelebrationDialog::Show() {
  Params* parameters = DialogParams();
  // Parameters of another type also end up here, as DialogParams casts dynamically and gives null
  // for them.
  if (parameters == nullptr) return;
  if (clickCatch) clickCatch->SetActive(true);
  // Has to run before the slots are built: the choice of template below looks only at the first
  // grant.
  SortGrants();
  const std::vector<game::Grant>& grants = parameters->grants;
  // Slot i belongs to grant i, so a slot that cannot be created stays null and keeps its place.
  std::vector<ShopBundleSingleItem*> slots(grants.size(), nullptr);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Only the leading ad-free grant gets the special item; a second one further down uses the
    // ordinary template.
    const bool adFreeFirst = i == 0 && grants[0].grant_type() == game::ExtendAdFreeGrant;
    const Engine::Ref<ShopBundleSingleItem>& itemTemplate = adFreeFirst ? adFreeRewardItem : rewardItemTemplate;
    if (itemContainer && itemTemplate) slots[i] = CreateRewardItem(*itemContainer, *itemTemplate);
  }
  // The templates serve as models for the copies made above, so they are hidden once those exist.
  if (adFreeRewardItem) adFreeRewardItem->GetNode().SetActive(false);
  if (rewardItemTemplate) rewardItemTemplate->GetNode().SetActive(false);
  ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(slots, grants, true, true, false, nullptr);
  Common::TaskExtensions::WrapErrors(BeginAnimationSequence(std::move(slots)));
}

void IAPCelebrationDialog::Close() {
  // Takes a shared hold on the promise first, so it can still be completed whatever closing does
  // to the parameters.
  const std::shared_ptr<Engine::Promise<bool>> promise = DialogParams() ? DialogParams()->Promise : nullptr;
  BaseDialog::Close();
  if (promise) promise->TrySetResult(true);
}

IAPCelebrationDialog::Params* IAPCelebrationDialog::DialogParams() const {
  return dynamic_cast<Params*>(BaseParameters().get());
}

// Puts the first ad-free grant first, then the first premium currency grant, then the rest in
// their old order. For example, coins, premium currency, ad-free becomes ad-free, premium
// currency, coins. Further grants of a promoted kind stay among the rest.
void IAPCelebrationDialog::SortGrants() {
  Params* parameters = DialogParams();
  if (parameters == nullptr) return;
  std::vector<game::Grant> working = parameters->grants;
  std::vector<game::Grant> sorted;
  static constexpr std::int32_t PrioritySubjects[] = {KnownETs::PremiumCurrency};
  if (auto adFree = PopAdFreeGrant(working)) sorted.push_back(std::move(*adFree));
  for (const std::int32_t subject : PrioritySubjects) {
    if (auto grant = PopGrant(subject, working)) sorted.push_back(std::move(*grant));
  }
  // Whatever was not popped is appended, including grants that fail their requirements by now, so
  // sorting loses none.
  for (game::Grant& rest : working) sorted.push_back(std::move(rest));
  parameters->grants = std::move(sorted);
}

std::optional<game::Grant> IAPCelebrationDialog::PopAdFreeGrant(std::vector<game::Grant>& grants) {
  return PopFirst(grants, [](const game::Grant& grant) { return grant.grant_type() == game::ExtendAdFreeGrant; });
}

// Matches on the subject id alone, whatever the grant type.
std::optional<game::Grant> IAPCelebrationDialog::PopGrant(std::int32_t resourceEtid, std::vector<game::Grant>& grants) {
  return PopFirst(grants,
                  [resourceEtid](const game::Grant& grant) { return grant.grant_subject_id() == resourceEtid; });
}

ShopBundleSingleItem* IAPCelebrationDialog::CreateRewardItem(Engine::Node& container,
                                                             const ShopBundleSingleItem& itemTemplate) {
  container.SetActive(true);
  // Each copy gets a parent of its own, so the animation scales the copy while the placeholder
  // keeps its scale.
  Engine::Node& placeholder = Engine::Node::Create("placeholder", &container);
  Engine::Node& copy = Engine::Node::Clone(itemTemplate.GetNode(), &placeholder);
  return copy.GetComponent<ShopBundleSingleItem>();
}

Engine::Task<void> IAPCelebrationDialog::BeginAnimationSequence(std::vector<ShopBundleSingleItem*> itemUIs) {
  // The dialog can be destroyed during a wait. This reference then tests false, and the coroutine
  // stops before touching a member; the items are held as references for the same reason.
  const Engine::Ref<IAPCelebrationDialog> self(*this);
  std::vector<Engine::Ref<ShopBundleSingleItem>> items(itemUIs.begin(), itemUIs.end());
  co_await Engine::Delay(FirstWaitMillis);
  if (!self) co_return;
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(RevealSound);
  if (textObj1) Engine::PropertyTweens::Fade(*textObj1, 1, ItemDuration);
  // The duration is in seconds and the delay in milliseconds, so the items start when the first
  // text has finished fading in.
  co_await Engine::Delay(static_cast<int>(ItemDuration * 1000));
  if (!self) co_return;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    Engine::Node& node = items[i]->GetNode();
    // Item 0 starts at once and item 2 after two staggers. A missing item is skipped but still
    // uses up its turn.
    const float delay = ItemStagger * static_cast<float>(i);
    // Set now and not by the delayed tween, so a later item does not stand at full size while it
    // waits.
    node.Rect().SetLocalScale({0, 0, 0});
    Engine::PropertyTweens::Scale(node, 1, ItemDuration).SetEase(Engine::Ease::OutCubic).Delay(delay);
    if (auto* group = node.GetComponent<Engine::CanvasGroup>())
      Engine::PropertyTweens::Fade(*group, 1, ItemDuration).Delay(delay);
  }
  // Turned off as soon as the tweens are set up, so it does not wait for the last item to finish.
  if (clickCatch) clickCatch->SetActive(false);
  if (textObj2) {
    Engine::PropertyTweens::Fade(*textObj2, 1, SecondTextDuration)
        .Delay(ItemStagger * static_cast<float>(items.size()));
  }
}

}  // namespace Vevidu::Game
