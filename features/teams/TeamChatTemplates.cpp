/*
 * Builds the team chat screen's node tree in code and registers its builder under a template path.
 * BuildTeamChatView lays out header, list, notice, footer and loading overlay, and stores the
 * parts the view needs in its fields. BuildList adds the scroller and a hidden template for each
 * kind of row, made by the cell builders above it. Stretch takes its insets as left, top, right,
 * bottom, and StretchTop a height and then a distance from the top. Cell heights and BaseHeight
 * sums repeat numbers of the layout, so they must change together.
 */
#include "features/teams/TeamChatTemplates.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "features/teams/ChatListView.h"
#include "features/teams/ChatMessageClicker.h"
#include "features/teams/ChatMessageEmpty.h"
#include "features/teams/ChatMessageMine.h"
#include "features/teams/ChatMessageMyRequest.h"
#include "features/teams/ChatMessageOther.h"
#include "features/teams/ChatMessageOtherRequest.h"
#include "features/teams/ChatMessageTeamUpdate.h"
#include "features/teams/TeamChatView.h"
#include "ui/core/TemplatePalette.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using Align = Engine::Label::Alignment;
namespace Palette = TemplatePalette;

const Color kChatBackground = Color::FromBytes(226, 232, 240);
const Color kMine = Color::FromBytes(205, 236, 200);
const Color kOther = Color::White();
const Color kNotice = Color::FromBytes(250, 240, 205);
const Color kGold = Color::FromBytes(240, 190, 60);
const Color kPicture = Color::FromBytes(180, 190, 210);
// A message's age on the chat's background, and a request's progress under its ink count: both at 4.5:1.
const Color kAge = Color::FromBytes(88, 88, 98);
const Color kProgress = Color::FromBytes(140, 215, 140);

// The text columns beside a left-hand picture start at 140, which is the picture's inset of 24,
// its 96 and a gap of 20. That 140 is a literal in the cell builders, so it does not follow a
// change here.
constexpr float kPictureSize = 96;
// With the 8 above the name this puts pictures, bubbles and request cards 52 below the top of
// their cell.
constexpr float kNameHeight = 44;
// Kept free under a bubble or notice for the sent time: 36 + 8 = 44 in a message cell and 36 + 4 =
// 40 in a notice cell.
constexpr float kAgeHeight = 36;
// Used whole at the sides and halved above and below a message's text, so the two vertical insets
// add up to one kTextInset in BaseHeight.
constexpr float kTextInset = 22;
// A row's buttons are drawn this high and take a finger's tap, which stays inside the row.
constexpr float kRowButtonHeight = 96;

// A row across the top of `parent`, `top` down from its top edge, inset at both sides.
NodeBuilder TopRow(NodeBuilder& parent, const char* name, float left, float right, float top, float height) {
  // Offsets count upward from the top edge, so they are negative: top 8 and height 44 give a row
  // from -8 down to -52, while its width follows the parent's less both insets.
  NodeBuilder row = parent.Child(name);
  Engine::RectTransform& rect = row.GetNode().Rect();
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5F, 1});
  rect.SetOffsetMin({left, -top - height});
  rect.SetOffsetMax({-right, -top});
  return row;
}

// Returns the label so that callers can keep it in a view's field or adjust it further.
TextLabel& AddLabel(NodeBuilder node, const std::string& text, float size, Color color, Align alignment) {
  node.Label<TextLabel>(text, size, color, alignment);
  return *node.Get<TextLabel>();
}

// A rounded button whose caption is the key's text.
GameButton& AddButton(NodeBuilder node, const char* key, Color fill, Color caption = Color::White()) {
  node.Panel(fill, 28).Button<GameButton>();
  TemplateParts::LocalizedText(node.Child("Text").Stretch(10, 0, 10, 0), key, 40, caption);
  return *node.Get<GameButton>();
}

// A row's button, its finger's tap about its middle.
GameButton& RowButton(NodeBuilder node, const char* key, Color fill) {
  GameButton& button = AddButton(node, key, fill);
  TemplateParts::FingerTouchArea(node);
  return button;
}

// The offset is mirrored for the right side: 24 in from the left or -24 from the right, 52 down. A
// radius of half the size makes the panel a circle.
Engine::Node& Picture(NodeBuilder& cell, bool right) {
  NodeBuilder picture =
      cell.Child("ProfilePicture")
          .Anchor(right ? AnchorPreset::TopRight : AnchorPreset::TopLeft, {right ? -24.0F : 24.0F, -(kNameHeight + 8)})
          .Size(kPictureSize, kPictureSize)
          .Panel(kPicture, kPictureSize / 2);
  return picture.GetNode();
}

