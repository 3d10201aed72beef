/*
 * Runs the level data manager against a real local HTTP server and a temporary data directory,
 * checking file names, caching, recovery from bad data and the pace of the prefetch. `LevelHost`
 * serves the sample levels and lets a test replace or withhold one, so a request count or a
 * missing file shows where a level came from. Engine time moves only as the tests drive the loop,
 * which lets the pacing test step to just before and just after a pause ends. A separate test
 * builds a chain long enough to reach the prefetch goal, and the last one covers the editor's
 * manager, which reads the authoring folder.
 */
#include "features/words/LevelDataManager.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "content/authoring/ContentDerivations.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Files.h"
#include "engine/net/TestHttpServer.h"
#include "features/words/EditorLevelDataManager.h"
#include "features/words/testing/WordsTestContent.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"

namespace Vevidu::Game {
namespace {

using C = Testing::WordsTestContent;

// The "/Assets/" of `LevelHost::AssetPath` followed by the folders that `Init` appends; the two
// must agree or every request gets a 404.
constexpr const char* kLevelPath = "/Assets/LevelData/LevelData/RevisedSet/";

// The sample level files, served from their authoring folder.
std::filesystem::path SampleLevels() {
  return std::filesystem::path(VEVIDU_WORDS_DATA_DIR) / "LevelData" / "RevisedSet";
}

// Answers every level file it holds, 404 for the rest; files may be replaced or withheld.
class LevelHost {
 public:
  LevelHost() {
    server.Respond([this](const httplib::Request& request, httplib::Response& response) {
      // Requests are answered on the server's own threads while the test changes the files, so
      // each access to `files_` takes the lock.
      std::lock_guard lock(mutex_);
      // `path` comes without the query string, so the part after the last slash is the bare file
      // name even when the client adds a query.
      const std::string name = request.path.substr(request.path.rfind('/') + 1);
      const auto found = files_.find(name);
      // `rfind` with position 0 tests for a prefix: a known file name under another folder is
      // still a 404.
      if (request.path.rfind(kLevelPath, 0) != 0 || found == files_.end()) {
        response.status = 404;
        return;
      }
      response.set_content(found->second, "application/json");
    });
    // The samples are copied into memory, so withholding or replacing one leaves the authoring
    // folder untouched.
    for (const auto& file : Engine::Files::List(SampleLevels(), "*.json")) {
      Serve(file.filename().string(), *Engine::Files::ReadAllText(file));
    }
  }
  void Serve(const std::string& name, std::string body) {
    std::lock_guard lock(mutex_);
    files_[name] = std::move(body);
  }
  void Withhold(const std::string& name) {
    std::lock_guard lock(mutex_);
    files_.erase(name);
  }
  std::string AssetPath() const { return server.BaseUrl() + "/Assets/"; }
  std::size_t Requests() const { return server.Count(); }

  Engine::TestHttpServer server;

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
};

class LevelDataManagerTest : public ::testing::Test {
 protected:
  // The manager works out its file paths on each call, so setting the directory after the manager
  // is built is early enough.
  LevelDataManagerTest() { Engine::Files::SetPersistentDataPath(data.Path()); }
  ~LevelDataManagerTest() override { Engine::Files::SetPersistentDataPath({}); }

