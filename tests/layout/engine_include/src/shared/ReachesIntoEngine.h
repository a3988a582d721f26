#pragma once
// A helper shared by the game folders that reaches past platform/: the build refuses it too.
#include "engine/World.h"
