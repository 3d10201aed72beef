/*
 * Sends generated messages through the binary and the JSON form and expects them back unchanged.
 * Each test parameter is a message descriptor that leads to its file, and the test walks that
 * file's top-level messages. For each one, `ExpectRoundTrips` makes an instance, lets `Filler` set
 * its fields through reflection, and compares what each form returns with the original. Nested
 * types are covered where a field reaches them within the filling depth.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>

#include "game/commands/commands.pb.h"
#include "game/events/events_model.pb.h"
#include "game/events/events_view.pb.h"
#include "game/templates/application_version.pb.h"
#include "game/templates/manifest.pb.h"
#include "services/discovery/discovery.pb.h"
#include "services/identity/identity.pb.h"
#include "services/storage/storage.pb.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Fills every field of a message with a value of its own, recursing into
// message fields a few levels deep, so that a round trip shows any field that
// one of the two forms loses.
class Filler {
 public:
  // `depth` is the number of message levels still to fill below this one, which also ends the
  // recursion for types that contain themselves. At 0 the scalar fields are still set, a singular
  // message field stays unset, and a repeated one gets empty elements.
  void Fill(Message& message, int depth) {
    const Descriptor* descriptor = message.GetDescriptor();
    // A timestamp's JSON form is a date string, and its nanos must lie in 0 to 999999999. The
    // general path would give them a negative number, which the JSON conversion refuses.
    if (descriptor->full_name() == "google.protobuf.Timestamp") {
      FillTimestamp(message);
      return;
    }
    for (int i = 0; i < descriptor->field_count(); ++i) {
      const FieldDescriptor* field = descriptor->field(i);
      // Only the last member of a oneof would survive; fill the first only.
      if (field->real_containing_oneof() != nullptr && field->index_in_oneof() != 0) continue;
      // Must come before the repeated check, because reflection reports a map field as repeated
      // too.
      if (field->is_map()) {
        FillMapEntry(message, field, depth);
      } else if (field->is_repeated()) {
        // Two elements, so that a lost, merged or reordered element shows.
        for (int n = 0; n < 2; ++n) AddValue(message, field, depth);
      } else {
        SetValue(message, field, depth);
      }
    }
  }

 private:
  void FillTimestamp(Message& message) {
    const Descriptor* d = message.GetDescriptor();
    message.GetReflection()->SetInt64(&message, d->FindFieldByName("seconds"), 1700000000 + next_++);
    // 5000 ns is 5 microseconds, so the JSON text needs a fraction of a second and a form that
    // drops it fails the comparison.
    message.GetReflection()->SetInt32(&message, d->FindFieldByName("nanos"), 5000);
  }

  void FillMapEntry(Message& message, const FieldDescriptor* field, int depth) {
    // Reflection treats a map as a list of entry messages, so a key and a value set on a new entry
    // add one pair.
    Message* entry = message.GetReflection()->AddMessage(&message, field);
    SetValue(*entry, field->message_type()->map_key(), depth);
    SetValue(*entry, field->message_type()->map_value(), depth);
  }

  void SetValue(Message& message, const FieldDescriptor* field, int depth) {
    const Reflection* r = message.GetReflection();
    // Counting starts at 1, so numbers never equal the default 0; a lost field without presence
    // would otherwise compare equal.
    const int v = ++next_;
    switch (field->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32: r->SetInt32(&message, field, -v); break;
      // Ten billion does not fit in 32 bits, so a value cut to that width would show.
      case FieldDescriptor::CPPTYPE_INT64: r->SetInt64(&message, field, 10000000000LL + v); break;
      case FieldDescriptor::CPPTYPE_UINT32: r->SetUInt32(&message, field, v); break;
      case FieldDescriptor::CPPTYPE_UINT64: r->SetUInt64(&message, field, v); break;
      // Halves, and the quarters used for floats, are exact in binary, so the exact comparison is
      // not upset by rounding in the JSON text.
      case FieldDescriptor::CPPTYPE_DOUBLE: r->SetDouble(&message, field, v + 0.5); break;
      case FieldDescriptor::CPPTYPE_FLOAT: r->SetFloat(&message, field, v + 0.25f); break;
      // False is the default and could vanish unnoticed.
      case FieldDescriptor::CPPTYPE_BOOL: r->SetBool(&message, field, true); break;
      case FieldDescriptor::CPPTYPE_ENUM: r->SetEnum(&message, field, LastValue(field)); break;
      case FieldDescriptor::CPPTYPE_STRING: r->SetString(&message, field, "text " + std::to_string(v)); break;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        if (depth > 0) Fill(*r->MutableMessage(&message, field), depth - 1);
        break;
    }
  }

  // Mirrors `SetValue` for repeated fields: reflection has separate Add calls, and using a Set
  // call on a repeated field is a fatal error.
  void AddValue(Message& message, const FieldDescriptor* field, int depth) {
    const Reflection* r = message.GetReflection();
    const int v = ++next_;
    switch (field->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32: r->AddInt32(&message, field, -v); break;
      case FieldDescriptor::CPPTYPE_INT64: r->AddInt64(&message, field, 10000000000LL + v); break;
      case FieldDescriptor::CPPTYPE_UINT32: r->AddUInt32(&message, field, v); break;
      case FieldDescriptor::CPPTYPE_UINT64: r->AddUInt64(&message, field, v); break;
      case FieldDescriptor::CPPTYPE_DOUBLE: r->AddDouble(&message, field, v + 0.5); break;
      case FieldDescriptor::CPPTYPE_FLOAT: r->AddFloat(&message, field, v + 0.25f); break;
      // The counter rises by one per element, so the two elements of a bool list differ.
      case FieldDescriptor::CPPTYPE_BOOL: r->AddBool(&message, field, v % 2 == 0); break;
      case FieldDescriptor::CPPTYPE_ENUM: r->AddEnum(&message, field, LastValue(field)); break;
      case FieldDescriptor::CPPTYPE_STRING: r->AddString(&message, field, "item " + std::to_string(v)); break;
      case FieldDescriptor::CPPTYPE_MESSAGE: {
        Message* added = r->AddMessage(&message, field);
        // The element exists even at depth 0, where it stays empty; the round trip must still keep
        // the count.
        if (depth > 0) Fill(*added, depth - 1);
        break;
      }
    }
  }

  static const google::protobuf::EnumValueDescriptor* LastValue(const FieldDescriptor* field) {
    // The last declared value rather than the first, which is the usual default and would hide a
    // loss.
    return field->enum_type()->value(field->enum_type()->value_count() - 1);
  }

  int next_ = 0;
};

void ExpectRoundTrips(const Message& prototype) {
  SCOPED_TRACE(prototype.GetDescriptor()->full_name());
  std::unique_ptr<Message> original(prototype.New());
  // A new `Filler` per message restarts the numbering at 1, so a message gets the same values
  // whatever ran before it.
  Filler().Fill(*original, 2);

  std::unique_ptr<Message> fromBinary(prototype.New());
  // A failed assertion leaves this function only; the caller goes on with the file's next message.
  ASSERT_TRUE(fromBinary->ParseFromString(original->SerializeAsString()));
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*fromBinary, *original));

  std::string json;
  ASSERT_TRUE(google::protobuf::util::MessageToJsonString(*original, &json).ok());
  std::unique_ptr<Message> fromJson(prototype.New());
  // Parsing rejects unknown field names by default, so a name written in one way and read in
  // another fails here.
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(json, fromJson.get()).ok()) << json;
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*fromJson, *original)) << json;
}

// Every message of each file, filled and read back in both forms. The file is
// named by one of its messages, which also keeps its code linked in.
class CommandSchemaRoundTripTest : public ::testing::TestWithParam<const Descriptor*> {};

TEST_P(CommandSchemaRoundTripTest, EveryMessageKeepsEveryFieldInBinaryAndJsonForm) {
  const auto* file = GetParam()->file();
  SCOPED_TRACE(file->name());
  // Without this, a file without messages would pass with nothing checked.
  ASSERT_GT(file->message_type_count(), 0);
  for (int i = 0; i < file->message_type_count(); ++i) {
    // The factory owns the prototype, so it is not deleted here; `ExpectRoundTrips` makes its own
    // instances from it.
    const Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(file->message_type(i));
    ASSERT_NE(prototype, nullptr);
    ExpectRoundTrips(*prototype);
  }
}

// To cover another schema file, add one of its messages. The message's short name becomes the
// test's name, and those must be unique within the suite, even across packages.
INSTANTIATE_TEST_SUITE_P(
    Files, CommandSchemaRoundTripTest,
    ::testing::Values(game::ModelEvent::descriptor(), game::ViewEvent::descriptor(), game::PlayerCommand::descriptor(),
                      game::ScoreAchievementCommand::descriptor(), game::LogAdRevenueCommand::descriptor(),
                      game::MarkMOTDSeenCommand::descriptor(), game::AdminCommand::descriptor(),
                      game::SetDailyLeaderboardCommand::descriptor(), game::RaceModeScoreCommand::descriptor(),
                      game::CreateLocalMatchCommand::descriptor(), game::GrantResourceCommand::descriptor(),
                      game::TemplePurchasePickaxeCommand::descriptor(), game::ApplyTrustedPurchaseCommand::descriptor(),
                      game::SaveInviteLinkCommand::descriptor(), game::SetBotTilesCommand::descriptor(),
                      game::SubmitWordCommand::descriptor(), game::ApplicationVersion::descriptor(),
                      game::AssetManifest::descriptor(),
                      Vevidu::Services::Discovery::ServiceDiscoveryResponse::descriptor(),
                      Vevidu::Services::Identity::Account::descriptor(),
                      Vevidu::Services::Storage::SaveState::descriptor()),
    [](const ::testing::TestParamInfo<const Descriptor*>& info) { return info.param->name(); });

}  // namespace
