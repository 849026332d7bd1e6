#include "service/PindleHTTPServiceX.h"

#include <jansson.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "bridge/AppBridges.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/HttpClient.h"
#include "loom/platform/HttpRequest.h"
#include "loom/platform/HttpResponse.h"
#include "loom/platform/Image.h"
#include "service/FileOperation.h"
#include "service/ServiceLog.h"
#include "shell/BuildSettings.h"

namespace {

constexpr int kReachable = 2;
constexpr int kConnectTimeoutSeconds = 60;

struct JsonRelease {
    void operator()(json_t* value) const { json_decref(value); }
};
using JsonDocument = std::unique_ptr<json_t, JsonRelease>;

JsonDocument parseJson(const std::string& text, json_error_t& error) {
    return JsonDocument(json_loadb(text.data(), text.size(), 0, &error));
}

// A missing or non-string member is a null text.
std::optional<std::string> stringMember(json_t* object, const char* key) {
    json_t* value = json_object_get(object, key);
    if (!json_is_string(value)) {
        return std::nullopt;
    }
    return std::string(json_string_value(value), json_string_length(value));
}

// A missing or non-integer member is 0; integers beyond int are held at its bounds.
int intMember(json_t* object, const char* key) {
    json_t* value = json_object_get(object, key);
    if (!json_is_integer(value)) {
        return 0;
    }
    const json_int_t number = json_integer_value(value);
    if (number > INT_MAX) {
        return INT_MAX;
    }
    if (number < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(number);
}

const char* shown(const std::optional<std::string>& text) { return text ? text->c_str() : "(null)"; }

std::string withoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    return url;
}

}  // namespace

ServiceTransferLimits ServiceTransferLimits::fromBuildSettings() {
    ServiceTransferLimits limits;
    limits.timeout = std::chrono::seconds(buildsettings::kServiceTransferTimeoutSeconds);
    limits.stall.bytesPerSecond = buildsettings::kServiceStallBytesPerSecond;
    limits.stall.time = std::chrono::seconds(buildsettings::kServiceStallSeconds);
    limits.answerMaxBytes = static_cast<std::size_t>(buildsettings::kServiceAnswerMaxBytes);
    limits.iconMaxBytes = static_cast<std::size_t>(buildsettings::kServiceIconMaxBytes);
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
    json_error_t error;
    const JsonDocument root = parseJson(body, error);
    if (!root) {
        getGameImplementationFromFile(FallbackKind::Both);
        ServiceLog::error("error: on line %d: %s\n", error.line, error.text);
        return;
    }
    if (!json_is_object(root.get())) {
        getGameImplementationFromFile(FallbackKind::Both);
        ServiceLog::error("error: root is not a valid JSON object\n");
        return;
    }
    applyCrossPromoMode(root.get());

    ServiceLog::line("SDK::ADMEDIATION PARSING");
    bool placementsOk = false;
    json_t* placements = json_object_get(root.get(), "adPlacementPriorities");
    if (json_is_array(placements)) {
        placementsOk = parseAdPlacementPriorities(placements, false);
    } else {
        ServiceLog::line("SDK::adPlacementPriorities data not find");
        ServiceLog::error("error: Ad Placement Priorities is not a valid JSON Array\n");
        getGameImplementationFromFile(FallbackKind::Placements);
    }

    ServiceLog::line("SDK::CROSS PROMO PARSING");
    bool gamesOk = false;
    json_t* crossPromo = json_object_get(root.get(), "crossPromo");
    if (json_is_object(crossPromo)) {
        gamesOk = parseCrossPromo(crossPromo, false);
    } else {
        getGameImplementationFromFile(FallbackKind::Games);
    }

    // Only an answer whose both halves were usable may replace the last good one.
    if (placementsOk && gamesOk) {
        ServiceLog::line("SDK::Saving Server Response : %s", ServiceLog::dumpable(body).c_str());
        FileOperation::saveToFile(body);
    }
}

void PindleHTTPServiceX::applyCrossPromoMode(json_t* root) {
    json_t* mode = json_object_get(root, "crossPromoMode");
    if (json_is_boolean(mode)) {
        m_superCrossPromoMode = json_is_true(mode);
        ServiceLog::line("crossPromoMode = %s", m_superCrossPromoMode ? "TRUE" : "FALSE");
    }
}

// ---- placements ----

