#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"

namespace Engine {
class CanvasGroup;
class Image;
class Label;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class GameCard;
class ITileCollection;
class StateSwitch;
class TextLabel;
class Tooltip;

// One card tile style with its state: in a section of the tiles tab
// (equipped, owned, upgradable, locked, its price or parts) and in the chest
// overlay (its name and the bar of the parts that complete it, which can grow
// by the parts just granted). It reads the player's cosmetics; its equip
// button goes through the tile collection. Every view redraws its state on
// OnTileEquipped while it is shown.
class TilesTabSectionTileView : public Engine::Component {
  ENGINE_COMPONENT(TilesTabSectionTileView)
  ENGINE_REFS(Engine::Component, NameText, PartsBar, PartsText, Container, BackgroundSwitch, LockedSwitch, DefaultTile,
              TileCanvasGroup, CostContainer, CostIcon, CostLabel, BuyButton, CostContainer2, UpgradeContainer,
              PartsContainer, TooltipView, EquipButtonContainer, LockIconContainer)
 public:
  static constexpr const char* kCosmeticsExperiment = "cosmetics_v2";
  static constexpr float kLockedSetOpacity = 0.5F;

  using TileTapped = std::function<void(std::int32_t tileEtid, const game::EntityTemplate* tileSet)>;

  Engine::Ref<Engine::Label> NameText;
  Engine::Ref<Engine::Image> PartsBar;
  Engine::Ref<Engine::Label> PartsText;
  // The tab's parts of the view; each may be absent, as in the chest overlay.
  Engine::Ref<Engine::Node> Container;
  Engine::Ref<StateSwitch> BackgroundSwitch;  // "current", "default", "disabled"
  Engine::Ref<StateSwitch> LockedSwitch;      // always "unlocked"
  Engine::Ref<GameCard> DefaultTile;
  Engine::Ref<Engine::CanvasGroup> TileCanvasGroup;
  Engine::Ref<Engine::Node> CostContainer;
  std::vector<Engine::Ref<Engine::Image>> CostIcon;
  std::vector<Engine::Ref<TextLabel>> CostLabel;
  Engine::Ref<Engine::Node> BuyButton;
  Engine::Ref<Engine::Node> CostContainer2;
  Engine::Ref<Engine::Node> UpgradeContainer;
  Engine::Ref<Engine::Node> PartsContainer;
  Engine::Ref<Tooltip> TooltipView;
  Engine::Ref<Engine::Node> EquipButtonContainer;
  Engine::Ref<Engine::Node> LockIconContainer;
  // Equips through it; without one the equip button does nothing.
  ITileCollection* tiles = nullptr;

  // A style in a tab section; taps are ignored for a style not owned of a locked set.
  void Setup(std::int32_t tileEtid, const game::EntityTemplate* tileSet, bool isSetUnlocked, bool isSetVisible,
             TileTapped onTapped);
  void RenderTile();
  void RenderTileState();
  void Refresh();
  void SetupAsSpaceDummy();
  void OnTapTile();
  void OnEquipTile();
  bool IsLocked() const { return isLocked_; }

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
  void WritePartsText(std::int32_t owned, std::int32_t needed);
  Engine::Task<void> EquipAsync();
  void Subscribe();
  void Unsubscribe();
  void OnOnTileEquipped();
  void OnEnable() override;
  void OnDisable() override;

  // Copies of the component start without the original's subscription.
  struct HeldSubscription {
    Engine::Subscription subscription;
    HeldSubscription() = default;
    HeldSubscription(const HeldSubscription& /*other*/) {}
    HeldSubscription& operator=(const HeldSubscription& /*other*/) { return *this; }
  };
  HeldSubscription equipped_;
  bool isSetLocked_ = false;
  bool isLocked_ = false;
  bool isSetVisible_ = true;
  bool inSection_ = false;

  std::int32_t tileEtid_ = 0;
  const game::EntityTemplate* tileSet_ = nullptr;
  std::int32_t partsBefore_ = 0;
  TileTapped onTapped_;
};

}  // namespace Vevidu::Game
