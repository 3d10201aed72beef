#include "ui/core/BannerSuppression.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/core/IAdBanner.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

// A bar that records every write of its suppression.
class RecordingBanner final : public IAdBanner {
 public:
  bool IsVisible() const override { return !suppressed; }
  bool Suppress() const override { return suppressed; }
  void SetSuppress(bool suppress) override {
    suppressed = suppress;
    ++writes;
  }
  bool suppressed = false;
  int writes = 0;
};

TEST(BannerSuppressionTest, StackedDialogsClosedInReverseLeaveTheBarAsTheFirstFoundIt) {
  for (const bool before : {false, true}) {
    SCOPED_TRACE(before ? "already suppressed" : "not suppressed");
    RecordingBanner banner;
    banner.suppressed = before;
    BannerSuppression first;
    BannerSuppression second;
    first.Begin(&banner);
    second.Begin(&banner);
    EXPECT_TRUE(banner.suppressed);
    second.End();
    EXPECT_TRUE(banner.suppressed);  // the first dialog is still open
    first.End();
    EXPECT_EQ(banner.suppressed, before);
    EXPECT_EQ(banner.writes, 4);
  }
}

TEST(BannerSuppressionTest, EndWritesBackOnceAndNeverWithoutABegin) {
  RecordingBanner banner;
  BannerSuppression suppression;
  suppression.End();
  EXPECT_EQ(banner.writes, 0);
  suppression.Begin(&banner);
  suppression.End();
  suppression.End();
  EXPECT_FALSE(banner.suppressed);
  EXPECT_EQ(banner.writes, 2);
}

TEST(BannerSuppressionTest, ASecondBeginKeepsTheValueFromBeforeTheFirst) {
  RecordingBanner banner;
  BannerSuppression suppression;
  suppression.Begin(&banner);
  suppression.Begin(&banner);
  suppression.End();
  EXPECT_FALSE(banner.suppressed);
}

// A restart frees the bar before the dialogs still open over the old scene;
// their End touches nothing that is gone (the sanitizers check that).
TEST(BannerSuppressionTest, EndAfterTheBarWentWritesNothing) {
  auto banner = std::make_unique<RecordingBanner>();
  BannerSuppression suppression;
  suppression.Begin(banner.get());
  banner.reset();
  suppression.End();
  EXPECT_FALSE(suppression.Active());

  RecordingBanner next;
  suppression.Begin(&next);
  suppression.End();
  EXPECT_EQ(next.writes, 2) << "a later bar is suppressed and restored as usual";
}

TEST(BannerSuppressionTest, WithoutABarNothingHappens) {
  BannerSuppression suppression;
  suppression.Begin(nullptr);
  EXPECT_FALSE(suppression.Active());
  suppression.End();
  suppression.Begin();  // no UI manager installed either
  EXPECT_FALSE(suppression.Active());
  suppression.End();
}

TEST(BannerSuppressionTest, FindsTheBarThroughTheInstalledUIManager) {
  UiTestBed bed;
  BannerSuppression suppression;
  suppression.Begin();
  EXPECT_FALSE(suppression.Active());  // the bar is not made yet

  RecordingBanner banner;
  bed.UI.SetMainAdBanner(&banner);
  suppression.Begin();
  EXPECT_TRUE(banner.suppressed);
  suppression.End();
  EXPECT_FALSE(banner.suppressed);
  bed.UI.SetMainAdBanner(nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
