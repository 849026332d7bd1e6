/*
 * Runs the shared outline station on the shirt's row, whose className also names the scene.
 */
#include "stages/ShirtOutlineScene.h"

ShirtOutlineScene* ShirtOutlineScene::create() { return loom::createAutoreleased<ShirtOutlineScene>(); }

loom::Scene* ShirtOutlineScene::scene() { return wrapInScene(create(), OutlineTwin::shirt().className); }

bool ShirtOutlineScene::init() { return initTwin(OutlineTwin::shirt()); }
