#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LinearLayoutGroup.h"

namespace Engine {
class Node;
}  // namespace Engine

namespace Vevidu::Game {

// The feature bar's buttons in rows: as many as fit the row's width with the
// spacing between them, the rest on the next row down, each row centred. A
// button never shrinks to make room, so each keeps its finger's tap however
// many features the player has; the bar grows by a row instead.
//
// Frozen, the group is switched off and its buttons keep their places, which
// a tutorial's pointers and highlights stand on. A button that shows
// meanwhile takes a free cell at a row's end, or waits unseen while no cell
// is free; thawed, the group lays every button out again.
class FeatureBarRows : public Engine::HorizontalLayoutGroup {
  ENGINE_COMPONENT(FeatureBarRows)
 public:
  // Units between one row's bottom and the next one's top.
  float rowSpacing = 0;

  void ApplyLayout() override;
  // The height the shown buttons take in rows across `width`, padding included.
  float HeightAcross(float width) const;
  // How many rows they take across `width`: 0 with none shown.
  int RowsAcross(float width) const;

  // Keeps the buttons where the last pass put them and switches the group off.
  void Freeze();
  // Shows the buttons that waited and switches the group on again.
  void Thaw();
  bool Frozen() const { return frozen_; }
  // While frozen, once a frame: the buttons that showed since take their cells.
  void PlaceArrivals();

 private:
  struct Row {
    std::vector<Engine::Node*> buttons;
    float width = 0;
    float height = 0;
  };
  // A button kept unseen, with its own group's settings to give back.
  struct Held {
    Engine::Ref<Engine::Node> button;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  std::vector<Row> Rows(float width) const;
  // A free cell for a button of `size` at the end of a row of `taken`, measured as Place measures; none: empty.
  Engine::Rect FreeCell(Engine::Vec2 size, const std::vector<Engine::Rect>& taken) const;
  bool Fits(const Engine::Rect& cell, const std::vector<Engine::Rect>& taken) const;
  void Hold(Engine::Node& button);
  void Release(Engine::Node& button);
  static void Restore(const Held& held);

  bool frozen_ = false;
  // The buttons whose places are taken while frozen.
  std::vector<Engine::Ref<Engine::Node>> placed_;
  std::vector<Held> held_;
};

}  // namespace Vevidu::Game
