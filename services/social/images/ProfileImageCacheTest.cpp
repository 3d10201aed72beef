/*
 * Tests the player picture cache in two parts. The first fixture runs it against a picture host
 * with faults and a read count, and swaps in a new cache over the same device directory to tell
 * device hits from memory hits. The second fills the memory layer directly through CacheIcon and
 * checks the order of eviction. Weak pointers there show whether the cache has let go of a
 * texture.
 */
#include "services/social/images/ProfileImageCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/Files.h"
#include "engine/render/Texture.h"
#include "services/social/images/testing/PictureHost.h"

namespace Vevidu::Services::Social {
namespace {

using Testing::PictureHost;
using Tools::LocalServices::FaultKind;

const Engine::Color kRed{1, 0, 0, 1};
const Engine::Color kBlue{0, 0, 1, 1};

class ProfileImageCacheTest : public ::testing::Test {
 protected:
  ProfileImageCacheTest() { cache->Init(); }

  // The default key is an empty string, not a missing one; the cache treats both alike and uses
  // the URL's hash. The default id accepts any version on the device.
  std::shared_ptr<Engine::Texture> Load(const std::string& url, const std::string& key = "",
                                        const std::string& id = "") {
    return host.Await(cache->LoadProfileImage(url, key, id));
  }
  // A new run of the game: an empty memory layer over the same device.
  void Restart() {
    // The new cache is built before the assignment destroys the old one. Both use the same
    // directory and HTTP client, so only the memory layer is lost.
    cache = std::make_unique<ProfileImageCache>(host.device.Path(), host.http);
    cache->Init();
  }

