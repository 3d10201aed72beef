/*
 * Tests the preprocessing at three levels: whole runs over small files in a test tree, the reply
 * parser alone, and the exchange with a real HTTP server on loopback. Runs in the first group read
 * their task at once, with no loop to drive them, while the HTTP tests must run frames until the
 * task completes. Failures are checked by their exact text, and often also by how many log lines
 * match it.
 */
#include "content/authoring/EntityTemplatePreprocessor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "content/authoring/ContentBuildErrors.h"
#include "content/authoring/HttpContentManagementService.h"
#include "content/authoring/testing/AuthoringTestBed.h"
#include "content/testing/TestContentManager.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/net/TestHttpServer.h"

namespace Vevidu::Game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Mapping = EntityTemplatePreprocessor::ContentIdMapping;

// A service that answers with a fixed reply text.
class FixedService : public IContentManagementService {
 public:
  explicit FixedService(std::string reply) : reply_(std::move(reply)) {}
  // Ignores the address and the query, records the body, and returns a task that is already
  // complete, so the caller's task can be read straight away.
  Engine::Task<Common::HttpResponse> Post(std::string, std::string body, Common::HttpFields) override {
    bodies.push_back(body);
    Common::HttpResponse response;
    response.Success = true;
    response.StatusCode = 200;
    response.RawText = reply_;
    return Engine::Task<Common::HttpResponse>::FromResult(response);
  }
  std::vector<std::string> bodies;

 private:
  std::string reply_;
};

class EntityTemplatePreprocessorTest : public ::testing::Test {
 protected:
  // Goes through a real file so that the path and checksum are filled in as in a build. Load's
  // result is dereferenced unchecked, so the text must be a JSON dictionary.
  RawEntityTemplate Raw(const std::string& file, const std::string& text) {
    return *RawEntityTemplate::Load(tree.Write(file, text).string());
  }
  // The error the preprocessing faults with.
  static std::string FailureOf(const Engine::Task<ProcessedEntityTemplateSet>& task) {
    // An EXPECT, since the ASSERT macros work only in functions that return void. If nothing is
    // thrown, the empty string returned below fails the caller's comparison.
    EXPECT_TRUE(task.IsFaulted());
    try {
      task.Result();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "";
  }

  Engine::TestLogSink sink;
  AuthoringTestBed tree;
};

// Covers a reference as a plain value, in a list and in a nested dictionary. "see e_B" stays as it
// is, because there the name is only part of a quoted string.
TEST_F(EntityTemplatePreprocessorTest, NamesBecomeIdsWhereverTheyAreQuoted) {
  const auto set = tree.Preprocessor()
                       .PreprocessEntityTemplates({
                           Raw("a.json", R"({"entityTemplateId": "e_A", "x": "e_B", "y": "plain", "z": ["e_B", "e_A"],
  "note": "see e_B", "deep": {"k": "e_B"}})"),
                           Raw("b.json", R"({"entityTemplateId": "e_B"})"),
                       })
                       .Result();
  // The ids are read from the result, not written into the test, and the expected text is built
  // from them. With a = 1 and b = 2, "z" would be [2, 1].
  const std::int32_t a = set.NameToId.at("e_A");
  const std::int32_t b = set.NameToId.at("e_B");
  EXPECT_GT(a, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(set.IdToName.at(a), "e_A");
  ASSERT_EQ(set.ProcessedEntityTemplates.size(), 2u);
  const ProcessedEntityTemplate& first = set.ProcessedEntityTemplates[0];
  EXPECT_EQ(first.EntityTemplateId, a);
  EXPECT_EQ(first.EntityTemplateName, "e_A");
  EXPECT_THAT(first.FileName, HasSubstr("a.json"));
  EXPECT_EQ(first.FileCheckSum.size(), 32u);
  const Common::JsonValue expected =
      Common::JsonValue::parse(R"({"entityTemplateId": )" + std::to_string(a) + R"(, "x": )" + std::to_string(b) +
                               R"(, "y": "plain", "z": [)" + std::to_string(b) + ", " + std::to_string(a) +
                               R"(], "note": "see e_B", "deep": {"k": )" + std::to_string(b) + "}}");
  EXPECT_EQ(first.Data, expected);
  // Both dictionaries are equal at this stage because inheritance has not yet merged anything into
  // Data.
  EXPECT_EQ(first.OriginalData, expected);
  EXPECT_EQ(Common::JsonValue::parse(first.MappedText), expected);
}

TEST_F(EntityTemplatePreprocessorTest, BadFilesFailWithTheirPath) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string error;
  };
  // Each expected error ends with the path of n.json, so the file at fault must have that name. In
  // the last case m.json comes first and is accepted, and n.json is blamed for the repeat.
  const std::vector<Case> cases = {
      {"no name", {{"n.json", R"({"components": {}})"}}, "Raw entity template didn't have an entity template id "},
      {"a numeric name", {{"n.json", R"({"entityTemplateId": 5})"}}, "Raw entity template didn't have a valid string "},
      {"an empty name", {{"n.json", R"({"entityTemplateId": ""})"}}, "Raw entity template didn't have a valid string "},
      {"a repeated name",
       {{"m.json", R"({"entityTemplateId": "e_X"})"}, {"n.json", R"({"entityTemplateId": "e_X"})"}},
       "Duplicate entity template name "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RawEntityTemplate> raws;
    for (const auto& [file, text] : c.files) raws.push_back(Raw(file, text));
    const auto task = tree.Preprocessor().PreprocessEntityTemplates(raws);
    EXPECT_EQ(FailureOf(task), c.error + (tree.ContentFolder() / "n.json").string());
  }
}

