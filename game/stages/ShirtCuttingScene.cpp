/*
 * Runs the shared cutting station on the shirt's row, whose className also names the scene.
 */
#include "stages/ShirtCuttingScene.h"

ShirtCuttingScene* ShirtCuttingScene::create() { return loom::createAutoreleased<ShirtCuttingScene>(); }

loom::Scene* ShirtCuttingScene::scene() { return wrapInScene(create(), CuttingTwin::shirt().className); }

bool ShirtCuttingScene::init() { return initTwin(CuttingTwin::shirt()); }