  // Must come before the cache, whose initializer below uses the host's path and client.
  PictureHost host;
  std::unique_ptr<ProfileImageCache> cache = std::make_unique<ProfileImageCache>(host.device.Path(), host.http);
};

// Compares red and blue exactly, which suits the colours used here: their channels are 0 or 1, the
// two ends of the range, and need no rounding. A missing texture counts as a mismatch.
bool IsColour(const std::shared_ptr<Engine::Texture>& texture, Engine::Color colour) {
  if (!texture) return false;
  const Engine::Color pixel = texture->GetPixel(0, 0);
  return pixel.r == colour.r && pixel.b == colour.b;
}

TEST_F(ProfileImageCacheTest, LoadsOnceFromTheNetworkThenFromMemoryThenFromTheDevice) {
  const std::string url = host.Publish("pic-7", PictureHost::Png(8, 8, kRed));
  const auto png = PictureHost::Png(8, 8, kRed);

  const auto downloaded = Load(url, "profile_image_7", "1700000000");
  EXPECT_TRUE(IsColour(downloaded, kRed));
  // The device keeps the PNG byte for byte, unlike ImageCache, which stores raw pixels.
  EXPECT_EQ(Engine::Files::ReadAllBytes(cache->BytesPath("profile_image_7")), png);
  EXPECT_EQ(Engine::Files::ReadAllText(cache->VersionPath("profile_image_7")), "1700000000");
  EXPECT_EQ(cache->CachedKeys(), std::list<std::string>{"profile_image_7"});

  EXPECT_EQ(Load(url, "profile_image_7", "1700000000"), downloaded);  // the same texture, from memory

  Restart();
  // With the host failing from here on and the memory layer new, only the device can supply the
  // picture.
  host.Fault(FaultKind::Status, Tools::LocalServices::FaultRule::Always);
  EXPECT_TRUE(IsColour(Load(url, "profile_image_7", "1700000000"), kRed));
  EXPECT_EQ(host.Reads(), 1u);
}

TEST_F(ProfileImageCacheTest, AKeylessPictureIsKeptUnderItsUrlsHash) {
  const std::string url = host.Publish("avatar", PictureHost::Png(2, 2, kBlue));
  EXPECT_TRUE(IsColour(Load(url), kBlue));
  // The caller gave no key, so the test works out the one the cache chose.
  EXPECT_NE(cache->CachedTexture(ProfileImageCache::HashUrl(url)), nullptr);
  EXPECT_TRUE(Engine::Files::Exists(cache->BytesPath(ProfileImageCache::HashUrl(url))));
}

TEST_F(ProfileImageCacheTest, TwoRequestsForOnePictureShareOneDownload) {
  const std::string url = host.Publish("pic-9", PictureHost::Png(4, 4, kBlue));
  // The delay keeps the first load under way while the second request is made, so the second finds
  // the pending promise instead of a finished picture.
  host.Fault(FaultKind::Delay, 1, 0, std::chrono::milliseconds(200));
  auto first = cache->LoadProfileImage(url, "profile_image_9", "5");
  auto second = cache->LoadProfileImage(url, "profile_image_9", "5");
  const auto a = host.Await(first);
  const auto b = host.Await(second);
  EXPECT_TRUE(IsColour(a, kBlue));
  // Both callers get the very same texture object, not two equal ones.
  EXPECT_EQ(a, b);
  EXPECT_EQ(host.Reads(), 1u);
}

TEST_F(ProfileImageCacheTest, ACacheThatGoesWhileASharedDownloadWaitsLeavesItsCallersNoneAndTheDeviceUntouched) {
  const std::string url = host.Publish("pic-5", PictureHost::Png(4, 4, kRed));
  host.Fault(FaultKind::Delay, 1, 0, std::chrono::milliseconds(200));
  auto first = cache->LoadProfileImage(url, "profile_image_5", "5");
  auto second = cache->LoadProfileImage(url, "profile_image_5", "5");
  // The test means nothing if the load has already ended, so this checks that the cache really
  // goes away in the middle of it.
  ASSERT_FALSE(first.IsCompleted());
  cache.reset();  // a restart, the picture on the wire
  EXPECT_EQ(host.Await(first), nullptr);
  EXPECT_EQ(host.Await(second), nullptr);
  // The reply lands with nobody to take it.
  for (int frame = 0; frame < 8; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    host.loop.Frame(0.05);
  }
  EXPECT_EQ(host.Reads(), 1u);
  // BytesPath needs a living cache. It also creates the key's folder, so only the file itself can
  // be checked for absence.
  Restart();
  EXPECT_FALSE(Engine::Files::Exists(cache->BytesPath("profile_image_5")));
}

TEST_F(ProfileImageCacheTest, ASharedLoadThatFailsAnswersEveryWaiterWithNoneAndIsTriedAgain) {
  const std::string url = host.Publish("pic-3", PictureHost::Png(4, 4, kBlue));
  host.Fault(FaultKind::Status, 1, 500);
  auto first = cache->LoadProfileImage(url, "profile_image_3", "");
  auto second = cache->LoadProfileImage(url, "profile_image_3", "");
  EXPECT_EQ(host.Await(first), nullptr);
  EXPECT_EQ(host.Await(second), nullptr);
  // One failed request answered both callers. The load below can succeed only because the failed
  // load's promise has left the map.
  EXPECT_EQ(host.Reads(), 1u);
  EXPECT_TRUE(IsColour(Load(url, "profile_image_3"), kBlue));
}

TEST_F(ProfileImageCacheTest, AFailedDownloadLeavesTheDeviceUntouched) {
  struct Case {
    const char* name;
    FaultKind kind;
    int status;
  };
  const Case cases[] = {
      {"500", FaultKind::Status, 500},
      {"garbage body", FaultKind::NotJson, 200},
      {"cut before the reply", FaultKind::CloseBeforeReply, 0},
      {"cut in the body", FaultKind::CloseMidBody, 0},
  };
  const std::string oldUrl = host.Publish("old", PictureHost::Png(2, 2, kRed));
  const std::string newUrl = host.Publish("new", PictureHost::Png(2, 2, kBlue));
  ASSERT_TRUE(IsColour(Load(oldUrl, "profile_image_5", "100"), kRed));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a new cache, the red picture already in memory under this key would answer the first
    // case and no request would be made.
    Restart();
    host.Fault(c.kind, 1, c.status);
    // The id "200" differs from the stored "100", which rules out the device file and forces a
    // download.
    EXPECT_EQ(Load(newUrl, "profile_image_5", "200"), nullptr);
    EXPECT_EQ(Engine::Files::ReadAllText(cache->VersionPath("profile_image_5")), "100");
    EXPECT_TRUE(cache->CachedKeys().empty());
  }
  // No restart is needed here: the last case left the memory layer empty, and its fault is spent.
  EXPECT_TRUE(IsColour(Load(newUrl, "profile_image_5", "200"), kBlue));
}

TEST_F(ProfileImageCacheTest, ANewerPictureIdDownloadsAgainWhileAnEmptyIdTakesTheDevicesFile) {
  const std::string oldUrl = host.Publish("v1", PictureHost::Png(2, 2, kRed));
  const std::string newUrl = host.Publish("v2", PictureHost::Png(2, 2, kBlue));
  ASSERT_TRUE(IsColour(Load(oldUrl, "profile_image_8", "100"), kRed));

  Restart();
  EXPECT_TRUE(IsColour(Load(newUrl, "profile_image_8"), kRed));  // no id: whatever the device holds
  EXPECT_EQ(host.Reads(), 1u);

  Restart();
  // The stored version is still "100", because the load without an id read the file and wrote
  // nothing.
  EXPECT_TRUE(IsColour(Load(newUrl, "profile_image_8", "200"), kBlue));
  EXPECT_EQ(host.Reads(), 2u);
  EXPECT_EQ(Engine::Files::ReadAllText(cache->VersionPath("profile_image_8")), "200");
  EXPECT_EQ(Engine::Files::ReadAllBytes(cache->BytesPath("profile_image_8")), PictureHost::Png(2, 2, kBlue));
}

TEST_F(ProfileImageCacheTest, AnUnreadableDeviceFileGivesNoneAndStays) {
  const std::string url = host.Publish("pic", PictureHost::Png(2, 2, kRed));
  const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
  // Puts the junk on the device without a memory entry. With no id there is no version to match,
  // so the load goes straight to the file.
  cache->SaveToDevice(junk, "profile_image_4", "");
  EXPECT_EQ(Load(url, "profile_image_4"), nullptr);
  EXPECT_EQ(Engine::Files::ReadAllBytes(cache->BytesPath("profile_image_4")), junk);
  // A file that does not decode is not replaced from the network.
  EXPECT_EQ(host.Reads(), 0u);
}

TEST_F(ProfileImageCacheTest, RemovingAPictureDropsMemoryAndFileButKeepsTheVersion) {
  const std::string url = host.Publish("pic", PictureHost::Png(2, 2, kRed));
  ASSERT_NE(Load(url, "profile_image_6", "9"), nullptr);
  cache->RemoveImageFromCache("profile_image_6");
  EXPECT_TRUE(cache->CachedKeys().empty());
  EXPECT_FALSE(Engine::Files::Exists(cache->BytesPath("profile_image_6")));
  EXPECT_EQ(Engine::Files::ReadAllText(cache->VersionPath("profile_image_6")), "9");
  // The version "9" still matches, but the picture file is gone, so this load downloads and brings
  // the count to two.
  ASSERT_NE(Load(url, "profile_image_6", "9"), nullptr);
  EXPECT_EQ(host.Reads(), 2u);
}

// The memory layer alone: no network, textures made here.
class ProfileImageMemoryTest : public ::testing::Test {
 protected:
  ProfileImageMemoryTest() : cache(device.Path(), http) { cache.Init(); }

