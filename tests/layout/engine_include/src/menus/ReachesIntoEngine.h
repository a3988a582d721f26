#pragma once
// A game header that reaches past the platform layer: the layout check must refuse it.
#include "platform/GameObject.h"
#include "engine/World.h"
