#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/testing/TempDirectory.h"
#include "game/templates/content_localization.pb.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// Each sheet file, named as the schema names its sheet, lands in the set under
// the name the game looks it up by: the store's sheet was left out before.
TEST(LocalizationCompilerTest, EverySheetFileLandsUnderTheNameTheGameLooksUp) {
  Vevidu::Common::TempDirectory dir;
  Write(dir.Path() / "sheets" / "General.txt", "greeting=Hello!\n");
  Write(dir.Path() / "sheets" / "IAPLocalizationSheet.txt", "e_IapCoinPack=Coin Chest\n");
  const fs::path set = dir.Path() / "Localization-en-US.bin";
  const std::string command = std::string(LOCALIZATION_COMPILER) + " --sheets '" + (dir.Path() / "sheets").string() +
                              "' --locale en-US --set '" + set.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  game::LocalizationSet compiled;
  std::ifstream in(set, std::ios::binary);
  ASSERT_TRUE(compiled.ParseFromIstream(&in));
  EXPECT_EQ(compiled.locale(), "en-US");
  ASSERT_TRUE(compiled.sheets().contains("IaplocalizationSheet"));
  EXPECT_EQ(compiled.sheets().at("IaplocalizationSheet").phrases().at("e_iapcoinpack"), "Coin Chest")
      << "keys are kept in lower case";
  EXPECT_EQ(compiled.sheets().at("General").phrases().at("greeting"), "Hello!");
}

// Every locale's folder is packed: the default locale's sheets where the game
// has always read them, another locale's under its own folder.
TEST(LocalizationCompilerTest, TheAppPacksTheBakedSheetsOfEveryLocale) {
  Vevidu::Common::TempDirectory dir;
  Write(dir.Path() / "sheets" / "en-US" / "General.txt", "greeting=Hello!\n");
  Write(dir.Path() / "sheets" / "fr" / "General.txt", "greeting=Bonjour !\n");
  Write(dir.Path() / "settings.json", "{}");
  const fs::path source = dir.Path() / "Baked.cpp";
  const std::string command = std::string(LOCALIZATION_COMPILER) + " --sheets '" + (dir.Path() / "sheets").string() +
                              "' --locale en-US --settings '" + (dir.Path() / "settings.json").string() +
                              "' --embed '" + source.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::ifstream in(source);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Pack(\"Localization/General\""), std::string::npos);
  EXPECT_NE(text.find("Pack(\"Localization/fr/General\""), std::string::npos);
  EXPECT_EQ(text.find("Localization/en-US/"), std::string::npos);
}

}  // namespace
