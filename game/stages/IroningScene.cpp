/*
 * Runs the shared ironing stage on the shirt's IroningTwin row, which also names the wrapped
 * scene.
 */
#include "stages/IroningScene.h"

IroningScene* IroningScene::create() { return loom::createAutoreleased<IroningScene>(); }

loom::Scene* IroningScene::scene() { return wrapInScene(create(), IroningTwin::shirt().className); }

bool IroningScene::init() { return initTwin(IroningTwin::shirt()); }
