#include "player/pipeline/PendingResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

using Promise = PendingResults::Promise;

// Completes the taken promise with a result naming `id`, so that the task it
// belongs to tells which promise it was.
void Answer(std::optional<Promise> taken, const std::string& id) {
  ASSERT_TRUE(taken.has_value()) << id;
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  result.set_error_message(id);
  taken->SetResult(std::move(result));
}

std::string Id(const std::string& round, int index) { return round + "-" + std::to_string(index); }

// More commands than the entries kept, so that later rounds run on reused
// entries as well as new ones; taken in another order than added.
TEST(PendingResultsTest, EachPromiseIsTakenOnceUnderItsOwnIdAlsoOnReusedEntries) {
  constexpr int Count = 12;
  PendingResults pending;
  for (const std::string round : {"first", "second", "third"}) {
    std::vector<Promise> promises(Count);
    for (int i = 0; i < Count; ++i) pending.Add(Id(round, i), promises[i]);
    EXPECT_EQ(pending.Size(), static_cast<std::size_t>(Count));
    for (int i = Count - 1; i >= 0; --i) Answer(pending.Take(Id(round, i)), Id(round, i));
    EXPECT_EQ(pending.Size(), 0U);
    for (int i = 0; i < Count; ++i) {
      EXPECT_EQ(promises[i].GetTask().Result().error_message(), Id(round, i));
      EXPECT_FALSE(pending.Take(Id(round, i)).has_value()) << "taken twice";
    }
  }
}

// An id already waited for keeps its first promise, with or without kept entries.
TEST(PendingResultsTest, ASecondPromiseForAnIdIsIgnored) {
  for (const bool withKeptEntries : {false, true}) {
    PendingResults pending;
    if (withKeptEntries) {
      Promise earlier;
      pending.Add("earlier", earlier);
      Answer(pending.Take("earlier"), "earlier");
    }
    Promise first;
    Promise second;
    pending.Add("same", first);
    pending.Add("same", second);
    EXPECT_EQ(pending.Size(), 1U);
    Answer(pending.Take("same"), "same");
    EXPECT_TRUE(first.GetTask().IsCompletedSuccessfully()) << withKeptEntries;
    EXPECT_TRUE(second.IsPending()) << withKeptEntries;
    EXPECT_FALSE(pending.Take("same").has_value());
  }
}

// Taken out of the middle, added again while others wait: every id still
// finds its own promise, and an id that waits is not waited for twice.
TEST(PendingResultsTest, TakingFromTheMiddleLeavesTheOthersWaitingUnderTheirIds) {
  PendingResults pending;
  std::vector<Promise> promises(7);
  for (int i = 0; i < 5; ++i) pending.Add(Id("a", i), promises[i]);
  Answer(pending.Take(Id("a", 1)), Id("a", 1));
  Answer(pending.Take(Id("a", 3)), Id("a", 3));
  pending.Add(Id("a", 5), promises[5]);
  pending.Add(Id("a", 4), promises[6]);
  EXPECT_EQ(pending.Size(), 4U);
  for (const int i : {0, 5, 4, 2}) Answer(pending.Take(Id("a", i)), Id("a", i));
  EXPECT_EQ(pending.Size(), 0U);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(promises[i].GetTask().Result().error_message(), Id("a", i));
  EXPECT_TRUE(promises[6].IsPending()) << "the id was waited for already";
}

}  // namespace
}  // namespace Vevidu::Game
