/*
 * Passes generated messages through protobuf's binary and JSON forms and pins the exact JSON text,
 * so a renamed field or a changed default print option fails here.
 */
#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include "game/templates/content_common.pb.h"

namespace {

TEST(SchemaRoundTripTest, BinaryAndJsonFormsKeepEveryField) {
  game::ProtoColor color;
  color.set_r(255);
  color.set_g(128);
  color.set_b(0);
  color.set_a(64);

  game::ProtoColor fromBinary;
  // The blue channel is 0, so it tests that a default value survives even though proto3 does not
  // write it.
  ASSERT_TRUE(fromBinary.ParseFromString(color.SerializeAsString()));
  EXPECT_EQ(fromBinary.SerializeAsString(), color.SerializeAsString());

  std::string json;
  ASSERT_TRUE(google::protobuf::util::MessageToJsonString(color, &json).ok());
  EXPECT_EQ(json, R"({"r":255,"g":128,"a":64})");  // zero channels are left out
  game::ProtoColor fromJson;
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(json, &fromJson).ok());
  EXPECT_EQ(fromJson.r(), 255);
  // The JSON has no "b", so this reads the field's default.
  EXPECT_EQ(fromJson.b(), 0);
}

TEST(SchemaRoundTripTest, JsonNamesAreLowerCamel) {
  game::AssetRef asset;
  asset.set_path("UI/Icons/Coin");
  asset.set_bundle_id("extra");
  std::string json;
  ASSERT_TRUE(google::protobuf::util::MessageToJsonString(asset, &json).ok());
  EXPECT_EQ(json, R"({"path":"UI/Icons/Coin","bundleId":"extra"})");
}

}  // namespace
