#include "features/shop/LTOHUDBarButton.h"

#include "engine/scene/Node.h"
#include "features/shop/LTOHUD.h"

namespace Vevidu::Game {

void LTOHUDBarButton::Render() { GetNode().SetActive(Strip && !Strip->CurrentLTOButtons.empty()); }

Engine::Task<void> LTOHUDBarButton::Rebuild() {
  // The bar may go while the strip renders.
  const Engine::Ref<LTOHUDBarButton> self(*this);
  if (Strip) co_await Strip->Render();
  if (self) self->Render();
}

}  // namespace Vevidu::Game
