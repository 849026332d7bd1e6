#pragma once
// The game's singletons live for the process: the application object, the game state, the ad
// mediation, the house ads, the Chartboost layer, the cross promotion, the configuration
// service and the secrets its log masks. resetSharedState() puts every one of them back to
// what the first use in a fresh process meets: each is dropped, and made anew on its next use
// (so the game state, when next asked for, installs the mediation's defaults again). The sound
// manager holds nothing and is left alone.
//
// The game itself never calls it; tests do, around each test, so that no test depends on
// another. Nothing may keep a pointer to a singleton across the call, and the director should
// have let go of the scenes first (Director::reset), since they may show the house ads or the
// promotion strip.
// Threading: game thread only.

void resetSharedState();
