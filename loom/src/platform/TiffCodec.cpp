/*
 * Decodes a TIFF held in memory into straight-alpha RGBA bytes, top row first. decodeTiff wraps
 * the input in a MemoryFile on its stack, and libtiff reads it through the callbacks here, which
 * share that struct's position and error text. The size is checked before the raster is allocated;
 * then libtiff converts the picture to packed premultiplied words, which are split into bytes and
 * unpremultiplied. After a successful open, success and failure both pass through TIFFClose, and
 * the output is filled only on success.
 */
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ImageCodecs.h"

namespace loom::codecs {

// libtiff reports through handlers and return codes (no jumps). The handlers are set per
// file so nothing goes to stderr and no global state is touched.

namespace {

// Limits each single allocation libtiff makes, so a damaged header cannot ask for a huge block.
// The vectors in decodeTiff are not covered by it; checkDimensions guards those.
constexpr tmsize_t kMaxSingleAllocation = 512 * 1024 * 1024;

// Borrows the input bytes and the error string; both, and this struct itself, must outlive the
// TIFF handle. It serves as the client handle of the I/O callbacks and as the user data of the
// message handlers.
struct MemoryFile {
    const std::uint8_t* data;
    toff_t size;
    toff_t position;
    std::string* error;
};

tmsize_t readProc(thandle_t handle, void* buffer, tmsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    // A seek may leave the position past the end. Answering 0 here keeps the unsigned subtraction
    // below from wrapping. Near the end the read is short: at position 90 of 100, a request for 20
    // bytes gets 10.
    if (size <= 0 || file->position >= file->size) {
        return 0;
    }
    const toff_t count = std::min<toff_t>(static_cast<toff_t>(size), file->size - file->position);
    std::memcpy(buffer, file->data + file->position, static_cast<std::size_t>(count));
    file->position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t writeProc(thandle_t, void*, tmsize_t) { return 0; }

toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    std::int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<std::int64_t>(file->position);
    } else if (whence == SEEK_END) {
        base = static_cast<std::int64_t>(file->size);
    }
    // Relative offsets arrive as unsigned words; read them back as signed.
    const std::int64_t target = base + static_cast<std::int64_t>(offset);
    // With 100 bytes and SEEK_END, an offset word holding -4 gives 96. A target before the start
    // is refused and the position stays as it was; one past the end is accepted, and readProc then
    // returns 0.
    if (target < 0) {
        return static_cast<toff_t>(-1);
    }
    file->position = static_cast<toff_t>(target);
    return file->position;
}

// Nothing to release: the bytes belong to decodeTiff's caller.
int closeProc(thandle_t) { return 0; }

toff_t sizeProc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->size; }

int onError(TIFF*, void* userData, const char* module, const char* format, va_list args) {
    auto* file = static_cast<MemoryFile*>(userData);
    // Keeps the first message, since later ones are often only consequences of it. Text beyond the
    // buffer is cut off.
    if (file->error->empty()) {
        char buffer[512];
        std::vsnprintf(buffer, sizeof buffer, format, args);
        *file->error = std::string("TIFF: ") + (module != nullptr ? module : "") + ": " + buffer;
    }
    // Non-zero tells libtiff the message is handled, so the global handler, which would print to
    // stderr, is not called.
    return 1;
}

int onWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// TIFFReadRGBAImage answers premultiplied colour; Image holds straight alpha.
void unpremultiply(std::uint8_t* pixel) {
    const unsigned alpha = pixel[3];
    // Zero alpha has no colour to recover and would divide by zero; full alpha needs no change.
    if (alpha == 0 || alpha == 255) {
        return;
    }
    for (int c = 0; c < 3; ++c) {
        // Adding half of alpha rounds to nearest: 100 at alpha 128 gives (25500 + 64) / 128 = 199.
        // The limit catches a colour above its alpha: 130 at 128 would give 259, which no longer
        // fits a byte.
        pixel[c] = static_cast<std::uint8_t>(std::min(255u, (pixel[c] * 255u + alpha / 2) / alpha));
    }
}

}  // namespace

bool decodeTiff(std::span<const std::uint8_t> data, Decoded& out, std::string& error, std::uint64_t maxPixels) {
    std::string tiffError;
    MemoryFile file{data.data(), static_cast<toff_t>(data.size()), 0, &tiffError};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr) {
        error = "TIFF: out of memory";
        return false;
    }
    TIFFOpenOptionsSetErrorHandlerExtR(options, onError, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options, onWarning, &file);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxSingleAllocation);
    // In the mode, "r" opens for reading and "m" turns off memory mapping, which is why the two
    // mapping callbacks can be null.
    TIFF* tiff = TIFFClientOpenExt("memory", "rm", &file, readProc, writeProc, seekProc, closeProc,
                                   sizeProc, nullptr, nullptr, options);
    // libtiff copies the options while opening, so they can be freed on both outcomes before the
    // handle is tested.
    TIFFOpenOptionsFree(options);
    if (tiff == nullptr) {
        error = tiffError.empty() ? "TIFF: cannot open" : tiffError;
        return false;
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool ok = TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) == 1 &&
              TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) == 1;
    if (!ok) {
        error = "TIFF: no picture size";
    } else {
        ok = checkDimensions(width, height, error, maxPixels);
    }
    // libtiff expects room for 1024 characters here and writes why it cannot convert the picture
    // to RGBA.
    char reason[1024] = {};
    if (ok && TIFFRGBAImageOK(tiff, reason) == 0) {
        ok = false;
        error = std::string("TIFF: ") + reason;
    }
    std::vector<std::uint8_t> pixels;
    if (ok) {
        // Widening before the product matters: 65536 x 65536 would wrap to 0 in 32 bits.
        std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
        // The orientation is asked for because libtiff's default raster starts at the bottom left.
        // The final 1 stops at the first read error, so a partly decoded picture counts as a
        // failure.
        ok = TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 1) == 1;
        if (!ok) {
            error = tiffError.empty() ? "TIFF: cannot read the picture" : tiffError;
        } else {
            pixels.resize(raster.size() * 4);
            for (std::size_t i = 0; i < raster.size(); ++i) {
                std::uint8_t* pixel = &pixels[i * 4];
                // The TIFFGet macros pick channels out of the word by value, so the result does
                // not depend on the machine's byte order.
                pixel[0] = static_cast<std::uint8_t>(TIFFGetR(raster[i]));
                pixel[1] = static_cast<std::uint8_t>(TIFFGetG(raster[i]));
                pixel[2] = static_cast<std::uint8_t>(TIFFGetB(raster[i]));
                pixel[3] = static_cast<std::uint8_t>(TIFFGetA(raster[i]));
                unpremultiply(pixel);
            }
        }
    }
    TIFFClose(tiff);
    if (!ok) {
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba = std::move(pixels);
    return true;
}

}  // namespace loom::codecs
