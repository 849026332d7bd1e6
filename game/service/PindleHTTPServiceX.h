#pragma once
// The configuration service client: asks the maker's service once for the ad priorities of
// each placement and the promoted games, keeps the last good answer in a cache, falls back on
// the cache (then on the answer shipped with the app) whenever the answer cannot be used, and
// downloads each promoted game's icon into the writable directory.
//
// Every result goes to the delegate, placements always before games. A fallback's kind says
// which results are still owed: both, the placements only, or the games only.
// Threading: game thread only; transfers run on the HTTP client's worker.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "loom/base/Ref.h"
#include "loom/base/RefPtr.h"
#include "loom/platform/HttpTransport.h"
#include "service/AdPlacementDictionary.h"
#include "service/CrossPromo.h"
#include "service/PindleServiceDelegate.h"

struct json_t;
class ServiceAnswer;

namespace loom {
class HttpClient;
class HttpResponse;
}  // namespace loom

enum class FallbackKind { Both = 0, Placements = 1, Games = 2 };

// What one transfer of the service may take: the build settings unless a test sets others.
struct ServiceTransferLimits {
    std::chrono::milliseconds timeout{0};
    loom::HttpStallLimit stall;
    std::size_t answerMaxBytes = 0;
    std::size_t iconMaxBytes = 0;
    std::uint64_t iconMaxPixels = 0;

    static ServiceTransferLimits fromBuildSettings();
};

class PindleHTTPServiceX : public loom::Ref {
public:
    static PindleHTTPServiceX* create();

    // Null until something was stored; the non-const forms make an empty one first.
    virtual const AdPlacementDictionary* getAdPlacementDictionay() const { return m_adPlacementDictionary.get(); }
    AdPlacementDictionary* getAdPlacementDictionay();
    virtual void setAdPlacementDictionay(AdPlacementDictionary* dictionary) { m_adPlacementDictionary = dictionary; }
    virtual const CrossPromoList* getCrossPromoList() const { return m_crossPromoList.get(); }
    CrossPromoList* getCrossPromoList();
    virtual void setCrossPromoList(CrossPromoList* list) { m_crossPromoList = list; }
    virtual bool getSuperCrossPromoMode() const { return m_superCrossPromoMode; }
    virtual void setSuperCrossPromoMode(bool mode) { m_superCrossPromoMode = mode; }
    virtual bool init() { return true; }

    // The delegate is not owned: it must outlive the client or be replaced first.
    void setDelagate(PindleServiceDelegate* delegate);
    PindleServiceDelegate* getDelegate() const { return m_delegate; }
    void setDevMode(bool devMode) { m_devMode = devMode; }
    bool isDevMode() const { return m_devMode; }
    // No trailing '/'; one given is dropped.
    void setProductionBaseUrl(const std::string& url);
    void setDevelopmentBaseUrl(const std::string& url);
    std::string getURL() const;
    void setTransferLimits(const ServiceTransferLimits& limits) { m_limits = limits; }
    const ServiceTransferLimits& getTransferLimits() const { return m_limits; }

    // With a token the key travels in a header; without, in the path.
    void makeGameImplementationCall(const std::string& gameKey, const std::string& email, const std::string& token);
    void onHttpResponseGameImplementation(loom::HttpClient* sender, loom::HttpResponse* response);

    void getGameImplementationFromFile(FallbackKind kind);
    void parseResponseFromFile(const std::optional<std::string>& text, FallbackKind kind);
    void sendResponseCallBacksInCaseOfFailure(FallbackKind kind);

    // Stable: ascending priority, equal priorities in the order given. Answers the same list.
    CrossPromoList* sortPriorities(CrossPromoList* list);
    // Past buildsettings::kServiceMaxPromotedGames, the games at the end of the sorted list are
    // dropped (logged). Answers the same list.
    CrossPromoList* keepFirstPromotedGames(CrossPromoList* sorted);
    void sendCrossromoDelegate(CrossPromoList* list);

    // Nothing is fetched for a name that cannot be a file name inside the writable directory.
    void downLoadImageWithParams(const std::string& url, const std::string& gameName);
    void onImageDownLoaded(loom::HttpClient* client, loom::HttpResponse* response);

    // A name that stays one plain file inside the writable directory: not empty, no separator,
    // no leading dot, no control character.
    static bool isUsableFileName(const std::optional<std::string>& name);

    static constexpr const char* kRequestTag = "gameImplementationAPI";

private:
    friend class PindleGRPServer;  // cuts the delegate off when the shared state is reset

    bool parseAdPlacementPriorities(json_t* array, bool fromFile);
    bool parseCrossPromo(json_t* object, bool fromFile);
    bool placementsFailed(bool fromFile);
    bool gamesFailed(bool fromFile);
    void applyCrossPromoMode(const ServiceAnswer& answer);
    // Removes the icon files the game wrote for games the games in use do not name.
    void forgetIconsOfOtherGames();
    // The delegate, logging its absence.
    PindleServiceDelegate* delegateOrLog() const;

    bool m_devMode = false;
    std::string m_developmentBaseUrl;
    std::string m_productionBaseUrl;
    std::string m_email;
    std::string m_token;
    PindleServiceDelegate* m_delegate = nullptr;
    loom::RefPtr<AdPlacementDictionary> m_adPlacementDictionary;
    loom::RefPtr<CrossPromoList> m_crossPromoList;
    bool m_superCrossPromoMode = false;
    ServiceTransferLimits m_limits = ServiceTransferLimits::fromBuildSettings();
};
