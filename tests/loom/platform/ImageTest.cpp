/*
 * Runs loom::Image over pictures built in memory and checks its decoders, its PNG writer and its
 * raw-pixel entry point. JPEG and TIFF samples are encoded here with libjpeg and libtiff, while
 * good PNG samples come from Image's own saveToPNG, so those cases test writer and reader as a
 * pair. Bad samples are made by cutting or altering good ones, or by joining hand-made bytes. The
 * refusal tests look at the return value, the state of the image and the captured log lines
 * together.
 */
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PlatformTestSupport.h"
#include "loom/base/Random.h"
#include "loom/platform/Image.h"

namespace {

using loom::Image;
using loom::ImageFormat;
using loom::testing::LogCapture;
using loom::testing::readBytes;
using Bytes = std::vector<std::uint8_t>;

Bytes toBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A 16x8 picture whose every pixel differs, with a band of partial alpha.
Bytes patternRGBA(int width, int height) {
    Bytes rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With x up to 15 and y up to 7 no channel wraps: red reaches 240, green 224, and blue
            // falls to 128. At x = 16 or y = 8 the cast would start repeating values.
            rgba.push_back(static_cast<std::uint8_t>(x * 16));
            rgba.push_back(static_cast<std::uint8_t>(y * 32));
            rgba.push_back(static_cast<std::uint8_t>(255 - x * 8 - y));
            // Rows 0 to 3 are opaque and rows 4 to 7 get alpha 64, 104, 144 and 184. None is 0,
            // where premultiplying would lose the colour for good.
            rgba.push_back(static_cast<std::uint8_t>(y < 4 ? 255 : 64 + 40 * (y - 4)));
        }
    }
    return rgba;
}

// Encodes tightly packed rows, one byte a pixel for grey and three for RGB. The buffer must hold
// at least width * height * channels bytes; bytes beyond that are ignored, which lets the
// pixel-limit test make a 16x8 picture from the 32x16 buffer.
Bytes encodeJpeg(int width, int height, const Bytes& pixels, bool grayscale) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before jpeg_create_compress, which can already report
    // errors. The standard one ends the process on a fatal error, so no call below returns a
    // failure to check.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates the output itself and grows it as needed. Pointer and
    // size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grayscale ? 1 : 3;
    info.in_color_space = grayscale ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; they also overwrite quality and
    // sampling factors, so those are set afterwards.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // Full-resolution chroma, so the decoder's smoothing cannot blur the colour edge.
    info.comp_info[0].h_samp_factor = 1;
    info.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * (grayscale ? 1 : 3);
    // jpeg_write_scanlines advances next_scanline, which both selects the next row and ends the
    // loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(pixels.data()) + info.next_scanline * stride;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    // jpeg_destroy_compress does not release the memory destination's buffer; it belongs to the
    // caller and is freed once copied.
    std::free(buffer);
    return out;
}

// Two solid halves, each a whole number of blocks.
Bytes twoColourRGB() {
    Bytes rgb;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            // With sampling factors of 1 a block covers 8 pixels, so the edge at x = 16 falls
            // between blocks and none has to mix the two colours.
            const bool left = x < 16;
            rgb.push_back(left ? 200 : 20);
            rgb.push_back(left ? 30 : 180);
            rgb.push_back(left ? 40 : 90);
        }
    }
    return rgb;
}

// Writes a four-channel TIFF to path and returns the finished file's bytes. If the file cannot be
// opened the result is empty, which the format test rejects before decoding.
Bytes encodeTiff(const std::string& path, int width, int height, const Bytes& rgba, bool bigEndian,
                 std::uint16_t compression) {
    // After the 'w', libtiff reads 'b' or 'l' as the byte order to write, whatever the host's own
    // order is.
    TIFF* tiff = TIFFOpen(path.c_str(), bigEndian ? "wb" : "wl");
    if (tiff == nullptr) {
        return {};
    }
    // Declares the fourth sample as alpha that is not multiplied into the colours, which is what
    // patternRGBA produces.
    const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    // Two rows a strip split the 8-row picture into four strips, so the decoder has to join
    // several.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 2);
    for (int y = 0; y < height; ++y) {
        TIFFWriteScanline(tiff, const_cast<std::uint8_t*>(rgba.data()) + y * width * 4, static_cast<std::uint32_t>(y), 0);
    }
    // Closing flushes the last strip and writes the directory, so the file must not be read back
    // before this.
    TIFFClose(tiff);
    return toBytes(readBytes(path));
}

