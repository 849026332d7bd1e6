#pragma once
// The façade of the configuration service: the one client of the process and what the game
// asks of it.
// Threading: game thread only.

#include <string>

#include "loom/base/Ref.h"
#include "loom/base/RefPtr.h"
#include "service/PindleHTTPServiceX.h"

class PindleGRPServer : public loom::Ref {
public:
    // Created on first use and kept for the life of the process.
    static PindleGRPServer* instance();
    // A façade of its own (tests); instance() is the one the game uses.
    static PindleGRPServer* create();
    bool init();

    void setAdDelegate(PindleServiceDelegate* delegate);
    // Starts the exchange; the key, e-mail and token are never logged.
    void gameImplementationAPI(const std::string& gameKey, const std::string& email, const std::string& token);
    void setDevMode(bool devMode);
    bool isDevMode() const;
    // Where the service answers (the desktop host's --service-url); no trailing '/'.
    void setProductionBaseUrl(const std::string& url);
    bool isSuperCrossPromoMode() const;
    AdPlacementDictionary* getAdPlacementData();
    CrossPromoList* getCrossPromoData();

    PindleHTTPServiceX* getClient() const { return m_client.get(); }

private:
    friend void resetSharedState();
    // Lets the shared façade go; its client, which a request in flight may keep, reports to
    // no delegate any more.
    static void dropInstance();

    loom::RefPtr<PindleHTTPServiceX> m_client;
};