// A message bubble beside the sender's picture; the bubble grows with the
// text, everything else has the fixed `BaseHeight`.
template <class TCell>
TCell& BuildTextCell(NodeBuilder& cell, bool mine) {
  cell.StretchTop(200);
  auto& view = cell.Add<TCell>();
  view.ProfilePicture = Picture(cell, mine);
  // The wide margin of 200 is on the side away from the picture, so own messages lean right and
  // others left.
  const float left = mine ? 200 : 140;
  const float right = mine ? 140 : 200;
  view.ScreenNameLabel = AddLabel(TopRow(cell, "ScreenName", left, right, 8, kNameHeight), "", 32, Palette::Ink,
                                  mine ? Align::MiddleRight : Align::MiddleLeft);
  NodeBuilder bubble =
      cell.Child("Bubble").Stretch(left, kNameHeight + 8, right, kAgeHeight + 8).Panel(mine ? kMine : kOther, 26);
  NodeBuilder text = bubble.Child("Text").Stretch(kTextInset, kTextInset / 2, kTextInset, kTextInset / 2);
  view.TextLabelRT = text.GetNode();
  view.TextLabel = AddLabel(text, "", 38, Palette::Ink, Align::UpperLeft);
  view.SentOnLabel = AddLabel(cell.Child("SentOn").Stretch(left, 0, right, 4), "", 26, kAge,
                              mine ? Align::LowerRight : Align::LowerLeft);
  // 52 above the bubble, 44 below it and 22 of text inset make 118, so a text 60 high needs a cell
  // 178 high.
  view.BaseHeight = kNameHeight + 8 + kAgeHeight + 8 + kTextInset;
  return view;
}

// Centred notice without picture or sender name; like a message bubble it grows with its text.
void BuildTeamUpdateCell(NodeBuilder& cell) {
  cell.StretchTop(120);
  auto& view = cell.Add<ChatMessageTeamUpdate>();
  NodeBuilder notice = cell.Child("Notice").Stretch(160, 8, 160, kAgeHeight + 4).Panel(kNotice, 20);
  NodeBuilder text = notice.Child("Text").Stretch(kTextInset, 10, kTextInset, 10);
  view.TextLabelRT = text.GetNode();
  view.TextLabel = AddLabel(text, "", 32, Palette::Ink, Align::UpperCenter);
  view.SentOnLabel = AddLabel(cell.Child("SentOn").Stretch(160, 0, 160, 2), "", 24, kAge, Align::LowerCenter);
  // 48 outside the notice and 20 of text inset make 68. The 8, 4 and 20 repeat the literals used
  // above.
  view.BaseHeight = 8 + kAgeHeight + 4 + 20;
}

// The shared part of both request cells: poster, title, text and progress.
template <class TCell>
TCell& BuildRequestCell(NodeBuilder& cell, bool mine) {
  cell.StretchTop(300);
  auto& view = cell.Add<TCell>();
  // Must equal the StretchTop height, as the card's content is placed for a cell of 300: the card
  // gets 300 - 52 - 12 = 236.
  view.CellHeight = 300;
  view.ProfilePicture = Picture(cell, mine);
  const float left = mine ? 200 : 140;
  const float right = mine ? 140 : 200;
  view.ScreenNameLabel = AddLabel(TopRow(cell, "ScreenName", left, right, 8, kNameHeight), "", 32, Palette::Ink,
                                  mine ? Align::MiddleRight : Align::MiddleLeft);
  NodeBuilder card = cell.Child("Card").Stretch(left, kNameHeight + 8, right, 12).Panel(kGold, 26);
  view.RequestTypeLabel = AddLabel(card.Child("Title").StretchTop(54, 14), "", 38, Palette::Ink, Align::MiddleCenter);
  view.RequestDescLabel = AddLabel(card.Child("Body").StretchTop(44, 70), "", 30, Palette::Ink, Align::MiddleCenter);
  // The bar ends 380 from the card's left and the help buttons begin 250 from its right, so a card
  // narrower than 630 would make them overlap.
  NodeBuilder track =
      card.Child("Progress").Anchor(AnchorPreset::BottomLeft, {40, 36}).Size(340, 44).Panel(Palette::Panel, 22);
  NodeBuilder fill = track.Child("Fill").Stretch().Image(kProgress).Filled(Engine::Image::FillMethod::Horizontal);
  view.FillBar = *fill.Get<Engine::Image>();
  view.ProgressLabel = AddLabel(track.Child("Label").Stretch(), "", 30, Palette::Ink, Align::MiddleCenter);
  return view;
}