class ImageTest : public loom::testing::PlatformTest {
protected:
    // EXPECT is used because ASSERT needs a function returning void. Each call overwrites the same
    // encoded.png, so callers keep the returned bytes and not the path.
    Bytes pngBytes(const Bytes& rgba, int width, int height, bool withAlpha) {
        Image image;
        EXPECT_TRUE(image.initWithRawRGBA(width, height, rgba));
        const std::string path = m_scratch.file("encoded.png");
        EXPECT_TRUE(image.saveToPNG(path, withAlpha));
        return toBytes(readBytes(path));
    }
};

TEST_F(ImageTest, DecodesEachFormatToStraightRGBA) {
    const Bytes rgba = patternRGBA(16, 8);
    const Bytes rgb = twoColourRGB();
    Bytes rgbaOfRgb;
    // 1536 bytes of RGB become 2048 bytes of RGBA, with the alpha of 255 expected from a format
    // that stores none.
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        rgbaOfRgb.insert(rgbaOfRgb.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    }
    Bytes grey(32 * 16);
    Bytes rgbaOfGrey;
    for (std::size_t i = 0; i < grey.size(); ++i) {
        // Of the 512 pixels the first 256, eight rows of 32, are 60 and the rest 220, so this edge
        // lies on a block boundary too.
        grey[i] = static_cast<std::uint8_t>(i < grey.size() / 2 ? 60 : 220);
    }
    for (std::size_t i = 0; i < grey.size(); ++i) {
        rgbaOfGrey.insert(rgbaOfGrey.end(), {grey[i], grey[i], grey[i], 255});
    }
    struct Case {
        const char* name;
        Bytes data;
        ImageFormat format;
        int width, height;
        // Held by reference, so the vectors above have to outlive the cases.
        const Bytes& expected;
        // Largest difference allowed in a single channel: 0 demands identical bytes, while JPEG
        // needs room because it is lossy.
        int tolerance;
    };
    const Case cases[] = {
        {.name = "PNG",
         .data = pngBytes(rgba, 16, 8, true),
         .format = ImageFormat::PNG,
         .width = 16,
         .height = 8,
         .expected = rgba,
         .tolerance = 0},
        {.name = "JPEG colour",
         .data = encodeJpeg(32, 16, rgb, false),
         .format = ImageFormat::JPEG,
         .width = 32,
         .height = 16,
         .expected = rgbaOfRgb,
         .tolerance = 6},
        {.name = "JPEG grey",
         .data = encodeJpeg(32, 16, grey, true),
         .format = ImageFormat::JPEG,
         .width = 32,
         .height = 16,
         .expected = rgbaOfGrey,
         .tolerance = 3},
        // Partial alpha passes through libtiff's premultiplied raster: one step of rounding.
        {.name = "TIFF little-endian",
         .data = encodeTiff(m_scratch.file("le.tif"), 16, 8, rgba, false, COMPRESSION_NONE),
         .format = ImageFormat::TIFF,
         .width = 16,
         .height = 8,
         .expected = rgba,
         .tolerance = 1},
        {.name = "TIFF big-endian LZW",
         .data = encodeTiff(m_scratch.file("be.tif"), 16, 8, rgba, true, COMPRESSION_LZW),
         .format = ImageFormat::TIFF,
         .width = 16,
         .height = 8,
         .expected = rgba,
         .tolerance = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.data.empty());
        EXPECT_EQ(Image::detectFormat(c.data), c.format);
        Image image;
        ASSERT_TRUE(image.initWithImageData(c.data));
        EXPECT_EQ(image.getSourceFormat(), c.format);
        ASSERT_EQ(image.getWidth(), c.width);
        ASSERT_EQ(image.getHeight(), c.height);
        // ASSERT, because the loop below indexes both buffers by the expected size and would run
        // past the end of a shorter result.
        ASSERT_EQ(image.getData().size(), c.expected.size());
        // Keeping just the worst difference reports a bad decode once and not once for each byte.
        int worst = 0;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            worst = std::max(worst, std::abs(int(image.getData()[i]) - int(c.expected[i])));
        }
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST_F(ImageTest, FormatIsToldByTheDataNotTheName) {
    const Bytes png = pngBytes(patternRGBA(16, 8), 16, 8, true);
    const Bytes jpeg = encodeJpeg(32, 16, twoColourRGB(), false);
    // The names mislead on purpose: PNG data under .jpg, JPEG data under .png, and TIFF data under
    // an extension that names no picture format.
    m_scratch.write("resources/Images/icon.jpg", png);
    m_scratch.write("resources/Images/photo.png", jpeg);
    m_scratch.write("resources/Images/tiff.data",
                    encodeTiff(m_scratch.file("x.tif"), 16, 8, patternRGBA(16, 8), false, COMPRESSION_NONE));
    loom::FileUtils::getInstance().setResourceDirectory("Images");
    Image a, b, c;
    ASSERT_TRUE(a.initWithImageFile("icon.jpg"));
    ASSERT_TRUE(b.initWithImageFile("photo.png"));
    ASSERT_TRUE(c.initWithImageFile("tiff.data"));
    EXPECT_EQ(a.getSourceFormat(), ImageFormat::PNG);
    EXPECT_EQ(b.getSourceFormat(), ImageFormat::JPEG);
    EXPECT_EQ(c.getSourceFormat(), ImageFormat::TIFF);
}

// Bitwise form of the CRC-32 that PNG chunks carry. For the four bytes "IEND" it gives 0xAE426082.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the
            // polynomial is mixed in just for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Appends length, type, body and checksum in the order PNG lays them out. The type must have at
// least four characters, as four are read from it.
void appendChunk(Bytes& png, const char* type, const Bytes& body) {
    const auto be32 = [&](std::uint32_t v) {
        png.insert(png.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
    };
    // The length counts the body alone, while the checksum covers type and body. A 13-byte IHDR
    // therefore starts with 0, 0, 0, 13.
    be32(static_cast<std::uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    png.insert(png.end(), typed.begin(), typed.end());
    be32(crc32(typed.data(), typed.size()));
}

// A well-formed PNG header that claims a huge picture.
Bytes hugePngHeader(std::uint32_t side) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Width and height are both side: 20000 is 0x4E20, stored as 0, 0, 0x4E, 0x20. Eight bits a
    // channel and colour type 6 make four bytes a pixel, so decoding it in full would take 1.6 GB.
    const Bytes ihdr = {std::uint8_t(side >> 24), std::uint8_t(side >> 16), std::uint8_t(side >> 8), std::uint8_t(side),
                        std::uint8_t(side >> 24), std::uint8_t(side >> 16), std::uint8_t(side >> 8), std::uint8_t(side),
                        8, 6, 0, 0, 0};
    appendChunk(png, "IHDR", ihdr);
    // A valid zlib stream that holds no data. The chunk checksums are right as well, so the
    // expected refusal has to come from the claimed size.
    appendChunk(png, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    appendChunk(png, "IEND", {});
    return png;
}

// Changes the size a baseline JPEG claims without touching its compressed data. It works on a
// copy, and returns that unchanged if no frame header is found.
Bytes withJpegSize(Bytes jpeg, std::uint16_t side) {
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        // 0xFF 0xC0 opens the baseline frame header. Two length bytes and a precision byte follow,
        // so the height is at i + 5 and the width at i + 7, high byte first; 30000 is 0x7530,
        // written as 0x75, 0x30.
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = jpeg[i + 7] = static_cast<std::uint8_t>(side >> 8);
            jpeg[i + 6] = jpeg[i + 8] = static_cast<std::uint8_t>(side & 0xFF);
            break;
        }
    }
    return jpeg;
}

TEST_F(ImageTest, DamagedOrHostileDataIsRefusedAndLeavesTheImageUnchanged) {
    const Bytes png = pngBytes(patternRGBA(16, 8), 16, 8, true);
    const Bytes jpeg = encodeJpeg(32, 16, twoColourRGB(), false);
    const Bytes tiff = encodeTiff(m_scratch.file("t.tif"), 16, 8, patternRGBA(16, 8), false, COMPRESSION_NONE);
    Bytes noise(4096);
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    loom::Random random(7);
    for (auto& b : noise) {
        b = static_cast<std::uint8_t>(random.next32());
    }
    Bytes pngBadCrc = png;
    // IEND fills the last 12 bytes and IDAT's checksum the 4 before them, so 20 from the end is
    // still compressed data.
    pngBadCrc[pngBadCrc.size() - 20] ^= 0x55;  // inside IDAT
    // The genuine first bytes carry the noise past format detection and into the JPEG decoder;
    // tiffNoise does the same for TIFF.
    Bytes jpegNoise = {0xFF, 0xD8, 0xFF};
    jpegNoise.insert(jpegNoise.end(), noise.begin(), noise.end());
    Bytes tiffNoise = {'I', 'I', 42, 0};
    tiffNoise.insert(tiffNoise.end(), noise.begin(), noise.end());

    struct Case {
        const char* name;
        Bytes data;
        const char* logged;
    };
    // The logged text shows how far each sample got: turned away by detection, by a decoder, or by
    // the size check. libjpeg by itself only warns about a stream that ends early and fills in the
    // rest, so the halved JPEG also demands that such a picture is not accepted. The halved TIFF
    // loses its directory, which libtiff wrote after the pixels.
    const Case cases[] = {
        {.name = "empty", .data = {}, .logged = "not a PNG, JPEG or TIFF"},
        {.name = "GIF", .data = toBytes("GIF89a\x01\x00\x01\x00"), .logged = "not a PNG, JPEG or TIFF"},
        {.name = "noise", .data = noise, .logged = "not a PNG, JPEG or TIFF"},
        {.name = "PNG signature only", .data = Bytes(png.begin(), png.begin() + 8), .logged = "PNG"},
        {.name = "PNG cut in half",
         .data = Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2)),
         .logged = "PNG"},
        {.name = "PNG bad checksum", .data = pngBadCrc, .logged = "PNG"},
        {.name = "PNG of 20000x20000", .data = hugePngHeader(20000), .logged = "refused size 20000x20000"},
        {.name = "JPEG marker only", .data = {0xFF, 0xD8, 0xFF}, .logged = "JPEG"},
        {.name = "JPEG cut in half",
         .data = Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)),
         .logged = "JPEG"},
        {.name = "JPEG noise", .data = jpegNoise, .logged = "JPEG"},
        {.name = "JPEG of 30000x30000", .data = withJpegSize(jpeg, 30000), .logged = "refused size 30000x30000"},
        {.name = "TIFF header only", .data = {'I', 'I', 42, 0}, .logged = "TIFF"},
        {.name = "TIFF cut in half",
         .data = Bytes(tiff.begin(), tiff.begin() + static_cast<long>(tiff.size() / 2)),
         .logged = "TIFF"},
        {.name = "TIFF noise", .data = tiffNoise, .logged = "TIFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        // A known 1x1 picture lets the checks below tell an untouched image from one that was
        // cleared or partly filled.
        ASSERT_TRUE(image.initWithRawRGBA(1, 1, Bytes{1, 2, 3, 4}));
        // Created after the setup call and anew for each case, so the single line demanded below
        // belongs to this decoding attempt.
        LogCapture log;
        EXPECT_FALSE(image.initWithImageData(c.data));
        EXPECT_EQ(image.getWidth(), 1);
        EXPECT_EQ(image.getData(), (Bytes{1, 2, 3, 4}));
        EXPECT_EQ(image.getSourceFormat(), ImageFormat::Raw);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    }
}

