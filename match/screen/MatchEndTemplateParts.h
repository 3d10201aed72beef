#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/NodeBuilder.h"

namespace Engine {
class AnimationClip;
struct AnimatorController;
class CanvasGroup;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class ChestOpenedRewardItem;
class GameButton;
class MatchEndDailyGoalsPanel;
class MatchEndDuelJourneyPanel;
class ResourceWidget;
class StateSwitch;
class TextLabel;

// The parts that the match end's overlay and the round-over overlay draw alike.

// The colours the match's end and round-over overlays draw their boxes in.
struct MatchEndColors {
  static constexpr Engine::Color Gold{1.0F, 0.86F, 0.35F};
  static constexpr Engine::Color Night{0.13F, 0.17F, 0.30F};
  static constexpr Engine::Color Row{0.90F, 0.87F, 0.82F};
  static constexpr Engine::Color Gem{0.30F, 0.75F, 0.95F};
  // The won header's amber on the light panel: the gold reads only on the night blue.
  static constexpr Engine::Color WonInk{0.66F, 0.36F, 0.04F};
};

// How a button's caption is drawn: its size and its colour.
struct ButtonCaption {
  float size = 52;
  Engine::Color ink = Engine::Color::White();
};
// A rounded button `name`, 150 high and `width` wide, at `anchor` and `offset` in `parent`, its caption the
// key's text, shrunk to fit.
GameButton& OverlayButton(Engine::NodeBuilder parent, const char* name, const char* key, Engine::AnchorPreset anchor,
                          Engine::Vec2 offset, float width, Engine::Color fill, ButtonCaption caption);

// Both players' scores side by side in `scores`, a dash between them: each score `scoreSize`, the dash
// `dashWidth` wide, their figures `textSize`.
struct ScoreLabels {
  TextLabel& player;
  TextLabel& opponent;
};
ScoreLabels ScoresLine(Engine::NodeBuilder& scores, Engine::Vec2 scoreSize, float dashWidth, float textSize);

// The gem counter in the overlay's top right corner: a plain counter that the rewards panel binds.
ResourceWidget& GemCounter(Engine::NodeBuilder& container);
// One reward tile of a row of three, `x` from the row's centre.
ChestOpenedRewardItem& RewardTile(Engine::NodeBuilder& row, const char* name, float x);

// How the daily goals' box is drawn: how far down the panel it sits, its size, its title and its two goals.
struct DailyGoalsLook {
  float top;
  Engine::Vec2 size;
  float titleHeight;
  float titleTop;
  float titleSize;
  Engine::Vec2 goalSize;
  float goalRadius;
  float nameSize;
  float firstGoalTop;
  float secondGoalTop;
};
struct DailyGoalsBox {
  MatchEndDailyGoalsPanel& panel;
  Engine::CanvasGroup& container;
};
// The daily goals' box in `panel`, hidden until it fades in, with its panel component on `owner`.
DailyGoalsBox BuildDailyGoalsBox(Engine::NodeBuilder& panel, Engine::Node& owner, const DailyGoalsLook& look);

// One state of a two-state view: the state's name, its child and its colour.
struct ShapeState {
  const char* state;
  const char* child;
  Engine::Color color;
};
// A view of two states on `node`, each a coloured rounded shape.
StateSwitch& TwoStates(Engine::NodeBuilder node, ShapeState first, ShapeState second, float radius);

// How the ladder's hearts are drawn: the heart copied for each life, hidden
// when only a loss lays its copies out, and its animations.
struct DuelJourneyHearts {
  bool templateHidden = false;
  std::shared_ptr<const Engine::AnimatorController> animations;
};
// The duel journey's lives, the rungs climbed, the percentage and the boss's
// icon in `box`, handed to `ladder`.
void BuildDuelJourneyLadder(Engine::NodeBuilder& box, MatchEndDuelJourneyPanel& ladder,
                            const DuelJourneyHearts& hearts);
// The heart's clip when a life is lost: it swells, turns empty and settles.
std::shared_ptr<Engine::AnimationClip> LoseHeartClip();

// How the ways on under the ladder are drawn: the next level's button's name and the captions.
struct DuelJourneyWaysOnLook {
  const char* playButton;
  float captionSize;
  Engine::Color claimInk = Engine::Color::White();
};
struct DuelJourneyButtons {
  GameButton& play;
  GameButton& claim;
};
// The ways on in the duel journey's `box`: the next level's and the ladder reward's buttons and the won,
// lost and event-over captions, shown by `layouts` in its states "dj_won", "dj_lost", "dj_claim" and
// "dj_event_over".
DuelJourneyButtons BuildDuelJourneyWaysOn(Engine::NodeBuilder& box, StateSwitch& layouts,
                                          const DuelJourneyWaysOnLook& look);

}  // namespace Vevidu::Game
