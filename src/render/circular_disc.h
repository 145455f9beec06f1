#pragma once
// The disc geometry is the circular layout's (generators/circular_layout.h); the renderer draws
// what it computes.
#include "generators/circular_layout.h"
