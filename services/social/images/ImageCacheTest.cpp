/*
 * Exercises ImageCache against a picture host that counts its reads and can be told to fail. The
 * fixture's tests publish a picture, load it by URL and judge the outcome by the texture, the
 * files left on the device and the host's read count. That count is what tells a device hit from a
 * download, since both give the same pixels. The last test uses no host and compares the hashes of
 * the two caches.
 */
#include "services/social/images/ImageCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/Files.h"
#include "engine/render/Texture.h"
#include "services/social/images/ProfileImageCache.h"
#include "services/social/images/testing/PictureHost.h"

namespace Vevidu::Services::Social {
namespace {

using Testing::PictureHost;
using Tools::LocalServices::FaultKind;

const Engine::Color kTeal{0, 0.5f, 0.5f, 1};

class ImageCacheTest : public ::testing::Test {
 protected:
  ImageCacheTest() : cache(host.device.Path(), host.http) {}

  std::shared_ptr<Engine::Texture> Load(const std::string& url) { return host.Await(cache.LoadImage(url)); }
  std::filesystem::path MetaOf(const std::string& url) const { return cache.BytesPath(url).string() + ".meta"; }

  // Declared before the cache, which is built from the host's device path and HTTP client. Members
  // are destroyed in reverse order, so the cache goes while both still stand.
  PictureHost host;
  ImageCache cache;
};

// Samples the last pixel of row 0, so a 6 by 3 picture is read at (5, 0). The tolerance is there
// because 0.5 is not a whole step of an eight-bit channel: 128 / 255 is about 0.502. A null
// texture ends this helper before it is dereferenced, but the calling test goes on.
void ExpectTeal(const std::shared_ptr<Engine::Texture>& texture, int width, int height) {
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), width);
  EXPECT_EQ(texture->Height(), height);
  const Engine::Color pixel = texture->GetPixel(width - 1, 0);
  EXPECT_NEAR(pixel.g, kTeal.g, 0.01);
  EXPECT_NEAR(pixel.b, kTeal.b, 0.01);
}

TEST_F(ImageCacheTest, DownloadsOnceThenReadsTheRawPixelsFromTheDevice) {
  const std::string url = host.Publish("motd", PictureHost::Png(6, 3, kTeal));

  ExpectTeal(Load(url), 6, 3);
  EXPECT_EQ(Engine::Files::ReadAllText(MetaOf(url)), "6,3,4");
  // The device holds raw pixels, not the PNG: 6 * 3 * 4 = 72 bytes.
  EXPECT_EQ(Engine::Files::Length(cache.BytesPath(url)), 6u * 3u * 4u);

  // Every later load is a new texture made from the device, even with the host failing.
  host.Fault(FaultKind::Status, Tools::LocalServices::FaultRule::Always);
  const auto first = Load(url);
  const auto second = Load(url);
  ExpectTeal(first, 6, 3);
  ExpectTeal(second, 6, 3);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Name(), "ImageCache Tex " + cache.BytesPath(url).string());
  // Still the one read of the first load, so neither later load took its picture from the host.
  EXPECT_EQ(host.Reads(), 1u);
}

TEST_F(ImageCacheTest, WithTheCacheOffEveryLoadDownloads) {
  const std::string url = host.Publish("motd", PictureHost::Png(2, 2, kTeal));
  cache.EnableCache = false;
  ExpectTeal(Load(url), 2, 2);
  ExpectTeal(Load(url), 2, 2);
  EXPECT_EQ(host.Reads(), 2u);
}

