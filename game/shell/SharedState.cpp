#include "shell/SharedState.h"

#include "ads/ChartboostX.h"
#include "ads/PindleAdServiceX.h"
#include "ads/PindleHouseAdsX.h"
#include "promo/CrossPromoX.h"
#include "service/PindleGRPServer.h"
#include "service/ServiceLog.h"
#include "shell/AppDelegate.h"
#include "shell/GameManager.h"

void resetSharedState() {
    AppDelegate::dropSharedApplication();
    // The house ads leave the scene and the director before they go.
    PindleHouseAdsX::dropSharedPindleHouseAdsX();
    CrossPromoX::dropSharedCrossPromoX();
    // Before the game state: a request still in flight keeps the service's client, which must
    // no longer report to the game state about to go.
    PindleGRPServer::dropInstance();
    GameManager::dropSharedGameManager();
    PindleAdServiceX::dropSharedPindleAdServiceX();
    ChartboostX::dropSharedChartboostX();
    ServiceLog::forgetSecrets();
}
