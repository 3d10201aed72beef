#include "schema/game/templates/InitialValue.h"

#include <gtest/gtest.h>

#include "schema/game/testing/TestRequirements.h"

namespace {

using game::testing::AddFailing;
using game::testing::AddPassing;
using game::testing::MarkedRequirements;

TEST(InitialValueTest, TheFirstPassingEntryGivesTheValue) {
  google::protobuf::RepeatedPtrField<game::InitialValue> values;
  EXPECT_EQ(game::GetInitialValue(values, MarkedRequirements()), 0);

  game::InitialValue* gated = values.Add();
  gated->set_value(10);
  AddFailing(*gated->mutable_requirements());
  EXPECT_EQ(game::GetInitialValue(values, MarkedRequirements()), 0);  // every entry fails

  values.Add()->set_value(5);  // no requirements: the default
  EXPECT_EQ(game::GetInitialValue(values, MarkedRequirements()), 5);

  AddPassing(*values.Mutable(0)->mutable_requirements());
  values.Mutable(0)->mutable_requirements()->DeleteSubrange(0, 1);
  EXPECT_EQ(game::GetInitialValue(values, MarkedRequirements()), 10);
}

}  // namespace
