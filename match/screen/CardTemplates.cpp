/*
 * Builds the card widgets and registers them by asset name. BuildCard makes the part common to
 * all: a tappable root with a container holding the face, the back and the held marker. BuildTile
 * adds a tile style and its upgrade ornaments to that card's back. The registered builders differ
 * only in their colours and in which of the two functions they call. InstallTileCards separately
 * gives the UI manager the means to recognise a card and set its level.
 */
#include "match/screen/CardTemplates.h"

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/CardArt.h"
#include "match/screen/CardTableTemplates.h"
#include "match/screen/GameCard.h"
#include "match/screen/TileStyle.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

// A little under the art's pixels, so that five cards and their gaps fit the narrowest screen.
constexpr float kCardWidth = 184;
// Both sides are about 92 percent of the 200 by 280 picture, so the art keeps its proportions.
constexpr float kCardHeight = 258;
const Color kHeldGold(1.0F, 0.80F, 0.20F);
const Color kHeldInk(0.30F, 0.20F, 0.05F);

struct Look {
  Color back;
  Color accent;
};

// Every card of the deck: Ten to Ace of each suit, and the two Jokers,
// which the deck records as Spades and Clubs.
std::vector<GameCard::CardInfo> FaceTable() {
  // Comes to 4 * 5 + 2 = 22 rows. Every card built makes its own table, but CardArt keeps the
  // sprites, so the pictures themselves are shared.
  std::vector<GameCard::CardInfo> rows;
  for (const game::CardSuit suit : {game::Spades, game::Clubs, game::Hearts, game::Diamonds}) {
    for (const game::CardValue value : {game::Ten, game::Jack, game::Queen, game::King, game::Ace}) {
      rows.push_back({suit, value, CardArt::Face(suit, value)});
    }
  }
  for (const game::CardSuit suit : {game::Spades, game::Clubs}) {
    rows.push_back({suit, game::Joker, CardArt::Face(suit, game::Joker)});
  }
  return rows;
}

GameCard& BuildCard(NodeBuilder& root, const Look& look) {
  // The face, the back and the held marker are all untouchable, which leaves this clear image on
  // the root to take the taps for the button.
  root.Size(kCardWidth, kCardHeight).Image(Color::Clear());
  auto& card = root.Add<GameCard>();
  auto& button = root.Add<Engine::Button>();
  button.onClick.Bind(card, &GameCard::OnClicked);

  // Face, back and held marker live under one canvas group and so fade together. The tutorial
  // marker hangs on the root and is not part of that.
  NodeBuilder container = root.Child("Container").Stretch();
  card.container = container.Add<Engine::CanvasGroup>();
  NodeBuilder face = container.Child("Face").Stretch();
  face.Image(CardArt::Face(game::Spades, game::Ten)).Touchable(false);
  card.cardFaceContainer = face.GetNode();
  card.cardFaceImage.emplace_back(face.Get<Engine::Image>());
  NodeBuilder back = container.Child("Back").Stretch();
  back.Image(CardArt::Back(look.back, look.accent)).Touchable(false);
  card.cardBackContainer = back.GetNode();
  card.cardInfos = FaceTable();

  // Negative margins push the frame 8 units past each side of the card, to 200 wide, exactly the
  // spacing of the hand slots.
  NodeBuilder held = container.Child("HeldMarker").Stretch(-8, -8, -8, -8);
  held.Panel(Color::Clear(), 26, kHeldGold, 8).Touchable(false);
  // The chain ends on its last child, so tag is the text node and not the gold plate around it;
  // the calls below act on the text.
  NodeBuilder tag = held.Child("Tag")
                        .Anchor(AnchorPreset::Bottom, {0, -28})
                        .Size(130, 50)
                        .Panel(kHeldGold, 20)
                        .Touchable(false)
                        .Child("Text")
                        .Stretch(6, 0, 6, 0);
  TemplateParts::LocalizedText(tag, "gamecard_held", 30, kHeldInk);
  tag.Touchable(false);
  auto& marker = root.Add<StateSwitch>();
  // The held marker is listed under the held state alone, and the other state has no node of its
  // own.
  marker.Objects = {{GameCard::HeldState, {held.GetNode()}}, {GameCard::NotHeldState, {}}};
  card.stateSwitch = marker;
  card.tutorialHandMarker = root.Child("TutorialHandMarker").Anchor(AnchorPreset::Bottom, {0, 40}).GetNode();
  return card;
}

struct TileLook {
  Look look;
  Color trim;
};

