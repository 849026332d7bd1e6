#include "service/PindleHTTPServiceX.h"

#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "bridge/AppBridges.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/HttpClient.h"
#include "loom/platform/HttpRequest.h"
#include "loom/platform/HttpResponse.h"
#include "loom/platform/Image.h"
#include "service/FileOperation.h"
#include "service/PromoIconFiles.h"
#include "service/ServiceAnswer.h"
#include "service/ServiceLog.h"
#include "shell/BuildSettings.h"

namespace {

constexpr int kReachable = 2;
constexpr int kConnectTimeoutSeconds = 60;

std::string withoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    return url;
}

void write(const ServiceLines& lines) {
    for (const ServiceLine& line : lines) {
        if (line.toStandardError) {
            ServiceLog::error("%s", line.text.c_str());
        } else {
            ServiceLog::line("%s", line.text.c_str());
        }
    }
}

}  // namespace

ServiceTransferLimits ServiceTransferLimits::fromBuildSettings() {
    ServiceTransferLimits limits;
    limits.timeout = std::chrono::seconds(buildsettings::kServiceTransferTimeoutSeconds);
    limits.stall.bytesPerSecond = buildsettings::kServiceStallBytesPerSecond;
    limits.stall.time = std::chrono::seconds(buildsettings::kServiceStallSeconds);
    limits.answerMaxBytes = static_cast<std::size_t>(buildsettings::kServiceAnswerMaxBytes);
    limits.iconMaxBytes = static_cast<std::size_t>(buildsettings::kServiceIconMaxBytes);
    limits.iconMaxPixels = static_cast<std::uint64_t>(buildsettings::kServiceIconMaxPixels);
    return limits;
}

PindleHTTPServiceX* PindleHTTPServiceX::create() {
    PindleHTTPServiceX* client = loom::createAutoreleased<PindleHTTPServiceX>();
    if (client != nullptr) {
        client->m_developmentBaseUrl = buildsettings::kServiceDevelopmentBaseUrl;
        client->m_productionBaseUrl = buildsettings::kServiceProductionBaseUrl;
    }
    return client;
}

AdPlacementDictionary* PindleHTTPServiceX::getAdPlacementDictionay() {
    if (!m_adPlacementDictionary) {
        m_adPlacementDictionary = AdPlacementDictionary::create();
    }
    return m_adPlacementDictionary.get();
}

CrossPromoList* PindleHTTPServiceX::getCrossPromoList() {
    if (!m_crossPromoList) {
        m_crossPromoList = CrossPromoList::create();
    }
    return m_crossPromoList.get();
}

void PindleHTTPServiceX::setDelagate(PindleServiceDelegate* delegate) {
    if (delegate != nullptr) {
        m_delegate = delegate;
        ServiceLog::line("SDK::TEST::delegate is fine");
    } else {
        ServiceLog::line("SDK::TEST::delegate not fine");
    }
}

void PindleHTTPServiceX::setProductionBaseUrl(const std::string& url) { m_productionBaseUrl = withoutTrailingSlash(url); }
void PindleHTTPServiceX::setDevelopmentBaseUrl(const std::string& url) { m_developmentBaseUrl = withoutTrailingSlash(url); }

std::string PindleHTTPServiceX::getURL() const { return m_devMode ? m_developmentBaseUrl : m_productionBaseUrl; }

PindleServiceDelegate* PindleHTTPServiceX::delegateOrLog() const {
    if (m_delegate == nullptr) {
        ServiceLog::line("SDK::TEST::Null delegate returning");
    }
    return m_delegate;
}

// ---- the exchange ----

void PindleHTTPServiceX::makeGameImplementationCall(const std::string& gameKey, const std::string& email,
                                                    const std::string& token) {
    ServiceLog::addSecret(gameKey);
    ServiceLog::addSecret(email);
    ServiceLog::addSecret(token);
    if (PindleReachabilityX::ReturnNetworkStatus() != kReachable) {
        getGameImplementationFromFile(FallbackKind::Both);
        return;
    }
    loom::HttpRequest* request = loom::HttpRequest::create();
    request->setRequestType(loom::HttpRequest::Type::Get);
    if (!token.empty()) {
        request->setUrl(getURL() + "/rest/game/impl");
        request->setHeaders({"Authorization:" + token, "GIK:" + gameKey});
        m_email = email;
        m_token = token;
        ServiceLog::line("SDK::Game Center Singned In ");
    } else {
        request->setUrl(getURL() + "/rest/game/impl/" + gameKey);
        ServiceLog::line("SDK::User not signed in");
    }
    request->setTag(kRequestTag);
    request->setTransferTimeout(m_limits.timeout);
    request->setStallLimit(m_limits.stall);
    request->setMaxResponseSize(m_limits.answerMaxBytes);
    request->setResponseCallback(
        this, static_cast<loom::SEL_HttpResponse>(&PindleHTTPServiceX::onHttpResponseGameImplementation));
    loom::HttpClient* client = loom::HttpClient::getInstance();
    client->setTimeoutForConnect(kConnectTimeoutSeconds);
    client->send(request);
}

