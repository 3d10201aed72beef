#include "ui/widgets/PlayerWidgetTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/fx/Trail.h"
#include "engine/math/Color.h"
#include "engine/render/Placeholders.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/Doober.h"
#include "ui/widgets/FlyingGift.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/NewBadgeWidget.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/StreakTierLooks.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/Tooltip.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;

const Color kGem(0.35F, 0.75F, 0.95F);
const Color kGold(1.0F, 0.80F, 0.25F);
const Color kTicket(0.95F, 0.45F, 0.55F);
const Color kSkip(0.55F, 0.45F, 0.95F);
const Color kCollection(0.40F, 0.80F, 0.45F);
// The streak badge's tiers by rank, the first the content's keep-streak costs name first; each fill is
// deep enough to carry the white count (4.5:1 or more), as is the plain badge's grey.
const Color kStreakTiers[] = {Color(0.70F, 0.35F, 0.0F), Palette::Red, Color(0.50F, 0.16F, 0.52F)};
const Color kCard(0.20F, 0.17F, 0.32F, 0.92F);
const Color kTrack(0.10F, 0.08F, 0.18F);
// Deep enough that the white XP count reads on the filled part of the bar too.
const Color kXp(0.15F, 0.50F, 0.15F);

NodeBuilder Disc(NodeBuilder parent, std::string name, float diameter, Color fill) {
  NodeBuilder disc = parent.Child(std::move(name)).Size(diameter, diameter);
  disc.Image(Engine::Placeholders::Disc(static_cast<int>(diameter), fill));
  return disc;
}

NodeBuilder Text(NodeBuilder parent, std::string name, std::string text, float size, Color color,
                 Engine::Label::Alignment alignment = Engine::Label::Alignment::MiddleCenter) {
  NodeBuilder label = parent.Child(std::move(name));
  label.Label<TextLabel>(std::move(text), size, color, alignment);
  return label;
}

float Luminance(Color color) {
  const auto linear = [](float v) { return v <= 0.03928F ? v / 12.92F : std::pow((v + 0.055F) / 1.055F, 2.4F); };
  return 0.2126F * linear(color.r) + 0.7152F * linear(color.g) + 0.0722F * linear(color.b);
}

// White on a deep fill, the dark ink on a light one: whichever stands further from the fill. The letter is drawn
// at the size of ordinary text, so it needs 4.5:1; on a mid-tone fill neither reaches that, and black always does.
Color LetterInk(Color fill) {
  constexpr float kReadable = 4.5F;
  const float face = Luminance(fill) + 0.05F;
  const float onWhite = (Luminance(Color::White()) + 0.05F) / face;
  const float onInk = face / (Luminance(Palette::Ink) + 0.05F);
  if (std::max(onWhite, onInk) < kReadable) return Color::Black();
  return onWhite >= onInk ? Color::White() : Palette::Ink;
}

void BuildAvatar(NodeBuilder& root, Color fill, const std::string& letter) {
  root.Stretch();
  Disc(root, "Face", 180, fill).Stretch();
  NodeBuilder letterNode = Text(root, "Letter", letter, 96, LetterInk(fill)).Stretch();
  // The middle half of the face, whatever the letter's width: a "W" stays on the disc, and clear of the corner
  // where a badge sits on a picture (the league table's tier badge on the player's own).
  letterNode.GetNode().Rect().SetAnchors({0.25F, 0.25F}, {0.75F, 0.75F});
  auto& label = *letterNode.Get<TextLabel>();
  // A picture is drawn at many sizes (a board's row holds it 90 across): the letter shrinks to stay on its face.
  label.bestFit = true;
  label.minSize = 24;
  label.maxSize = 96;
}

// A bubble above its owner, hidden until it pops.
Tooltip& BuildTooltip(NodeBuilder parent, Engine::Vec2 offset) {
  NodeBuilder bubble = parent.Child("Tooltip").Anchor(AnchorPreset::Top, offset).Size(520, 110).Active(false);
  bubble.Panel(Palette::Panel, 30, Palette::Ink, 3);
  auto& tooltip = bubble.Add<Tooltip>();
  tooltip.TooltipCanvasGroup = bubble.Add<Engine::CanvasGroup>();
  tooltip.TooltipText = *Text(bubble, "Text", "", 38, Palette::Ink).Stretch(20, 10, 20, 10).Get<TextLabel>();
  return tooltip;
}

