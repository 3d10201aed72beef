#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/lobby/GameBoot.h"
#include "content/BakedLocalizationSheet.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Label.h"
#include "features/devtools/DevToolsTemplates.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/widgets/TextLabelLocalizer.h"

namespace Vevidu::Game {
namespace {

using ::testing::IsEmpty;
using Sheets = std::map<std::string, BakedLocalizationSheet::Phrases>;

Sheets ReadSheets(const std::string& locale) {
  Sheets sheets;
  std::vector<std::string> errors;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VEVIDU_SHEETS) / locale)) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const std::string sheet = entry.path().stem().string();
    sheets[sheet] = BakedLocalizationSheet::Parse(text.str(), sheet, errors);
  }
  return sheets;
}

bool Has(const Sheets& sheets, const std::string& sheet, const std::string& key) {
  const auto found = sheets.find(sheet);
  return found != sheets.end() && found->second.contains(BakedLocalizationSheet::FormatKey(key));
}

// Templates whose fixed texts are still English literals; no other template
// may show one. The loading screen shows its own text until the early
// localization is up, and the System sheet's loading text from then on.
const std::set<std::string> kStillInEnglish = {
    "UI/Loading/MainLoadingScreen",
};

// Every registered template as the game builds it, but for the developers' own dialogs, which stay in English.
class TemplateTextsTest : public ::testing::Test {
 protected:
  TemplateTextsTest() {
    RegisterDevToolsTemplates();
    const std::vector<std::string> tools = Engine::TemplateRegistry::Main().Paths();
    developerTools.insert(tools.begin(), tools.end());
    Engine::TemplateRegistry::Main().Reset();
    GameBoot::RegisterTemplates();
  }
  ~TemplateTextsTest() override { Engine::TemplateRegistry::Main().Reset(); }

  std::vector<std::string> PlayerFacingTemplates() const {
    std::vector<std::string> paths;
    for (const std::string& path : Engine::TemplateRegistry::Main().Paths()) {
      if (!developerTools.contains(path)) paths.push_back(path);
    }
    return paths;
  }

  std::set<std::string> developerTools;
  const Sheets english = ReadSheets("en-US");
  const Sheets french = ReadSheets("fr");
};

// The labels of `node` and its children with their paths, and the localizers with the labels they fill.
struct Texts {
  std::vector<std::pair<std::string, const Engine::Label*>> labels;
  std::vector<std::pair<std::string, const TextLabelLocalizer*>> localizers;
  std::set<const Engine::Label*> localized;

  void Collect(const Engine::Node& node, const std::string& path) {
    for (const Engine::Label* label : node.GetComponents<Engine::Label>()) labels.emplace_back(path, label);
    for (const TextLabelLocalizer* localizer : node.GetComponents<TextLabelLocalizer>()) {
      localizers.emplace_back(path, localizer);
      localized.insert(localizer->TextLabel());
    }
    for (const Engine::Node* child : node.Children()) Collect(*child, path + "/" + child->Name());
  }
};

// A French player reads French wherever our sheets have it: a template's
// fixed text is looked up by a key that both the English and the French
// sheets hold, and no label carries an English text of the sheets as a
// literal, which French would never replace, nor a key in place of its text.
TEST_F(TemplateTextsTest, AFrenchPlayerSeesNoEnglishTextTheSheetsTranslate) {
  std::map<std::string, std::string> translated;  // English text -> its sheet and key
  for (const auto& [sheet, phrases] : english) {
    const auto inFrench = french.find(sheet);
    if (inFrench == french.end()) continue;
    for (const auto& [key, text] : phrases) {
      const auto found = inFrench->second.find(key);
      if (found != inFrench->second.end() && found->second != text) translated.emplace(text, sheet + "/" + key);
    }
  }
  ASSERT_TRUE(translated.contains("Play")) << "the sheets are read";

  const std::vector<std::string> paths = PlayerFacingTemplates();
  ASSERT_FALSE(paths.empty());
  std::vector<std::string> untranslated;
  std::vector<std::string> literals;
  std::vector<std::string> noLongerEnglish;
  std::vector<std::string> keysShown;
  for (const std::string& path : paths) {
    const std::shared_ptr<Engine::Node> root = Engine::TemplateRegistry::Main().Build(path);
    ASSERT_NE(root, nullptr) << path;
    Texts texts;
    texts.Collect(*root, path);
    for (const auto& [at, localizer] : texts.localizers) {
      const std::string sheet = game::LookupName(localizer->locSheet);
      if (!Has(english, sheet, localizer->locKey) || !Has(french, sheet, localizer->locKey)) {
        untranslated.push_back(at + ": " + sheet + "/" + localizer->locKey);
      }
    }
    std::vector<std::string> shown;  // the template's English literals
    for (const auto& [at, label] : texts.labels) {
      if (texts.localized.contains(label)) continue;
      const std::string& text = label->Text();
      if (text.find('_') != std::string::npos) {
        for (const auto& [sheet, phrases] : english) {
          if (phrases.contains(BakedLocalizationSheet::FormatKey(text)))
            keysShown.push_back(at + ": " + sheet + "/" + text);
        }
      }
      const auto found = translated.find(label->Text());
      if (found != translated.end()) shown.push_back(at + ": \"" + label->Text() + "\" (" + found->second + ")");
    }
    if (!kStillInEnglish.contains(path)) {
      literals.insert(literals.end(), shown.begin(), shown.end());
    } else if (shown.empty()) {
      noLongerEnglish.push_back(path);
    }
  }
  EXPECT_THAT(untranslated, IsEmpty());
  EXPECT_THAT(literals, IsEmpty());
  EXPECT_THAT(keysShown, IsEmpty()) << "a key given to a plain label shows as it is";
  EXPECT_THAT(noLongerEnglish, IsEmpty()) << "a template whose texts moved to the sheets leaves kStillInEnglish";
}

