#pragma once

namespace Engine {
class NodeBuilder;
}

namespace Vevidu::Game {

class ShopBundleSingleItem;

// The bundle row drawn in code, as the shop's item views, the offer dialogs
// and the celebration lay it out: a tile with the icon above the amount, an
// expiry banner along its top and a notice line below.
struct BundleRowLook {
  float width = 220;
  float height = 250;
  // The row's fade group starts here; the celebration fades rows in from 0.
  float alpha = 1;
  bool adFree = false;
};
ShopBundleSingleItem& BuildBundleRow(Engine::NodeBuilder& row, const BundleRowLook& look);

// Registers the celebration dialog's template.
void RegisterShopRewardTemplates();

}  // namespace Vevidu::Game
