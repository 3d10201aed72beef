/*
 * Keeps the labels of the leagues button up to date and plays a pulse on it. OnUpdate calls Render
 * at an interval, while OnViewLobby renders at once and pulses if the points flag is set. The
 * pulse is a chain of scale tweens in which each one starts the next on completion.
 */
#include "features/leagues/LeagueHudButton.h"

#include <cstdint>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/leagues/GameLeagueManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ILobbyTabSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

GameLeagueManager* Leagues() { return dynamic_cast<GameLeagueManager*>(ServiceLocator::Leagues()); }

float Now() { return Engine::Clock::Main().RealtimeSinceStartup(); }

// A punch of the scale from `rest`: out by `amount`, then `vibrato` swings
// back and forth, each smaller and overshooting by `elasticity` of the
// swing, ending at rest.
void PunchScale(Engine::Node& node, Engine::Vec3 rest, float amount, float duration, int vibrato, float elasticity,
                int step = 0) {
  const int steps = vibrato + 1;
  // The swings and the final return share the duration evenly: 0.5 seconds with a vibrato of 8
  // make 9 swings and one return of 0.05 seconds each.
  const float stepSeconds = duration / static_cast<float>(steps + 1);
  if (step >= steps) {
    Engine::PropertyTweens::Scale(node, rest, stepSeconds);
    return;
  }
  const float fade = 1.0F - static_cast<float>(step) / static_cast<float>(steps);
  // Even steps grow, odd steps shrink, fading as they go. An amount of 0.6 with elasticity 0.1
  // gives +0.6, then about -0.053, then about +0.467.
  const float swing = step % 2 == 0 ? amount * fade : -amount * fade * elasticity;
  Engine::PropertyTweens::Scale(node, rest + Engine::Vec3(swing, swing, swing), stepSeconds)
      .OnComplete([&node, rest, amount, duration, vibrato, elasticity, step] {
        PunchScale(node, rest, amount, duration, vibrato, elasticity, step + 1);
      });
}

}  // namespace

void LeagueHudButton::Init() {
  // Blanked first, because Render leaves the labels alone while leagues are off or the player
  // isn't registered.
  SafeSetExtensions::SafeSetText(Position, "");
  SafeSetExtensions::SafeSetText(LeagueLabel, "");
  SafeSetExtensions::SafeSetText(RemainingTime, "");
  Render();
}

void LeagueHudButton::OnUpdate() {
  // lastUpdated_ starts at the lowest float, so the first update renders. It advances only when
  // Render gets past its checks, so until then each update tries again.
  if (Now() - lastUpdated_ > RefreshSeconds) Render();
}

void LeagueHudButton::Render() {
  GameLeagueManager* leagues = Leagues();
  if (leagues == nullptr || !leagues->IsEnabled() || !leagues->IsRegistered()) return;
  lastUpdated_ = Now();
  const std::int32_t position = leagues->Position();
  // A position below 1 shows as empty text.
  SafeSetExtensions::SafeSetText(Position, position < 1 ? std::string() : std::to_string(position));
  const Services::Social::LeagueTier* tier = leagues->CurrentTier();
  // Without a tier the name of "Beginner1" is shown.
  SafeSetExtensions::SafeSetText(
      LeagueLabel,
      Common::Loc::alize(Common::Loc::GeneralSheet, "LeagueName_" + (tier != nullptr ? tier->Id : "Beginner1")));
  const Common::TimeSpan left = leagues->TimeTillNextLeague();
  SafeSetExtensions::SafeSetText(RemainingTime,
                                 left.TotalSeconds() <= 0 ? std::string() : Common::StringUtils::FormatTime(left, 2));
}

void LeagueHudButton::OnLeaguesButtonClicked() {
  if (ILobbyTabSwitch* lobby = ILobbyTabSwitch::Active()) lobby->OnLeaguesButtonClicked();
}

void LeagueHudButton::PlayPulseSequence() {
  if (pulseText && Position) {
    Engine::Node& label = Position->GetNode();
    // Relative to the present scale: at scale 1 and a pulseAmount of 0.6 the first swing reaches
    // 1.6.
    const float amount = label.Rect().LocalScale().x * pulseAmount;
    PunchScale(label, label.Rect().LocalScale(), amount, pulseDuration, pulseVibrato, pulseElasticity);
  }
  if (pulseTransform) {
    const float amount = GetNode().Rect().LocalScale().x * pulseAmountT;
    PunchScale(GetNode(), GetNode().Rect().LocalScale(), amount, pulseDurationT, pulseVibratoT, pulseElasticityT);
  }
}

void LeagueHudButton::OnViewLobby() {
  Render();
  const Player* player = GameState::Player();
  // A flag that was never set reads as -1 and so doesn't pulse.
  if (player == nullptr || player->GetFlag(PointsUpdatedFlag, -1) <= 0) return;
  // Set back to 0 so that one change of points doesn't pulse on each later view of the lobby.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(PointsUpdatedFlag, 0)));
  PlayPulseSequence();
}

}  // namespace Vevidu::Game
