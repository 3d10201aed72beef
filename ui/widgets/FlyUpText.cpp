/*
 * Shows a notice that rises into view with an amount or a line of text, then moves on upwards,
 * fades and is destroyed. The Play overloads narrow a list to single grants and a grant to an
 * entity template, whose id and amount go on to Begin; PlayGeneric takes its text to BeginGeneric.
 * Both paths wait out the delay, create the node through CreateNotice and end in ShowIntroSplash.
 * The notice can vanish during a wait, so the instance methods hold a Ref and test it afterwards.
 */
#include "ui/widgets/FlyUpText.h"

#include <stdexcept>
#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/view/UIUtils.h"
#include "content/EntityTemplateManager.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.FlyUpText"); }

// Destroys the node before throwing, so a template without the component leaves nothing behind on
// the canvas.
FlyUpText& NoticeOf(Engine::Node& node, const char* asset) {
  auto* notice = node.GetComponent<FlyUpText>();
  if (notice == nullptr) {
    Engine::Object::Destroy(&node);
    throw std::runtime_error(std::string("The fly-up ") + asset + " has no FlyUpText");
  }
  return *notice;
}

}  // namespace

Engine::Task<void> FlyUpText::WaitDelay(int delay) {
  if (delay > 0) co_await Engine::Delay(delay);
}

Engine::Node& FlyUpText::CreateNotice(const char* asset, bool system) {
  UIManager* manager = UIManager::Installed();
  if (manager == nullptr) throw std::runtime_error(std::string("No UI manager for the fly-up ") + asset);
  // Both placements create at once from the cached template.
  Engine::Task<Engine::Node*> placed =
      system ? manager->AddRawToSystemCanvas(asset) : manager->AddRawToDialogCanvas(asset, -1);
  // A task still pending counts as a failure, because the node is needed at once and Result is
  // read only from a finished task.
  Engine::Node* node = placed.IsCompleted() ? placed.Result() : nullptr;
  if (node == nullptr) throw std::runtime_error(std::string("The fly-up ") + asset + " could not be created");
  if (Engine::Node* canvas = node->Parent()) Common::UIUtils::SetParent(*node, *canvas, true);
  return *node;
}

Engine::Task<void> FlyUpText::Play(const std::vector<game::Grant>* grants, int delay, bool system) {
  if (grants == nullptr) co_return;
  // The copy lives in the coroutine, so the caller's list may change or go away during the waits.
  // Notices run one after another, each after its own delay: with a delay of 300, each takes 1.3
  // seconds besides loading its icon.
  const std::vector<game::Grant> list = *grants;
  for (const game::Grant& grant : list) co_await Play(grant, delay, system);
}

Engine::Task<void> FlyUpText::Play(game::Grant grant, int delay, bool system) {
  if (grant.grant_type() != game::ResourceGrant) {
    // Logged and passed over rather than thrown, so the rest of a list still plays.
    Log().Error("Unhandled grant type: " + game::GrantType_Name(grant.grant_type()));
    co_return;
  }
  EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
  // A missing manager or an unknown id gives null, which the template overload answers with an
  // exception.
  const game::EntityTemplate* et = templates ? templates->GetEntityTemplateById(grant.grant_subject_id()) : nullptr;
  co_await Play(et, grant.grant_amount(), delay, system);
}

Engine::Task<void> FlyUpText::Play(std::int32_t etid, std::int32_t amountGranted, int delay, bool system) {
  Player* player = GameState::Player();
  const game::EntityTemplate* et = player ? player->GetEntityTemplateById(etid) : nullptr;
  if (et == nullptr) throw std::invalid_argument("No template " + std::to_string(etid) + " for a fly-up");
  co_await Play(et, amountGranted, delay, system);
}

Engine::Task<void> FlyUpText::Play(const game::EntityTemplate* et, std::int32_t amountGranted, int delay, bool system) {
  if (et == nullptr) throw std::invalid_argument("A fly-up of a template that does not exist");
  // Only its id outlasts the delay, which a restart that frees the content may come in.
  const std::int32_t etid = et->entity_template_id();
  co_await WaitDelay(delay);
  FlyUpText& notice = NoticeOf(CreateNotice(ResourceAsset, system), ResourceAsset);
  co_await notice.Begin(etid, amountGranted);
}

Engine::Task<void> FlyUpText::PlayGeneric(std::string text, int delay, bool system) {
  co_await WaitDelay(delay);
  FlyUpText& notice = NoticeOf(CreateNotice(GenericAsset, system), GenericAsset);
  co_await notice.BeginGeneric(std::move(text));
}

Engine::Task<void> FlyUpText::Begin(std::int32_t currencyEtid, std::int32_t amountGranted) {
  const Engine::Ref<FlyUpText> self(*this);
  if (IconContainer) {
    if (UIManager* manager = UIManager::Installed()) co_await manager->SetIcon(*IconContainer, currencyEtid);
  }
  // The notice may have been destroyed while the icon loaded, and its members with it.
  if (!self) co_return;
  if (CurrencyAmount)
    CurrencyAmount->SetText(Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{amountGranted}));
  co_await ShowIntroSplash();
  if (self) Engine::Object::Destroy(&GetNode());
}

Engine::Task<void> FlyUpText::BeginGeneric(std::string text) {
  const Engine::Ref<FlyUpText> self(*this);
  if (CurrencyAmount) CurrencyAmount->SetText(std::move(text));
  co_await ShowIntroSplash();
  if (self) Engine::Object::Destroy(&GetNode());
}

Engine::Task<void> FlyUpText::ShowIntroSplash() {
  // A local copy, because the member would be read through a notice that may be gone after a
  // delay.
  const Engine::Ref<Engine::CanvasGroup> group = CurrencyDisplayGroup;
  if (!group) co_return;
  Engine::Node& moving = group->GetNode();
  group->alpha = 0;
  moving.Rect().SetAnchoredPosition({moving.Rect().AnchoredPosition().x, BelowY});
  Engine::PropertyTweens::AnchorPosY(moving, 0, 0.5F).SetEase(Engine::Ease::OutCubic);
  Engine::PropertyTweens::Fade(*group, 1, 0.5F);
  // Matches the 0.5 second tweens above, so the exit starts as the entry ends.
  co_await Engine::Delay(500);
  if (!group) co_return;
  Engine::PropertyTweens::AnchorPosY(group->GetNode(), AboveY, 0.5F).SetEase(Engine::Ease::InCubic);
  // Holds for the first half of the exit and fades over the second, reaching zero as the last
  // delay ends and the caller destroys the node.
  Engine::PropertyTweens::Fade(*group, 0, 0.25F).Delay(0.25F);
  co_await Engine::Delay(500);
}

}  // namespace Vevidu::Game