void PindleHTTPServiceX::onHttpResponseGameImplementation(loom::HttpClient*, loom::HttpResponse* response) {
    ServiceLog::line("SDK::Http Response Game Implementation");
    if (response == nullptr) {
        getGameImplementationFromFile(FallbackKind::Both);
        return;
    }
    // Neither a failed transfer nor an error page is an answer; the key is in the URL, so the
    // line says what happened and nothing of where.
    if (!response->isSucceed()) {
        ServiceLog::line("SDK::Game implementation request failed: %s", response->getErrorBuffer().c_str());
        getGameImplementationFromFile(FallbackKind::Both);
        return;
    }
    const long status = response->getResponseCode();
    if (status < 200 || status > 299) {
        ServiceLog::line("SDK::Game implementation request answered HTTP status %ld; the answer is not used", status);
        getGameImplementationFromFile(FallbackKind::Both);
        return;
    }
    const std::vector<char>& data = response->getResponseData();
    const std::string body(data.begin(), data.end());
    const ServiceAnswer answer(body);
    if (!answer.isObject()) {
        getGameImplementationFromFile(FallbackKind::Both);
        ServiceLog::error("%s", answer.rootError().c_str());
        return;
    }
    applyCrossPromoMode(answer);

    ServiceLog::line("SDK::ADMEDIATION PARSING");
    bool placementsOk = false;
    if (json_t* placements = answer.adPlacementPriorities()) {
        placementsOk = parseAdPlacementPriorities(placements, false);
    } else {
        ServiceLog::line("SDK::adPlacementPriorities data not find");
        ServiceLog::error("error: Ad Placement Priorities is not a valid JSON Array\n");
        getGameImplementationFromFile(FallbackKind::Placements);
    }

    ServiceLog::line("SDK::CROSS PROMO PARSING");
    bool gamesOk = false;
    if (json_t* crossPromo = answer.crossPromo()) {
        gamesOk = parseCrossPromo(crossPromo, false);
    } else {
        getGameImplementationFromFile(FallbackKind::Games);
    }

    // Only an answer whose both halves were usable may replace the last good one.
    if (placementsOk && gamesOk) {
        ServiceLog::line("SDK::Saving Server Response : %s", ServiceLog::dumpable(body).c_str());
        if (FileOperation::saveToFile(body)) {
            forgetIconsOfOtherGames();
        }
    }
}

// The answer just taken is the cached one now: no other answer can bring their icons back.
void PindleHTTPServiceX::forgetIconsOfOtherGames() {
    std::set<std::string> kept;
    if (const CrossPromoList* games = static_cast<const PindleHTTPServiceX*>(this)->getCrossPromoList()) {
        for (const auto& game : *games) {
            kept.insert(game->getName());
        }
    }
    PromoIconFiles::removeAllBut(kept);
}

void PindleHTTPServiceX::applyCrossPromoMode(const ServiceAnswer& answer) {
    const ServiceAnswer::Mode mode = answer.crossPromoMode();
    if (mode == ServiceAnswer::Mode::On || mode == ServiceAnswer::Mode::Off) {
        m_superCrossPromoMode = mode == ServiceAnswer::Mode::On;
        ServiceLog::line("crossPromoMode = %s", m_superCrossPromoMode ? "TRUE" : "FALSE");
    }
}

// ---- placements ----