// The developers' own parts of player-facing templates, which stay in English: the match screen's debug panel
// and the panic screen's reset and log upload.
const std::vector<std::string> kDeveloperParts = {"/DebugPanel/", "/ResetButton/", "/UploadLogsButton/"};

// Words of the template's own, a sentence or a caption such as "Door 1" that no sheet holds, read the same in
// every language: a label that is not localized carries no two words of letters, but for the templates still
// in English and the developers' parts.
TEST_F(TemplateTextsTest, NoLabelCarriesWordsTheSheetsCannotTranslate) {
  const auto isDevelopers = [](const std::string& at) {
    return std::any_of(kDeveloperParts.begin(), kDeveloperParts.end(),
                       [&at](const std::string& part) { return at.find(part) != std::string::npos; });
  };
  const auto isWords = [](const std::string& text) {
    int words = 0;
    bool inWord = false;
    for (const char c : text) {
      const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
      if (letter && !inWord) ++words;
      inWord = letter;
    }
    return words >= 2;
  };
  std::vector<std::string> worded;
  for (const std::string& path : PlayerFacingTemplates()) {
    if (kStillInEnglish.contains(path)) continue;
    const std::shared_ptr<Engine::Node> root = Engine::TemplateRegistry::Main().Build(path);
    ASSERT_NE(root, nullptr) << path;
    Texts texts;
    texts.Collect(*root, path);
    for (const auto& [at, label] : texts.labels) {
      if (!texts.localized.contains(label) && isWords(label->Text()) && !isDevelopers(at))
        worded.push_back(at + ": \"" + label->Text() + "\"");
    }
  }
  EXPECT_THAT(worded, IsEmpty());
}

// Texts that French writes as English does: names, units, numbers and words both languages share.
const std::set<std::string> kSameInFrench = {"{amount}",  "{amount} h", "{curr}/{max}", "{quantity} {resourceName}",
                                             "x{amount}", "Bonus",      "Bronze",       "Champion",
                                             "Chat",      "Collection", "Divisions",    "Fruits",
                                             "Jokers",    "minutes",    "OK",           "Pellmora",
                                             "Photo",     "point",      "points",       "Points",
                                             "Pro I",     "Pro II",     "Pro III",      "Sandwich",
                                             "Scores",    "Sprint",     "Stats",        "Temple",
                                             "Tickets",   "Total",      "VIP",          "XP"};

// Every phrase of the English sheets that the French sheets hold reads in
// French there, not as an English copy a French player would meet.
TEST_F(TemplateTextsTest, TheFrenchSheetsTranslateTheirEnglishPhrases) {
  std::vector<std::string> copied;
  for (const auto& [sheet, phrases] : english) {
    const auto inFrench = french.find(sheet);
    ASSERT_NE(inFrench, french.end()) << sheet;
    for (const auto& [key, text] : phrases) {
      const auto found = inFrench->second.find(key);
      if (found == inFrench->second.end() || found->second != text) continue;
      if (kSameInFrench.contains(text)) continue;
      copied.push_back(sheet + "/" + key + ": " + text);
    }
  }
  EXPECT_THAT(copied, IsEmpty());
}

// French sets its "!", "?", ":" and ";" apart from the word before by a space that no line breaks at (U+00A0, or the
// narrow U+202F); a mark may also follow another, as in "?!". With a plain space, a phrase that just fills its line
// would leave its mark alone on the next; with none, it is not written as French writes it.
bool KeepsItsMarksOnTheLineOfTheirWord(std::string_view text) {
  static constexpr std::string_view kMarks = "!?:;";
  static constexpr std::array<std::string_view, 2> kNoBreakSpaces = {"\xc2\xa0", "\xe2\x80\xaf"};
  for (std::size_t at = text.find_first_of(kMarks); at != std::string_view::npos;
       at = text.find_first_of(kMarks, at + 1)) {
    const std::string_view before = text.substr(0, at);
    if (!before.empty() && kMarks.find(before.back()) != std::string_view::npos) continue;
    if (std::ranges::none_of(kNoBreakSpaces, [&](std::string_view space) { return before.ends_with(space); }))
      return false;
  }
  return true;
}

TEST(FrenchMarksTest, EachMarkFollowsASpaceNoLineBreaksAt) {
  const struct {
    const char* text;
    bool kept;
  } cases[] = {
      {"Bonjour\xc2\xa0!", true},
      {"Quoi\xe2\x80\xaf?!", true},
      {"Pr\xc3\xaat\xc2\xa0? Allez\xc2\xa0!", true},
      {"Sans marque", true},
      {"Bonjour !", false},
      {"Bonjour!", false},
      {"Pr\xc3\xaat\xc2\xa0? Allez!", false},
      // The last byte of "\xc3\xa0" is that of the no-break space, but the letter is no space.
      {"Voil\xc3\xa0!", false},
      {"!", false},
  };
  for (const auto& c : cases) EXPECT_EQ(KeepsItsMarksOnTheLineOfTheirWord(c.text), c.kept) << c.text;
}

TEST_F(TemplateTextsTest, TheFrenchSheetsKeepTheirMarksOnTheLineOfTheirWord) {
  std::vector<std::string> breakable;
  for (const auto& [sheet, phrases] : french) {
    for (const auto& [key, text] : phrases) {
      if (!KeepsItsMarksOnTheLineOfTheirWord(text)) breakable.push_back(sheet + "/" + key + ": " + text);
    }
  }
  EXPECT_THAT(breakable, IsEmpty());
}

}  // namespace
}  // namespace Vevidu::Game
