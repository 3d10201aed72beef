/*
 * Checks how JSON templates are merged along their inheritance chains, read into a content set and
 * indexed. The merge tests call the merge directly on parsed JSON. The load tests write small
 * authoring files, compile the whole tree, then look at the resulting templates or, for bad input,
 * at the captured log. The index tests drive the steps one by one, since they need to reorder or
 * edit the input between them: preprocess, load, generate the index, take the library.
 */
#include "content/authoring/ContentSetBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/authoring/testing/AuthoringTestBed.h"
#include "engine/core/TestLogSink.h"

namespace Vevidu::Game {
namespace {

using Common::JsonValue;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Finds a template by scanning the set's map and looking up each id's name in the index, so the
// set must already have its index generated. The returned reference points into `set`, which must
// outlive it. An unknown name throws, which fails the calling test at once instead of handing back
// a null to check.
const game::EntityTemplate& ByName(const game::ContentSet& set, const std::string& name) {
  for (const auto& [id, et] : set.entity_templates()) {
    if (set.index().entity_id_to_name().at(id) == name) return et;
  }
  throw std::runtime_error("no template " + name);
}

// Ids are assigned during the build, so tests write names and ask here for the number that each
// one became.
std::int32_t IdOf(const game::ContentSet& set, const std::string& name) {
  return ByName(set, name).entity_template_id();
}

// Each case merges a parent into a child and compares the child afterwards. Only two objects under
// the same key are combined; otherwise the child's value stands, be it a scalar, a list or null.
TEST(ContentSetMergeTest, TheChildWinsOnScalarsAndListsAndObjectsMergeAtEveryDepth) {
  struct Case {
    std::string name;
    std::string child;
    std::string parent;
    std::string merged;
  };
  // In the deep case, `x` is 1 in the child and 2 in the parent, so 1 stays, while `y` and `q`
  // exist only in the parent and are added at their own depths. An empty list and a null both
  // count as values the child has set, so neither is filled from the parent.
  const std::vector<Case> cases = {
      {"parent keys are added", R"({"a":1})", R"({"b":2})", R"({"a":1,"b":2})"},
      {"child scalar wins", R"({"a":1})", R"({"a":2})", R"({"a":1})"},
      {"child list replaces", R"({"l":[1]})", R"({"l":[2,3]})", R"({"l":[1]})"},
      {"empty child list replaces", R"({"l":[]})", R"({"l":[2,3]})", R"({"l":[]})"},
      {"parent list copied", R"({})", R"({"l":[{"x":1}]})", R"({"l":[{"x":1}]})"},
      {"objects merge deeply", R"({"o":{"p":{"x":1}}})", R"({"o":{"p":{"x":2,"y":3},"q":4}})",
       R"({"o":{"p":{"x":1,"y":3},"q":4}})"},
      {"null keeps null over text", R"({"a":null})", R"({"a":"text"})", R"({"a":null})"},
      {"null keeps null over a number", R"({"a":null})", R"({"a":5})", R"({"a":null})"},
      {"null keeps null over a boolean", R"({"a":null})", R"({"a":true})", R"({"a":null})"},
      {"null keeps null over a list", R"({"a":null})", R"({"a":[1]})", R"({"a":null})"},
      {"null removes an inherited object", R"({"a":null})", R"({"a":{"x":1}})", R"({"a":null})"},
      {"a child list over a parent object wins", R"({"a":[1]})", R"({"a":{"x":1}})", R"({"a":[1]})"},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message, as all cases share the one assertion below.
    SCOPED_TRACE(c.name);
    JsonValue child = JsonValue::parse(c.child);
    // The child is changed in place and is itself the result.
    ContentSetBuilder::Merge(child, JsonValue::parse(c.parent));
    EXPECT_EQ(child, JsonValue::parse(c.merged));
  }
}

// The child starts empty, so the whole of `o` comes from the parent. Changing the parent's nested
// list afterwards shows whether the merge copied it or only referred to it.
TEST(ContentSetMergeTest, TheChildSharesNothingWithItsParent) {
  JsonValue child = JsonValue::object();
  JsonValue parent = JsonValue::parse(R"({"o":{"l":[1]}})");
  ContentSetBuilder::Merge(child, parent);
  // The parent's list is now [1, 2]; the child must still hold [1].
  parent["o"]["l"].push_back(2);
  EXPECT_EQ(child, JsonValue::parse(R"({"o":{"l":[1]}})"));
}

// Gives each test its own log sink and authoring tree. The sink is declared first, so it is
// constructed before the tree and destroyed after it.
class ContentSetLoadTest : public ::testing::Test {
 protected:
  Engine::TestLogSink sink;
  AuthoringTestBed tree;
};

// File names put the child first in reading order, its grandparent last.
TEST_F(ContentSetLoadTest, ChainsResolveWhateverTheFileOrder) {
  tree.Write("a_child.json", R"({"entityTemplateId": "e_Child", "inherits": "e_Parent",
    "components": {"resource": {"maxValue": 9}}})");
  tree.Write("b_parent.json", R"({"entityTemplateId": "e_Parent", "inherits": "e_Grand",
    "components": {"resource": {"minValue": 2, "maxValue": 5}, "asset": {}}})");
  tree.Write("c_grand.json", R"({"entityTemplateId": "e_Grand", "tags": ["Resource"],
    "components": {"resource": {"storage": "WalletStorageLocation", "maxValue": 1}}})");

  // `maxValue` is 9, 5 and 1 from child to grandparent, so the nearest setting must win.
  // `minValue` and `asset` come from the parent, `storage` and the tags from the grandparent,
  // which the child reaches only through the parent.
  const auto set = tree.Compile();
  ASSERT_TRUE(set);
  const game::EntityTemplate& child = ByName(*set, "e_Child");
  // The parent is written as a name but stored as the numeric id which that name was given.
  EXPECT_EQ(child.inherits(), IdOf(*set, "e_Parent"));
  EXPECT_EQ(child.components().resource().max_value(), 9);
  EXPECT_EQ(child.components().resource().min_value(), 2);
  EXPECT_EQ(child.components().resource().storage(), game::WalletStorageLocation);
  EXPECT_TRUE(child.components().has_asset());
  EXPECT_THAT(child.tags(), ElementsAre(game::Resource));
  // The parent keeps its own 5: neither the grandparent's 1 nor the child's 9 may reach it.
  EXPECT_EQ(ByName(*set, "e_Parent").components().resource().max_value(), 5);
}

