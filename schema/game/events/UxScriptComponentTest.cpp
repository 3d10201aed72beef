/*
 * Checks the context matching of scripts, first for single entries through a table of cases, then
 * for a script with no entries and with two.
 */
#include "schema/game/events/UxScriptComponent.h"

#include <gtest/gtest.h>

namespace game {
namespace {

UxScriptComponentContext Context(int modifierInt, const std::string& modifier, int modifierInt2) {
  UxScriptComponentContext context;
  // Another context value would do as well, as the matching does not compare it.
  context.set_context(LobbyScreenContext);
  context.set_context_modifier_int(modifierInt);
  context.set_context_modifier(modifier);
  context.set_context_modifier_int_2(modifierInt2);
  return context;
}

// Each row is a context, the three request values and the expected answer. In the first row two
// zeros and an empty text leave everything open, so even -3 matches; the row with -1 shows that a
// negative modifier counts as open too.
TEST(UxScriptComponentTest, OpenModifiersMatchAnythingAndSetOnesOnlyTheirEqual) {
  const struct {
    UxScriptComponentContext context;
    int modifierInt;
    const char* modifier;
    int modifierInt2;
    bool matches;
  } cases[] = {
      {Context(0, "", 0), 17, "any", -3, true},
      {Context(-1, "", -1), 0, "", 0, true},
      {Context(5, "", 0), 5, "x", 9, true},
      {Context(5, "", 0), 6, "x", 9, false},
      {Context(5, "Shop", 0), 5, "Shop", 1, true},
      {Context(5, "Shop", 0), 5, "shop", 1, false},  // texts compare exactly
      {Context(5, "Shop", 0), 4, "Shop", 1, false},
      {Context(0, "", 2), 1, "", 2, true},
      {Context(0, "", 2), 1, "", 3, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Matches(c.context, c.modifierInt, c.modifier, c.modifierInt2), c.matches)
        << c.context.ShortDebugString() << " / " << c.modifierInt << " " << c.modifier << " " << c.modifierInt2;
  }
}

TEST(UxScriptComponentTest, AScriptMatchesWhenAnyOfItsContextsDoes) {
  UxScriptComponent script;
  EXPECT_TRUE(MatchesContext(script, 1, "a", 1));  // registered under no context, so never asked for
  *script.add_contexts() = Context(3, "", 0);
  *script.add_contexts() = Context(0, "Match", 0);
  EXPECT_TRUE(MatchesContext(script, 3, "Lobby", 0));
  EXPECT_TRUE(MatchesContext(script, 1, "Match", 0));
  // Neither entry fits: 1 is not 3, and "Lobby" is not "Match".
  EXPECT_FALSE(MatchesContext(script, 1, "Lobby", 0));
}

}  // namespace
}  // namespace game
