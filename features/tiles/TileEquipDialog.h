#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/progression/tuning_tiles.pb.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class CanvasGroup;
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class AnimatedTextLabel;
class GameCard;
class ResourceWidget;
class StateSwitch;
class TextLabel;

class TileEquipDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/TileEquipDialog";

  TileEquipDialogParameters() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<bool>> Promise;
  // -1 is the plain card face, which has no template.
  std::int32_t TileEtid = -1;
  game::TileSetComponent TileSetComponent;
};

// One card tile style with the one action that fits the player's state of
// it: get, boost or equip. A purchase or upgrade plays a celebration, waits
// for the confirmation and, when it raised the collection level, opens the
// ladder on the gain. At most one command is in flight from its buttons.
class TileEquipDialog : public BaseDialog {
  ENGINE_COMPONENT(TileEquipDialog)
  ENGINE_REFS(BaseDialog, Hud, HudVariant, CollectionLevelResourceWidget, CollectionLevelResourceWidgetVariant,
              ResourceWidget01, ResourceWidget01Container, ResourceWidget02, ResourceWidget02Container,
              TileHeaderContainer, TileContainer, TileName, TileLevel, TileLevelContainer, Tile, TileCard,
              TileUpgradedTextCg, TileUpgradedText, TileUpgradedCtaCg, FullShine, ParticlesContainer, GetContainer,
              GetButtonSwitch, GetCostIcon, GetCostLabel, GetCollectionLevelAmount, EquipContainer, BoostContainer,
              BoostButtonSwitch, BoostCostIconUpgrade, BoostCostLabelUpgrade, BoostCostIconSet, BoostCostLabelSet,
              BoostCollectionLevelAmount, PartsContainer, PartsText, PartsHintText, PartsSlider, HintTextContainer,
              HintTextLabel, CollectionLevelGainIcons)
 public:
  static constexpr const char* kCosmeticsExperiment = "cosmetics_v2";
  static constexpr const char* kBuyUpgradeSound = "TileBuyUpgrade";
  static constexpr int kGrowMs = 500;
  static constexpr int kParticlesMs = 1500;
  static constexpr int kExclaimMs = 2000;
  // The stats source of the coins shop the dialog opens.
  static constexpr const char* ShopSource = "tile_dialog";

  static Engine::Task<bool> Display(std::int32_t tileEtid, const game::TileSetComponent& tileSet);

  void Show() override;
  void Close() override;

  void OnGetTapped();
  void OnBoostTapped();
  void OnEquipTapped();
  void OnUpgradedConfirmTapped();
  void OnTapCollectionLevel();
  void OnTapOpenShop();

  void Render();
  void RenderTile();

  Engine::Ref<Engine::Node> Hud;
  Engine::Ref<Engine::Node> HudVariant;
  Engine::Ref<ResourceWidget> CollectionLevelResourceWidget;
  Engine::Ref<ResourceWidget> CollectionLevelResourceWidgetVariant;
  Engine::Ref<ResourceWidget> ResourceWidget01;
  Engine::Ref<Engine::Node> ResourceWidget01Container;
  Engine::Ref<ResourceWidget> ResourceWidget02;
  Engine::Ref<Engine::Node> ResourceWidget02Container;
  Engine::Ref<Engine::Node> TileHeaderContainer;
  Engine::Ref<Engine::Node> TileContainer;
  Engine::Ref<TextLabel> TileName;
  Engine::Ref<TextLabel> TileLevel;
  Engine::Ref<Engine::Node> TileLevelContainer;
  Engine::Ref<GameCard> Tile;
  Engine::Ref<GameCard> TileCard;
  Engine::Ref<Engine::CanvasGroup> TileUpgradedTextCg;
  Engine::Ref<AnimatedTextLabel> TileUpgradedText;
  Engine::Ref<Engine::CanvasGroup> TileUpgradedCtaCg;
  Engine::Ref<Engine::CanvasGroup> FullShine;
  Engine::Ref<Engine::Node> ParticlesContainer;
  Engine::Ref<Engine::Node> GetContainer;
  Engine::Ref<StateSwitch> GetButtonSwitch;
  std::vector<Engine::Ref<Engine::Image>> GetCostIcon;
  std::vector<Engine::Ref<TextLabel>> GetCostLabel;
  std::vector<Engine::Ref<TextLabel>> GetCollectionLevelAmount;
  Engine::Ref<Engine::Node> EquipContainer;
  Engine::Ref<Engine::Node> BoostContainer;
  Engine::Ref<StateSwitch> BoostButtonSwitch;
  std::vector<Engine::Ref<Engine::Image>> BoostCostIconUpgrade;
  std::vector<Engine::Ref<TextLabel>> BoostCostLabelUpgrade;
  std::vector<Engine::Ref<Engine::Image>> BoostCostIconSet;
  std::vector<Engine::Ref<TextLabel>> BoostCostLabelSet;
  Engine::Ref<TextLabel> BoostCollectionLevelAmount;
  // The collection level's icon beside each gain, so that a "+1" says what it adds to.
  std::vector<Engine::Ref<Engine::Image>> CollectionLevelGainIcons;
  Engine::Ref<Engine::Node> PartsContainer;
  Engine::Ref<TextLabel> PartsText;
  Engine::Ref<TextLabel> PartsHintText;
  Engine::Ref<Engine::Image> PartsSlider;
  Engine::Ref<Engine::Node> HintTextContainer;
  Engine::Ref<TextLabel> HintTextLabel;

  // What the last Render found; for tests and the flows.
  bool CanAffordAction() const { return canAffordAction_; }
  bool IsTapping() const { return isTapping_; }

 private:
  Engine::Task<void> BuyOrUpgradeAsync();
  Engine::Task<void> EquipAsync();
  Engine::Task<void> ShowParticles(int durationMs);
  Engine::Task<void> OnTapCollectionLevelAsync();
  Engine::Task<void> OnTapOpenShopAsync();
  // The panel states of Render.
  void RenderUpgradable(std::int32_t level, bool isPremiumSet);
  void RenderParts();
  void RenderClassic(bool isPremiumSet);
  void WriteHint(std::int32_t currencyEtid);
  std::int32_t OwnedLevel() const;
  bool IsOwned() const;
  bool IsPartsLayout() const;

  Engine::Logger* log_ = &Engine::Logger::Get("Vevidu.Game.TileEquipDialog");
  std::int32_t tileEtid_ = -1;
  const game::TileStyleComponent* tileStyleComponent_ = nullptr;
  game::TileSetComponent tileSetComponent_;
  bool isTapping_ = false;
  bool canAffordAction_ = false;
  std::shared_ptr<TileEquipDialogParameters> parameters_;
  std::shared_ptr<Engine::Promise<bool>> promise_;
  std::shared_ptr<Engine::Promise<bool>> upgradedPromise_;
};

}  // namespace Vevidu::Game