void BuildOtherRequestCell(NodeBuilder& cell) {
  auto& view = BuildRequestCell<ChatMessageOtherRequest>(cell, false);
  // BuildRequestCell returns only the view, so the card is looked up by name; renaming it there
  // breaks this line.
  NodeBuilder card = NodeBuilder(*cell.GetNode().Find("Card"));
  // Help, helped and sending take the same rect, 20 to 116 from the card's bottom. The body text
  // ends 114 from the top of the 236 high card, which leaves 6 between them.
  NodeBuilder help = card.Child("HelpButton").Anchor(AnchorPreset::BottomRight, {-30, 20}).Size(220, kRowButtonHeight);
  RowButton(help, "teamchat_help", Palette::Green).onClick.Bind(view, &ChatMessageOtherRequest::OnHelpClicked);
  view.HelpButton = help.GetNode();
  NodeBuilder invalid =
      card.Child("HelpInvalidButton").Anchor(AnchorPreset::BottomRight, {-30, 20}).Size(220, kRowButtonHeight);
  RowButton(invalid, "teamchat_helped", Palette::Grey)
      .onClick.Bind(view, &ChatMessageOtherRequest::OnHelpInvalidClicked);
  view.HelpInvalidButton = invalid.GetNode();
  NodeBuilder sending = card.Child("SendingState")
                            .Anchor(AnchorPreset::BottomRight, {-30, 20})
                            .Size(220, kRowButtonHeight)
                            .Panel(Palette::Panel, 28);
  sending.Active(false);
  NodeBuilder sendingText = sending.Child("Text").Stretch();
  view.SendingText = sendingText.Add<AnimatedTextLabel>();
  view.SendingText->fontSize = 32;
  view.SendingText->SetColor(Palette::Ink);
  view.SendingState = sending.GetNode();
}

void BuildClickerCell(NodeBuilder& cell) {
  cell.StretchTop(280);
  auto& view = cell.Add<ChatMessageClicker>();
  // Same value as the StretchTop above; 280 - 52 - 12 leaves a card of 216, and its buttons start
  // 2 below the body text.
  view.CellHeight = 280;
  view.ProfilePicture = Picture(cell, false);
  view.ScreenNameLabel =
      AddLabel(TopRow(cell, "ScreenName", 140, 200, 8, kNameHeight), "", 32, Palette::Ink, Align::MiddleLeft);
  NodeBuilder card = cell.Child("Card").Stretch(140, kNameHeight + 8, 200, 12).Panel(Palette::Panel, 26, kGold, 4);
  view.RequestTypeLabel = AddLabel(card.Child("Title").StretchTop(50, 12), "", 36, Palette::Ink, Align::MiddleCenter);
  view.RequestDescLabel = AddLabel(card.Child("Body").StretchTop(40, 62), "", 28, Palette::Ink, Align::MiddleCenter);
  NodeBuilder icon = card.Child("Icon").Anchor(AnchorPreset::BottomLeft, {40, 24}).Size(64, 64).Image(kGold);
  view.Icon = *icon.Get<Engine::Image>();
  view.QuantityLabel = AddLabel(card.Child("Quantity").Anchor(AnchorPreset::BottomLeft, {124, 26}).Size(200, 60), "",
                                36, Palette::Ink, Align::MiddleLeft);
  // One rect for the claim button and both states that replace it, so a change here moves the
  // three together.
  const auto place = [&](const char* name) {
    return card.Child(name).Anchor(AnchorPreset::BottomRight, {-30, 16}).Size(220, kRowButtonHeight);
  };
  NodeBuilder claim = place("ClaimButton");
  RowButton(claim, "ranking_challenge_claim", Palette::Green).onClick.Bind(view, &ChatMessageClicker::OnClaimClicked);
  view.ClaimButton = claim.GetNode();
  // Fills the view's text field through the reference and returns the hidden panel, so state and
  // text are wired in one call.
  const auto panel = [&](const char* name, Engine::Ref<AnimatedTextLabel>& text) -> Engine::Node& {
    NodeBuilder state = place(name).Panel(Palette::Grey, 28).Active(false);
    NodeBuilder label = state.Child("Text").Stretch();
    text = label.Add<AnimatedTextLabel>();
    text->fontSize = 32;
    return state.GetNode();
  };
  view.AlreadyClaimedState = panel("AlreadyClaimedState", view.ClaimedText);
  view.ClaimingState = panel("ClaimingState", view.ClaimingText);
}

