#include "match/screen/MatchDrawFlow.h"

namespace Vevidu::Game {

void MatchDrawFlow::OnDrawClicked() {}
Engine::Task<void> MatchDrawFlow::HandleDraw() { co_return; }
void MatchDrawFlow::OpenShop() {}
Engine::Task<void> MatchDrawFlow::SubmitDrawAchievements(int /*heldCards*/) { co_return; }

}  // namespace Vevidu::Game
