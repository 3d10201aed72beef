/*
 * Checks which localization sheet and key a template's name, description and resource amount are
 * looked up under. Each test runs against a pack of four small templates and a fake localizer that
 * supplies the phrases and records the lookups, so a test can assert both the text returned and
 * where it was sought.
 */
#include "content/EntityTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/CultureInfo.h"

#include "common/hub/testing/HubScope.h"
#include "common/testing/FakeLocalizer.h"
#include "content/testing/TestContentManager.h"

namespace game {
namespace {

using Vevidu::Game::HubScope;
using Vevidu::Game::ServiceLocator;

// Covers the four component combinations: resource only, purchase only, both, and neither.
Vevidu::Game::TestContentPack Pack() {
  Vevidu::Game::TestContentPack pack;
  pack.Add(1, "e_coins").mutable_components()->mutable_resource();
  pack.Add(2, "e_gem_bundle").mutable_components()->mutable_iap();
  auto* both = pack.Add(3, "e_bundle_resource").mutable_components();
  both->mutable_iap();
  both->mutable_resource();
  pack.Add(4, "e_feature");
  return pack;
}

class EntityTemplateTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the hub scope already exists when the manager is
  // installed. Since hubs is declared after content, it is also destroyed before content.
  EntityTemplateTest() { ServiceLocator::SetGlobalEntityTemplateManager(&content.Manager()); }

  const EntityTemplate& Get(int id) { return *content.Manager().GetEntityTemplateById(id); }

  Vevidu::Game::TestContentManager content{Pack()};
  HubScope hubs;
  Vevidu::Common::FakeLocalizer localizer;
};

TEST_F(EntityTemplateTest, TheSheetFollowsTheComponents) {
  EXPECT_EQ(FriendlyNameSheet(Get(1)), Resources);
  EXPECT_EQ(FriendlyNameSheet(Get(2)), IAPLocalizationSheet);
  EXPECT_EQ(FriendlyNameSheet(Get(3)), IAPLocalizationSheet);
  EXPECT_EQ(FriendlyNameSheet(Get(4)), General);
}

TEST_F(EntityTemplateTest, LocalizeGivesTheSingularNameWhateverTheQuantity) {
  localizer.SetPhrase(Resources, "e_coins", "Coin");
  localizer.SetPhrase(Resources, "e_coins_plural", "Coins");
  EXPECT_EQ(Localize(Get(1), 3), "Coin");
  EXPECT_EQ(Localize(Get(1), 1), "Coin");
  EXPECT_EQ(GetFriendlyName(Get(1), 3), "Coins");
  // One lookup for each of the three calls above, so neither the singular nor the plural form
  // tries a second key.
  ASSERT_EQ(localizer.Lookups().size(), 3u);
  EXPECT_EQ(localizer.Lookups()[0].key, "e_coins");
  EXPECT_EQ(localizer.Lookups()[0].sheet, Resources);
}

TEST_F(EntityTemplateTest, DescriptionsIgnoreThePurchaseComponent) {
  localizer.SetPhrase(Resources, "e_bundle_resource_desc", "A bundle");
  localizer.SetPhrase(IAPLocalizationSheet, "e_bundle_resource", "Bundle");
  EXPECT_EQ(GetDesc(Get(3)), "A bundle");
  EXPECT_EQ(GetFriendlyName(Get(3), 1), "Bundle");
  EXPECT_EQ(localizer.Lookups().back().sheet, IAPLocalizationSheet);
  // Called only for the lookup it records: with neither component the sheet is General.
  GetDesc(Get(4));
  EXPECT_EQ(localizer.Lookups().back().sheet, General);
  EXPECT_EQ(localizer.Lookups().back().key, "e_feature_desc");
}

TEST_F(EntityTemplateTest, ResourceAmountsNameTheQuantityUnlessItIsASingleOne) {
  localizer.SetPhrase(Resources, "e_coins", "Coin");
  localizer.SetPhrase(Resources, "e_coins_plural", "Coins");
  localizer.SetPhrase(General, "resource_amount", "{quantity} {resourceName}");
  const auto previous = Vevidu::Common::CultureInfo::CurrentCulture();
  Vevidu::Common::CultureInfo::SetCurrentCulture(Vevidu::Common::CultureInfo("en-US"));
  struct Case {
    std::int64_t quantity;
    bool force;
    std::string expected;
  };
  // An unforced quantity of one drops the number, while zero takes the plural; the last case
  // depends on the en-US digit grouping set above.
  for (const Case& c : std::vector<Case>{
           {1, false, "Coin"}, {1, true, "1 Coin"}, {0, false, "0 Coins"}, {1234567, false, "1,234,567 Coins"}}) {
    SCOPED_TRACE(c.quantity);
    EXPECT_EQ(LocalizeResource(Get(1), c.quantity, c.force), c.expected);
  }
  // The current culture outlives the test, so it is put back. A failing EXPECT in the loop does
  // not return early, so this line is still reached.
  Vevidu::Common::CultureInfo::SetCurrentCulture(previous);
}

}  // namespace
}  // namespace game
