/*
 * Runs the shared chalk outline stage on its trouser row, for setup and scene name.
 */
#include "stages/OutlineTrouser.h"

OutlineTrouser* OutlineTrouser::create() { return loom::createAutoreleased<OutlineTrouser>(); }

loom::Scene* OutlineTrouser::scene() { return wrapInScene(create(), OutlineTwin::trouser().className); }

bool OutlineTrouser::init() { return initTwin(OutlineTwin::trouser()); }
