#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "ImageCodecs.h"

namespace loom::codecs {

// libjpeg reports fatal errors by calling error_exit, which by default ends the process. Ours
// longjmps back to the function that armed the jump. Those functions (the two jpeg* steps
// below) hold no C++ objects with destructors and only C frames lie between them and the
// jump, so nothing is skipped; all C++ state lives in decodeJpeg, which calls them normally.

namespace {

// A progressive file can hold thousands of scans, each a full pass over the picture.
constexpr int kMaxScans = 1000;

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

struct JpegContext {
    jpeg_decompress_struct info;
    JpegErrors errors;
    jpeg_progress_mgr progress;
    bool created;
    bool cmyk;
};

void onFatal(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void onMessage(j_common_ptr info, int level) {
    if (level < 0) {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        ++info->err->num_warnings;
        // libjpeg pads a truncated file with grey and carries on; we want to know.
        if (info->err->msg_code == JWRN_JPEG_EOF) {
            errors->truncated = true;
        }
    }
}

void onProgress(j_common_ptr info) {
    if (info->is_decompressor) {
        auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
        if (decompress->input_scan_number > kMaxScans) {
            auto* errors = reinterpret_cast<JpegErrors*>(info->err);
            std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxScans);
            std::longjmp(errors->jump, 1);
        }
    }
}

bool jpegReadHeader(JpegContext* c, const std::uint8_t* data, std::size_t size) {
    if (setjmp(c->errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&c->info);
    c->created = true;
    c->info.progress = &c->progress;
    jpeg_mem_src(&c->info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&c->info, TRUE);
    c->cmyk = c->info.jpeg_color_space == JCS_CMYK || c->info.jpeg_color_space == JCS_YCCK;
    c->info.out_color_space = c->cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_calc_output_dimensions(&c->info);
    return true;
}

bool jpegReadPixels(JpegContext* c, std::uint8_t* pixels, std::size_t stride) {
    if (setjmp(c->errors.jump) != 0) {
        return false;
    }
    jpeg_start_decompress(&c->info);
    while (c->info.output_scanline < c->info.output_height) {
        JSAMPROW row = pixels + static_cast<std::size_t>(c->info.output_scanline) * stride;
        jpeg_read_scanlines(&c->info, &row, 1);
    }
    jpeg_finish_decompress(&c->info);
    return true;
}

void cmykToRgba(std::vector<std::uint8_t>& pixels, bool inverted) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned cyan = pixels[i], magenta = pixels[i + 1], yellow = pixels[i + 2], black = pixels[i + 3];
        if (!inverted) {
            cyan = 255 - cyan;
            magenta = 255 - magenta;
            yellow = 255 - yellow;
            black = 255 - black;
        }
        // Inverted (Adobe) samples: 255 means no ink.
        pixels[i] = static_cast<std::uint8_t>((cyan * black + 127) / 255);
        pixels[i + 1] = static_cast<std::uint8_t>((magenta * black + 127) / 255);
        pixels[i + 2] = static_cast<std::uint8_t>((yellow * black + 127) / 255);
        pixels[i + 3] = 255;
    }
}

}  // namespace

bool decodeJpeg(std::span<const std::uint8_t> data, Decoded& out, std::string& error, std::uint64_t maxPixels) {
    JpegContext context{};
    context.info.err = jpeg_std_error(&context.errors.base);
    context.errors.base.error_exit = onFatal;
    context.errors.base.emit_message = onMessage;
    context.progress.progress_monitor = onProgress;

    bool ok = jpegReadHeader(&context, data.data(), data.size());
    std::vector<std::uint8_t> pixels;
    if (ok) {
        ok = checkDimensions(context.info.output_width, context.info.output_height, error, maxPixels);
        if (ok) {
            const std::size_t stride = static_cast<std::size_t>(context.info.output_width) * 4;
            pixels.resize(stride * context.info.output_height);
            ok = jpegReadPixels(&context, pixels.data(), stride);
            if (ok && context.errors.truncated) {
                ok = false;
                error = "JPEG: the data ends before the picture does";
            }
        }
    }
    if (!ok && error.empty()) {
        error = std::string("JPEG: ") + context.errors.message;
    }
    const bool inverted = context.info.saw_Adobe_marker != 0;
    const int width = static_cast<int>(context.info.output_width);
    const int height = static_cast<int>(context.info.output_height);
    if (context.created) {
        jpeg_destroy_decompress(&context.info);
    }
    if (!ok) {
        return false;
    }
    if (context.cmyk) {
        cmykToRgba(pixels, inverted);
    }
    out.width = width;
    out.height = height;
    out.rgba = std::move(pixels);
    return true;
}

}  // namespace loom::codecs
