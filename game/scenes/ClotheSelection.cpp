/*
 * Binds the shared cloth scene to the shirt row of the twin table.
 */
#include "scenes/ClotheSelection.h"

ClotheSelection* ClotheSelection::create() { return loom::createAutoreleased<ClotheSelection>(); }

loom::Scene* ClotheSelection::scene() { return wrapInScene(create(), ClotheTwin::shirt().className); }

bool ClotheSelection::init() { return initTwin(ClotheTwin::shirt()); }
