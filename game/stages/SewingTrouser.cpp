/*
 * Runs the shared sewing station on the trousers' row, which also names the scene.
 */
#include "stages/SewingTrouser.h"

SewingTrouser* SewingTrouser::create() { return loom::createAutoreleased<SewingTrouser>(); }

loom::Scene* SewingTrouser::scene() { return wrapInScene(create(), SewingTwin::trouser().className); }

bool SewingTrouser::init() { return initTwin(SewingTwin::trouser()); }