void BuildPlayerProfileWidget(NodeBuilder& root) {
  root.Size(940, 260).Panel(kCard, 40);
  auto& widget = root.Add<PlayerProfileWidget>();
  widget.statsButton = root.Add<GameButton>();

  NodeBuilder frame = root.Child("LeagueFrame").Anchor(AnchorPreset::Left, {23, 0}).Size(224, 224).Active(false);
  auto& frames = frame.Add<StateSwitch>();
  for (const auto& [league, color] : {std::pair{"Bronze", Color(0.80F, 0.50F, 0.25F)},
                                      std::pair{"Silver", Color(0.80F, 0.82F, 0.86F)}, std::pair{"Gold", kGold}}) {
    NodeBuilder ring = Disc(frame, league, 224, color).Stretch();
    frames.Objects.push_back({league, {ring.GetNode()}});
  }
  widget.LeagueFrameContainer = frame.GetNode();
  widget.LeagueFrameSwitch = frames;

  NodeBuilder picture = root.Child("Picture").Anchor(AnchorPreset::Left, {40, 0}).Size(190, 190);
  widget.pictureContainer = picture.GetNode();
  NodeBuilder unknown = Disc(picture, "Unknown", 190, Palette::Grey).Stretch().Active(false);
  Text(unknown, "Mark", "?", 110, Color::White()).Stretch();
  widget.unknownPicture = unknown.GetNode();

  widget.vipCrown = Disc(root, "VipCrown", 70, kGold).Anchor(AnchorPreset::TopLeft, {24, -14}).Active(false).GetNode();
  Text(NodeBuilder(*widget.vipCrown), "V", "V", 40, Palette::Ink).Stretch();

  TextLabel& name = *Text(root, "Name", "", 56, Color::White(), Engine::Label::Alignment::MiddleLeft)
                         .Anchor(AnchorPreset::TopLeft, {272, -40})
                         .Size(500, 80)
                         .Get<TextLabel>();
  // A name as long as its player typed it: on one line, shrunk, and cut with an ellipsis past the least size.
  name.wrap = false;
  name.bestFit = true;
  name.minSize = 34;
  name.maxSize = 56;
  name.overflow = Engine::TextOverflow::Ellipsis;
  widget.nameText = name;

  NodeBuilder progress = root.Child("Progress").Stretch();
  widget.ProgressContainer = progress.GetNode();
  NodeBuilder level = Disc(progress, "Level", 76, kGem).Anchor(AnchorPreset::BottomLeft, {176, 16});
  widget.LevelLabel = *Text(level, "Value", "", 40, Palette::Ink).Stretch().Get<TextLabel>();

  NodeBuilder track =
      progress.Child("XpBar").Anchor(AnchorPreset::BottomLeft, {330, 44}).Size(580, 56).Panel(kTrack, 28);
  NodeBuilder fill = track.Child("Fill").Stretch(4, 4, 4, 4);
  fill.Image(kXp).Filled(Engine::Image::FillMethod::Horizontal, 0, 0);
  widget.XpFill = *fill.Get<Engine::Image>();
  widget.XpTextLabel = *Text(track, "Text", "", 34, Color::White()).Stretch().Get<TextLabel>();
  widget.XpIconRt = Disc(progress, "XpIcon", 76, kXp).Anchor(AnchorPreset::BottomLeft, {272, 34}).GetNode();
  Text(NodeBuilder(*widget.XpIconRt), "Xp", "XP", 30, Color::White()).Stretch();

  NodeBuilder streak = root.Child("WinStreak").Anchor(AnchorPreset::TopRight, {-30, -24}).Size(100, 100).Active(false);
  auto& looks = streak.Add<StateSwitch>();
  auto& tiers = streak.Add<StreakTierLooks>();
  tiers.Plain = Disc(streak, "Plain", 100, Palette::Grey).Stretch().GetNode();
  looks.Objects.push_back({StreakTierLooks::Empty, {tiers.Plain}});
  for (std::size_t rank = 0; rank < std::size(kStreakTiers); ++rank) {
    tiers.Looks.emplace_back(
        Disc(streak, "Tier" + std::to_string(rank), 100, kStreakTiers[rank]).Stretch().Active(false).GetNode());
  }
  widget.WinStreakContainer = streak.GetNode();
  widget.WinStreakStateSwitch = looks;
  auto& count = *Text(streak, "Count", "", 50, Color::White()).Stretch(8, 0, 8, 0).Get<TextLabel>();
  // A long streak ("1,234") shrinks to stay on its badge.
  count.wrap = false;
  count.bestFit = true;
  count.minSize = 20;
  count.maxSize = 50;
  widget.WinStreakLabel.emplace_back(count);

  widget.Tooltip = BuildTooltip(root, {0, 130});
}

// A coin in flight: a picture that takes no taps.
void BuildDoober(NodeBuilder& root) {
  root.Size(90, 90);
  auto& doober = root.Add<Doober>();
  auto& trail = root.Add<Engine::Trail>();
  trail.SetColor(Color(kGold.r, kGold.g, kGold.b, 0.6F));
  trail.width = 30;
  trail.SetRaycastTarget(false);
  doober.Trail = trail;
  NodeBuilder group = root.Child("IconGroup").Stretch();
  doober.IconGroup = group.Add<Engine::CanvasGroup>();
  doober.Icon = *Disc(group, "Icon", 90, kGold).Stretch().Touchable(false).Get<Engine::Image>();
}

