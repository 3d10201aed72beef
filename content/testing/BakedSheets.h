#pragma once

#include <filesystem>

#include "common/testing/FakeLocalizer.h"
#include "schema/game/templates/LocalizationSheet.h"

namespace Vevidu::Game::Testing {

// Fills a fake localizer with one sheet as the content build bakes it
// (`<sheetsDir>/<SheetName>.txt`), so that screens under test show their
// real texts. A missing file throws: a test would otherwise pass on keys.
void LoadBakedSheet(Common::FakeLocalizer& localizer, game::LocalizationSheet sheet,
                    const std::filesystem::path& sheetsDir);

}  // namespace Vevidu::Game::Testing