TEST_F(ImageCacheTest, AFailedDownloadGivesNoPictureWritesNothingAndIsTriedAgain) {
  struct Case {
    const char* name;
    FaultKind kind;
    int status;
  };
  // The garbage case answers 200, so the request itself succeeds and only the decoding can turn it
  // down.
  const Case cases[] = {
      {"500", FaultKind::Status, 500},
      {"404", FaultKind::Status, 404},
      {"garbage body", FaultKind::NotJson, 200},
      {"cut before the reply", FaultKind::CloseBeforeReply, 0},
      {"cut in the body", FaultKind::CloseMidBody, 0},
  };
  const std::string url = host.Publish("splash", PictureHost::Png(3, 3, kTeal));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fault is good for one request, so each case meets only its own, and the load after the
    // loop meets none.
    host.Fault(c.kind, 1, c.status);
    EXPECT_EQ(Load(url), nullptr);
    EXPECT_FALSE(Engine::Files::Exists(cache.BytesPath(url)));
    EXPECT_FALSE(Engine::Files::Exists(MetaOf(url)));
  }
  ExpectTeal(Load(url), 3, 3);
  EXPECT_TRUE(Engine::Files::Exists(MetaOf(url)));
}

TEST_F(ImageCacheTest, ASlowHostStillAnswersThePicture) {
  const std::string url = host.Publish("slow", PictureHost::Png(4, 1, kTeal));
  host.Fault(FaultKind::Delay, 1, 0, std::chrono::milliseconds(300));
  ExpectTeal(Load(url), 4, 1);
}

TEST_F(ImageCacheTest, ADamagedCachedPictureIsDeletedAndDownloadedAgain) {
  struct Case {
    const char* name;
    bool removeMeta;
    const char* meta;
  };
  // Every row spoils the size file alone and leaves the 40 pixel bytes of the 5 by 2 picture in
  // place. The last row is well formed but calls for 50 * 20 * 4 = 4000 bytes, so only a
  // comparison with the real length shows the damage.
  const Case cases[] = {
      {"size file missing", true, ""},
      {"size file not numbers", false, "wide,tall,4"},
      {"size file cut short", false, "5,2"},
      {"unknown pixel format", false, "5,2,9"},
      {"pixels do not fill the size", false, "50,20,4"},
  };
  const std::string url = host.Publish("promo", PictureHost::Png(5, 2, kTeal));
  ExpectTeal(Load(url), 5, 2);
  std::size_t reads = host.Reads();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.removeMeta) {
      ASSERT_TRUE(Engine::Files::Delete(MetaOf(url)));
    } else {
      ASSERT_TRUE(Engine::Files::WriteAllText(MetaOf(url), c.meta));
    }
    ExpectTeal(Load(url), 5, 2);
    // The expected count moves on by one for the repairing download, then must hold still for the
    // load after it. It starts at 1 and ends at 6 after the five cases.
    EXPECT_EQ(host.Reads(), ++reads);
    EXPECT_EQ(Engine::Files::ReadAllText(MetaOf(url)), "5,2,4");
    // Repaired: the next load comes from the device again.
    ExpectTeal(Load(url), 5, 2);
    EXPECT_EQ(host.Reads(), reads);
  }
}

TEST_F(ImageCacheTest, ADamagedPictureThatCannotBeDownloadedGivesNoneAndIsGone) {
  const std::string url = host.Publish("promo", PictureHost::Png(5, 2, kTeal));
  ExpectTeal(Load(url), 5, 2);
  ASSERT_TRUE(Engine::Files::Delete(MetaOf(url)));
  host.Fault(FaultKind::Status);
  EXPECT_EQ(Load(url), nullptr);
  // The test deleted only the size file, so the load itself must have removed the pixels.
  EXPECT_FALSE(Engine::Files::Exists(cache.BytesPath(url)));
}

TEST(ImageCacheHash, BothCachesHashAUrlToTheSameUpperCaseMd5) {
  // The well-known MD5 test value for "abc" pins the algorithm and the letter case, which
  // comparing the two caches with each other could not do.
  EXPECT_EQ(ImageCache::HashUrl("abc"), "900150983CD24FB0D6963F7D28E17F72");
  const std::string url = "https://cdn.example/motd/summer.png?v=2";
  EXPECT_EQ(ImageCache::HashUrl(url), ProfileImageCache::HashUrl(url));
  // The query is part of the hash, so "v=2" and "v=23" are different pictures.
  EXPECT_NE(ImageCache::HashUrl(url), ImageCache::HashUrl(url + "3"));
}

}  // namespace
}  // namespace Vevidu::Services::Social