TEST_F(EntityTemplatePreprocessorTest, UnmappedReferencesFailNamingTheTemplate) {
  // The registry knows e_Gone from an earlier build; no file defines it now.
  tree.Registry().Register({"e_Gone"});
  struct Case {
    std::string reference;
    std::string logged;
    std::string error;
  };
  // The first name is mapped by the registry but defined by no file, so the check against NameToId
  // stops it. The second has no mapping at all, and there the log and the exception carry
  // different texts.
  const std::vector<Case> cases = {
      {"e_Gone", "failed to map e_Gone in e_T this entity template seems to no longer exist",
       "failed to map e_Gone in e_T this entity template seems to no longer exist"},
      {"E_Typo", "failed to map E_Typo in e_T", "failed to map e_T"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    // The cases share one sink, so it is emptied to let the count below cover this case alone.
    sink.Clear();
    const auto task = tree.Preprocessor().PreprocessEntityTemplates(
        {Raw("t.json", R"({"entityTemplateId": "e_T", "x": ")" + c.reference + R"("})")});
    EXPECT_EQ(FailureOf(task), c.error);
    EXPECT_EQ(sink.Matching(c.logged).size(), 1u);
    // FailureOf returns only the text, so the result is asked for again to reach the fields of the
    // typed exception.
    try {
      task.Result();
    } catch (const InvalidDataException& error) {
      EXPECT_EQ(error.TemplateName(), "e_T");
      EXPECT_THAT(error.FileName(), HasSubstr("t.json"));
    }
  }
}

TEST_F(EntityTemplatePreprocessorTest, ServiceAnswersThatCannotBeUsedFail) {
  struct Case {
    std::string reply;
    std::string error;
  };
  // In the first reply e_A, the first template, has no record. In the second e_A takes id 9, and
  // e_B is refused when it arrives with the same id.
  const std::vector<Case> cases = {
      {"e_B\t9\n", "failed to map e_A"},
      {"e_A\t9\ne_B\t9\n", "Encountered duplicate id 9 on et named e_B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    FixedService service(c.reply);
    // The address and product id have no effect here, since FixedService ignores both.
    EntityTemplatePreprocessor preprocessor(service, "", 1);
    const auto task = preprocessor.PreprocessEntityTemplates(
        {Raw("a.json", R"({"entityTemplateId": "e_A"})"), Raw("b.json", R"({"entityTemplateId": "e_B"})")});
    EXPECT_EQ(FailureOf(task), c.error);
    EXPECT_EQ(sink.Matching(c.error).size(), 1u);
    // One body with both names shows that a run makes a single request, with the names in file
    // order.
    EXPECT_THAT(service.bodies, ElementsAre("e_A\ne_B\n"));
  }
}

// Replacement does not tell keys from values, so the key "e_T" becomes a bare number, and JSON
// requires keys to be strings.
TEST_F(EntityTemplatePreprocessorTest, AReferenceUsedAsAKeyBreaksTheJson) {
  const auto task =
      tree.Preprocessor().PreprocessEntityTemplates({Raw("t.json", R"({"entityTemplateId": "e_T", "e_T": 1})")});
  EXPECT_TRUE(task.IsFaulted());
  // The expected text stops just before the id, which the registry chooses.
  EXPECT_EQ(sink.Matching("Caught error parsing json {\"entityTemplateId\": ").size(), 1u);
}

TEST(ContentIdReplyTest, RepliesAreRecordsOfNameTabId) {
  struct Case {
    std::string reply;
    Mapping expected;
  };
  // Beyond the plain form, these cover blank lines, a carriage return, spaces around an id, a
  // repeated name, a name with a leading space, a negative id, a last line without a line feed,
  // and an empty reply.
  const std::vector<Case> cases = {
      {"e_A\t1\ne_B\t2\n", {{"e_A", 1}, {"e_B", 2}}},
      {"\n  \ne_A\t1\r\n\n", {{"e_A", 1}}},
      {"e_A\t 12 \n", {{"e_A", 12}}},
      {"e_A\t1\ne_A\t3\n", {{"e_A", 3}}},
      {" e_A\t-4", {{" e_A", -4}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(EntityTemplatePreprocessor::ParseContentIdReply(c.reply), c.expected);
  }
}

TEST(ContentIdReplyTest, RecordsOfAnotherShapeFail) {
  struct Case {
    std::string line;
    std::string shown;  // the line as the error shows it, trimmed
  };
  // In order: three parts, an id that is not a number, no tab, a blank id, an id above the 32-bit
  // limit of 2147483647, and characters after the digits.
  const std::vector<Case> cases = {{" e_A\t1\t2 ", "e_A\t1\t2"},
                                   {"e_A\tone", "e_A\tone"},
                                   {"e_A", "e_A"},
                                   {"e_A\t ", "e_A"},
                                   {"e_A\t99999999999", "e_A\t99999999999"},
                                   {"e_A\t1x", "e_A\t1x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      // A good record comes first to show that one bad line fails the whole reply and is not just
      // skipped.
      EntityTemplatePreprocessor::ParseContentIdReply("e_B\t2\n" + c.line + "\n");
      ADD_FAILURE() << "no failure";
    } catch (const ContentServiceException& error) {
      EXPECT_EQ(std::string(error.what()), "Got invalid record set back " + c.shown);
    }
  }
}

// The exchange as a content management service sees it, over a real loopback peer.
class MapContentIdsHttpTest : public ::testing::Test {
 protected:
  MapContentIdsHttpTest() {
    // Pins the clock because the request target carries a __cb value taken from the time.
    // 1704164645 seconds after 1970 appears there as 638397614450000000, counted in 100-nanosecond
    // steps from year 1.
    Engine::Clock::Main().SetUtcSource(
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1704164645)); });
  }
  // Drives the loop in frames of 0.05 until the task completes, then hands back its result. A
  // faulted task counts as completed too, and its error is thrown from here.
  template <class T>
  T Finish(const Engine::Task<T>& task) {
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  Engine::TestLoop loop;
  Engine::TestHttpServer server;
  Engine::TestLogSink sink;
  HttpContentManagementService service;
  // Must stay below server and service: it takes the server's address when constructed and keeps a
  // reference to the service, and members are built in order of declaration.
  EntityTemplatePreprocessor preprocessor{service, server.Url("/cms"), 42};
};

TEST_F(MapContentIdsHttpTest, PostsTheNamesAndReadsTheIds) {
  server.RespondWith(200, "e_Coins\t105191\ne_Xp\t105196\n");
  const Mapping mapping = Finish(preprocessor.MapContentIds({"e_Coins", "e_Xp"}));
  EXPECT_EQ(mapping, (Mapping{{"e_Coins", 105191}, {"e_Xp", 105196}}));
  ASSERT_EQ(server.Count(), 1u);
  const auto exchange = server.Received()[0];
  EXPECT_EQ(exchange.method, "POST");
  EXPECT_EQ(exchange.target, "/cms?Action=MapContentIds&ProductId=42&__cb=638397614450000000");
  EXPECT_EQ(exchange.body, "e_Coins\ne_Xp\n");
  EXPECT_EQ(sink.Matching("Mapping 2 IDs").size(), 1u);
}

TEST_F(MapContentIdsHttpTest, AFailedExchangeFailsWithTheReplyAfterItsRetries) {
  server.RespondWith(503, "down for maintenance");
  const auto task = preprocessor.MapContentIds({"e_Coins"});
  try {
    Finish(task);
    ADD_FAILURE() << "no failure";
  } catch (const ContentServiceException& error) {
    EXPECT_EQ(std::string(error.what()), "Failed to remap content ids - down for maintenance");
  }
  // The first attempt and three retries, all given the same 503 reply. The task fails only after
  // the last one.
  EXPECT_EQ(server.Count(), 4u);
}

TEST_F(MapContentIdsHttpTest, AWholeBuildRunsAgainstTheService) {
  // Only the folder of this test bed is used; the compiler gets the fixture's preprocessor, so the
  // ids come over HTTP.
  AuthoringTestBed tree;
  tree.Write("coins.json", R"({"entityTemplateId": "e_Coins", "tags": ["Resource"], "components": {"resource": {}}})");
  server.RespondWith(200, "e_Coins\t105191\n");
  EntityTemplateCompiler compiler(preprocessor);
  const auto set = Finish(compiler.LoadContentSetFromFolder(tree.ContentFolder().string()));
  ASSERT_TRUE(set);
  EXPECT_TRUE(set->entity_templates().contains(105191));
  EXPECT_EQ(set->index().entity_id_to_name().at(105191), "e_Coins");
}

TEST(ReplaceEntityTemplateNamesTest, KnownNamesBecomeIdsAndUnknownOnesStay) {
  Engine::TestLoop loop;
  Engine::TestLogSink sink;
  TestContentPack pack;
  pack.Add(105191, "e_Coins", {game::Resource});
  TestContentManager content(pack);
  HubScope player;
  // ReplaceEntityTemplateNames is static and is given no manager, so the test registers one
  // globally. It points into content, which must live through the calls below.
  ServiceLocator::SetGlobalEntityTemplateManager(&content.Manager());

  // Unlike the build, which fails on an unknown name, this replacement leaves "e_Nope" quoted and
  // logs it.
  EXPECT_EQ(EntityTemplatePreprocessor::ReplaceEntityTemplateNames(R"({"a": "e_Coins", "b": ["e_Coins", "e_Nope"]})"),
            R"({"a": 105191, "b": [105191, "e_Nope"]})");
  EXPECT_EQ(sink.Matching("failed to lookup etid for e_Nope - not replacing").size(), 1u);
}

}  // namespace
}  // namespace Vevidu::Game
