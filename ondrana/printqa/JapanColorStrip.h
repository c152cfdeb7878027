#pragma once
// The Japan Color control strip: its 54 patches in strip order with their
// tone values and names. Shared by the tables and the tool that makes the
// proof chart's data.

#include "printqa/JapanColorTables.h"

namespace JapanColorTables {

struct StripPatch {
  ToneValue tone;
  int name;
};

// The control strip in strip order. Each patch carries the name of the
// chart patch of its tone values, patches 14 and 34 too (256, 361): the
// names 254 and 329 that older strip tables give them belong to chart
// patches of other colours, 329 to strip patch 30 as well.
inline constexpr StripPatch kStrip[] = {
    {{100, 0, 0, 0}, 73},     {{70, 0, 0, 0}, 55},      {{40, 0, 0, 0}, 37},     {{20, 0, 0, 0}, 19},
    {{0, 100, 0, 0}, 9},      {{0, 70, 0, 0}, 7},       {{0, 40, 0, 0}, 5},      {{0, 20, 0, 0}, 3},
    {{0, 0, 100, 0}, 649},    {{0, 0, 70, 0}, 487},     {{0, 0, 40, 0}, 325},    {{0, 0, 20, 0}, 163},
    {{85, 20, 0, 0}, 66},     {{10, 30, 30, 0}, 256},   {{3, 40, 40, 3}, 1465},  {{55, 85, 10, 0}, 134},
    {{10, 85, 55, 0}, 422},   {{85, 55, 10, 0}, 150},   {{85, 10, 55, 0}, 470},  {{40, 40, 40, 0}, 365},
    {{20, 20, 20, 0}, 183},   {{0, 0, 0, 10}, 1362},    {{0, 0, 0, 20}, 1360},   {{0, 0, 0, 30}, 1358},
    {{0, 0, 0, 40}, 946},     {{0, 0, 0, 70}, 1354},    {{0, 0, 0, 100}, 1260},  {{0, 100, 100, 0}, 657},
    {{0, 70, 70, 0}, 493},    {{0, 40, 40, 0}, 329},    {{0, 20, 20, 0}, 165},   {{100, 0, 100, 0}, 721},
    {{70, 0, 70, 0}, 541},    {{40, 0, 40, 0}, 361},    {{20, 0, 20, 0}, 181},   {{100, 100, 0, 0}, 81},
    {{70, 70, 0, 0}, 61},     {{40, 40, 0, 0}, 41},     {{20, 20, 0, 0}, 21},    {{55, 10, 85, 0}, 614},
    {{10, 55, 85, 0}, 582},   {{20, 55, 70, 0}, 510},   {{40, 70, 20, 40}, 984}, {{70, 20, 40, 40}, 1012},
    {{40, 70, 0, 60}, 1084},  {{70, 40, 0, 60}, 1088},  {{70, 70, 70, 0}, 547},  {{100, 100, 100, 0}, 729},
    {{8, 6, 6, 0}, 1653},     {{15, 11, 11, 0}, 1654},  {{23, 18, 17, 0}, 1655}, {{32, 25, 25, 0}, 1656},
    {{60, 52, 52, 0}, 1657},  {{0, 0, 0, 0}, 1}};

}  // namespace JapanColorTables
