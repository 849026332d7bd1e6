#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "loom/base/AutoreleasePool.h"
#include "loom/base/Color.h"
#include "loom/base/RefPtr.h"
#include "loom/platform/Image.h"
#include "loom/platform/TextureCache.h"
#include "common/SolidPicture.h"

namespace {

using loom::Image;
using loom::RefPtr;
using loom::Texture2D;
using loom::TextureCache;
using loom::testing::LogCapture;
using loom::testing::MessageBoxCapture;
using Bytes = std::vector<std::uint8_t>;

class TextureCacheTest : public loom::testing::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        loom::FileUtils::getInstance().setResourceDirectory("Images");
        loom::FileUtils::getInstance().setPopupNotify(false);
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        TextureCache::getInstance().setReloadListener(nullptr);
        Texture2D::setGpuReleaser(nullptr);
        loom::AutoreleasePool::current().drain();
        PlatformTest::TearDown();
    }

    // Writes a one-colour PNG into the resource tree; answers its full path.
    std::string writePicture(const std::string& name, int width, int height, loom::Color4B colour) {
        const Image image = testcommon::solidPicture(width, height, colour);
        const std::string path = m_scratch.file("resources/Images/" + name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(image.saveToPNG(path, true));
        return path;
    }
};

TEST_F(TextureCacheTest, SamePathGivesTheSameTextureWithPremultipliedPixels) {
    const std::string full = writePicture("0_MainScene/title.png", 3, 2, {200, 100, 50, 128});
    auto& cache = TextureCache::getInstance();
    Texture2D* texture = cache.addImage("0_MainScene/title.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache.addImage("0_MainScene/title.png"), texture);
    EXPECT_EQ(cache.addImage(full), texture);
    EXPECT_EQ(cache.textureForKey("0_MainScene/title.png"), texture);
    EXPECT_EQ(cache.getTextureCount(), 1u);

    EXPECT_EQ(texture->getKey(), full);
    EXPECT_EQ(texture->getPixelWidth(), 3);
    EXPECT_EQ(texture->getPixelHeight(), 2);
    ASSERT_EQ(texture->getPixels().size(), 3u * 2u * 4u);
    // 200 * 128 / 255 = 100.4, 100 * 128 / 255 = 50.2, 50 * 128 / 255 = 25.1
    EXPECT_EQ(Bytes(texture->getPixels().begin(), texture->getPixels().begin() + 4), (Bytes{100, 50, 25, 128}));
}

TEST_F(TextureCacheTest, AfterRemoveAllTheFileIsDecodedAgain) {
    writePicture("a.png", 1, 1, {255, 0, 0, 255});
    auto& cache = TextureCache::getInstance();
    RefPtr<Texture2D> first = cache.addImage("a.png");
    ASSERT_TRUE(first);
    writePicture("a.png", 2, 2, {0, 0, 255, 255});
    EXPECT_EQ(cache.addImage("a.png"), first.get());  // still cached

    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(cache.textureForKey("a.png"), nullptr);
    Texture2D* second = cache.addImage("a.png");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(second->getPixelWidth(), 2);
    EXPECT_EQ(second->getPixels()[2], 255);
    // A holder keeps its texture alive after the cache lets go.
    EXPECT_EQ(first->getPixelWidth(), 1);
}

TEST_F(TextureCacheTest, MissingOrUndecodableFilesGiveNoTexture) {
    m_scratch.write("resources/Images/broken.png", std::string("\x89PNG\r\n\x1a\nbroken"));
    auto& cache = TextureCache::getInstance();
    LogCapture log;
    EXPECT_EQ(cache.addImage("nowhere.png"), nullptr);
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(cache.addImage(""), nullptr);
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_GE(log.countContaining("nowhere.png"), 1u);
    EXPECT_GE(log.countContaining("broken.png"), 1u);

    // With the notice on, a missing picture is shown as well.
    loom::FileUtils::getInstance().setPopupNotify(true);
    MessageBoxCapture boxes;
    EXPECT_EQ(cache.addImage("nowhere.png"), nullptr);
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST_F(TextureCacheTest, PicturesMadeInMemoryAreKeptUnderTheirKey) {
    Image label;
    ASSERT_TRUE(label.initWithRawRGBA(2, 1, Bytes{10, 20, 30, 255, 0, 0, 0, 0}));
    auto& cache = TextureCache::getInstance();
    Texture2D* texture = cache.addImage("label:Hello", label);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache.textureForKey("label:Hello"), texture);
    EXPECT_TRUE(texture->getSourcePath().empty());

    Image other;
    ASSERT_TRUE(other.initWithRawRGBA(1, 1, Bytes{1, 1, 1, 255}));
    EXPECT_EQ(cache.addImage("label:Hello", other), texture);
    EXPECT_EQ(cache.addImage("label:Empty", Image()), nullptr);

    cache.removeTextureForKey("label:Hello");
    EXPECT_EQ(cache.textureForKey("label:Hello"), nullptr);
}

TEST_F(TextureCacheTest, APictureFromAFileLetsItsCopyGoOnceUploadedAndKeepsItsFacts) {
    writePicture("opaque.png", 3, 2, {10, 20, 30, 255});
    writePicture("seethrough.png", 2, 2, {10, 20, 30, 254});
    auto& cache = TextureCache::getInstance();
    Texture2D* opaque = cache.addImage("opaque.png");
    Texture2D* seeThrough = cache.addImage("seethrough.png");
    Image made;
    ASSERT_TRUE(made.initWithRawRGBA(1, 1, Bytes{0, 255, 0, 255}));
    Texture2D* inMemory = cache.addImage("made", made);
    ASSERT_TRUE(opaque && seeThrough && inMemory);
    EXPECT_TRUE(opaque->isOpaque());
    EXPECT_FALSE(seeThrough->isOpaque());
    EXPECT_TRUE(inMemory->isOpaque());

    EXPECT_TRUE(opaque->releasePixelsAfterUpload());
    EXPECT_TRUE(seeThrough->releasePixelsAfterUpload());
    EXPECT_FALSE(opaque->hasPixels());
    EXPECT_EQ(opaque->getPixels().capacity(), 0u);  // the memory itself is gone
    EXPECT_EQ(opaque->getPixelWidth(), 3);
    EXPECT_EQ(opaque->getPixelHeight(), 2);
    EXPECT_TRUE(opaque->isOpaque());
    EXPECT_FALSE(seeThrough->isOpaque());
    // Nothing could bring a picture made in memory back: it keeps its pixels.
    EXPECT_FALSE(inMemory->releasePixelsAfterUpload());
    EXPECT_EQ(inMemory->getPixels(), (Bytes{0, 255, 0, 255}));

    // The next upload decodes the file again.
    ASSERT_TRUE(opaque->ensurePixels());
    EXPECT_EQ(Bytes(opaque->getPixels().begin(), opaque->getPixels().begin() + 4), (Bytes{10, 20, 30, 255}));
}

TEST_F(TextureCacheTest, SurfaceLossForgetsEveryNameAndTheCopiesOfFiles) {
    writePicture("file.png", 1, 1, {255, 0, 0, 255});
    auto& cache = TextureCache::getInstance();
    Texture2D* fromFile = cache.addImage("file.png");
    Image made;
    ASSERT_TRUE(made.initWithRawRGBA(1, 1, Bytes{0, 255, 0, 255}));
    Texture2D* inMemory = cache.addImage("made", made);
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(inMemory, nullptr);
    fromFile->setGpuName(11);
    inMemory->setGpuName(12);

    std::vector<std::uint32_t> namesSeenByListener;
    int listenerCalls = 0;
    cache.setReloadListener([&] {
        ++listenerCalls;
        namesSeenByListener = {fromFile->getGpuName(), inMemory->getGpuName()};
    });
    std::vector<std::uint32_t> released;
    Texture2D::setGpuReleaser([&](std::uint32_t name) { released.push_back(name); });

    writePicture("file.png", 1, 1, {0, 0, 255, 255});
    cache.reloadAllTextures();
    EXPECT_EQ(listenerCalls, 1);
    EXPECT_EQ(namesSeenByListener, (std::vector<std::uint32_t>{0, 0}));
    EXPECT_EQ(inMemory->getPixels(), (Bytes{0, 255, 0, 255}));
    // Names that died with the surface are not handed back for deletion.
    EXPECT_TRUE(released.empty());
    // Even a copy not yet uploaded goes: the file as it is now is what the next upload sends.
    EXPECT_FALSE(fromFile->hasPixels());
    ASSERT_TRUE(fromFile->ensurePixels());
    EXPECT_EQ(fromFile->getPixels(), (Bytes{0, 0, 255, 255}));

    // A file gone bad keeps what the texture had: its pixels while it has them, else its
    // size, and an upload that cannot be made (said in the log).
    m_scratch.write("resources/Images/file.png", std::string("garbage"));
    EXPECT_FALSE(fromFile->reloadFromSource());
    EXPECT_EQ(fromFile->getPixels(), (Bytes{0, 0, 255, 255}));
    fromFile->releasePixelsAfterUpload();
    LogCapture log;
    EXPECT_FALSE(fromFile->ensurePixels());
    EXPECT_EQ(fromFile->getPixelWidth(), 1);
    EXPECT_GE(log.countContaining("no pixels to draw"), 1u);

    // A texture that dies holding a live name hands it to the renderer.
    fromFile->setGpuName(21);
    cache.removeTexture(fromFile);
    loom::AutoreleasePool::current().drain();  // the end of the frame
    EXPECT_EQ(released, (std::vector<std::uint32_t>{21}));
}

TEST_F(TextureCacheTest, APictureIsOpaqueOnlyWhenEveryPixelIsAndReloadLearnsItAgain) {
    struct Case {
        const char* name;
        loom::Color4B corner;  // one pixel of a 3x2 picture otherwise opaque white
        bool savedWithAlpha;
        bool opaque;
    };
    const Case cases[] = {
        {"all-opaque.png", {10, 20, 30, 255}, true, true},
        {"one-pixel-254.png", {10, 20, 30, 254}, true, false},
        {"one-pixel-clear.png", {0, 0, 0, 0}, true, false},
        {"no-alpha-channel.png", {10, 20, 30, 0}, false, true},  // the alpha is dropped on saving
    };
    auto& cache = TextureCache::getInstance();
    std::filesystem::create_directories(std::filesystem::path(m_scratch.file("resources/Images/x")).parent_path());
    for (const Case& c : cases) {
        Bytes rgba(3 * 2 * 4, 255);
        rgba[20] = c.corner.r;
        rgba[21] = c.corner.g;
        rgba[22] = c.corner.b;
        rgba[23] = c.corner.a;
        Image image;
        ASSERT_TRUE(image.initWithRawRGBA(3, 2, rgba));
        ASSERT_TRUE(image.saveToPNG(m_scratch.file(std::string("resources/Images/") + c.name), c.savedWithAlpha));
        Texture2D* texture = cache.addImage(c.name);
        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_EQ(texture->isOpaque(), c.opaque) << c.name;
        // Made in memory, the same pixels give the same answer (the alpha as given).
        Texture2D* made = cache.addImage(std::string("made:") + c.name, image);
        EXPECT_EQ(made->isOpaque(), c.corner.a == 255) << c.name;
    }

    // A file changed on disk is judged again when it is decoded again.
    Texture2D* texture = cache.addImage("all-opaque.png");
    writePicture("all-opaque.png", 2, 2, {1, 2, 3, 100});
    ASSERT_TRUE(texture->reloadFromSource());
    EXPECT_FALSE(texture->isOpaque());
}

TEST_F(TextureCacheTest, OnlyTexturesNobodyElseHoldsAreLetGo) {
    writePicture("held.png", 1, 1, {1, 2, 3, 255});
    writePicture("loose.png", 1, 1, {4, 5, 6, 255});
    auto& cache = TextureCache::getInstance();
    RefPtr<Texture2D> held = cache.addImage("held.png");
    Texture2D* loose = cache.addImage("loose.png");
    ASSERT_TRUE(held && loose);
    // Made this frame, the pool still holds both; at the end of the frame only the cache does.
    EXPECT_EQ(cache.removeUnusedTextures(), 0u);
    loom::AutoreleasePool::current().drain();
    EXPECT_EQ(cache.removeUnusedTextures(), 1u);
    EXPECT_EQ(cache.textureForKey("loose.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("held.png"), held.get());

    // Needed again, it is decoded again.
    Texture2D* again = cache.addImage("loose.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Bytes(again->getPixels().begin(), again->getPixels().begin() + 3), (Bytes{4, 5, 6}));
}

}  // namespace

namespace loom_loading {

// A see-through picture with one opaque block, large enough to have a grid of clear cells.
Image pictureWithABlock() {
    constexpr int side = 96;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4, 0);
    for (int y = 40; y < 60; ++y) {
        for (int x = 20; x < 50; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * side + static_cast<std::size_t>(x)) * 4];
            p[0] = 200;
            p[1] = 100;
            p[2] = static_cast<std::uint8_t>(x);
            p[3] = static_cast<std::uint8_t>(y < 50 ? 255 : 128);
        }
    }
    Image image;
    EXPECT_TRUE(image.initWithRawRGBA(side, side, std::move(rgba)));
    return image;
}

}  // namespace loom_loading

