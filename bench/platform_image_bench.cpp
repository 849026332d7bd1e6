// Cost of turning a full-screen background PNG into a texture: decode, then premultiply.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "loom/base/Random.h"
#include "loom/platform/Image.h"
#include "loom/platform/Texture2D.h"

namespace {

// A picture with smooth areas and some noise, like drawn art: compresses but not trivially.
std::vector<std::uint8_t> backgroundPng(int width, int height) {
    // Widening to size_t comes first, so the whole product is computed in that type.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    loom::Random random(1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // The cast keeps the low byte, so the red ramp starts again at x = 1024 (1024 / 4 =
            // 256 becomes 0), while green just fits: 767 / 3 = 255.
            p[0] = static_cast<std::uint8_t>(x / 4);
            p[1] = static_cast<std::uint8_t>(y / 3);
            p[2] = static_cast<std::uint8_t>(128 + (random.next32() & 15));
            p[3] = static_cast<std::uint8_t>((x + y) % 7 == 0 ? 128 : 255);
        }
    }
    loom::Image image;
    image.initWithRawRGBA(width, height, rgba);
    char path[] = "/tmp/loom-bench-XXXXXX";
    // mkstemp fills in the X's of the path and creates the file. Only the name is needed, because
    // the picture is written and read back by path, so the descriptor is closed at once.
    const int fd = ::mkstemp(path);
    if (fd >= 0) {
        ::close(fd);
    }
    image.saveToPNG(path, true);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path);
    return bytes;
}

void BM_DecodePng1366x768(benchmark::State& state) {
    // The picture is made once, outside the timed loop, so drawing and encoding it do not count.
    const auto png = backgroundPng(1366, 768);
    for (auto _ : state) {
        loom::Image image;
        benchmark::DoNotOptimize(image.initWithImageData(png));
    }
    // Throughput is in decoded RGBA bytes, 1366 * 768 * 4 = 4,196,352 per pass, not in the size of
    // the compressed PNG.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1366 * 768 * 4);
}
BENCHMARK(BM_DecodePng1366x768)->Unit(benchmark::kMillisecond);

void BM_Premultiply1366x768(benchmark::State& state) {
    // Every byte is 200, alpha included, so each pixel is partly transparent and none is a trivial
    // opaque or clear case.
    std::vector<std::uint8_t> rgba(1366u * 768u * 4u, 200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(loom::Texture2D::premultiplied(rgba));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(rgba.size()));
}
BENCHMARK(BM_Premultiply1366x768)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