bool PindleHTTPServiceX::parseAdPlacementPriorities(json_t* array, bool fromFile) {
    const PlacementsReading reading = ServiceAnswer::readAdPlacementPriorities(array);
    write(reading.lines);
    AdPlacementDictionary* dictionary = getAdPlacementDictionay();
    for (const auto& [tag, list] : reading.placements) {
        dictionary->setObject(list.get(), tag);
    }
    if (!reading.usable) {
        return placementsFailed(fromFile);
    }
    ServiceLog::line("SDK::Done Parsing Ad Mediation");
    if (PindleServiceDelegate* delegate = delegateOrLog()) {
        ServiceLog::line("SDK::TEST::Sending Ad Mediation Delegate");
        delegate->onAdMediationResponse(dictionary);
    }
    return true;
}

// Placements stored before the bad element stay.
bool PindleHTTPServiceX::placementsFailed(bool fromFile) {
    if (!fromFile) {
        getGameImplementationFromFile(FallbackKind::Placements);
    } else if (PindleServiceDelegate* delegate = delegateOrLog()) {
        delegate->onAdMediationResponse(nullptr);
    }
    return false;
}

// ---- promoted games ----

bool PindleHTTPServiceX::parseCrossPromo(json_t* object, bool fromFile) {
    const GamesReading reading =
        ServiceAnswer::readCrossPromo(object, loom::FileUtils::getInstance().getWritablePath());
    write(reading.lines);
    CrossPromoList* list = CrossPromoList::create();
    for (const GameReading& game : reading.games) {
        write(game.lines);
        list->addObject(game.record.get());
    }
    write(reading.closingLines);
    // The icons of the games taken, also when a later entry spoils the answer.
    keepFirstPromotedGames(sortPriorities(list));
    for (const auto& game : *list) {
        if (!game->getLocalImagePath().empty()) {
            downLoadImageWithParams(game->getImageUrl(), game->getName());
        }
    }
    if (!reading.usable) {
        return gamesFailed(fromFile);
    }
    ServiceLog::line("SDK::coss Promo Games Array %i", static_cast<int>(list->count()));
    setCrossPromoList(list);
    ServiceLog::line("SDK::Going to send delegate");
    if (delegateOrLog() != nullptr) {
        ServiceLog::line("SDK::TEST::Sending Delegate");
        sendCrossromoDelegate(list);
        ServiceLog::line("SDK::Done Sending Delegate");
    }
    return true;
}

// Downloads already started go on; the current list stays.
bool PindleHTTPServiceX::gamesFailed(bool fromFile) {
    if (!fromFile) {
        getGameImplementationFromFile(FallbackKind::Games);
    } else {
        sendCrossromoDelegate(CrossPromoList::create());
    }
    return false;
}

CrossPromoList* PindleHTTPServiceX::keepFirstPromotedGames(CrossPromoList* sorted) {
    const std::size_t cap = static_cast<std::size_t>(buildsettings::kServiceMaxPromotedGames);
    if (sorted == nullptr || sorted->count() <= cap) {
        return sorted;
    }
    ServiceLog::line("SDK::%zu promoted games past the first %zu are not taken", sorted->count() - cap, cap);
    const std::vector<loom::RefPtr<CrossPromo>> first(sorted->begin(), sorted->begin() + static_cast<std::ptrdiff_t>(cap));
    sorted->removeAllObjects();
    for (const auto& game : first) {
        sorted->addObject(game.get());
    }
    return sorted;
}

CrossPromoList* PindleHTTPServiceX::sortPriorities(CrossPromoList* list) {
    if (list == nullptr) {
        return nullptr;
    }
    std::vector<loom::RefPtr<CrossPromo>> games(list->begin(), list->end());
    const std::size_t n = games.size();
    for (std::size_t pass = 0; pass < n; ++pass) {
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (games[i + 1]->getPriority() < games[i]->getPriority()) {
                std::swap(games[i], games[i + 1]);
            }
        }
    }
    list->removeAllObjects();
    for (const auto& game : games) {
        list->addObject(game.get());
    }
    return list;
}

void PindleHTTPServiceX::sendCrossromoDelegate(CrossPromoList* list) {
    if (PindleServiceDelegate* delegate = delegateOrLog()) {
        ServiceLog::line("SDK::Sending Empty Array in Delegate");
        delegate->onCrossPromoResponse(list, m_superCrossPromoMode);
        ServiceLog::line("SDK::Done Sending Delegate");
    }
}

// ---- the cache ----

void PindleHTTPServiceX::getGameImplementationFromFile(FallbackKind kind) {
    ServiceLog::line("SDK::Reading game implementation From File");
    parseResponseFromFile(FileOperation::readFile(), kind);
}

