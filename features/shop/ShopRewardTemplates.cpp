/*
 * Builds a bundle row and the celebration dialog as node trees and hands the created nodes to the
 * fields of their components. BuildBundleRow works on a node its caller has already placed and
 * returns the component it adds there. BuildCelebration calls it twice to make two unseen rows,
 * which the dialog keeps as templates for its grid. RegisterShopRewardTemplates passes
 * BuildCelebration itself to the registry under the dialog's asset, not a finished tree. Later
 * children draw over earlier ones, so the order of the Child calls matters.
 */
#include "features/shop/ShopRewardTemplates.h"

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::Label;
using TemplateParts::Localize;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color RowFill(1.0F, 0.98F, 0.93F);
const Color AdFreeFill(0.93F, 0.97F, 1.0F);
const Color ExpiringFill(1.0F, 0.93F, 0.80F);
const Color DiscountFill(0.99F, 0.86F, 0.86F);
const Color TileFill(0.90F, 0.88F, 0.98F);
const Color Outline(0.78F, 0.66F, 0.40F);
const Color BannerFill(0.84F, 0.25F, 0.22F);
const Color Gold(1.0F, 0.84F, 0.35F);

// One backdrop per look of the row; the state switch shows the current one.
void Backdrops(NodeBuilder& row, ShopBundleSingleItem& item, Color normalFill) {
  auto& states = row.Add<StateSwitch>();
  const auto backdrop = [&row](const char* name, Color fill) -> Engine::Node& {
    return row.Child(name).Stretch().Panel(fill, 28, Outline, 4).GetNode();
  };
  Engine::Node& normal = backdrop("Normal", normalFill);
  Engine::Node& expiring = backdrop("Expiring", ExpiringFill);
  Engine::Node& discount = backdrop("Discount", DiscountFill);
  Engine::Node& tile = backdrop("Tile", TileFill);
  // The names are the keys that SetState takes, so a new look needs both a backdrop and an entry
  // here.
  states.Objects = {{"normal", {normal}},
                    {"expiring_resource", {expiring}},
                    {"expiring_discount", {discount}},
                    {"tile_style", {tile}}};
  item.stateSwitch = states;
  // Comes after Objects is filled, because the state is found there by its name.
  states.SetState("normal");
}

void BuildCelebration(NodeBuilder& root) {
  auto& dialog = root.Add<IAPCelebrationDialog>();
  // The whole screen dismisses the celebration once the click catcher is gone.
  NodeBuilder underlay = root.Child("Underlay").Stretch().Image(Color(0, 0, 0, 0.75F)).Button<GameButton>();
  underlay.Get<GameButton>()->onClick.Bind(dialog, &IAPCelebrationDialog::Close);

  NodeBuilder title = root.Child("Title").Anchor(AnchorPreset::Top, {0, -260}).Size(900, 160).Group(0, false, false);
  NodeBuilder titleText = title.Child("Text").Stretch();
  Label(titleText, 84, Gold);
  Localize(titleText, "celebration_title");
  // The dialog gets the title's group instead of its label. The group starts at alpha 0, so the
  // text stays unseen until that one value is raised.
  dialog.textObj1 = *title.Get<Engine::CanvasGroup>();

  NodeBuilder items = root.Child("Items").Anchor(AnchorPreset::Center, {0, 40}).Size(980, 820);
  auto& grid = items.Add<Engine::GridLayoutGroup>();
  grid.cellSize = {300, 300};
  // Three cells and two gaps take 3 * 300 + 2 * 20 = 940 of the 980 width, and two rows take 2 *
  // 300 + 30 = 630 of the 820 height.
  grid.spacing = {20, 30};
  grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  grid.childAlignment = Engine::TextAnchor::MiddleCenter;
  dialog.itemContainer = items.GetNode();

  // The templates sit outside the grid, so the copies alone are laid out.
  NodeBuilder templates = root.Child("Templates").Anchor(AnchorPreset::Center).Size(300, 300);
  NodeBuilder adFree = templates.Child("AdFreeRewardItem").Anchor(AnchorPreset::Center).Size(280, 280);
  // Alpha 0 keeps the template unseen although its node is active in the middle of the screen.
  dialog.adFreeRewardItem = BuildBundleRow(adFree, {.width = 280, .height = 280, .alpha = 0, .adFree = true});
  NodeBuilder reward = templates.Child("RewardItem").Anchor(AnchorPreset::Center).Size(260, 280);
  dialog.rewardItemTemplate = BuildBundleRow(reward, {.width = 260, .height = 280, .alpha = 0});

  NodeBuilder footer =
      root.Child("Footer").Anchor(AnchorPreset::Bottom, {0, 260}).Size(900, 120).Group(0, false, false);
  NodeBuilder footerText = footer.Child("Text").Stretch();
  Label(footerText, 52, Color::White());
  Localize(footerText, "celebration_tap_to_continue");
  dialog.textObj2 = *footer.Get<Engine::CanvasGroup>();

  // Above everything else, so no tap lands while the reveal starts.
  NodeBuilder clickCatch = root.Child("ClickCatch").Stretch().Image(Color::Clear()).Touchable(true).Active(false);
  // The catcher starts inactive, so until the dialog switches this node on, taps reach the
  // underlay. Its clear image takes touches without hiding anything.
  dialog.clickCatch = clickCatch.GetNode();
}

}  // namespace

