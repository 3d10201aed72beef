#include "ui/core/BannerSuppression.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

// Holds end in any order: a dialog that closes over a screen still holding the bar leaves it down, and only the
// last hold to end gives back the suppression the first found, however many Begin and End calls came between.
TEST(BannerSuppressionTest, TheBarStaysDownUntilTheLastHoldEndsWhateverTheOrder) {
  struct Case {
    const char* name;
    bool firstEndsFirst;
  };
  for (const Case c : {Case{"closed in reverse", false}, Case{"the first closed first", true}}) {
    for (const bool before : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (before ? ", already suppressed" : ", not suppressed"));
      RecordingBanner banner;
      banner.suppressed = before;
      BannerSuppression first;
      BannerSuppression second;
      first.Begin(&banner);
      second.Begin(&banner);
      EXPECT_TRUE(banner.suppressed);
      (c.firstEndsFirst ? first : second).End();
      EXPECT_TRUE(banner.suppressed) << "the other hold still lives";
      (c.firstEndsFirst ? second : first).End();
      EXPECT_EQ(banner.suppressed, before);
    }
  }
}

TEST(BannerSuppressionTest, EndGivesBackOnceAndNeverWithoutABegin) {
  RecordingBanner banner;
  BannerSuppression suppression;
  BannerSuppression other;
  suppression.End();
  EXPECT_EQ(banner.writes, 0);
  other.Begin(&banner);
  suppression.Begin(&banner);
  suppression.End();
  suppression.End();
  EXPECT_TRUE(banner.suppressed) << "a second End is not another hold's";
  other.End();
  EXPECT_FALSE(banner.suppressed);
}

TEST(BannerSuppressionTest, ASecondBeginIsStillOneHold) {
  RecordingBanner banner;
  BannerSuppression suppression;
  suppression.Begin(&banner);
  suppression.Begin(&banner);
  suppression.End();
  EXPECT_FALSE(banner.suppressed);
}

// A holder that goes without its End (a dialog torn down with its scene) lets go with it; a copy of a holder (a
// template's component cloned) holds nothing of the original's.
TEST(BannerSuppressionTest, AHoldEndsWithItsHolderAndACopyHoldsNothing) {
  RecordingBanner banner;
  {
    BannerSuppression gone;
    gone.Begin(&banner);
    const BannerSuppression copy(gone);
    EXPECT_FALSE(copy.Active());
  }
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