// A list in the child replaces the inherited one whole, while the fields beside it are still
// inherited.
TEST_F(ContentSetLoadTest, ChildListsAndTagsReplaceTheParents) {
  tree.Write("base.json", R"({"entityTemplateId": "e_Base", "tags": ["Abstract", "Resource"],
    "components": {"resource": {"initialValues": [{"value": 1}, {"value": 2}], "maxValue": 4}}})");
  tree.Write("list.json", R"({"entityTemplateId": "e_List", "inherits": "e_Base",
    "components": {"resource": {"initialValues": [{"value": 7}]}}})");
  tree.Write("untagged.json", R"({"entityTemplateId": "e_Untagged", "inherits": "e_Base", "tags": [],
    "components": {}})");

  const auto set = tree.Compile();
  ASSERT_TRUE(set);
  const game::EntityTemplate& list = ByName(*set, "e_List");
  // Stops the test here if the size is wrong, as the next line reads element 0. The parent's two
  // entries must not be joined to the child's one.
  ASSERT_EQ(list.components().resource().initial_values_size(), 1);
  EXPECT_EQ(list.components().resource().initial_values(0).value(), 7);
  EXPECT_EQ(list.components().resource().max_value(), 4);
  // It took its parent's tags, Abstract among them.
  EXPECT_TRUE(list.components().derived().is_abstract());

  // An empty `tags` list still counts as set, so Abstract is not inherited here, unlike in
  // `e_List`, which has no `tags` key.
  const game::EntityTemplate& untagged = ByName(*set, "e_Untagged");
  EXPECT_FALSE(untagged.components().derived().is_abstract());
  // No tags of its own but initial values inherited: the derivation adds just that tag.
  EXPECT_THAT(untagged.tags(), ElementsAre(game::ResourceWithIV));
}