ShopBundleSingleItem& BuildBundleRow(NodeBuilder& row, const BundleRowLook& look) {
  row.Size(look.width, look.height).Group(look.alpha, false, false);
  auto& item = row.Add<ShopBundleSingleItem>();
  // Added before the icon, amount and banners so that the stretched panels lie behind them.
  Backdrops(row, item, look.adFree ? AdFreeFill : RowFill);
  // With the default height of 250 the icon is 120 square and begins 30 below the top, which
  // leaves the lower part to the amount.
  const float iconSize = look.height * 0.48F;
  NodeBuilder icon = row.Child("Icon").Anchor(AnchorPreset::Top, {0, -look.height * 0.12F}).Size(iconSize, iconSize);
  // The image has to be added before the next line, which dereferences what Get finds.
  icon.Image(Color::Clear());
  item.Image = *icon.Get<Engine::Image>();
  // Shares the place and size of the icon above, so only one of the two should be active at a
  // time; this one starts off.
  NodeBuilder tile =
      row.Child("TileIcon").Anchor(AnchorPreset::Top, {0, -look.height * 0.12F}).Size(iconSize, iconSize);
  tile.Image(Color::Clear());
  item.TileImage = *tile.Get<Engine::Image>();
  tile.Active(false);
  item.Quantity =
      Label(row.Child("Quantity").StretchBottom(look.height * 0.26F, look.height * 0.08F), 44, TemplatePalette::Ink);
  // A duration such as "2 Days Ad-Free" must shrink to its tile rather than spill over the icon.
  item.Quantity->bestFit = true;
  // The upper bound equals the label's own size of 44, so short amounts keep it and long ones
  // shrink, down to 14.
  item.Quantity->minSize = 14;
  item.Quantity->maxSize = 44;

  NodeBuilder expire = row.Child("ExpireTime").StretchTop(56, -20).Panel(BannerFill, 20).Active(false);
  // The item keeps the container beside the label, so switching one node shows or hides the banner
  // together with its text. The notice below works the same way.
  item.ExpireTimeContainer = expire.GetNode();
  item.ExpireTimeText = Label(expire.Child("Time").Stretch(12, 0, 12, 0), 30, Color::White());

  NodeBuilder notice = row.Child("SpecialNotice").StretchBottom(44, -30).Panel(Gold, 16).Active(false);
  item.SpecialNoticeContainer = notice.GetNode();
  item.SpecialNoticeText = Label(notice.Child("Text").Stretch(8, 0, 8, 0), 26, TemplatePalette::Ink);
  return item;
}

void RegisterShopRewardTemplates() {
  Engine::TemplateRegistry::Main().Register(IAPCelebrationDialog::Asset, BuildCelebration);
  IAPCelebrationDialog::Install();
}

}  // namespace Vevidu::Game
