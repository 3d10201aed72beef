/*
 * Waits, creates the notice, fills its label and fades it in and out over about a second. Play
 * awaits Begin, which awaits ShowIntroSplash; the notice may be destroyed during those waits, so
 * references are checked again after them.
 */
#include "ui/widgets/LeaguePointsFlyup.h"

#include <stdexcept>

#include "common/text/CultureInfo.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "ui/widgets/FlyUpText.h"

namespace Vevidu::Game {

Engine::Task<void> LeaguePointsFlyup::Play(std::int32_t amount, int delay, bool system) {
  co_await FlyUpText::WaitDelay(delay);
  Engine::Node& node = FlyUpText::CreateNotice(Asset, system);
  auto* notice = node.GetComponent<LeaguePointsFlyup>();
  if (notice == nullptr) {
    Engine::Object::Destroy(&node);
    throw std::runtime_error(std::string("The fly-up ") + Asset + " has no LeaguePointsFlyup");
  }
  co_await notice->Begin(amount);
}

Engine::Task<void> LeaguePointsFlyup::Begin(std::int32_t amount) {
  const Engine::Ref<LeaguePointsFlyup> self(*this);
  if (AmountLabel) AmountLabel->SetText("x" + Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{amount}));
  co_await ShowIntroSplash();
  if (self) Engine::Object::Destroy(&GetNode());
}

Engine::Task<void> LeaguePointsFlyup::ShowIntroSplash() {
  // A local copy, because the member goes with the component if that is destroyed during a wait.
  const Engine::Ref<Engine::CanvasGroup> group = CurrencyDisplayGroup;
  if (!group) co_return;
  group->alpha = 0;
  Engine::PropertyTweens::Fade(*group, 1, 0.5F);
  co_await Engine::Delay(500);
  if (!group) co_return;
  // Starts 250 ms into the wait below and lasts 250 ms, so both end together.
  Engine::PropertyTweens::Fade(*group, 0, 0.25F).Delay(0.25F);
  co_await Engine::Delay(500);
}

}  // namespace Vevidu::Game