// `e_A` and `e_B` wait for each other and never become flat, so the flattening runs into its
// iteration limit. `e_C` has no parent, so it must not be listed among the waiting templates.
TEST_F(ContentSetLoadTest, AnInheritanceCycleFailsNamingItsTemplates) {
  tree.Write("a.json", R"({"entityTemplateId": "e_A", "inherits": "e_B", "components": {}})");
  tree.Write("b.json", R"({"entityTemplateId": "e_B", "inherits": "e_A", "components": {}})");
  tree.Write("c.json", R"({"entityTemplateId": "e_C", "components": {}})");

  EXPECT_FALSE(tree.Compile());
  EXPECT_EQ(sink.Matching("Failed to parse content library after 1000 iterations, suspect an inheritance cycle").size(),
            1u);
  const auto waiting = sink.Matching("Templates that never found a flat parent: ");
  ASSERT_EQ(waiting.size(), 1u);
  // The message pairs each waiting template with its file, so that an author can find the loop.
  EXPECT_THAT(waiting[0].message, HasSubstr("e_A (" + (tree.ContentFolder() / "a.json").string() + ")"));
  EXPECT_THAT(waiting[0].message, HasSubstr("e_B ("));
  EXPECT_THAT(waiting[0].message, Not(HasSubstr("e_C")));
}

// The shortest cycle: a template that waits for itself ends at the same limit as a longer loop.
TEST_F(ContentSetLoadTest, ASelfParentIsACycle) {
  tree.Write("a.json", R"({"entityTemplateId": "e_A", "inherits": "e_A", "components": {}})");
  EXPECT_FALSE(tree.Compile());
  EXPECT_EQ(sink.Matching("suspect an inheritance cycle").size(), 1u);
}

