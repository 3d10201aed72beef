#include "tools/explorer/Rival.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "tools/localservices/EventRoute.h"
#include "tools/localservices/EventStore.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Tools::Explorer {
namespace {

using LocalServices::EventStore;
using LocalServices::LocalServicesTestBed;
using namespace std::chrono_literals;

constexpr std::int64_t kPlayer = 42;
// The seeds' high-score event (bots of 2,400 and below on a board of five), ending three days less an hour after
// the services' first start, and their solo event, whose thresholds pay whatever the others score.
constexpr std::int64_t kHighScore = 4101;
constexpr std::int64_t kSolo = 4104;
constexpr std::chrono::seconds kPastTheHighScoreEnd = 72h;

// Read outside a transaction of the store, which holds the clock's lock.
std::int64_t NowOf(LocalServicesTestBed& bed) { return std::chrono::system_clock::to_time_t(bed.Host().Now()); }

// The player holds a state in the event, with that score unless it is 0.
void PlayerScores(LocalServicesTestBed& bed, std::int64_t eventId, std::int64_t score) {
  const std::int64_t now = NowOf(bed);
  bed.Host().Store().Transact([&](sqlite3* db) {
    EventStore events(db);
    events.AddState(kPlayer, eventId, now);
    if (score > 0) events.AddScore(kPlayer, eventId, "Points", score, now);
  });
}

class RivalTest : public testing::Test {
 protected:
  // The player's 0-based place as the services rank it, none off the ranking.
  std::optional<std::int64_t> PlaceIn(std::int64_t eventId) {
    std::optional<std::int64_t> rank;
    const std::int64_t now = NowOf(bed_);
    bed_.Host().Store().Transact([&](sqlite3* db) {
      for (const auto& place : bed_.Host().Events().PlacesOf({db, kPlayer, now, bed_.Host().Social().Bots()})) {
        if (place.EventId == eventId) rank = place.Rank;
      }
    });
    return rank;
  }

  LocalServicesTestBed bed_;
  Rival rival_{7};
};

TEST_F(RivalTest, PassesThePlayerOnceOnAnEventThatEndsInTheTimeComing) {
  PlayerScores(bed_, kHighScore, 3000);
  ASSERT_EQ(PlaceIn(kHighScore), 0);

  const auto passes = rival_.PassBefore(bed_.Host(), kPlayer, kPastTheHighScoreEnd);

  ASSERT_EQ(passes.size(), 1U);
  EXPECT_EQ(passes[0].EventId, kHighScore);
  EXPECT_EQ(passes[0].PlayersScore, 3000);
  EXPECT_GE(passes[0].Margin, 1);
  EXPECT_LE(passes[0].Margin, 300);
  EXPECT_EQ(PlaceIn(kHighScore), 1) << "one place down, behind the rival";
  // Once an event: asked again, the rival leaves the board as it stands.
  EXPECT_TRUE(rival_.PassBefore(bed_.Host(), kPlayer, kPastTheHighScoreEnd).empty());
  EXPECT_EQ(PlaceIn(kHighScore), 1);
}

TEST(RivalEndsTest, LeavesWhatDoesNotEndInTheTimeComingOrPaysNoPlace) {
  struct Case {
    const char* name;
    std::int64_t eventId;
    std::int64_t score;
    std::chrono::seconds coming;
  };
  const Case cases[] = {
      {"an end past the time coming", kHighScore, 3000, 1h},
      {"no score of the player's", kHighScore, 0, kPastTheHighScoreEnd},
      {"thresholds, no place", kSolo, 3000, 8 * 24h},
  };
  for (const Case& c : cases) {
    LocalServicesTestBed bed;
    PlayerScores(bed, c.eventId, c.score);
    EXPECT_TRUE(Rival(7).PassBefore(bed.Host(), kPlayer, c.coming).empty()) << c.name;
  }
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
