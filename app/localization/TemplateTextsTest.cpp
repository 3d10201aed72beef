#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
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

// Templates whose fixed texts are still English literals, waiting for their
// move to the sheets; no other template may show one.
const std::set<std::string> kStillInEnglish = {
    "SceneElements/MainScene/DailyLeaderboardDialog",
    "SceneElements/MainScene/LadderView",
    "UI/Dialogs/AdLadderDialog",
    "UI/Dialogs/ChestHelpDialog",
    "UI/Dialogs/ChestOpenedDialog",
    "UI/Dialogs/ChestOverlayDialog",
    "UI/Dialogs/CollectionHelpDialog",
    "UI/Dialogs/Crossword/MatchEndDialog",
    "UI/Dialogs/DecorateTutorialDialog",
    "UI/Dialogs/DecorationCompletedDialog",
    "UI/Dialogs/DecorationGalleryDialog",
    "UI/Dialogs/EventChestOverlayDialog",
    "UI/Dialogs/ExtraLetterPowerupDialog",
    "UI/Dialogs/FeatureUnlocked/DuelJourney",
    "UI/Dialogs/FeatureUnlocked/Events",
    "UI/Dialogs/FeatureUnlocked/Leagues",
    "UI/Dialogs/FeatureUnlocked/Teams",
    "UI/Dialogs/FtueRewardDialog",
    "UI/Dialogs/FtueSoloCompleteDialog",
    "UI/Dialogs/KeepStreakDialog",
    "UI/Dialogs/LevelUpDialog",
    "UI/Dialogs/NewTilesDialog",
    "UI/Dialogs/NotEnoughDialog",
    "UI/Dialogs/RankingOverDialog",
    "UI/Dialogs/ScrambleTutorialDialog",
    "UI/Dialogs/SettingsDialog",
    "UI/Dialogs/SingleTimeGrantDialog",
    "UI/Dialogs/SkipTutorialDialog",
    "UI/Dialogs/StageDetailsDialog/StageDetailsDialog",
    "UI/Dialogs/SubscriberChestOverlayDialog",
    "UI/Dialogs/SubscriberRewardsDialog",
    "UI/Dialogs/TeamsDialog",
    "UI/Dialogs/TileEquipDialog",
    "UI/Dialogs/W2EPromptDialog",
    "UI/FTUE/FtueBasicRules",
    "UI/FTUE/FtueComboRules",
    "UI/FTUE/FtueGameRules",
    "UI/FTUE/FtueMajorHandRules",
    "UI/FTUE/FtueScoreRules",
    "UI/FTUE/RuleDialog2",
    "UI/FTUE/RuleDialog3",
    "UI/FTUE/TutorialOverlay",
    "UI/FeatureBar/DecorationHudButton",
    "UI/HomeTabs/DecorationTab",
    "UI/Loading/ErrorBanner",
    "UI/Loading/MainLoadingScreen",
    "UI/Match/GameSettingsOverlay",
    "UI/Match/MatchEndSequence",
    "UI/Match/RoundOverSequence",
    "UI/Screens/Game",
    "UI/Screens/Game_TurnBased",
    "UI/Screens/Lobby",
    "UI/Shop/Items/ShopChestsItem",
    "UI/Widgets/FeatureBar",
    "UI/Widgets/HamburgerSettingsWindow",
    "UI/Widgets/NewBadgeWidget",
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
// literal, which French would never replace.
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
  EXPECT_THAT(noLongerEnglish, IsEmpty()) << "a template whose texts moved to the sheets leaves kStillInEnglish";
}

}  // namespace
}  // namespace Vevidu::Game
