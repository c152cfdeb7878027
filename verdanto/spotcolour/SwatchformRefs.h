#pragma once
// The palette library's references and the 64-bit handles the program's
// Swatchform objects keep of them.

#include "ExportedFunctions.h"

#include <cstdint>

inline ACColorRef colourRef(int64_t handle) { return reinterpret_cast<ACColorRef>(static_cast<intptr_t>(handle)); }
inline ACPaletteRef paletteRef(int64_t handle) { return reinterpret_cast<ACPaletteRef>(static_cast<intptr_t>(handle)); }
inline ACStringRef stringRef(int64_t handle) { return reinterpret_cast<ACStringRef>(static_cast<intptr_t>(handle)); }
inline int64_t swatchformHandle(const void* ref) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(ref)); }
