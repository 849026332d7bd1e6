// The configuration service's answer, handed to the client as the HTTP client would after a
// transfer that succeeded with status 200. No cache file is on disk, so every fallback reads
// the sample answer shipped with the app, which is usable: whatever the answer, the delegate
// hears the placements, then a non-empty list of games, once each; and the answer is cached
// only when no fallback was needed, exactly as sent, and the cache then reads back usable.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "ServiceFuzzSupport.h"
#include "loom/platform/HttpRequest.h"
#include "loom/platform/HttpResponse.h"

using fuzzsupport::broken;

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void checkUsable(const fuzzsupport::HeardDelegate& delegate, const char* what) {
    if (delegate.order != "ag") {
        broken(std::string(what) + ": the delegate heard \"" + delegate.order + "\", not placements then games");
    }
    if (!delegate.placements[0]) {
        broken(std::string(what) + ": no placements although a usable answer was at hand");
    }
    if (delegate.games[0].list->count() == 0) {
        broken(std::string(what) + ": no promoted games although a usable answer was at hand");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::ServiceWorld& world = fuzzsupport::ServiceWorld::get();
    const std::string body(reinterpret_cast<const char*>(data), size);
    bool cached = false;
    {
        fuzzsupport::HeardDelegate delegate;
        loom::RefPtr<PindleHTTPServiceX> client = world.newClient(delegate);
        loom::RefPtr<loom::HttpRequest> request = loom::HttpRequest::create();
        request->setTag(PindleHTTPServiceX::kRequestTag);
        loom::RefPtr<loom::HttpResponse> response = loom::HttpResponse::create(request.get());
        response->setSucceed(true);
        response->setResponseCode(200);
        response->setResponseData(std::vector<char>(body.begin(), body.end()));
        client->onHttpResponseGameImplementation(nullptr, response.get());
        world.checkHeard(delegate);
        checkUsable(delegate, "the answer");

        const bool fellBack =
            fuzzsupport::lastLogLines().find("SDK::Reading game implementation From File\n") != std::string::npos;
        cached = std::filesystem::exists(world.cachePath());
        if (cached == fellBack) {
            broken(cached ? "the answer was cached although a part of it was not usable"
                          : "a usable answer was not cached");
        }
        if (cached && readWhole(world.cachePath()) != body) {
            broken("the cache does not hold the answer as it was sent");
        }
    }
    world.settleAndCheckNothingLeft();
    if (cached) {
        // What was cached must serve as the cache on its own.
        fuzzsupport::HeardDelegate delegate;
        loom::RefPtr<PindleHTTPServiceX> client = world.newClient(delegate);
        client->parseResponseFromFile(body, FallbackKind::Both);
        world.checkHeard(delegate);
        checkUsable(delegate, "the cached answer");
        delegate.placements.clear();
        delegate.games.clear();
        client = nullptr;
        world.settleAndCheckNothingLeft();
    }
    return 0;
}
