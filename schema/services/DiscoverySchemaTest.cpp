/*
 * Checks how the discovery messages read from JSON under protobuf's default parse rules, and what
 * the small helpers return when parts of a reply are absent. The tests fix the key spellings a
 * reply may use, since a misspelt key fails the whole parse.
 */
#include <gtest/gtest.h>

#include <string>

#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>

#include "schema/services/discovery/GlobalConfiguration.h"
#include "schema/services/discovery/ProductDetails.h"
#include "services/discovery/discovery.pb.h"

namespace Vevidu::Services::Discovery {
namespace {

template <class T>
bool Parse(const std::string& json, T& message) {
  // Default options are used, so an unknown key is an error and is not skipped.
  return google::protobuf::util::JsonStringToMessage(json, &message).ok();
}

TEST(DiscoverySchemaTest, TheReplyReadsWithTheDefaultJsonRules) {
  ServiceDiscoveryResponse empty;
  ASSERT_TRUE(Parse("{}", empty));
  EXPECT_FALSE(empty.has_app_details());
  EXPECT_FALSE(empty.has_geo_ip_information());
  EXPECT_FALSE(empty.has_full_catalog());
  EXPECT_TRUE(empty.remote_config().empty());

  ServiceDiscoveryResponse byJsonName;
  ServiceDiscoveryResponse byFieldName;
  ASSERT_TRUE(Parse(R"({"currentTimeNano":"1700000000000000000"})", byJsonName));
  // The parser takes a field's original name as well as its JSON name. The 64-bit value is quoted,
  // as JSON numbers may lose digits at that size.
  ASSERT_TRUE(Parse(R"({"current_time_nano":"1700000000000000000"})", byFieldName));
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(byJsonName, byFieldName));

  ServiceDiscoveryResponse misplaced;
  EXPECT_FALSE(Parse(R"({"cdnUrl":"cdn.example.com"})", misplaced));
}

TEST(DiscoverySchemaTest, CatalogueKeysAreDecimalTextAndPlatformNamesKeepTheirCase) {
  ProductCatalog catalog;
  // JSON object keys are text, so the integer map key 12 is written as "12".
  ASSERT_TRUE(Parse(R"({"products":{"12":{"productId":"12"}}})", catalog));
  ASSERT_EQ(catalog.products().count(12), 1u);
  EXPECT_EQ(catalog.products().at(12).product_id(), 12);
  EXPECT_FALSE(catalog.products().at(12).has_production_application());
  // An unset application reads as the default instance, whose URL is empty.
  EXPECT_EQ(AppUrl(catalog.products().at(12)), "");

  GlobalConfiguration configuration;
  ASSERT_TRUE(Parse(R"({"iOS":{"minVersion":"1.0.0"},"Android":{"minVersion":"2.0.0"}})", configuration));
  EXPECT_EQ(configuration.ios().min_version(), "1.0.0");
  ASSERT_NE(PlatformConfiguration(configuration), nullptr);
  EXPECT_EQ(PlatformConfiguration(configuration)->min_version(), "2.0.0");
  EXPECT_EQ(PlatformConfiguration(GlobalConfiguration()), nullptr);

  GlobalConfiguration lowerCase;
  // Key matching is case-sensitive: "iOS" parses above, "ios" is unknown.
  EXPECT_FALSE(Parse(R"({"ios":{}})", lowerCase));
}

}  // namespace
}  // namespace Vevidu::Services::Discovery
