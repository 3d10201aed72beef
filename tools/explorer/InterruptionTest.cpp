/*
 * Checks that reading and naming an interruption undo each other for each kind, and that a video's
 * interruption follows the playing flag while a counted one goes by suspensions.
 */
#include "tools/explorer/Interruption.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Vevidu::Tools::Explorer {
namespace {

using Kind = Interruption::Kind;

TEST(InterruptionTest, ReadsEachKindAtASuspensionOrWhileAVideoPlays) {
  struct Spelled {
    std::string text;
    Kind kind;
    long long at;
  };
  for (const Spelled& each :
       {Spelled{"back:1", Kind::BackKey, 1}, Spelled{"tap:12", Kind::SecondTap, 12},
        Spelled{"restart:3", Kind::Restart, 3}, Spelled{"restart-tap:4", Kind::RestartFromATap, 4},
        Spelled{"restart-resume:5", Kind::RestartOnResume, 5}, Spelled{"kill:video", Kind::Kill, 0}}) {
    const std::optional<Interruption> read = Interruption::Parse(each.text);
    ASSERT_TRUE(read.has_value()) << each.text;
    EXPECT_EQ(read->What(), each.kind) << each.text;
    EXPECT_EQ(read->At(), each.at) << each.text;
    EXPECT_EQ(read->DuringAVideo(), each.at == 0) << each.text;
    EXPECT_EQ(Interruption::Name(read->What()) + std::string(":") + (each.at == 0 ? "video" : std::to_string(each.at)),
              each.text);
  }
  // Each fails in its own way: 0 and -1 are below 1, "restart" has no colon, "resume" is no kind,
  // "video2" is neither the word nor a number, and the last has an empty number.
  for (const char* wrong : {"restart-tap:0", "restart", "resume:3", "kill:video2", "back:-1", "restart-resume:"})
    EXPECT_FALSE(Interruption::Parse(wrong).has_value()) << wrong;
}

TEST(InterruptionTest, OneDuringAVideoFallsDueOnlyWhileOnePlays) {
  Interruption::StartCounting();
  const Interruption video = *Interruption::Parse("restart:video");
  EXPECT_FALSE(video.Due(false));
  EXPECT_TRUE(video.Due(true));
  // Passing true shows that the flag does not reach a counted interruption: with no suspension
  // since StartCounting the count is 0, short of 1.
  Interruption counted = *Interruption::Parse("back:1");
  EXPECT_FALSE(counted.Due(true)) << "no suspension yet";
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