bool PindleHTTPServiceX::parseAdPlacementPriorities(json_t* array, bool fromFile) {
    AdPlacementDictionary* dictionary = getAdPlacementDictionay();
    const std::size_t placements = json_array_size(array);
    for (std::size_t i = 0; i < placements; ++i) {
        json_t* placement = json_array_get(array, i);
        if (!json_is_object(placement)) {
            ServiceLog::line("SDK::adPlacementPriorities data not find 1");
            ServiceLog::error("error: commit data %d is not an object\n", static_cast<int>(i + 1));
            return placementsFailed(fromFile);
        }
        const std::optional<std::string> tag = stringMember(placement, "adPlacementTag");
        ServiceLog::line("SDK::id: %d, Placement Tag: %s", static_cast<int>(i), shown(tag));
        json_t* networks = json_object_get(placement, "adPriorities");
        if (!json_is_array(networks)) {
            ServiceLog::line("SDK::adNetworks data not find");
            ServiceLog::error("error: Ad Network Priorities is not a valid JSON Array\n");
            return placementsFailed(fromFile);
        }
        NetworkAdList* list = NetworkAdList::create();
        const std::size_t count = json_array_size(networks);
        for (std::size_t j = 0; j < count; ++j) {
            json_t* network = json_array_get(networks, j);
            if (!json_is_object(network)) {
                ServiceLog::error("error: commit data %d is not an object\n", static_cast<int>(j + 1));
                return placementsFailed(fromFile);
            }
            const std::optional<std::string> name = stringMember(network, "adNetworkName");
            const std::optional<std::string> type = stringMember(network, "adTypeTag");
            const int priority = intMember(network, "priority");
            const int id = static_cast<int>(j);
            list->addObject(NetworkAdObj::create(name.value_or(""), id, priority, type.value_or("")));
            ServiceLog::line("SDK::Network id: %d | Name: %s | Priority : %d | Type: %s", id, shown(name), priority,
                             shown(type));
        }
        dictionary->setObject(list, tag.value_or(""));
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
    json_t* details = json_object_get(object, "crossPromoDetails");
    if (!json_is_array(details)) {
        ServiceLog::line("SDK::cross Promo Details tag empty");
        ServiceLog::error("error: Cross Promo Details is not a valid JSON Array\n");
        return gamesFailed(fromFile);
    }
    const std::size_t entries = json_array_size(details);
    if (entries == 0) {
        return gamesFailed(fromFile);
    }
    ServiceLog::line("SDK::cross promo array size %i", static_cast<int>(entries));
    const std::string writable = loom::FileUtils::getInstance().getWritablePath();
    CrossPromoList* list = CrossPromoList::create();
    for (std::size_t k = 0; k < entries; ++k) {
        json_t* entry = json_array_get(details, k);
        if (!json_is_object(entry)) {
            ServiceLog::line("SDK::cross Promo Details object empty == %i", static_cast<int>(k));
            ServiceLog::error("error: commit data %d is not an object\n", static_cast<int>(k + 1));
            return gamesFailed(fromFile);
        }
        const int priority = intMember(entry, "priority");
        json_t* game = json_object_get(entry, "gameImpl");
        if (!json_is_object(game)) {
            ServiceLog::line("SDK::Game Implementation Details object empty == %i", static_cast<int>(k));
            ServiceLog::error("error: commit data %d is not an object\n", static_cast<int>(k + 1));
            return gamesFailed(fromFile);
        }
        const std::optional<std::string> name = stringMember(game, "gameImplementationName");
        const std::optional<std::string> icon = stringMember(game, "icon");
        const std::optional<std::string> link = stringMember(game, "link");
        const std::optional<std::string> key = stringMember(game, "gameImplementationKey");
        const std::optional<std::string> package = stringMember(game, "packageName");
        // The name is outside input: it names a file only when it cannot leave the directory.
        const bool usable = isUsableFileName(name);
        const std::string localPath = usable ? writable + *name + ".png" : std::string();
        list->addObject(CrossPromo::create(priority, name.value_or(""), icon.value_or(""), localPath,
                                           link.value_or(""), key.value_or(""), package.value_or("")));
        ServiceLog::line(
            "SDK::cPromoObj Name : %s, Image url : %s, LocalImagePath : %s , Market url == %s, Package Name : %s",
            shown(name), shown(icon), localPath.c_str(), shown(link), shown(package));
        if (usable) {
            downLoadImageWithParams(icon.value_or(""), *name);
        }
    }
    ServiceLog::line("SDK::coss Promo Games Array %i", static_cast<int>(list->count()));
    sortPriorities(list);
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
    json_error_t error;
    const JsonDocument root = parseJson(*text, error);
    if (!root) {
        ServiceLog::error("error: on line %d: %s\n", error.line, error.text);
        sendResponseCallBacksInCaseOfFailure(kind);
        return;
    }
    if (!json_is_object(root.get())) {
        ServiceLog::error("error: root is not a valid JSON object\n");
        sendResponseCallBacksInCaseOfFailure(kind);
        return;
    }
    applyCrossPromoMode(root.get());
    if (kind != FallbackKind::Games) {
        json_t* placements = json_object_get(root.get(), "adPlacementPriorities");
        if (json_is_array(placements)) {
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
    json_t* crossPromo = json_object_get(root.get(), "crossPromo");
    if (json_is_object(crossPromo)) {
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
    return name && !name->empty() && *name != ".." && name->find('/') == std::string::npos &&
           name->find('\\') == std::string::npos;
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
                    reinterpret_cast<const std::uint8_t*>(data.data()), data.size())) &&
                image.saveToPNG(path, false);
    }
    ServiceLog::line("name == %s", name.c_str());
    ServiceLog::line("image saved writable path %s", path.c_str());
    ServiceLog::line(saved ? "Image saved successfully" : "Image saved unsuccessfully");
}
