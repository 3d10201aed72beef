#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "game/match/tuning_cards.pb.h"

namespace Vevidu::Game {

// The card pictures drawn in code, one texture each, made once and shared:
// the face of every card of the deck (a rounded card with its value in the
// corners and its suit in the middle; the two Jokers with their own word and
// star) and a back in any colour.
class CardArt {
 public:
  // Pixels of a card picture; the card widgets show it at this size.
  static constexpr int Width = 200;
  static constexpr int Height = 280;

  static std::shared_ptr<Engine::Sprite> Face(game::CardSuit suit, game::CardValue value);
  // A back of that colour with a lattice of the accent colour.
  static std::shared_ptr<Engine::Sprite> Back(Engine::Color fill, Engine::Color accent);
};

}  // namespace Vevidu::Game