// Each case compiles a single bad file and expects exactly one matching log message.
TEST_F(ContentSetLoadTest, BadTemplatesFailWithTheirFileAndName) {
  struct Case {
    std::string name;
    std::string text;
    std::string expected;
  };
  // A numeric parent is looked up as it stands, while the text "Base" is reported as -1. The
  // unknown key, field and tag are all refused when the JSON is read into protobuf, and so share
  // one message.
  const std::vector<Case> cases = {
      {"a parent outside the set", R"({"entityTemplateId": "e_T", "inherits": 12345, "components": {}})",
       "t.json wanted to inherit from 12345 but it was not in our content set {\"entityTemplateId\": "},
      {"a parent that is no id", R"({"entityTemplateId": "e_T", "inherits": "Base", "components": {}})",
       "t.json wanted to inherit from -1 but it was not in our content set"},
      {"an unknown key", R"({"entityTemplateId": "e_T", "components": {}, "colour": 1})",
       "Caught exception parsing entity template into protobuf e_T "},
      {"an unknown component field", R"({"entityTemplateId": "e_T", "components": {"resource": {"maxi": 1}}})",
       "Caught exception parsing entity template into protobuf e_T "},
      {"an unknown tag", R"({"entityTemplateId": "e_T", "tags": ["Shiny"], "components": {}})",
       "Caught exception parsing entity template into protobuf e_T "},
      {"no components", R"({"entityTemplateId": "e_T", "tags": ["Resource"]})",
       "t.json -- the template has no components -- {"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AuthoringTestBed own;
    // The sink is shared by all cases. Without this, the three cases with the same expected
    // message would count 1, 2 and 3 matches instead of 1 each.
    sink.Clear();
    own.Write("t.json", c.text);
    EXPECT_FALSE(own.Compile());
    EXPECT_EQ(sink.Matching(c.expected).size(), 1u);
  }
}

// A missing parent logs a second message besides the one in the table above, this time with the
// child's name and path.
TEST_F(ContentSetLoadTest, AMissingParentIsReportedWithTheChildsName) {
  const auto file = tree.Write("t.json", R"({"entityTemplateId": "e_T", "inherits": 12345, "components": {}})");
  EXPECT_FALSE(tree.Compile());
  EXPECT_EQ(sink.Matching("The parent of e_T (" + file.string() + ") is no template of the set").size(), 1u);
}

// "Plain" lacks the `e_` start of the other names, is not turned into an id, and so cannot be read
// into the id field.
TEST_F(ContentSetLoadTest, ANameThatIsNoReferenceStaysTextAndFailsTheRead) {
  tree.Write("t.json", R"({"entityTemplateId": "Plain", "components": {}})");
  EXPECT_FALSE(tree.Compile());
  EXPECT_EQ(sink.Matching("Caught exception parsing entity template into protobuf Plain ").size(), 1u);
}

// Splits the compile into its steps, so that a test can change the processed set before it is
// loaded.
class ContentSetIndexTest : public ContentSetLoadTest {
 protected:
  // Writes and loads the files in the order of `files`, which the index tests then expect in the
  // lists of ids. Each call writes them anew, so edits to `files` take effect.
  ProcessedEntityTemplateSet Preprocess() {
    std::vector<RawEntityTemplate> raws;
    for (const auto& file : files)
      raws.push_back(*RawEntityTemplate::Load(tree.Write(file.first, file.second).string()));
    auto task = tree.Preprocessor().PreprocessEntityTemplates(raws);
    return task.Result();
  }
  // Takes the set by value, so a caller can pass a copy and go on using its own. The index must be
  // generated before the library is taken out of the builder.
  static game::ContentSet Build(ProcessedEntityTemplateSet set) {
    ContentSetBuilder builder;
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions can only be used in
    // functions that return void.
    EXPECT_TRUE(builder.Load(std::move(set)));
    builder.GenerateIndex();
    return builder.TakeLibrary();
  }

  // Covers a plain tag, the same tag given twice, an abstract template and a tag given as a bare
  // number.
  std::vector<std::pair<std::string, std::string>> files = {
      {"coins.json", R"({"entityTemplateId": "e_Coins", "tags": ["Resource"], "components": {"resource": {}}})"},
      {"pack.json", R"({"entityTemplateId": "e_Pack", "tags": ["IAP", "IAP"], "components": {}})"},
      {"base.json", R"({"entityTemplateId": "e_Base", "tags": ["Abstract", "Resource"], "components": {}})"},
      {"odd.json", R"({"entityTemplateId": "e_Odd", "tags": [77], "components": {}})"},
  };
};

TEST_F(ContentSetIndexTest, TheIndexFilesTagsByMemberNameAndNamesById) {
  const game::ContentSet set = Build(Preprocess());
  const auto& byTag = set.index().entity_template_by_tag();
  // The authored "IAP" is filed under "Iap", and a tag given twice lists its template twice.
  EXPECT_THAT(byTag.at("Iap").entity_template_ids(), ElementsAre(IdOf(set, "e_Pack"), IdOf(set, "e_Pack")));
  EXPECT_THAT(byTag.at("Resource").entity_template_ids(), ElementsAre(IdOf(set, "e_Coins"), IdOf(set, "e_Base")));
  EXPECT_THAT(byTag.at("Abstract").entity_template_ids(), ElementsAre(IdOf(set, "e_Base")));
  // A number without a named tag is filed under its decimal text.
  EXPECT_THAT(byTag.at("77").entity_template_ids(), ElementsAre(IdOf(set, "e_Odd")));
  EXPECT_FALSE(byTag.contains("IAP"));
  EXPECT_EQ(set.index().entity_id_to_name().size(), 4u);
  EXPECT_EQ(set.index().entity_template_count(), 4);
  EXPECT_TRUE(set.index().has_built_on());
  for (const auto& [id, et] : set.entity_templates()) {
    EXPECT_EQ(et.entity_template_id(), id);
    EXPECT_TRUE(et.components().has_derived());
    EXPECT_THAT(et.components().derived().content_md5(), IsEmpty());
  }
}

// Reversing the processed templates must leave the hash unchanged.
TEST_F(ContentSetIndexTest, TheContentHashFollowsTheTextsAloneNotTheirOrder) {
  ProcessedEntityTemplateSet processed = Preprocess();
  ProcessedEntityTemplateSet reversed = processed;
  std::reverse(reversed.ProcessedEntityTemplates.begin(), reversed.ProcessedEntityTemplates.end());
  const std::string hash = Build(processed).index().content_hash();
  EXPECT_EQ(hash.size(), 32u);
  EXPECT_EQ(Build(reversed).index().content_hash(), hash);

  // A trailing space leaves the parsed JSON the same, so a changed hash shows that the file's text
  // is hashed, not its values.
  files[1].second += " ";
  EXPECT_NE(Build(Preprocess()).index().content_hash(), hash);
}

TEST_F(ContentSetIndexTest, ASetLoadsOnce) {
  ProcessedEntityTemplateSet processed = Preprocess();
  ContentSetBuilder builder;
  ASSERT_TRUE(builder.Load(processed));
  // The second load meets ids the builder already holds. The set has four templates, yet one
  // message is expected, so loading ends at the first duplicate.
  EXPECT_FALSE(builder.Load(processed));
  EXPECT_EQ(sink.Matching("Duplicate entity template " +
                          std::to_string(processed.ProcessedEntityTemplates[0].EntityTemplateId) +
                          " found another definition at ")
                .size(),
            1u);
}

}  // namespace
}  // namespace Vevidu::Game