void BuildOverlay(NodeBuilder& root, LoadingScreen& overlay) {
  root.Stretch().Active(false);
  overlay.LoadingScreenCanvasGroup = root.Add<Engine::CanvasGroup>();
  // Covers the whole view and takes touches, so the chat below gets no taps while the overlay is
  // shown.
  root.Child("Shade").Stretch().Image(Color(0, 0, 0, 0.35F)).Touchable(true);
  NodeBuilder panel = root.Child("Panel").Anchor(AnchorPreset::Center).Size(700, 240).Panel(Palette::Panel, 36);
  TextLabel& title = AddLabel(panel.Child("Title").StretchTop(90, 30), "", 44, Palette::Ink, Align::MiddleCenter);
  // A translated title ("Chargement du chat de l'équipe") is longer than the panel: it shrinks onto its line.
  title.bestFit = true;
  title.minSize = 28;
  title.maxSize = 44;
  overlay.LoadingScreenTitle = title;
  NodeBuilder dots = panel.Child("Dots").Anchor(AnchorPreset::Bottom, {0, 50}).Size(240, 36);
  for (int i = 0; i < 3; ++i) {
    // Left edges at 20, 100 and 180, so the last dot ends at 216 within the 240 wide strip.
    NodeBuilder dot = dots.Child("Dot" + std::to_string(i))
                          .Anchor(AnchorPreset::Left, {20.0F + static_cast<float>(i) * 80.0F, 0})
                          .Size(36, 36)
                          .Panel(kGold, 18);
    overlay.Dots.emplace_back(*dot.Get<Engine::Image>());
  }
}

void BuildList(NodeBuilder& node, ChatListView& list) {
  NodeBuilder viewport = node.Child("Viewport").Stretch();
  viewport.Add<Engine::RectMask>();
  viewport.Add<Engine::ScrollRect>();
  list.Scroller = viewport.Add<Engine::RecyclingScroller>();
  list.Scroller->spacing = 12;
  list.Scroller->paddingStart = 16;
  list.Scroller->paddingEnd = 16;
  NodeBuilder mine = node.Child("MyMessageTemplate");
  list.MyMessageTemplate = BuildTextCell<ChatMessageMine>(mine, true);
  NodeBuilder other = node.Child("OtherMessageTemplate");
  auto& otherCell = BuildTextCell<ChatMessageOther>(other, false);
  // Beside the picture, not in it: the picture holder's children are the loaded pictures.
  NodeBuilder badge =
      other.Child("OnlineBadge")
          .Anchor(AnchorPreset::TopLeft, {24 + kPictureSize - 28, -(kNameHeight + 8 + kPictureSize - 28)})
          .Size(28, 28)
          .Panel(Palette::Green, 14, Color::White(), 3);
  // With the 96 picture at 24 across and 52 down, the badge sits at 92 across and 120 down, so its
  // 28 square ends flush with the picture's lower right corner at 120 and 148.
  otherCell.OnlineBadge = badge.GetNode();
  list.OtherMessageTemplate = otherCell;
  NodeBuilder update = node.Child("TeamUpdateTemplate");
  BuildTeamUpdateCell(update);
  list.TeamUpdateTemplate = *update.Get<ChatMessageTeamUpdate>();
  // No part of the team chat makes system rows; a notice cell shows them all the same.
  NodeBuilder system = node.Child("SystemMessageTemplate");
  BuildTeamUpdateCell(system);
  list.SystemMessageTemplate = *system.Get<ChatMessageTeamUpdate>();
  NodeBuilder myRequest = node.Child("MyGiftRequestTemplate");
  list.MyGiftRequestTemplate = BuildRequestCell<ChatMessageMyRequest>(myRequest, true);
  NodeBuilder otherRequest = node.Child("OtherGiftRequestTemplate");
  BuildOtherRequestCell(otherRequest);
  list.OtherGiftRequestTemplate = *otherRequest.Get<ChatMessageOtherRequest>();
  NodeBuilder clicker = node.Child("ClickRequestTemplate");
  BuildClickerCell(clicker);
  list.ClickRequestTemplate = *clicker.Get<ChatMessageClicker>();
  // BuildClickerCell sets no identifier. This one and the empty cell's must differ if the list is
  // to tell their recycled cells apart.
  list.ClickRequestTemplate->cellIdentifier = "TeamChatClicker";
  NodeBuilder empty = node.Child("EmptyMessageTemplate").StretchTop(24);
  auto& emptyCell = empty.Add<ChatMessageEmpty>();
  // Matches the 24 given to StretchTop; the row is blank space with no children.
  emptyCell.CellHeight = 24;
  emptyCell.cellIdentifier = "TeamChatEmpty";
  list.EmptyMessageTemplate = emptyCell;
  // Hidden as authored, every one: the list shows copies of them, and a view waiting for its room shows none.
  for (NodeBuilder* cellTemplate : {&mine, &other, &update, &system, &myRequest, &otherRequest, &clicker, &empty})
    cellTemplate->Active(false);
}

}  // namespace

