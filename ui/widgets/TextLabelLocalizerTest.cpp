/*
 * Checks both sides of the localizer: filling a label when its template starts, and the authoring
 * helpers that suggest a label or key and add the key to a source. The start tests set the fields
 * on an inactive dialog, then activate it and run a frame, reading the label and the captured log
 * afterwards. The authoring tests call the helpers directly, with no frame needed, and use a
 * temporary folder as the source so that what was stored can be read back.
 */
#include "ui/widgets/TextLabelLocalizer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/testing/TempDirectory.h"
#include "content/EditorLocalizationManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/test/Harness.h"
#include "engine/ui/Label.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;

// A template "ShopDialog" under the canvas, with a title label that the
// localizer beside it fills when the template's node is activated.
class TextLabelLocalizerTest : public ::testing::Test {
 protected:
  // The dialog is made inactive before its children are added, so the localizer does not start
  // until a test has set its label and key. The same key has a different phrase in each of two
  // sheets, which shows which sheet was used.
  TextLabelLocalizerTest() {
    localizer_.SetPhrase(game::Embedded, "shopdialog_title", "Shop");
    localizer_.SetPhrase(game::General, "shopdialog_title", "General shop");
    Node& canvas = Node::Create("Canvas");
    dialog_ = &Node::Create("ShopDialog", &canvas);
    dialog_->SetActive(false);
    title_ = &Node::Create("Title", &Node::Create("Panel", dialog_));
    label_ = &title_->AddComponent<TextLabel>();
    label_->SetText("Designed text");
    localizer = &title_->AddComponent<TextLabelLocalizer>();
  }

  // Activates the dialog, runs the frame in which the localizer starts and returns the plain
  // label's text, even in tests where another label is the one filled.
  std::string Start() {
    dialog_->SetActive(true);
    harness_.Frame();
    return label_->Text();
  }

  Engine::Harness harness_;
  Common::FakeLocalizer localizer_;
  Engine::TestLogSink log_;
  Node* dialog_ = nullptr;
  Node* title_ = nullptr;
  TextLabel* label_ = nullptr;
  TextLabelLocalizer* localizer = nullptr;
};

TEST_F(TextLabelLocalizerTest, AKnownKeyFillsTheLabelOnceWhenItStarts) {
  localizer->textLabel = label_;
  localizer->locKey = "shopdialog_title";
  EXPECT_EQ(Start(), "Shop");
  EXPECT_TRUE(log_.MessagesAt(Engine::LogLevel::Error).empty());

  localizer_.SetPhrase(game::Embedded, "shopdialog_title", "Boutique");  // a new locale
  // The dialog is still active, so this frame would show the new phrase if the localizer looked it
  // up more than once.
  harness_.Frame();
  EXPECT_EQ(label_->Text(), "Shop") << "a started label is not filled again";
}

TEST_F(TextLabelLocalizerTest, TheSheetOfTheKeyIsTheOneLookedIn) {
  localizer->textLabel = label_;
  localizer->locKey = "shopdialog_title";
  localizer->locSheet = game::General;
  EXPECT_EQ(Start(), "General shop");
}

TEST_F(TextLabelLocalizerTest, AKeyMissingFromItsSheetLogsTheSheetAndKeepsTheDesignedText) {
  struct Case {
    std::string key;
    std::string error;
  };
  const std::vector<Case> cases{
      {"", "TextLabel has an empty loc key: Canvas/ShopDialog/Panel/Title"},
      {"shopdialog_missing",
       "TextLabel had an invalid loc sheet / loc key (Embedded/shopdialog_missing) : Canvas/ShopDialog/Panel/Title"},
  };
  for (const auto& c : cases) {
    // A component starts once, so each case gets its own copy of the inactive dialog. The copy
    // hangs under the canvas, which gives the logged path its "Canvas/ShopDialog/Panel/Title"
    // form.
    Node& copy = Node::Clone(*dialog_, &dialog_->Root());
    Node& title = *copy.Find("Panel/Title");
    auto& localizer = *title.GetComponent<TextLabelLocalizer>();
    localizer.textLabel = title.GetComponent<TextLabel>();
    localizer.locKey = c.key;
    log_.Clear();
    copy.SetActive(true);
    harness_.Frame();
    EXPECT_EQ(title.GetComponent<TextLabel>()->Text(), "Designed text") << c.key;
    EXPECT_EQ(log_.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{c.error});
    // Removed at once, so the next case starts without this copy in the scene.
    Engine::Object::DestroyImmediate(&copy);
  }
}

