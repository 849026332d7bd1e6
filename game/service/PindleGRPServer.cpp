#include "service/PindleGRPServer.h"

namespace {
PindleGRPServer* g_server = nullptr;
}

PindleGRPServer* PindleGRPServer::instance() {
    if (g_server == nullptr) {
        g_server = create();
        if (g_server != nullptr) {
            g_server->retain();  // kept: the service lives as long as the process
        }
    }
    return g_server;
}

void PindleGRPServer::dropInstance() {
    if (g_server == nullptr) {
        return;
    }
    g_server->m_client->m_delegate = nullptr;
    g_server->release();
    g_server = nullptr;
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
