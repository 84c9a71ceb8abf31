#include "engine/core/PooledObject.h"

// Everything of the mark is inline; this unit keeps the one-pair-per-class layout.
