#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"
#include "game/templates/content_grants.pb.h"

namespace Engine {
class Animator;
class CanvasGroup;
class Image;
class Label;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class ChestOpenedRewardItem;
class GameCard;
class ITileCollection;
class StateSwitch;
class TextLabel;
class TilesTabSectionTileView;

// One distinct tile whose parts a chest gave: its look and the amount.
struct TilePartView {
  Engine::Ref<Engine::Node> Container;
  Engine::Ref<GameCard> Tile;
  Engine::Ref<TextLabel> AmountText;
};

// The full-screen opening of a chest whose grants were already applied: the
// chest appears, opens on a tap (or by itself), reveals the rewards and the
// card-tile parts, grows the parts into their tiles, reports a collection
// level gained, and may end on a tile-set panel where a tile can be picked.
// It presents only: it grants and charges nothing. One sequence at a time; a
// new one makes fresh promises.
class TurnProgressChestOverlay : public Engine::Component {
  ENGINE_COMPONENT(TurnProgressChestOverlay)
 public:
  static constexpr std::int32_t RainbowTileEtid = 111725;
  static constexpr std::int32_t DefaultTileSetCurrencyEtid = 111971;
  static constexpr const char* CosmeticsExperiment = "cosmetics_v2";
  static constexpr const char* TileSetPanelExperiment = "tile_meta_chest_02";
  // The chest shown for a chest type the switch has no look for.
  static constexpr const char* PlainChest = "plain";

  Engine::Ref<Engine::Node> EventHeader;
  Engine::Ref<Engine::Node> ChestContainer;
  Engine::Ref<Engine::CanvasGroup> ChestContainerCG;
  Engine::Ref<TextLabel> HeaderLabel;
  Engine::Ref<StateSwitch> ChestSwitch;
  // States "Intro" and after it, triggers "Open" and "OpenCards".
  Engine::Ref<Engine::Animator> ChestAnimator;
  // Seconds of the clips whose lengths the sequence waits.
  float ChestOpenRevealAnimSeconds = 0.5F;
  float TilePartRevealAnimSeconds = 0.5F;
  Engine::Ref<Engine::Node> RewardLayoutContainer;
  std::vector<Engine::Ref<ChestOpenedRewardItem>> RewardItems;
  Engine::Ref<Engine::Node> TilePartLayoutContainer;
  std::vector<TilePartView> TilePartViews;
  std::vector<Engine::Ref<TilesTabSectionTileView>> TilePartResultViews;
  // Negative: the chest waits for a tap.
  float AutoOpenAfterSeconds = -1;
  Engine::Ref<Engine::Node> TapToContinueButton;
  Engine::Ref<Engine::Node> ChestContinueButton;
  Engine::Ref<Engine::Node> TileContainer;
  Engine::Ref<Engine::CanvasGroup> TileContainerCG;
  std::vector<Engine::Ref<TilesTabSectionTileView>> TileViews;
  Engine::Ref<Engine::Image> TileSetIcon;
  Engine::Ref<TextLabel> TileHeaderLabel;
  Engine::Ref<Engine::Node> TileProgressContainer;
  Engine::Ref<Engine::Image> TileCurrencyProgressBar;
  Engine::Ref<TextLabel> TileCurrencyProgressLabel;
  // The tiles and their dialogs, else the installed collection; without
  // either tile-set currencies show no panel and no collection level is
  // reported.
  ITileCollection* tiles = nullptr;

  // The current player's filled turn chest with what it paid.
  Engine::Task<void> DisplayTurnProgress();
  // The whole sequence; completes once the overlay has hidden itself.
  Engine::Task<void> DisplayCollectionReward(std::string chestType, std::vector<game::Grant> grants);
  void Hide();
  // Shows the chest of `chestType`, or the plain chest (logged) when the switch has no look for it.
  void ShowChest(const std::string& chestType);

  // The refs above and those of every tile-part view, which a clone remaps.
  void VisitRefs(Engine::RefVisitor& visitor) override;

  void OnTapToOpen();
  void OnTapToContinueTileParts();
  void OnCollectClicked();
  void OnTileContinueClicked();

  bool RenderRewards(const std::vector<game::Grant>& grants);
  bool RenderTileParts(const std::vector<game::Grant>& grants);

 protected:
  void OnDestroy() override;

 private:
  ITileCollection* Tiles() const;
  Engine::Task<void> PlayChestAppear();
  Engine::Task<void> AutoOpen();
  void Open();
  Engine::Task<void> OnOpened();
  Engine::Task<void> ShowTileContainer();
  void OnTileTapped(std::int32_t tileEtid, const game::EntityTemplate* tileSet);
  Engine::Task<void> TileTappedAsync(std::int32_t tileEtid, const game::EntityTemplate* tileSet);

  std::int32_t cheapestTileCost_ = 0;
  bool ownsAllTiles_ = false;
  std::vector<std::int32_t> tilesForCurrency_;
  const game::EntityTemplate* tileSet_ = nullptr;
  std::int32_t tileCurrency_ = 0;
  std::optional<Engine::Promise<bool>> promise_;
  std::optional<Engine::Promise<bool>> promiseTile_;
  std::optional<Engine::Promise<bool>> promiseTileParts_;
  bool opened_ = false;
  bool isCosmeticsVariant_ = false;
  bool anyStandardRewards_ = false;
  std::vector<game::Grant> grants_;
  std::vector<game::Grant> tilePartGrants_;
  std::vector<TilesTabSectionTileView*> tilePartResultViewsForAnim_;
  std::int32_t tilePartsCollectionIncrease_ = 0;
  // The header texts' substitutions, shared by the opening and the panel.
  std::vector<std::pair<std::string, std::string>> subs_;
};

}  // namespace Vevidu::Game
