#pragma once
// An engine object held for one scope: released through its release call
// when the scope ends, whatever way it ends, unless handed on first. Both
// programs hold engine objects alike; the one holder is the engine face's.

#include "EngineFace.h"

using EngineHandle = vdt::engine::Held;
