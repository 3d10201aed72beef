/*
 * Puts one power-up flow on a match screen's node and routes the gems video buttons of its control
 * bars into it. Attach creates the flow and binds the buttons to two handlers, which differ only
 * in the flag they pass on.
 */
#include "match/screen/MatchPowerUps.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/MatchControlBar.h"

namespace Vevidu::Game {
namespace {

void BindClick(Engine::Node* buttonNode, MatchPowerUps& target, void (MatchPowerUps::*handler)()) {
  Engine::Button* button = buttonNode != nullptr ? buttonNode->GetComponent<Engine::Button>() : nullptr;
  if (button != nullptr) button->onClick.Bind(target, handler);
}

}  // namespace

MatchPowerUpFlow& MatchPowerUps::Attach(IMatchPlayScreen& screen, TurnExtendPowerUpSequence* turnExtend,
                                        const std::vector<Engine::Ref<MatchControlBar>>& bars) {
  auto& powerUps = screen.ScreenNode().GetOrAddComponent<MatchPowerUps>();
  // Returning here keeps the buttons from being bound a second time. It also means that the
  // turnExtend and bars of a later call are ignored.
  if (powerUps.flow_) return *powerUps.flow_;
  MatchPowerUpFlow& flow = powerUps.flow_.Emplace(screen);
  flow.SetTurnExtendSequence(turnExtend);
  for (const Engine::Ref<MatchControlBar>& bar : bars) {
    if (!bar) continue;
    BindClick(bar->gemRvButton.Get(), powerUps, &MatchPowerUps::OnGemRvClicked);
    BindClick(bar->gemRvHighCpmButton.Get(), powerUps, &MatchPowerUps::OnGemRvHighCpmClicked);
  }
  return flow;
}

void MatchPowerUps::OnGemRvClicked() {
  if (flow_) flow_->OnGemsRvClicked(false);
}

void MatchPowerUps::OnGemRvHighCpmClicked() {
  if (flow_) flow_->OnGemsRvClicked(true);
}

}  // namespace Vevidu::Game
