/*
 * Starts a locale selection while the registry is uninitialised, then initialises it and tries
 * listed and unlisted codes against the resulting selection.
 */
#include "engine/device/EngineLocales.h"

#include <gtest/gtest.h>

#include "engine/test/Harness.h"

namespace Engine {
namespace {

// `code` is taken by value so that the suspended coroutine owns its copy; a reference to the
// caller's temporary would dangle.
Task<bool> SelectWhenReady(std::string code) {
  co_await EngineLocales::Initialized();
  co_return EngineLocales::Select(code);
}

TEST(EngineLocalesTest, ASelectionWaitsForTheRegistryAndRefusesUnknownCodes) {
  Harness harness;
  auto selection = SelectWhenReady("de-DE");
  harness.Frame(3);
  EXPECT_FALSE(selection.IsCompleted());  // nothing is available before initialisation

  EngineLocales::Initialize({"en-US", "de-DE", "pt-BR"}, "en-US");
  EXPECT_TRUE(harness.Await(selection));
  // Initialize chose "en-US" and the waiting flow then replaced it.
  EXPECT_EQ(EngineLocales::Selected(), "de-DE");

  struct Case {
    const char* code;
    bool found;
    const char* selectedAfter;
  };
  const Case cases[] = {
      {"pt-BR", true, "pt-BR"}, {"xx-YY", false, "pt-BR"},  // an unknown code leaves the selection alone
      {"", false, "pt-BR"},     {"en-us", false, "pt-BR"},  // codes match exactly
      {"en-US", true, "en-US"},
  };
  // The rows depend on their order: "pt-BR" from the first must survive the refused codes until
  // "en-US" replaces it.
  for (const auto& c : cases) {
    EXPECT_EQ(EngineLocales::Select(c.code), c.found) << c.code;
    EXPECT_EQ(EngineLocales::Selected(), c.selectedAfter) << c.code;
  }
  EXPECT_EQ(EngineLocales::Available(), (std::vector<std::string>{"en-US", "de-DE", "pt-BR"}));
  EXPECT_TRUE(EngineLocales::Initialized().IsCompleted());
}

}  // namespace
}  // namespace Engine
