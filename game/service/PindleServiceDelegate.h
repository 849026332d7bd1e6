#pragma once
// Who hears the configuration service's results (the game state). Called on the game thread.

#include "service/AdPlacementDictionary.h"
#include "service/CrossPromo.h"

class PindleServiceDelegate {
public:
    virtual ~PindleServiceDelegate() = default;

    // The list is retained by the service for as long as it is its current list; retain it to
    // keep it longer.
    virtual void onCrossPromoResponse(CrossPromoList* list, bool superCrossPromoMode) = 0;
    // Null means that no usable placement data exists.
    virtual void onAdMediationResponse(AdPlacementDictionary* placements) = 0;
};