TEST_F(ImageTest, ALowerPixelLimitRefusesLargerPicturesOfEveryFormat) {
    // 16x8 = 128 pixels: taken at the limit, refused one pixel below it, in each decoder.
    struct Case {
        const char* name;
        Bytes data;
    };
    const Case cases[] = {
        {.name = "PNG", .data = pngBytes(patternRGBA(16, 8), 16, 8, true)},
        {.name = "JPEG", .data = encodeJpeg(16, 8, twoColourRGB(), false)},
        {.name = "TIFF", .data = encodeTiff(m_scratch.file("l.tif"), 16, 8, patternRGBA(16, 8), false, COMPRESSION_NONE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image fits;
        EXPECT_TRUE(fits.initWithImageData(c.data, 128));
        EXPECT_EQ(fits.getWidth(), 16);
        Image refused;
        LogCapture log;
        EXPECT_FALSE(refused.initWithImageData(c.data, 127));
        // This image held nothing before, so a refused load has to leave it invalid.
        EXPECT_FALSE(refused.isValid());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("refused size 16x8 (at most 16384 a side and 127 pixels)"), std::string::npos)
            << log.lines()[0];
    }
}

TEST_F(ImageTest, RawPicturesMustMatchTheirSize) {
    Image image;
    // A 2x2 picture needs 16 bytes. The three calls after this pass a length that agrees with
    // width * height * 4, even -1 * -1 * 4 = 4, so they can be refused only for the sides
    // themselves.
    EXPECT_FALSE(image.initWithRawRGBA(2, 2, Bytes(15)));
    EXPECT_FALSE(image.initWithRawRGBA(0, 1, Bytes()));
    EXPECT_FALSE(image.initWithRawRGBA(-1, -1, Bytes(4)));
    EXPECT_FALSE(image.initWithRawRGBA(Image::kMaxSide + 1, 1, Bytes((Image::kMaxSide + 1) * 4)));
    EXPECT_FALSE(image.isValid());
    // Parentheses matter: this is sixteen bytes of value 9, not a list of two.
    EXPECT_TRUE(image.initWithRawRGBA(2, 2, Bytes(16, 9)));
    EXPECT_TRUE(image.isValid());
}

TEST_F(ImageTest, PngSavedWithoutAlphaKeepsEveryColour) {
    const Bytes rgba = patternRGBA(16, 8);
    Image image;
    ASSERT_TRUE(image.initWithRawRGBA(16, 8, rgba));
    const std::string path = m_scratch.file("data/icon.png");
    // The folder has to exist first, since saveToPNG fails when the parent is missing, as
    // SavingFailsCleanly checks.
    std::filesystem::create_directories(m_scratch.file("data"));
    ASSERT_TRUE(image.saveToPNG(path));

    const std::string file = readBytes(path);
    ASSERT_GT(file.size(), 26u);
    // Offset 25 follows the signature (8), chunk length and type (4 + 4), width and height (4 + 4)
    // and bit depth (1).
    EXPECT_EQ(static_cast<int>(file[25]), 2);  // IHDR colour type: truecolour, no alpha
    Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    ASSERT_EQ(back.getData().size(), rgba.size());
    // The colours must survive even in the rows with partial alpha, so dropping alpha may neither
    // blend nor premultiply them.
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        EXPECT_EQ(back.getData()[i], rgba[i]);
        EXPECT_EQ(back.getData()[i + 1], rgba[i + 1]);
        EXPECT_EQ(back.getData()[i + 2], rgba[i + 2]);
        EXPECT_EQ(back.getData()[i + 3], 255);
    }

    ASSERT_TRUE(image.saveToPNG(path, true));
    EXPECT_EQ(static_cast<int>(readBytes(path)[25]), 6);  // truecolour with alpha
    // Loads into the image that still holds the opaque version, so a successful load has to
    // replace the old pixels.
    ASSERT_TRUE(back.initWithImageFile(path));
    EXPECT_EQ(back.getData(), rgba);
}

TEST_F(ImageTest, SavingFailsCleanly) {
    Image empty;
    LogCapture log;
    EXPECT_FALSE(empty.saveToPNG(m_scratch.file("empty.png")));
    Image image;
    ASSERT_TRUE(image.initWithRawRGBA(1, 1, Bytes{1, 2, 3, 255}));
    EXPECT_FALSE(image.saveToPNG(m_scratch.file("missing/dir/icon.png")));
    EXPECT_FALSE(std::filesystem::exists(m_scratch.file("empty.png")));
    // One line for each of the two failed saves, and none from the successful setup between them.
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
