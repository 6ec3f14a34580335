// Pictures decoded ahead of need on a pool: the loader hands out exactly what it would have
// decoded itself, from the density folder or the bundle, and never a decode made before the
// bundle or the device changed.
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Core/WorkerPool.h"
#include "ShellTestSupport.h"

namespace {

using shelltest::TempDir;

// A picture told apart from the others by its size and colour.
gfx::Image picture(int width, gfx::Color colour) { return shelltest::solid({float(width), 3}, colour, 2); }

class ImagesAhead : public ::testing::Test {
 protected:
  void SetUp() override {
    UIDeviceHardware::setPlatformSource([] { return std::string("iPhone7,2"); });
    shelltest::save(picture(4, gfx::Color::white()), bundle.path() / "tile_base_2x.png");
    shelltest::save(picture(6, gfx::Color(1, 0, 0, 1)), bundle.path() / "menu_items_2x.png");
    shelltest::save(picture(8, gfx::Color(0, 0, 1, 0.5f)), bundle.path() / "button_info_2x.png");
    std::filesystem::create_directory(bundle.path() / "w320");
    shelltest::save(picture(2, gfx::Color(0, 1, 0, 1)), bundle.path() / "w320" / "tile_base_2x.png");
  }
  void TearDown() override {
    setImageLoaderConfig(saved);
    UIDeviceHardware::setPlatformSource({});
  }
  void use(core::WorkerPool* pool, float width = 375) { setImageLoaderConfig({bundle.path().string(), 2, width, pool}); }
  // Everything posted to a one-thread pool before this has run.
  static void drain(core::WorkerPool& pool) {
    std::promise<void> done;
    pool.post([&] { done.set_value(); });
    done.get_future().wait();
  }

  ImageLoaderConfig saved = imageLoaderConfig();
  TempDir bundle;
};

void expectSame(const gfx::Image& ahead, const gfx::Image& direct, const char* what) {
  EXPECT_EQ(ahead.isNull(), direct.isNull()) << what;
  EXPECT_TRUE(ahead.isNull() || ahead.samePixels(direct)) << what;
  EXPECT_EQ(ahead.name(), direct.name()) << what;
  EXPECT_FLOAT_EQ(ahead.scale(), direct.scale()) << what;
}

TEST_F(ImagesAhead, AreThePicturesTheLoaderWouldHaveDecoded) {
  const char* names[] = {"tile_base.png", "menu_items", "button_info.png", "no_such_picture.png", "../tile_base"};
  for (float width : {375.0f, 320.0f}) {
    use(nullptr, width);
    std::vector<gfx::Image> direct;
    for (const char* n : names) direct.push_back(loadImageWithName(n));

    core::WorkerPool pool(2);
    use(&pool, width);
    decodeImagesAhead({"tile_base.png", "menu_items", "button_info.png", "no_such_picture.png", "../tile_base"});
    // Asking twice, or for what is already decoded, changes nothing.
    decodeImagesAhead({"menu_items.png", "tile_base"});
    for (std::size_t i = 0; i < std::size(names); ++i) expectSame(loadImageWithName(names[i]), direct[i], names[i]);
    // Kept like any other picture.
    EXPECT_EQ(loadImageWithName("menu_items").bytes(), loadImageWithName("menu_items.png").bytes());
    use(nullptr);
  }
  // The narrow screens take the folder's drawing where it has one.
  use(nullptr, 320);
  EXPECT_EQ(loadImageWithName("tile_base").pixelWidth(), 4);
  EXPECT_EQ(loadImageWithName("menu_items").pixelWidth(), 12);
}

TEST_F(ImagesAhead, ADecodeMadeBeforeTheBundleChangedIsNotHandedOut) {
  core::WorkerPool pool(1);
  use(&pool);
  decodeImagesAhead({"tile_base.png"});
  drain(pool);  // decoded from the old file, not yet taken
  shelltest::save(picture(10, gfx::Color::white()), bundle.path() / "tile_base_2x.png");
  clearImageCache();
  EXPECT_EQ(loadImageWithName("tile_base.png").pixelWidth(), 20);

  // Another bundle has its own file under the same name.
  TempDir other;
  shelltest::save(picture(5, gfx::Color::white()), other.path() / "menu_items_2x.png");
  decodeImagesAhead({"menu_items.png"});
  drain(pool);
  setImageLoaderConfig({other.path().string(), 2, 375, &pool});
  EXPECT_EQ(loadImageWithName("menu_items.png").pixelWidth(), 10);
}

TEST_F(ImagesAhead, WithoutAPoolNothingIsDecodedAhead) {
  use(nullptr);
  decodeImagesAhead({"tile_base.png"});
  shelltest::save(picture(10, gfx::Color::white()), bundle.path() / "tile_base_2x.png");
  // Read when first loaded, so the new file.
  EXPECT_EQ(loadImageWithName("tile_base.png").pixelWidth(), 20);
}

// A picture taken for a single use is the loader's picture but is not kept: from the cache, from a
// decode ahead or from the file, the next ask decodes it anew.
TEST_F(ImagesAhead, APictureTakenForOneUseIsNotKept) {
  core::WorkerPool pool(1);
  for (const char* from : {"the file", "a decode ahead", "the cache"}) {
    SCOPED_TRACE(from);
    use(&pool);
    const gfx::Image direct = loadImageWithName("menu_items.png");
    clearImageCache();
    gfx::Image kept;
    if (std::string(from) == "a decode ahead") {
      decodeImagesAhead({"menu_items.png"});
      drain(pool);
    } else if (std::string(from) == "the cache") {
      kept = loadImageWithName("menu_items.png");
    }
    const gfx::Image taken = takeImageWithName("menu_items.png");
    expectSame(taken, direct, from);
    if (!kept.isNull()) {
      EXPECT_EQ(taken.bytes(), kept.bytes());
    }
    // Gone from the loader: asked again, it is another decode of the same file.
    const gfx::Image again = loadImageWithName("menu_items");
    expectSame(again, direct, from);
    EXPECT_NE(again.bytes(), taken.bytes());
  }
  use(nullptr);
}

}  // namespace