TEST_F(TextLabelLocalizerTest, WithoutALabelNothingHappens) {
  // The empty key would log an error if a label were set; the empty log shows that the missing
  // label ends the start first.
  localizer->locKey = "";
  EXPECT_EQ(Start(), "Designed text");
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(TextLabelLocalizerTest, TheAnimatedLabelStandsInForAMissingLabel) {
  auto& animated = Node::Create("Subtitle", dialog_).AddComponent<AnimatedTextLabel>();
  localizer->animatedTextLabel = animated;
  localizer->locKey = "shopdialog_title";
  EXPECT_EQ(localizer->TextLabel(), &animated);
  Start();
  EXPECT_EQ(animated.Text(), "Shop");
  // The plain label sits on the localizer's own object, yet it keeps its text because `textLabel`
  // was never set.
  EXPECT_EQ(label_->Text(), "Designed text");

  localizer->textLabel = label_;
  EXPECT_EQ(localizer->TextLabel(), label_) << "the plain label wins when both are set";
}

TEST_F(TextLabelLocalizerTest, SuggestingTheLabelTakesThePlainOneOnTheObjectFirst) {
  localizer->SuggestTextLabelIfUnset();
  EXPECT_EQ(localizer->textLabel.Get(), label_);

  Node& other = Node::Create("Other", dialog_);
  auto& animated = other.AddComponent<AnimatedTextLabel>();
  auto& alone = other.AddComponent<TextLabelLocalizer>();
  alone.SuggestTextLabelIfUnset();
  EXPECT_FALSE(alone.textLabel);
  EXPECT_EQ(alone.animatedTextLabel.Get(), &animated);

  Node& empty = Node::Create("Empty", dialog_);
  auto& none = empty.AddComponent<TextLabelLocalizer>();
  none.SuggestTextLabelIfUnset();
  EXPECT_EQ(none.TextLabel(), nullptr);

  // A plain label is on this object and would be found, so `textLabel` staying unset shows that
  // the animated label alone is enough to stop the search.
  localizer->textLabel = Engine::Ref<Engine::Label>();
  localizer->animatedTextLabel = animated;
  localizer->SuggestTextLabelIfUnset();
  EXPECT_FALSE(localizer->textLabel) << "a label already set is kept";
}

TEST_F(TextLabelLocalizerTest, SuggestingTheKeyNamesItAfterTheTemplateAndTheObject) {
  localizer->textLabel = label_;
  localizer->locKey = "kept_key";
  // Without force an existing key stays; with force, just below, it is replaced.
  localizer->SuggestLocKeyIfUnset(false);
  EXPECT_EQ(localizer->locKey, "kept_key");
  localizer->SuggestLocKeyIfUnset(true);
  EXPECT_EQ(localizer->locKey, "shopdialog_title");

  localizer->locKey = "";
  localizer->SuggestLocKeyIfUnset(false);
  EXPECT_EQ(localizer->locKey, "shopdialog_title");

  localizer->locKey = "";
  localizer->textLabel = Engine::Ref<Engine::Label>();
  // Even force gives no key here, since the label check comes after the one that force skips.
  localizer->SuggestLocKeyIfUnset(true);
  EXPECT_EQ(localizer->locKey, "") << "no label, no key";
}

TEST_F(TextLabelLocalizerTest, CreatingTheKeyReportsEachOutcome) {
  Common::TempDirectory source;
  {
    EditorLocalizationManager seeded(source.Path());
    seeded.Init();
    // Seeds one key whose text a case below repeats and one whose text a case contradicts.
    ASSERT_TRUE(seeded.CreateKey(game::Embedded, "shopdialog_title", "Shop", false));
    ASSERT_TRUE(seeded.CreateKey(game::Embedded, "shopdialog_body", "Buy things", false));
  }
  struct Case {
    std::string key;
    bool withLabel;
    std::string text;
    std::string report;
    std::string keyAfter;
  };
  // The first three cases follow the order of the guards in CreateLoc: key, label, text. The last
  // two add new keys, one already in its stored form and one that the source reformats, which is
  // why only that one ends with a different `locKey`.
  const std::vector<Case> cases{
      {"", true, "Shop", "FAIL: Loc key empty", ""},
      {"shopdialog_title", false, "Shop", "FAIL: Missing textLabel", "shopdialog_title"},
      {"shopdialog_title", true, "", "FAIL: TextLabel text empty", "shopdialog_title"},
      {"shopdialog_title", true, "Shop", "SUCCESS: Embedded / shopdialog_title already exists with the same text",
       "shopdialog_title"},
      {"shopdialog_body", true, "Shop",
       "FAIL: Embedded / shopdialog_body already exists with different text: Buy things", "shopdialog_body"},
      {"shopdialog_price", true, "Price", "SUCCESS: loc key added", "shopdialog_price"},
      {"ShopDialog Offer", true, "Offer", "SUCCESS: loc key added - key formatted to shopdialog_offer",
       "shopdialog_offer"},
  };
  for (const auto& c : cases) {
    // A new manager for each case reads the folder again, so a case depends on what was stored
    // there and not on what an earlier manager remembers.
    EditorLocalizationManager authoring(source.Path());
    authoring.Init();
    localizer->locKey = c.key;
    localizer->textLabel = c.withLabel ? Engine::Ref<Engine::Label>(label_) : Engine::Ref<Engine::Label>();
    label_->SetText(c.text);
    EXPECT_EQ(localizer->CreateLoc(authoring), c.report) << c.key;
    EXPECT_EQ(localizer->locKey, c.keyAfter);
  }

  // An ordinary file stands where the source folder should be, so storing the key fails; `locKey`
  // must then stay as it was.
  const auto notAFolder = source.Path() / "notes.txt";
  std::ofstream(notAFolder) << "not a folder";
  EditorLocalizationManager unwritable(notAFolder);
  unwritable.Init();
  localizer->locKey = "shopdialog_footer";
  EXPECT_EQ(localizer->CreateLoc(unwritable), "FAIL: Loc.CreateKey failed");
  EXPECT_EQ(localizer->locKey, "shopdialog_footer");

  EditorLocalizationManager reread(source.Path());
  reread.Init();
  EXPECT_EQ(reread.Localize(game::Embedded, "shopdialog_price"), "Price");
  // The lookup accepts the key as first written, although it was stored as "shopdialog_offer".
  EXPECT_EQ(reread.Localize(game::Embedded, "ShopDialog Offer"), "Offer");
  EXPECT_EQ(reread.Localize(game::Embedded, "shopdialog_body"), "Buy things") << "a different text is not overwritten";
  EXPECT_FALSE(reread.HasKey(game::General, "shopdialog_price")) << "keys belong to their sheet";
}

}  // namespace
}  // namespace Vevidu::Game
