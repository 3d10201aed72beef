#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/ShopRewardTemplates.h"
#include "ui/core/TemplatePalette.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

// The pieces the offer and subscription dialogs drawn in code share.
namespace Vevidu::Game::OfferTemplateParts {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;

inline const Color kGold = Color::FromBytes(246, 190, 60);
inline const Color kBlue = TemplatePalette::Blue;
inline const Color kPink = Color::FromBytes(240, 140, 170);
inline const Color kCard = Color::FromBytes(255, 252, 245);

inline TextLabel* Text(NodeBuilder node, const std::string& text, float size, Color color = Palette::Ink) {
  return node.Label<TextLabel>(text, size, color).Get<TextLabel>();
}

inline GameButton& Button(NodeBuilder& node) {
  node.Button<GameButton>();
  return *node.Get<GameButton>();
}

// The dialog's card over a dimmed screen; the card is returned.
inline NodeBuilder Card(NodeBuilder& root, float width, float height, Color outline = kGold) {
  root.Stretch();
  root.Child("Underlay").Stretch().Image(Palette::Underlay).Touchable(true);
  return root.Child("Panel").Anchor(AnchorPreset::Center).Size(width, height).Panel(Palette::Panel, 40, outline, 6);
}

template <class TDialog>
inline GameButton& CloseButton(NodeBuilder& card, TDialog& dialog) {
  NodeBuilder close = card.Child("CloseButton").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(100, 100);
  close.Panel(Palette::Red, 50);
  Text(close.Child("X").Stretch(), "X", 52, Color::White());
  // The card's corner keeps neighbours away: the cross takes a finger's tap.
  TemplateParts::FingerTouchArea(close);
  GameButton& button = Button(close);
  button.onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  return button;
}

// A row of bundle tiles centred at `y` below the card's top.
inline std::vector<Engine::Ref<ShopBundleSingleItem>> Rows(NodeBuilder& card, int count, float y, float tile = 200) {
  NodeBuilder rows = card.Child("Items").Anchor(AnchorPreset::Top, {0, -y}).Size(count * (tile + 20), tile * 1.15F);
  std::vector<Engine::Ref<ShopBundleSingleItem>> items;
  for (int i = 0; i < count; ++i) {
    const float x = (i - (count - 1) / 2.0F) * (tile + 20);
    NodeBuilder row = rows.Child("Row" + std::to_string(i)).Anchor(AnchorPreset::Center, {x, 0});
    items.emplace_back(BuildBundleRow(row, {.width = tile, .height = tile * 1.15F}));
  }
  return items;
}

// A green buy button along the card's bottom; its label is returned.
inline TextLabel* BuyButton(NodeBuilder& card, const char* name, GameButton** button, float bottom = 50) {
  NodeBuilder buy = card.Child(name).Anchor(AnchorPreset::Bottom, {0, bottom}).Size(460, 130).Panel(Palette::Green, 36);
  TextLabel* label = Text(buy.Child("Price").Stretch(), "", 56, Color::White());
  TemplateParts::FingerTouchArea(buy);
  *button = &Button(buy);
  return label;
}

inline TextLabel* Line(NodeBuilder& card, const char* name, float top, float height, float size,
                       Color color = Palette::Ink) {
  return Text(card.Child(name).StretchTop(height, top), "", size, color);
}

// A close control that answers through the dialog's own close handler.
template <class TDialog>
inline void DismissButton(NodeBuilder& card, TDialog& dialog) {
  NodeBuilder close = card.Child("CloseButton").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(100, 100);
  close.Panel(Palette::Red, 50);
  Text(close.Child("X").Stretch(), "X", 52, Color::White());
  TemplateParts::FingerTouchArea(close);
  Button(close).onClick.Bind(dialog, &TDialog::OnCloseClicked);
}

// The legal terms in small print, faded in by the dialog.
inline TextLabel* Disclaimer(NodeBuilder& card, float bottom, float height, Engine::Ref<Engine::CanvasGroup>& section) {
  NodeBuilder block = card.Child("DisclaimerSection").StretchBottom(height, bottom).Group();
  section = block.Get<Engine::CanvasGroup>();
  section->alpha = 0;
  TextLabel* text = Text(block.Child("Disclaimer").Stretch(30, 0, 30, 0), "", 20, Palette::Grey);
  // A longer price or period takes the terms a size smaller rather than past their box.
  text->bestFit = true;
  text->minSize = 16;
  text->maxSize = 20;
  // From the top: the blank lines that close the terms run off below.
  text->alignment = Engine::Label::Alignment::UpperCenter;
  text->SetRaycastTarget(false);
  return text;
}

}  // namespace Vevidu::Game::OfferTemplateParts
