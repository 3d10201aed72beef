#include "tools/explorer/GameCulture.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text/CultureInfo.h"

namespace Vevidu::Tools::Explorer {
namespace {

// A walk on a French device whose game still writes English numbers is told so, with both ways of writing;
// a game that writes its device's numbers, or a walk that asked for no culture (the machine's), passes.
TEST(GameCultureTest, AGameThatDoesNotWriteItsDevicesNumbersIsTold) {
  struct Case {
    const char* game;
    const char* asked;
    bool told;
  };
  for (const Case& c : {Case{"en-US", "fr-FR", true}, Case{"fr-FR", "en-US", true}, Case{"fr-FR", "fr-FR", false},
                        Case{"en-US", "en-US", false}, Case{"en-US", "", false}}) {
    SCOPED_TRACE(std::string(c.game) + " asked " + c.asked);
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo(c.game));
    EXPECT_EQ(GameCulture::Reported(), c.game);
    const auto wrong = GameCulture::NotApplied(c.asked);
    ASSERT_EQ(wrong.has_value(), c.told);
    if (c.told) {
      EXPECT_NE(wrong->find(Common::CultureInfo(c.game).FormatN0(std::int64_t{12500})), std::string::npos) << *wrong;
      EXPECT_NE(wrong->find(Common::CultureInfo(c.asked).FormatN0(std::int64_t{12500})), std::string::npos) << *wrong;
    }
  }
  Common::CultureInfo::ResetCurrentCulture();
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
