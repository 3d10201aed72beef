/*
 * Checks the client through its public calls and the records it exposes. One test follows a full
 * accepted session, one runs a table of calls that must each be refused, and one covers resetting
 * the shared instance. The first two build local clients, so only the last touches process-wide
 * state. The expected strings fix the exact log format, so a change to Text(), Joined() or
 * Refuse() has to be matched here.
 */
#include "platform/analytics/AmplitudeClient.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Platform::Analytics {
namespace {

using Strings = std::vector<std::string>;

// Distinctive enough that finding it in a log line can only mean the key was written out.
constexpr const char* kKey = "test-only-product-key";

TEST(AmplitudeClientTest, RecordsEveryCallInOrderWithTypedValuesAndNeverTheKey) {
  AmplitudeClient client;
  client.SetTrackingSessionEvents(true);
  client.Init(kKey);
  client.SetUserId("123");
  // Each value's C++ type is part of the test: std::any stores exactly what it is given, so 0.5
  // arrives as a double, 0.1f as a float, and the text must be a std::string because a bare
  // literal is refused.
  client.LogEvent("match-start.v2", {{"won", true},
                                     {"score", std::int64_t{-12}},
                                     {"ratio", 0.5},
                                     {"mode", std::string("classic")},
                                     {"turn", std::int32_t{3}},
                                     {"fill", 0.1f}});
  client.LogRevenue("gems_large", 2, 4.99);
  client.SetUserProperties(
      {{"customUserId", std::string("123")}, {"levels", std::vector<std::int64_t>{1, 2}}, {"sound", true}});
  // The second update covers the types the first leaves out: a plain int, a float, and a list of
  // each.
  client.SetUserProperties(
      {{"games", 7}, {"fill", 0.1f}, {"rounds", std::vector<std::int32_t>{4, 5}}, {"odds", std::vector<float>{0.1f}}});

  // Properties appear in the order given, since they travel in a vector of pairs. Lists print in
  // square brackets and strings in quotes.
  EXPECT_EQ(
      client.Calls(),
      (Strings{"SetTrackingSessionEvents true", "Init apiKey=<set>", "SetUserId 123",
               "LogEvent match-start.v2 {won=true, score=-12, ratio=0.5, mode=\"classic\", turn=3, fill=0.1}",
               "LogRevenue gems_large x2 4.99", "SetUserProperties {customUserId=\"123\", levels=[1, 2], sound=true}",
               "SetUserProperties {games=7, fill=0.1, rounds=[4, 5], odds=[0.1]}"}));
  EXPECT_TRUE(client.Refusals().empty());
  EXPECT_TRUE(client.TracksSessionEvents());
  // The key is kept in full for ApiKey(); the loop below shows that it reaches none of the log
  // lines.
  EXPECT_EQ(client.ApiKey(), kKey);
  for (const auto& call : client.Calls()) EXPECT_EQ(call.find(kKey), std::string::npos) << call;

  // The event name and the values arrive as given, each with its own type.
  ASSERT_EQ(client.Events().size(), 1U);
  const auto& event = client.Events()[0];
  EXPECT_EQ(event.type, "match-start.v2");
  ASSERT_EQ(event.properties.size(), 6U);
  // Comparing variants compares the held type as well as the value, so an int64 3 would not equal
  // the int32 3 expected for "turn".
  EXPECT_EQ(event.properties[0].second, AmplitudeClient::EventValue(true));
  EXPECT_EQ(event.properties[1].second, AmplitudeClient::EventValue(std::int64_t{-12}));
  EXPECT_EQ(event.properties[2].second, AmplitudeClient::EventValue(0.5));
  EXPECT_EQ(event.properties[3].second, AmplitudeClient::EventValue(std::string("classic")));
  EXPECT_EQ(event.properties[4].second, AmplitudeClient::EventValue(std::int32_t{3}));
  EXPECT_EQ(event.properties[5].second, AmplitudeClient::EventValue(0.1f));
  ASSERT_EQ(client.UserPropertyUpdates().size(), 2U);
  // The 32-bit setters keep their type.
  EXPECT_EQ(client.UserPropertyUpdates()[1][0].second, AmplitudeClient::UserValue(std::int32_t{7}));
  // The indices read as update, then property: [1][1] is "fill" in the second SetUserProperties()
  // call.
  EXPECT_EQ(client.UserPropertyUpdates()[1][1].second, AmplitudeClient::UserValue(0.1f));
  EXPECT_EQ(client.UserPropertyUpdates()[1][2].second, AmplitudeClient::UserValue(std::vector<std::int32_t>{4, 5}));
  EXPECT_EQ(client.UserPropertyUpdates()[1][3].second, AmplitudeClient::UserValue(std::vector<float>{0.1f}));
  ASSERT_EQ(client.Revenues().size(), 1U);
  EXPECT_EQ(client.Revenues()[0].quantity, 2);
}

TEST(AmplitudeClientTest, RefusesWhatTheSdkWouldNotTakeAndRecordsIt) {
  struct Case {
    const char* name;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer and
    // work only on the client passed in.
    void (*call)(AmplitudeClient&);
    // The start of the expected refusal, not necessarily the whole line.
    const char* refusal;
  };
  const Case cases[] = {
      {"event before init", [](AmplitudeClient& c) { c.LogEvent("early"); }, "Refused LogEvent early: not initialised"},
      {"16-bit integer property",
       [](AmplitudeClient& c) {
         c.Init(kKey);
         // The valid "slot" comes first on purpose of the check below: it has already been
         // converted when "count" fails, and must still not be stored.
         c.LogEvent("turn", {{"slot", std::int64_t{3}}, {"count", std::int16_t{3}}});
       },
       "Refused LogEvent turn: property count has the unsupported type short"},
      {"unsigned user property",
       [](AmplitudeClient& c) {
         c.Init(kKey);
         // The U suffix makes this an unsigned int, which matches none of the accepted types
         // although the value would fit in one.
         c.SetUserProperties({{"games", 7U}});
       },
       "Refused SetUserProperties: property games has the unsupported type unsigned int"},
      {"C string property",
       [](AmplitudeClient& c) {
         c.Init(kKey);
         // The literal decays to a const char pointer inside std::any, which is not a std::string.
         c.LogEvent("turn", {{"mode", "classic"}});
       },
       "Refused LogEvent turn: property mode has the unsupported type char const*"},
      {"list property",
       [](AmplitudeClient& c) {
         c.Init(kKey);
         // Lists are accepted for user properties but not for event properties. The expected text
         // stops before the type name, whose spelling depends on the standard library.
         c.LogEvent("turn", {{"cards", std::vector<std::string>{"a"}}});
       },
       "Refused LogEvent turn: property cards has the unsupported type"},
      {"empty value",
       [](AmplitudeClient& c) {
         c.Init(kKey);
         // An empty std::any has no type to name, so the refusal says "nothing".
         c.LogEvent("turn", {{"none", std::any()}});
       },
       "Refused LogEvent turn: property none has the unsupported type nothing"},
      {"dictionary user property",
       [](AmplitudeClient& c) {
         c.Init(kKey);
         c.SetUserProperties({{"prefs", std::map<std::string, int>{}}});
       },
       "Refused SetUserProperties: property prefs has the unsupported type"},
      {"session events after init",
       [](AmplitudeClient& c) {
         c.Init(kKey);
         c.SetTrackingSessionEvents(true);
       },
       "Refused SetTrackingSessionEvents: after Init"},
      {"init without a key", [](AmplitudeClient& c) { c.Init(""); }, "Refused Init: no API key"},
      {"second init",
       [](AmplitudeClient& c) {
         c.Init(kKey);
         // Refused even with the same key, because Init() looks only at whether the client is
         // already initialised.
         c.Init(kKey);
       },
       "Refused Init: already initialised"},
      {"revenue of nothing",
       [](AmplitudeClient& c) {
         c.Init(kKey);
         c.LogRevenue("gems", 0, 1.0);
       },
       "Refused LogRevenue gems: quantity 0"},
  };
  for (const auto& c : cases) {
    // A fresh client for each case, so the counts below belong to that case alone.
    AmplitudeClient client;
    c.call(client);
    // Asserted rather than expected, since the next line reads element 0. A failure here ends the
    // test without running the remaining cases.
    ASSERT_EQ(client.Refusals().size(), 1U) << c.name;
    // rfind with position 0 can match only at the start of the string, so this is a prefix test.
    EXPECT_EQ(client.Refusals()[0].rfind(c.refusal, 0), 0U) << c.name << ": " << client.Refusals()[0];
    // The refusal must also be the latest entry in Calls(), whatever a successful Init() logged
    // before it.
    EXPECT_EQ(client.Calls().back(), client.Refusals()[0]) << c.name;
    // A refused call leaves nothing behind, not even its well-typed part.
    EXPECT_TRUE(client.Events().empty()) << c.name;
    EXPECT_TRUE(client.UserPropertyUpdates().empty()) << c.name;
    EXPECT_TRUE(client.Revenues().empty()) << c.name;
  }
}

TEST(AmplitudeClientTest, TheSharedInstanceResetsToNeverInitialised) {
  auto& shared = AmplitudeClient::Instance();
  // Needs the shared client to be uninitialised on entry; the Reset() below leaves it that way for
  // whatever runs next.
  shared.Init(kKey);
  shared.LogEvent("any");
  shared.Reset();
  EXPECT_FALSE(shared.IsInitialized());
  EXPECT_TRUE(shared.Calls().empty());
  EXPECT_TRUE(shared.Events().empty());
  // Reset() replaces the contents and not the object, so the reference taken at the start still
  // names the shared instance.
  EXPECT_EQ(&shared, &AmplitudeClient::Instance());
}

}  // namespace
}  // namespace Platform::Analytics