void PindleHTTPServiceX::parseResponseFromFile(const std::optional<std::string>& text, FallbackKind kind) {
    if (!text) {
        sendResponseCallBacksInCaseOfFailure(kind);
        return;
    }
    const ServiceAnswer answer(*text);
    if (!answer.isObject()) {
        ServiceLog::error("%s", answer.rootError().c_str());
        sendResponseCallBacksInCaseOfFailure(kind);
        return;
    }
    applyCrossPromoMode(answer);
    if (kind != FallbackKind::Games) {
        if (json_t* placements = answer.adPlacementPriorities()) {
            parseAdPlacementPriorities(placements, true);
        } else {
            ServiceLog::error("error: Ad Placement Priorities is not a valid JSON Array\n");
            if (PindleServiceDelegate* delegate = delegateOrLog()) {
                ServiceLog::line("SDK::Sending Ad Mediation Delegate");
                delegate->onAdMediationResponse(nullptr);
            }
            return;
        }
    }
    if (kind == FallbackKind::Placements) {
        return;
    }
    ServiceLog::line("SDK::CROSS PROMO PARSING");
    if (json_t* crossPromo = answer.crossPromo()) {
        parseCrossPromo(crossPromo, true);
    } else {
        sendCrossromoDelegate(CrossPromoList::create());
    }
}

void PindleHTTPServiceX::sendResponseCallBacksInCaseOfFailure(FallbackKind kind) {
    PindleServiceDelegate* delegate = delegateOrLog();
    if (delegate == nullptr) {
        return;
    }
    if (kind != FallbackKind::Games) {
        delegate->onAdMediationResponse(nullptr);
    }
    if (kind != FallbackKind::Placements) {
        sendCrossromoDelegate(CrossPromoList::create());
    }
}

// ---- icons ----

bool PindleHTTPServiceX::isUsableFileName(const std::optional<std::string>& name) {
    return ServiceAnswer::isUsableFileName(name);
}

void PindleHTTPServiceX::downLoadImageWithParams(const std::string& url, const std::string& gameName) {
    if (!isUsableFileName(gameName)) {
        return;
    }
    ServiceLog::line("gameName == %s", gameName.c_str());
    loom::HttpRequest* request = loom::HttpRequest::create();
    request->setRequestType(loom::HttpRequest::Type::Get);
    request->setUrl(url);
    request->setTag(gameName);
    request->setTransferTimeout(m_limits.timeout);
    request->setStallLimit(m_limits.stall);
    request->setMaxResponseSize(m_limits.iconMaxBytes);
    // The request retains this client until the completion ran.
    request->setResponseCallback(this, static_cast<loom::SEL_HttpResponse>(&PindleHTTPServiceX::onImageDownLoaded));
    loom::HttpClient::getInstance()->send(request);
}

void PindleHTTPServiceX::onImageDownLoaded(loom::HttpClient*, loom::HttpResponse* response) {
    if (response == nullptr) {
        ServiceLog::line("No Response");
        return;
    }
    const long status = response->getResponseCode();
    ServiceLog::line("response code: %d", static_cast<int>(status));
    if (!response->isSucceed()) {
        ServiceLog::line("response failed");
        ServiceLog::line("error buffer: %s", response->getErrorBuffer().c_str());
        return;
    }
    // An error page is no icon, even when it happens to be a picture.
    if (status < 200 || status > 299) {
        ServiceLog::line("response failed");
        ServiceLog::line("error buffer: HTTP status %ld", status);
        return;
    }
    const std::string tag = response->getHttpRequest() != nullptr ? response->getHttpRequest()->getTag() : "";
    const std::string name = tag + ".png";
    const std::string path = loom::FileUtils::getInstance().getWritablePath() + name;
    bool saved = false;
    if (isUsableFileName(tag)) {
        const std::vector<char>& data = response->getResponseData();
        loom::Image image;
        saved = image.initWithImageData(std::span<const std::uint8_t>(
                    reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), m_limits.iconMaxPixels) &&
                image.saveToPNG(path, false);
    }
    if (saved) {
        PromoIconFiles::noteWritten(tag);
    }
    ServiceLog::line("name == %s", name.c_str());
    ServiceLog::line("image saved writable path %s", path.c_str());
    ServiceLog::line(saved ? "Image saved successfully" : "Image saved unsuccessfully");
}
