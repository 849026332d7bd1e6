#include "service/PindleGRPServer.h"

PindleGRPServer* PindleGRPServer::instance() {
    static PindleGRPServer* shared = [] {
        PindleGRPServer* server = create();
        if (server != nullptr) {
            server->retain();  // never released: the service lives as long as the process
        }
        return server;
    }();
    return shared;
}

PindleGRPServer* PindleGRPServer::create() { return loom::createAutoreleased<PindleGRPServer>(); }

bool PindleGRPServer::init() {
    m_client = PindleHTTPServiceX::create();
    return m_client != nullptr;
}

void PindleGRPServer::setAdDelegate(PindleServiceDelegate* delegate) { m_client->setDelagate(delegate); }

void PindleGRPServer::gameImplementationAPI(const std::string& gameKey, const std::string& email,
                                            const std::string& token) {
    m_client->makeGameImplementationCall(gameKey, email, token);
}

void PindleGRPServer::setDevMode(bool devMode) { m_client->setDevMode(devMode); }
bool PindleGRPServer::isDevMode() const { return m_client->isDevMode(); }
void PindleGRPServer::setProductionBaseUrl(const std::string& url) { m_client->setProductionBaseUrl(url); }
bool PindleGRPServer::isSuperCrossPromoMode() const { return m_client->getSuperCrossPromoMode(); }
AdPlacementDictionary* PindleGRPServer::getAdPlacementData() { return m_client->getAdPlacementDictionay(); }
CrossPromoList* PindleGRPServer::getCrossPromoData() { return m_client->getCrossPromoList(); }
