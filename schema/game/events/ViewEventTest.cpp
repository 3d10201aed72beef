/*
 * Checks the bytes that view events serialize to and the names that their oneof cases yield. The
 * byte checks pin field numbers and the presence of empty payloads, so a renumbered field fails
 * here.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/events/events_view.pb.h"
#include "schema/game/events/ViewEvents.h"

namespace game {
namespace {

// Takes ints so that values above 0x7F, such as 0xB2, need no cast at the call, and appends one by
// one so that zero bytes are kept.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(ViewEventTest, EmptyPayloadsKeepTheirCaseThroughEncoding) {
  ViewEvent remote;
  remote.mutable_remote_config_updated();
  EXPECT_EQ(remote.SerializeAsString(), Bytes({0x32, 0x00}));
  ViewEvent offset;
  // The tag takes two bytes here: 0xB2 0x06 decodes to 818, field 102 with wire type 2, and the
  // final 0x00 is the payload length.
  offset.mutable_time_offset();
  EXPECT_EQ(offset.SerializeAsString(), Bytes({0xB2, 0x06, 0x00}));

  ViewEvent read;
  ASSERT_TRUE(read.ParseFromString(offset.SerializeAsString()));
  EXPECT_EQ(read.ViewEventType_case(), ViewEvent::kTimeOffset);

  ViewEvent subjectOnly;
  subjectOnly.set_subject("Lobby");
  EXPECT_EQ(subjectOnly.SerializeAsString(), Bytes({0x0A, 0x05}) + "Lobby");

  IAPPurchaseViewEvent purchase;
  EXPECT_TRUE(purchase.SerializeAsString().empty());
  purchase.set_is_subscription(true);
  EXPECT_EQ(purchase.SerializeAsString(), Bytes({0x08, 0x01}));
  BigGrantViewEvent big;
  EXPECT_TRUE(big.SerializeAsString().empty());
}

TEST(ViewEventTest, CaseNamesComeFromTheFieldNames) {
  EXPECT_EQ(ViewEventTypeCaseName(ViewEvent::kIapPurchase), "IapPurchase");
  EXPECT_EQ(ViewEventTypeCaseName(ViewEvent::kWordSubmitted), "WordSubmitted");
  EXPECT_EQ(ViewEventTypeCaseName(ViewEvent::kWordSubmittedComplete), "WordSubmittedComplete");
  EXPECT_EQ(ViewEventTypeCaseName(ViewEvent::kCommandEnqueued), "CommandEnqueued");
  EXPECT_EQ(ViewEventTypeCaseName(ViewEvent::VIEWEVENTTYPE_NOT_SET), "None");
}

}  // namespace
}  // namespace game
