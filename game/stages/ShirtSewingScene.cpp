/*
 * Runs the shared sewing station on the shirt's row, which also names the scene.
 */
#include "stages/ShirtSewingScene.h"

ShirtSewingScene* ShirtSewingScene::create() { return loom::createAutoreleased<ShirtSewingScene>(); }

loom::Scene* ShirtSewingScene::scene() { return wrapInScene(create(), SewingTwin::shirt().className); }

bool ShirtSewingScene::init() { return initTwin(SewingTwin::shirt()); }
