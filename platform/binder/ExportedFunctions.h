#pragma once
// The declarations of what the suite's own libraries export, so that a call
// by exported name takes its signature from the library's header:
// vdt::binder::vantor().call(VDT_FN(KvColorCreate), values, count, space, 0, &error).
// Only declarations: the programs still link none of these libraries.

#include "Binder.h"

// The engine's export mark keeps its meaning for what the includer declares
// after this (the engine's own sources among them).
#pragma push_macro("KV_EXPORT")
#include "../korveldevice/include/KorvelDevice.h"
#pragma pop_macro("KV_EXPORT")
#include "../korvelstandard/include/KorvelStandard.h"
#include "../nocto/Nocto.h"
#include "../pressel/include/Pressel.h"
#include "../quillonddc/include/QuillonDDC.h"
#include "../vantor/include/VantorProfiling.h"
#include "../vantordigitalcamera/include/VantorDigitalCamera.h"
#include "../virtualmonitor/include/VirtualMonitor.h"
#include "../../libmarlunecolor/Sources/MarluneColor.h"
#include "../../swatchform/include/Swatchform.h"
