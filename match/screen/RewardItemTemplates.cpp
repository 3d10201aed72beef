/*
 * Builds the node tree of a reward tile and binds its parts to the ChestOpenedRewardItem added to
 * the same tile. Sizes derive mostly from the look's height and width, so one builder serves tiles
 * of different sizes. The time-limited background, timer and discount start inactive, and the
 * texts start empty; the builder fills in neither amounts nor times.
 */
#include "match/screen/RewardItemTemplates.h"

#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color kTimeLimitedFill(1.0F, 0.90F, 0.74F);
const Color kOutline(0.78F, 0.66F, 0.40F);
const Color kBanner(0.84F, 0.25F, 0.22F);
const Color kBadge(0.98F, 0.80F, 0.25F);

// The returned reference is to the component on the node, so it outlives the builder passed by
// value.
TextLabel& Text(NodeBuilder node, float size, Color color) {
  return *node.Label<TextLabel>("", size, color).Get<TextLabel>();
}

}  // namespace

ChestOpenedRewardItem& BuildChestOpenedRewardItem(NodeBuilder& tile, const RewardItemLook& look) {
  auto& item = tile.Add<ChestOpenedRewardItem>();
  item.normalBackground = tile.Child("NormalBackground").Stretch().Panel(look.fill, 30, kOutline, 4).GetNode();
  item.timeLimitedBackground =
      tile.Child("TimeLimitedBackground").Stretch().Panel(kTimeLimitedFill, 30, kBanner, 4).Active(false).GetNode();
  // At the default height of 280 the icon is 145.6 square. Its top inset is 25.2 without a header
  // and 56 with one, which clears the header strip of 44.8.
  const float iconSize = look.height * 0.52F;
  const float iconTop = look.header ? look.height * 0.2F : look.height * 0.09F;
  NodeBuilder icon = tile.Child("Icon").Anchor(AnchorPreset::Top, {0, -iconTop}).Size(iconSize, iconSize);
  icon.Panel(look.iconFill, iconSize / 2);
  item.iconImage = *icon.Get<Engine::Image>();
  item.iconRt = icon.GetNode();
  // Without a header, headerText stays unbound, so code using the item has to allow for that.
  if (look.header) {
    TextLabel& header = Text(tile.Child("Header").StretchTop(look.height * 0.16F, 8), 30, TemplatePalette::Ink);
    header.bestFit = true;
    header.minSize = 14;
    header.maxSize = 30;
    item.headerText = header;
  }
  // The amount takes the bottom 30 percent, 84 of 280, and its best-fit size ranges from 18 to 52.
  TextLabel& amount = Text(tile.Child("Amount").StretchBottom(look.height * 0.3F, 8), 52, TemplatePalette::Ink);
  amount.bestFit = true;
  amount.minSize = 18;
  amount.maxSize = 52;
  item.amountText = amount;

  NodeBuilder timer = tile.Child("Timer").StretchTop(44, -34).Panel(kBanner, 20).Active(false);
  item.timerContainer = timer.GetNode();
  item.timerText = Text(timer.Child("Text").Stretch(10, 0, 10, 0), 30, Color::White());
  // The badge width follows the tile, 175 for a width of 250, while its height stays at 70.
  NodeBuilder discount =
      tile.Child("Discount").Anchor(AnchorPreset::Bottom, {0, look.height * 0.06F}).Size(look.width * 0.7F, 70);
  discount.Panel(kBadge, 30).Active(false);
  item.discountContainer = discount.GetNode();
  item.discountText = Text(discount.Child("Text").Stretch(), 44, TemplatePalette::Ink);
  return item;
}

}  // namespace Vevidu::Game
