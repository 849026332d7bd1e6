#pragma once
// Every action of the engine, for code that builds animations.

#include "loom/actions/Action.h"
#include "loom/actions/ActionEase.h"
#include "loom/actions/ActionTargets.h"
#include "loom/actions/Animate.h"
#include "loom/actions/AppearanceActions.h"
#include "loom/actions/CompositeActions.h"
#include "loom/actions/Easing.h"
#include "loom/actions/FiniteTimeAction.h"
#include "loom/actions/InstantActions.h"
#include "loom/actions/MoveActions.h"
#include "loom/actions/TransformActions.h"