  // Keys "k0" .. "k<count-1>", the last one most recent; their textures are only in the cache.
  std::vector<std::weak_ptr<Engine::Texture>> Fill(int count) {
    std::vector<std::weak_ptr<Engine::Texture>> textures;
    for (int i = 0; i < count; ++i) {
      auto texture = Engine::Texture::Create(1, 1);
      textures.push_back(texture);
      // The texture is moved in, leaving the cache as its only owner. A strong reference kept here
      // would stop expired() from ever showing an eviction.
      cache.CacheIcon("k" + std::to_string(i), std::move(texture));
    }
    return textures;
  }

  Engine::TestLoop loop;
  Engine::HttpClient http;
  Common::TempDirectory device;
  // Last, because it is built from the device path and the HTTP client above.
  ProfileImageCache cache;
};

TEST_F(ProfileImageMemoryTest, TheFiftyFirstPictureEvictsTheLeastRecentlyUsedAndGivesUpItsTexture) {
  const auto textures = Fill(50);
  EXPECT_EQ(cache.CachedKeys().size(), 50u);
  // Shows that the cache was keeping k0 alive, so its expiry below can be put down to the
  // eviction.
  EXPECT_FALSE(textures[0].expired());

  // The cache is full, so k50 pushes out k0 at the back of the list and k1 becomes the oldest.
  cache.CacheIcon("k50", Engine::Texture::Create(1, 1));
  EXPECT_EQ(cache.CachedKeys().size(), 50u);
  EXPECT_EQ(cache.CachedTexture("k0"), nullptr);
  EXPECT_TRUE(textures[0].expired());
  EXPECT_EQ(cache.CachedKeys().front(), "k50");
  EXPECT_EQ(cache.CachedKeys().back(), "k1");
}

TEST_F(ProfileImageMemoryTest, AMemoryHitMovesItsKeyToTheFrontSoItSurvivesTheNextEviction) {
  Fill(50);
  // Names under .invalid never resolve, so only the memory layer can give this picture.
  const auto hit = Engine::AwaitNetwork(loop, cache.LoadProfileImage("https://unused.invalid/a.png", "k0", ""));
  EXPECT_EQ(hit, cache.CachedTexture("k0"));
  EXPECT_EQ(cache.CachedKeys().front(), "k0");

  // k0 would have been next to go; after the hit k1 is at the back and goes instead.
  cache.CacheIcon("k50", Engine::Texture::Create(1, 1));
  EXPECT_NE(cache.CachedTexture("k0"), nullptr);
  EXPECT_EQ(cache.CachedTexture("k1"), nullptr);
}

TEST_F(ProfileImageMemoryTest, RecachingAKeyReplacesItsTextureAndEvictsNothing) {
  const auto textures = Fill(50);
  auto replacement = Engine::Texture::Create(2, 2);
  // The cache is full, but a known key takes the replacing branch of CacheIcon, which returns
  // before the eviction loop. The pointer is copied so that it can be compared below.
  cache.CacheIcon("k10", replacement);
  EXPECT_EQ(cache.CachedKeys().size(), 50u);
  EXPECT_NE(cache.CachedTexture("k0"), nullptr);
  EXPECT_EQ(cache.CachedTexture("k10"), replacement);
  // The old texture had no other owner, so replacing it frees it at once.
  EXPECT_TRUE(textures[10].expired());
  EXPECT_EQ(cache.CachedKeys().front(), "k10");
}

}  // namespace
}  // namespace Vevidu::Services::Social
