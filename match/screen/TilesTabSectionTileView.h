#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Vevidu::Game {

// One card tile as the chest overlay shows it: its name, and the bar of the
// parts the player owns of the parts that complete it, which can grow by the
// parts just granted. It only reads the player's cosmetics.
class TilesTabSectionTileView : public Engine::Component {
  ENGINE_COMPONENT(TilesTabSectionTileView)
  ENGINE_REFS(Engine::Component, NameText, PartsBar, PartsText)
 public:
  using TileTapped = std::function<void(std::int32_t tileEtid, const game::EntityTemplate* tileSet)>;

  Engine::Ref<Engine::Label> NameText;
  Engine::Ref<Engine::Image> PartsBar;
  Engine::Ref<Engine::Label> PartsText;

  // Drawn before the `amount` parts just granted, ready to grow into them.
  void SetupForTilePartAnim(std::int32_t amount, std::int32_t tileEtid, const game::EntityTemplate* tileSet);
  // Grows the bar and the count to the parts owned now over `seconds`.
  Engine::Task<void> AnimateTilePartsIncrease(float seconds);
  // Unlocked and visible, offered on the tile-set panel: a tap reports the tile.
  void Setup(std::int32_t tileEtid, const game::EntityTemplate* tileSet, TileTapped onTapped);
  void OnClicked();

  std::int32_t TileEtid() const { return tileEtid_; }

  // Raised with the style after every equip and every upgrade, so that tile views redraw.
  static Engine::Signal<std::int32_t>& OnTileEquipped();
  static void RaiseOnTileEquipped(std::int32_t tileEtid) { OnTileEquipped().Raise(tileEtid); }

 private:
  void DrawParts(std::int32_t owned);

  std::int32_t tileEtid_ = 0;
  const game::EntityTemplate* tileSet_ = nullptr;
  std::int32_t partsBefore_ = 0;
  TileTapped onTapped_;
};

}  // namespace Vevidu::Game