void BuildFlyingGift(NodeBuilder& root) {
  root.Stretch();
  auto& gift = root.Add<FlyingGift>();
  gift.MainCanvasGroup = root.Add<Engine::CanvasGroup>();
  NodeBuilder icon = root.Child("Gift").Anchor(AnchorPreset::Center).Size(140, 140).Panel(Palette::Red, 20);
  icon.Child("Ribbon").Anchor(AnchorPreset::Center).Size(28, 140).Image(kGold);
  gift.GiftIcon = *icon.Get<Engine::Image>();
}

template <class TWidget>
TWidget& BuildCounter(NodeBuilder& root, Color iconColor) {
  root.Size(300, 96).Panel(kCard, 48);
  auto& widget = root.Add<TWidget>();
  root.Button<GameButton>();
  root.Get<GameButton>()->onClick.Bind(static_cast<ResourceWidget&>(widget), &ResourceWidget::OnCurrencyClicked);
  NodeBuilder icon = Disc(root, "Icon", 96, iconColor).Anchor(AnchorPreset::Left);
  widget.Icon = *icon.Get<Engine::Image>();
  widget.IconRt = icon.GetNode();
  widget.DooberMarker = icon.GetNode();
  TextLabel& amount = *Text(root, "Amount", "0", 48, Color::White(), Engine::Label::Alignment::MiddleRight)
                           .Stretch(110, 0, 30, 0)
                           .Get<TextLabel>();
  // A count on one line, shrunk as it grows long or its counter narrow.
  amount.wrap = false;
  amount.bestFit = true;
  amount.minSize = 20;
  amount.maxSize = 48;
  widget.CurrencyLabel = amount;
  widget.Tooltip = BuildTooltip(root, {0, 130});
  return widget;
}

void BuildCollectionLevelWidget(NodeBuilder& root) {
  auto& widget = BuildCounter<ResourceWidget>(root, kCollection);
  NodeBuilder badge = Disc(root, "Badge", 54, Palette::Red).Anchor(AnchorPreset::TopLeft, {-12, 14}).Active(false);
  widget.BadgeContainer = badge.GetNode();
  widget.BadgeLabel = *Text(badge, "Count", "", 32, Color::White()).Stretch().Get<TextLabel>();
}

void BuildNewBadge(NodeBuilder& root) {
  root.Size(120, 56);
  auto& badge = root.Add<NewBadgeWidget>();
  NodeBuilder marker = root.Child("New").Stretch().Panel(Palette::Red, 28);
  TemplateParts::LocalizedText(marker.Child("Text").Stretch(6, 0, 6, 0), "achievementui_new", 34, Color::White());
  badge.newBadgeObject = marker.GetNode();
}

}  // namespace

void RegisterPlayerWidgetTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register("UI/Widgets/PlayerProfileWidget", BuildPlayerProfileWidget);
  registry.Register(Doober::Asset, BuildDoober);
  registry.Register(FlyingGift::Asset, BuildFlyingGift);
  registry.Register("UI/Widgets/ResourceGemWidget",
                    [](NodeBuilder& root) { BuildCounter<ResourceGemWidget>(root, kGem); });
  registry.Register("UI/Widgets/ResourceSkipItWidget", [](NodeBuilder& root) {
    auto& widget = BuildCounter<ResourceSkipItWidget>(root, kSkip);
    root.Get<GameButton>()->onClick.RemoveAllBindings();
    root.Get<GameButton>()->onClick.Bind(widget, &ResourceSkipItWidget::OnClicked);
  });
  registry.Register("UI/Widgets/TicketResourceWidget",
                    [](NodeBuilder& root) { BuildCounter<TicketResourceWidget>(root, kTicket); });
  registry.Register("UI/Widgets/CollectionLevelWidget", BuildCollectionLevelWidget);
  registry.Register("UI/Widgets/NewBadgeWidget", BuildNewBadge);
  RegisterLetterAvatar("Anon", Palette::Grey, "?");
  RegisterLetterAvatar("PracticeBot", Color(0.30F, 0.55F, 0.90F), "P");
}

void RegisterLetterAvatar(const std::string& name, Engine::Color fill, const std::string& letter) {
  Engine::TemplateRegistry::Main().Register("AvatarIcons/Avatar_" + name,
                                            [fill, letter](NodeBuilder& root) { BuildAvatar(root, fill, letter); });
}

}  // namespace Vevidu::Game