  // Network waits pass engine time too, for the worker's retries.
  template <class T>
  T Await(const Engine::Task<T>& task) {
    // Each pass adds 10 ms of engine time, so this would also run down the prefetch pauses; the
    // pacing test uses `PumpUntil` and `Idle` instead.
    Engine::PumpUntil(bed.Loop, [&] {
      bed.Loop.Frame(0.01);
      return task.IsCompleted();
    });
    return task.Result();
  }
  void PumpUntil(const std::function<bool()>& done) { Engine::PumpUntil(bed.Loop, done); }
  bool Cached(const std::string& levelId) { return manager.HasLevelCached(levelId); }
  std::string CacheText(const std::string& levelId) {
    return Engine::Files::ReadAllText(manager.GetLocalFileName(levelId)).value_or("");
  }
  // A few frames that take no engine time, long enough in real time for a request to show up.
  void Idle() {
    // Twenty frames with a 1 ms sleep give a stray request at least 20 ms to arrive, so an
    // unchanged count means that the walk is really waiting.
    for (int i = 0; i < 20; ++i) {
      bed.Loop.Frame(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  PlayerTestBed bed{C::Pack()};
  Common::TempDirectory data;
  // Declared ahead of `manager`, whose initializer needs the host's address and keeps a reference
  // to `requests`.
  LevelHost host;
  Common::HttpRequestManager requests;
  LevelDataManager manager{requests, host.AssetPath()};
  Engine::TestLogSink log;
};

TEST_F(LevelDataManagerTest, NamesCarryTheVersionAndTheLevelDataSet) {
  ASSERT_TRUE(manager.Init(3).Result());
  EXPECT_EQ(manager.GetLocalFileName("abc"), data.Path() / "WordLevelData_abc_3.json");
  EXPECT_EQ(manager.GetUrl("abc"), host.AssetPath() + "LevelData/LevelData/RevisedSet/WordLevelData_abc.json");
}

TEST_F(LevelDataManagerTest, ALevelIsDownloadedOnceThenReadFromTheCache) {
  ASSERT_TRUE(manager.Init(3).Result());
  EXPECT_FALSE(manager.LoadLevelImmediate("crane")) << "nothing cached yet";
  const auto level = Await(manager.LoadLevelAsync("crane"));
  ASSERT_TRUE(level);
  EXPECT_EQ(level->word(), "crane");
  EXPECT_EQ(level->answers_size(), 6);
  EXPECT_EQ(CacheText("crane"), *Engine::Files::ReadAllText(SampleLevels() / "WordLevelData_crane.json"))
      << "the downloaded text is kept unchanged";
  const auto target = host.server.Received().at(0).target;
  // Only the start of the target is compared, because the value after "__cb=" is not fixed.
  EXPECT_EQ(target.rfind(std::string(kLevelPath) + "WordLevelData_crane.json?__cb=", 0), 0u) << target;

  // With the file gone from the host, both loads below can succeed only from the cache, and the
  // request count stays at 1.
  host.Withhold("WordLevelData_crane.json");
  EXPECT_EQ(Await(manager.LoadLevelAsync("crane"))->word(), "crane");
  EXPECT_EQ(manager.LoadLevelImmediate("crane")->word(), "crane");
  EXPECT_EQ(host.Requests(), 1u);
  EXPECT_TRUE(Engine::Files::List(data.Path(), "*.tmp*").empty()) << "no temporary file is left behind";
}

TEST_F(LevelDataManagerTest, ACorruptCacheIsDownloadedAgainAndABadDownloadIsNotCached) {
  ASSERT_TRUE(manager.Init(3).Result());
  // A text cut off in mid-string: the file exists, so it counts as cached, but it does not parse.
  ASSERT_TRUE(Engine::Files::WriteAllText(manager.GetLocalFileName("bead"), "{\"word\": \"be"));
  EXPECT_FALSE(manager.LoadLevelImmediate("bead"));
  // Counted before `LoadLevelAsync`, which tries the same corrupt file and logs the error again.
  EXPECT_EQ(log.Matching("Caught exception loading level bead - ").size(), 1u);
  const auto level = Await(manager.LoadLevelAsync("bead"));
  ASSERT_TRUE(level);
  EXPECT_EQ(level->word(), "bead");
  EXPECT_EQ(manager.LoadLevelImmediate("bead")->word(), "bead") << "the cache was overwritten";

  // This one downloads successfully and fails in parsing, while "missing" below gets a 404 and
  // fails before it; the two log different messages.
  host.Serve("WordLevelData_junk.json", "<html>not a level</html>");
  EXPECT_FALSE(Await(manager.LoadLevelAsync("junk")));
  EXPECT_FALSE(Cached("junk"));
  EXPECT_EQ(log.Matching("Caught error loading level data " + manager.GetUrl("junk") + " ").size(), 1u);

  EXPECT_FALSE(Await(manager.LoadLevelAsync("missing")));
  EXPECT_FALSE(Cached("missing"));
  EXPECT_EQ(log.Matching("Failed to load level missing from " + manager.GetUrl("missing")).size(), 1u);
}

// The chain runs ant, bead, crane, dough, eagle, fables, starting after ant. Crane is cached
// beforehand and eagle is withheld, so one walk meets a download, a cached level, a failure and
// the end of the chain.
TEST_F(LevelDataManagerTest, ThePrefetchWalksTheChainAtItsPaceAndStopsAtItsEnd) {
  ASSERT_TRUE(manager.Init(1).Result());
  ASSERT_TRUE(Engine::Files::WriteAllText(manager.GetLocalFileName("crane"), C::LevelDataJson(3, "crane")));
  host.Withhold("WordLevelData_eagle.json");
  bed.Record().add_daily_puzzle_queue_revised("plume");

  manager.Update();
  EXPECT_TRUE(log.Matching("Begin prefetch").empty()) << "no level attempted yet";
  bed.Record().set_last_level_attempted(C::Level1);
  manager.Update();
  EXPECT_EQ(log.Matching("Begin prefetch from " + std::to_string(C::Level1)).size(), 1u);

  // The daily puzzle, then the level after the last attempted one.
  PumpUntil([&] { return Cached("plume"); });
  Idle();
  EXPECT_EQ(host.Requests(), 1u);
  // 0.49 s stays short of the 500 ms pause; the 0.02 s further down brings it to 0.51 s and
  // releases the next request.
  bed.Loop.Frame(0.49);
  Idle();
  EXPECT_EQ(host.Requests(), 1u) << "500 ms after a download";
  bed.Loop.Frame(0.02);
  PumpUntil([&] { return Cached("bead"); });
  EXPECT_FALSE(Cached("ant")) << "the last attempted level itself is not fetched";
  // Uses up the pause after bead. The walk then finds crane in the cache and starts its 100 ms
  // pause, which 0.09 s does not finish but 0.11 s does.
  bed.Loop.Frame(0.51);
  // "crane" is cached: 100 ms, then "dough".
  bed.Loop.Frame(0.09);
  Idle();
  EXPECT_EQ(host.Requests(), 2u) << "100 ms after a cached level";
  bed.Loop.Frame(0.02);
  PumpUntil([&] { return Cached("dough"); });
  EXPECT_EQ(host.Requests(), 3u);

  // "eagle" fails and is skipped, well short of the goal; "fables" ends the chain.
  PumpUntil([&] {
    bed.Loop.Frame(0.05);
    return Cached("fables");
  });
  EXPECT_FALSE(Cached("eagle"));
  // Lets the pause after fables run out, so the walk resumes, finds no next level and returns.
  bed.Loop.Advance(1.0);

  // The last attempted level does change here, but `isPrefetching_` is still set, so `Update`
  // returns at its first check.
  bed.Record().set_last_level_attempted(C::Level2);
  manager.Update();
  bed.Loop.Advance(1.0);
  EXPECT_EQ(log.Matching("Begin prefetch from").size(), 1u) << "a walk that reached the end is not started again";
}

// 501 levels, all cached but the last, which the host does not have.
TestContentPack LongChain(std::int32_t firstEtid, int levels) {
  // Each template gets consecutive level ids and an empty derived component. The links the walk
  // follows are not set by hand; they come from the derivation run below.
  std::vector<game::EntityTemplate> built;
  for (int i = 0; i < levels; ++i) {
    game::EntityTemplate et;
    et.set_entity_template_id(firstEtid + i);
    auto& level = *et.mutable_components()->mutable_word_level_reference();
    level.set_level_id(i + 1);
    level.set_referenced_level_id("chain" + std::to_string(i + 1));
    et.mutable_components()->mutable_derived();
    built.push_back(et);
  }
  ContentDerivations::TemplateList all;
  // Pointers are taken only once `built` is full, since growing the vector could move its elements
  // and leave them dangling.
  for (auto& et : built) all.push_back(&et);
  ContentDerivations().Run(all);
  TestContentPack pack;
  for (const auto& et : built)
    pack.Add(et.entity_template_id(), "e_chain_" + std::to_string(et.entity_template_id())) = et;
  return pack;
}

TEST(LevelDataPrefetchGoalTest, AFailureAfterTheGoalEndsTheWalkAndTheNextChangeStartsAnother) {
  constexpr std::int32_t kFirst = 155000;
  // 502 levels: chain1 is the starting point and is not fetched, chain2 to chain501 are the 500
  // that reach the goal, and chain502 is the one that fails.
  constexpr int kLevels = LevelDataManager::PrefetchGoal + 2;
  PlayerTestBed bed{LongChain(kFirst, kLevels)};
  Common::TempDirectory data(Common::TempDirectory::Medium::Memory);
  Engine::Files::SetPersistentDataPath(data.Path());
  LevelHost host;
  Common::HttpRequestManager requests;
  LevelDataManager manager{requests, host.AssetPath()};
  Engine::TestLogSink log;
  ASSERT_TRUE(manager.Init(2).Result());
  for (int i = 2; i < kLevels; ++i) {
    // "{}" is enough, because the walk checks only that the file exists.
    ASSERT_TRUE(Engine::Files::WriteAllText(manager.GetLocalFileName("chain" + std::to_string(i)), "{}"));
  }

  bed.Record().set_last_level_attempted(kFirst);
  manager.Update();
  // 500 cached levels at 100 ms each take about 50 s of engine time, passed here in steps of 0.1
  // s.
  Engine::PumpUntil(bed.Loop, [&] {
    bed.Loop.Frame(0.1);
    return !log.Matching("Prefetch succeeded up to 500").empty();
  });
  // One download makes four requests: the first try and three retries.
  EXPECT_EQ(host.Requests(), 4u) << "the one missing level, tried with its retries";
  // The walk that ended after its goal cleared the running flag, so a new last level is enough to
  // start another.
  bed.Record().set_last_level_attempted(kFirst + 1);
  manager.Update();
  EXPECT_EQ(log.Matching("Begin prefetch from " + std::to_string(kFirst + 1)).size(), 1u);
  // There is no fixture here to reset the path, which would otherwise still name this test's
  // directory in later tests.
  Engine::Files::SetPersistentDataPath({});
}

TEST(EditorLevelDataManagerTest, LevelsAreReadFromTheAuthoringFolder) {
  Common::TempDirectory root;
  const auto appData = root.Path() / "Game" / "Build" / "Data";
  std::filesystem::create_directories(appData);
  // The parent has to exist first, as the copy creates only the final "RevisedSet" folder.
  std::filesystem::create_directories(root.Path() / "LevelData");
  std::filesystem::copy(SampleLevels(), root.Path() / "LevelData" / "RevisedSet");
  EditorLevelDataManager manager(appData);
  ASSERT_TRUE(manager.Init(7).Result());
  EXPECT_EQ(manager.LoadLevelImmediate("fables")->answers_size(), 6);
  // The editor's manager reports every level as cached, even one without a file; a missing level
  // shows up only on loading, as an exception.
  EXPECT_TRUE(manager.HasLevelCached("anything"));
  EXPECT_THROW(manager.LoadLevelImmediate("missing"), std::runtime_error) << "authors see their errors";

  Engine::TestLoop loop;
  const auto task = manager.LoadLevelAsync("plume");
  // The load finishes between 0.05 s and 0.11 s of engine time, so callers in the editor still
  // meet a task that is not completed at once.
  loop.Frame(0.05);
  EXPECT_FALSE(task.IsCompleted());
  loop.Frame(0.06);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result()->clue_word(), "quill");
}

}  // namespace
}  // namespace Vevidu::Game
