/*
 * Runs the shared ironing stage on its trouser row, for both setup and scene name.
 */
#include "stages/IroningTrouser.h"

IroningTrouser* IroningTrouser::create() { return loom::createAutoreleased<IroningTrouser>(); }

loom::Scene* IroningTrouser::scene() { return wrapInScene(create(), IroningTwin::trouser().className); }

bool IroningTrouser::init() { return initTwin(IroningTwin::trouser()); }