// A tile style's card: its own back, and three upgrade steps on the back
// (a trim, corner gems, a crest), each a step richer than the last.
void BuildTile(NodeBuilder& root, const TileLook& tile) {
  GameCard& card = BuildCard(root, tile.look);
  auto& style = root.Add<TileStyle>();
  style.cardBackSprite = CardArt::Back(tile.look.back, tile.look.accent);
  style.cardBackImages.emplace_back(card.cardBackContainer->GetComponent<Engine::Image>());
  // Wraps the card's existing back, so the upgrades become its children and are hidden with it
  // when the face is up.
  NodeBuilder back(*card.cardBackContainer);
  NodeBuilder trim = back.Child("Upgrade1_Trim").Stretch(10, 10, 10, 10);
  trim.Panel(Color::Clear(), 14, tile.trim, 6).Touchable(false);
  NodeBuilder gems = back.Child("Upgrade2_Gems").Stretch();
  for (const AnchorPreset corner :
       {AnchorPreset::TopLeft, AnchorPreset::TopRight, AnchorPreset::BottomLeft, AnchorPreset::BottomRight}) {
    // Offsets point inwards from each corner, with y upwards: the top left gem sits at (30, -30)
    // and the bottom right one at (-30, 30).
    const float x = corner == AnchorPreset::TopLeft || corner == AnchorPreset::BottomLeft ? 30 : -30;
    const float y = corner == AnchorPreset::TopLeft || corner == AnchorPreset::TopRight ? -30 : 30;
    gems.Child("Gem").Anchor(corner, {x, y}).Size(28, 28).Panel(tile.trim, 14).Touchable(false);
  }
  NodeBuilder crest = back.Child("Upgrade3_Crest").Anchor(AnchorPreset::Center).Size(86, 86);
  // A corner radius of half the side turns the square into a disc, as with the gems' 14 on 28.
  crest.Panel(tile.trim, 43, Color::White(), 6).Touchable(false);
  // Each entry names just the node of its own step, in the order trim, gems, crest.
  style.upgradeLevels = {{{trim.GetNode()}, {}}, {{gems.GetNode()}, {}}, {{crest.GetNode()}, {}}};
}

}  // namespace

void RegisterCardTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(std::string(CardTemplates::GameCardAsset), [](NodeBuilder& root) {
    BuildCard(root, {Color(0.16F, 0.33F, 0.68F), Color(0.30F, 0.52F, 0.88F)});
  });
  registry.Register(std::string(CardTemplates::RankingChallengeCardAsset), [](NodeBuilder& root) {
    BuildCard(root, {Color(0.12F, 0.12F, 0.16F), Color(0.85F, 0.66F, 0.20F)});
  });
  // Rows pair with TileStyleAssets by index, so the order must match and a new asset needs a new
  // row here; the loop below runs over the assets, not over this table.
  const TileLook tiles[] = {
      {{Color(0.62F, 0.16F, 0.20F), Color(0.80F, 0.32F, 0.34F)}, Color(0.95F, 0.85F, 0.55F)},  // default
      {{Color(0.14F, 0.42F, 0.30F), Color(0.95F, 0.93F, 0.80F)}, Color(0.98F, 0.78F, 0.20F)},  // school
      {{Color(0.80F, 0.55F, 0.25F), Color(0.95F, 0.80F, 0.50F)}, Color(0.45F, 0.70F, 0.25F)},  // sandwich
      {{Color(0.90F, 0.42F, 0.18F), Color(0.98F, 0.72F, 0.30F)}, Color(0.40F, 0.75F, 0.30F)},  // fruits
      {{Color(0.92F, 0.52F, 0.72F), Color(0.99F, 0.80F, 0.90F)}, Color(0.55F, 0.85F, 0.95F)},  // sweets
      {{Color(0.40F, 0.22F, 0.70F), Color(0.95F, 0.60F, 0.25F)}, Color(0.30F, 0.85F, 0.65F)},  // rainbow
  };
  for (std::size_t i = 0; i < CardTemplates::TileStyleAssets.size(); ++i) {
    const TileLook tile = tiles[i];
    // The row is copied into the builder, because the table is a local that is gone by the time
    // the builder runs.
    registry.Register(std::string(CardTemplates::TileStyleAssets[i]),
                      [tile](NodeBuilder& root) { BuildTile(root, tile); });
  }
  // The table's builder asks the registry for the two cards registered above, so they belong
  // together in this one call.
  RegisterCardTableTemplates();
}

}  // namespace Vevidu::Game

namespace Vevidu::Game {

// The manager gets two callbacks and so needs no knowledge of GameCard itself. They capture
// nothing and tie no other object's lifetime to the manager.
void InstallTileCards(UIManager& ui) {
  ui.SetTileCards({[](const Engine::Node& node) { return node.GetComponent<GameCard>() != nullptr; },
                   [](Engine::Node& node, std::int32_t level) {
                     // A node without a GameCard is left as it is.
                     if (auto* card = node.GetComponent<GameCard>()) card->SetupCosmetically(level);
                   }});
}

}  // namespace Vevidu::Game
