/*
 * Binds the shared cloth scene to the trouser row of the twin table.
 */
#include "scenes/ClotheTrouser.h"

ClotheTrouser* ClotheTrouser::create() { return loom::createAutoreleased<ClotheTrouser>(); }

loom::Scene* ClotheTrouser::scene() { return wrapInScene(create(), ClotheTwin::trouser().className); }

bool ClotheTrouser::init() { return initTwin(ClotheTwin::trouser()); }
