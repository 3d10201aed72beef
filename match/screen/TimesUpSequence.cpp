#include "match/screen/TimesUpSequence.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace Vevidu::Game {

Engine::Task<void> TimesUpSequence::ShowAsync() {
  // The fade-in runs during the first part of the wait.
  Fade(container.Get(), true, FadeSeconds, true);
  co_await Engine::Delay(ShownMilliseconds);
  co_await FadeAsync(container.Get(), false, FadeSeconds, true);
}

void TimesUpSequence::ResetUI() {
  if (Engine::CanvasGroup* group = container.Get()) group->GetNode().SetActive(false);
}

}  // namespace Vevidu::Game