// A PNG is decoded on the loader; whatever is asked of the texture before the decode is done
// waits for it (or decodes it there, when no worker has begun), and the answers are those of a
// picture decoded on the spot.
TEST_F(TextureCacheTest, APngDecodedOnTheLoaderAnswersAsOneDecodedAtOnce) {
    const Image image = loom_loading::pictureWithABlock();
    const std::string path = m_scratch.file("resources/Images/block.png");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(image.saveToPNG(path, true));
    Image decoded;
    ASSERT_TRUE(decoded.initWithImageFile(path));
    RefPtr<Texture2D> expected = Texture2D::create(decoded, "expected");
    ASSERT_TRUE(expected);

    auto& cache = TextureCache::getInstance();
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "no worker begins the decode" : "a worker decodes");
        cache.removeAllTextures();
        TextureCache::holdDecodingForTests(held);
        Texture2D* texture = cache.addImage("block.png");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelWidth(), 96);  // from the header, at once
        EXPECT_EQ(texture->getPixelHeight(), 96);
        if (held) {
            EXPECT_TRUE(texture->isLoading());
            EXPECT_FALSE(texture->isLoaded());
            EXPECT_TRUE(cache.isLoading());
        }
        EXPECT_EQ(texture->getPixels(), expected->getPixels());
        EXPECT_FALSE(texture->isLoading());
        EXPECT_FALSE(cache.isLoading());
        EXPECT_FALSE(texture->isOpaque());
        ASSERT_EQ(texture->clearGridColumns(), expected->clearGridColumns());
        ASSERT_EQ(texture->clearGridRows(), expected->clearGridRows());
        ASSERT_GT(texture->clearGridColumns(), 0);
        int clear = 0;
        for (int r = 0; r < texture->clearGridRows(); ++r) {
            for (int c = 0; c < texture->clearGridColumns(); ++c) {
                EXPECT_EQ(texture->isCellClear(c, r), expected->isCellClear(c, r)) << c << "," << r;
                clear += texture->isCellClear(c, r) ? 1 : 0;
            }
        }
        EXPECT_GT(clear, 0);
    }
    TextureCache::holdDecodingForTests(false);
}

// A file whose header is a PNG's but whose pixels are not: the texture has the header's size,
// and the decode's failure is logged when it is taken; it has no pixels to draw.
TEST_F(TextureCacheTest, APngWhosePixelsCannotBeDecodedIsLoggedWhenTakenAndHasNone) {
    const std::string path = writePicture("torn.png", 40, 30, {10, 20, 30, 255});
    std::string bytes = loom::testing::readBytes(path);
    ASSERT_GT(bytes.size(), 60u);
    // The compressed pixels are damaged; the chunks around them stay whole.
    const std::size_t pixels = bytes.find("IDAT");
    ASSERT_NE(pixels, std::string::npos);
    for (std::size_t i = pixels + 4; i + 16 < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    }
    m_scratch.write("resources/Images/torn.png", bytes);

    auto& cache = TextureCache::getInstance();
    LogCapture log;
    Texture2D* texture = cache.addImage("torn.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelWidth(), 40);
    cache.finishLoading();
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(log.countContaining("Image: cannot decode"), 1u);
    EXPECT_EQ(log.countContaining("torn.png is not a picture that can be decoded"), 1u);
    EXPECT_FALSE(cache.isLoading());
}
