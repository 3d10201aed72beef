#include "tools/explorer/BusyOverlayWatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vevidu::Tools::Explorer {
namespace {

constexpr const char* kChat = "UI/DialogCanvas/2/TeamDialog/Panel/Body/ChatContent/TeamChatView/ReloadingChatScreen";
constexpr const char* kOther = "UI/DialogCanvas/2/OtherDialog/Panel/Loading";

// A panel's loading overlay that goes is a wait, one that stays past the limit is stuck; an overlay in
// another's place, or one seen again after a step without it, counts from when it was first seen.
TEST(BusyOverlayWatchTest, OnlyAnOverlayUpPastTheLimitStays) {
  struct Seen {
    const char* overlay;
    double at;
    bool stays;
  };
  struct Case {
    const char* name;
    std::vector<Seen> steps;
  };
  const Case cases[] = {
      {"none", {{"", 0, false}, {"", 120, false}}},
      {"up a while, then gone", {{kChat, 0, false}, {kChat, 20, false}, {"", 30, false}, {"", 200, false}}},
      {"up past the limit", {{kChat, 0, false}, {kChat, 60, false}, {kChat, 61, true}, {kChat, 90, true}}},
      {"gone between two waits", {{kChat, 0, false}, {"", 50, false}, {kChat, 55, false}, {kChat, 100, false}}},
      {"another in its place", {{kChat, 0, false}, {kOther, 50, false}, {kOther, 100, false}, {kOther, 111, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BusyOverlayWatch watch(60);
    for (const Seen& seen : c.steps) EXPECT_EQ(watch.StaysPast(seen.overlay, seen.at), seen.stays) << seen.at;
  }
}

TEST(BusyOverlayWatchTest, AResetStartsTheCountAgain) {
  BusyOverlayWatch watch(60);
  EXPECT_FALSE(watch.StaysPast(kChat, 0));
  watch.Reset();
  EXPECT_FALSE(watch.StaysPast(kChat, 61));
  EXPECT_TRUE(watch.StaysPast(kChat, 122));
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
