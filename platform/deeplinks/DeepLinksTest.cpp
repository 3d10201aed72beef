/*
 * Checks how links are parsed into query parameters and how parsed links reach listeners. Parsing
 * is compared with a table of inputs, while delivery is driven frame by frame, so a call made at
 * once can be told from one made on a later frame.
 */
#include "platform/deeplinks/DeepLinks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/TestLoop.h"

namespace Platform::DeepLinks {
namespace {

// std::nullopt expects a refused link, an empty LinkParameters an accepted link without
// parameters.
struct ParseCase {
  const char* link;
  std::optional<LinkParameters> expected;
};

TEST(DeepLinksTest, ParsesTheQueryOfOurSchemeOnly) {
  const std::vector<ParseCase> cases = {
      {"pellmora://open?AppAction=ConfirmResetPassword&token=t1&hash=h1",
       LinkParameters{{"AppAction", "ConfirmResetPassword"}, {"token", "t1"}, {"hash", "h1"}}},
      {"PELLMORA://open?a=1", LinkParameters{{"a", "1"}}},
      {"pellmora://open", LinkParameters{}},
      {"pellmora://open?token=a%2Bb%3D&hash=x+y#frag", LinkParameters{{"token", "a+b="}, {"hash", "x y"}}},
      {"pellmora://open?flag&=nokey&&a=1&a=2", LinkParameters{{"flag", ""}, {"a", "1"}}},
      {"pellmora://open?bad=%zz%4", LinkParameters{{"bad", "%zz%4"}}},
      {"https://example.org/?a=1", std::nullopt},
      {"pellmor", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DeepLinks::Parse(c.link), c.expected) << c.link;
}

TEST(DeepLinksTest, TheLaunchLinkWaitsForTheFirstListenerAndComesAFrameLater) {
  Engine::TestLoop loop;
  DeepLinks links;
  links.SetLaunchLink({{"AppAction", "x"}});
  std::vector<LinkParameters> seen;
  auto subscription = links.Subscribe([&](const LinkParameters& p) { seen.push_back(p); });
  EXPECT_TRUE(seen.empty());
  // Two frames pass but one entry is expected: the launch link must come within them and must not
  // be repeated.
  loop.Frame(0.016);
  loop.Frame(0.016);
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen[0].at("AppAction"), "x");
  // No frame runs before the next check, so Deliver has to reach the listener inside the call.
  links.Deliver({{"b", "2"}});
  EXPECT_EQ(seen.size(), 2U);
  subscription.Reset();
  EXPECT_FALSE(links.HasListeners());
  links.Deliver({{"c", "3"}});
  EXPECT_EQ(seen.size(), 2U);
}

}  // namespace
}  // namespace Platform::DeepLinks