void BuildTeamChatView(NodeBuilder& root) {
  root.Stretch().Image(kChatBackground);
  auto& view = root.Add<TeamChatView>();
  NodeBuilder header = root.Child("Header").StretchTop(80).Image(Palette::Panel);
  view.OnlineMemberCountLabel =
      AddLabel(header.Child("OnlineMembers").Stretch(40, 0, 40, 0), "-", 34, Palette::Ink, Align::MiddleLeft);
  // The footer's buttons take a finger's tap.
  constexpr float kFooter = TemplateParts::kFingerSide + 56;
  // Fills what the 80 high header and the footer leave; both numbers must match theirs.
  NodeBuilder list = root.Child("ChatContents").Stretch(0, 80, 0, kFooter);
  view.ChatContents = list.Add<ChatListView>();
  BuildList(list, *view.ChatContents);
  // Over the empty list while no room is known, so that it never reads as a room with nothing in it.
  NodeBuilder notice = root.Child("NotConnectedNotice").Stretch(60, 80 + 40, 60, kFooter + 40).Active(false);
  TemplateParts::LocalizedText(notice.Child("Text").Stretch(), "teamchat_not_connected", 36, Palette::Ink);
  view.NotConnectedNotice = notice.GetNode();
  NodeBuilder footer = root.Child("Footer").StretchBottom(kFooter).Image(Palette::Panel);
  // 28 above and below leaves the button kFingerSide high in a footer of kFingerSide + 56. The 390
  // on the right is the request button's 330 with 30 on either side.
  NodeBuilder message = footer.Child("MessageButton").Stretch(30, 28, 390, 28);
  AddButton(message, "teamchat_write_message", Palette::Grey).onClick.Bind(view, &TeamChatView::OnMessageClicked);
  NodeBuilder request =
      footer.Child("RequestButton").Anchor(AnchorPreset::Right, {-30, 0}).Size(330, TemplateParts::kFingerSide);
  // Ink on the gold, which white would not read on.
  AddButton(request, "teamchat_ask_for_coins", kGold, Palette::Ink).onClick.Bind(view, &TeamChatView::OnRequestClicked);
  view.RequestButton = request.GetNode();
  // In the request button's place while asking is on cool-down; it takes the touches.
  NodeBuilder coolDown = footer.Child("RequestCoolDownButton")
                             .Anchor(AnchorPreset::Right, {-30, 0})
                             .Size(330, TemplateParts::kFingerSide)
                             .Panel(Palette::Grey, 28);
  // No click is bound, so a tap during the cool-down does nothing.
  coolDown.Touchable(true).Active(false);
  TemplateParts::LocalizedText(coolDown.Child("Text").Stretch(10, 0, 10, 0), "teamchat_asked", 40, Color::White());
  view.RequestCoolDownButton = coolDown.GetNode();
  // Added last, as the notice is added after the list it covers. Its node starts inactive, but the
  // view's reference is set now.
  NodeBuilder overlay = root.Child("ReloadingChatScreen");
  auto& loading = overlay.Add<LoadingScreen>();
  BuildOverlay(overlay, loading);
  view.ReloadingChatScreen = loading;
}

// Registers the builder rather than a built view; it has to run before the path is asked for.
void RegisterTeamChatTemplates() {
  Engine::TemplateRegistry::Main().Register("UI/Teams/TeamChatView", BuildTeamChatView);
}

}  // namespace Vevidu::Game
