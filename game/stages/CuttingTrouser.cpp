/*
 * Binds the shared cutting stage to the trouser row of CuttingTwin, for set-up and scene name
 * alike.
 */
#include "stages/CuttingTrouser.h"

CuttingTrouser* CuttingTrouser::create() { return loom::createAutoreleased<CuttingTrouser>(); }

loom::Scene* CuttingTrouser::scene() { return wrapInScene(create(), CuttingTwin::trouser().className); }

bool CuttingTrouser::init() { return initTwin(CuttingTwin::trouser()); }
