/*
 * Reads one baked sheet's text file whole, parses it and sets each phrase in the fake localizer
 * under that same sheet.
 */
#include "content/testing/BakedSheets.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/BakedLocalizationSheet.h"

namespace Vevidu::Game::Testing {

void LoadBakedSheet(Common::FakeLocalizer& localizer, game::LocalizationSheet sheet,
                    const std::filesystem::path& sheetsDir) {
  // The looked-up name is used three times: as the file's stem, in the exception text and as the
  // name handed to the parser.
  const std::string name = game::LookupName(sheet);
  std::ifstream file(sheetsDir / (name + ".txt"));
  if (!file) throw std::runtime_error("No baked sheet " + name);
  std::stringstream text;
  text << file.rdbuf();
  std::vector<std::string> errors;
  for (const auto& [key, phrase] : BakedLocalizationSheet::Parse(text.str(), name, errors))
    localizer.SetPhrase(sheet, key, phrase);
}

}  // namespace Vevidu::Game::Testing
