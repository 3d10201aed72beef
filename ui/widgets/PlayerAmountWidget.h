#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "game/events/events_model.pb.h"

namespace Vevidu::Game {

class Player;
class TextLabel;

// A label that always shows one amount of the current player's, as a plain
// integer: drawn when the widget starts and again after every command the
// player executes, until the widget is destroyed.
class PlayerAmountWidget : public Engine::Component {
 public:
  void Refresh();

 protected:
  PlayerAmountWidget() = default;
  PlayerAmountWidget(const PlayerAmountWidget&) = default;

  virtual TextLabel* AmountLabel() const = 0;
  virtual std::int32_t Amount(Player& player) const = 0;

  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnCommandProcessed(game::ModelEvent& event);
};

}  // namespace Vevidu::Game
