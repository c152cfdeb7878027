#pragma once
// The layouts of the printed standards the display check offers, in CMYK
// percent: our own, made of solids and tint ramps of the four inks,
// two-colour overprints, grey balance steps and, for the charts, a CMYK
// grid. Shared by the build tools that write the layouts and the reference
// sets of the printing conditions; plain data, so the tools need nothing of
// the program.

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace standardlayouts {

using Cmyk = std::array<double, 4>;
using Layout = std::vector<Cmyk>;
using Levels = std::initializer_list<double>;

// Each ink alone at every level, cyan first.
inline void addRamps(Layout& layout, Levels levels) {
  for (int ink = 0; ink < 4; ++ink)
    for (double level : levels) {
      Cmyk patch{};
      patch[ink] = level;
      layout.push_back(patch);
    }
}

// Cyan + magenta, cyan + yellow, magenta + yellow, each at every level.
inline void addOverprints(Layout& layout, Levels levels) {
  const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (const auto& pair : pairs)
    for (double level : levels) {
      Cmyk patch{};
      patch[pair[0]] = patch[pair[1]] = level;
      layout.push_back(patch);
    }
}

// Near-neutral three-colour greys: magenta and yellow below cyan, as a
// press needs them for a neutral, meeting it at 0 and 100 %.
inline void addGreyBalance(Layout& layout, Levels cyanLevels, double black) {
  for (double cyan : cyanLevels) {
    const double other = std::round(0.6 * cyan + 0.004 * cyan * cyan);
    layout.push_back({cyan, other, other, black});
  }
}

// Every combination of the levels, cyan changing fastest and black slowest.
inline void addGrid(Layout& layout, Levels inkLevels, Levels blackLevels) {
  for (double black : blackLevels)
    for (double yellow : inkLevels)
      for (double magenta : inkLevels)
        for (double cyan : inkLevels)
          layout.push_back({cyan, magenta, yellow, black});
}

// A digital control strip: solids and overprints first, paper last.
inline Layout controlStrip() {
  Layout layout;
  addRamps(layout, {100});
  addOverprints(layout, {100});
  addGreyBalance(layout, {100}, 0);
  addRamps(layout, {90, 75, 60, 50, 40, 25, 10});
  addOverprints(layout, {70, 40});
  addGreyBalance(layout, {5, 10, 20, 30, 40, 50, 60, 70, 80, 90}, 0);
  addGreyBalance(layout, {60}, 100);
  layout.push_back({0, 0, 0, 0});
  return layout;
}

// A media wedge: paper first, then ramps in steps of ten, overprints and
// greys up to the three-colour solid.
inline Layout mediaWedge() {
  Layout layout;
  layout.push_back({0, 0, 0, 0});
  addRamps(layout, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
  addOverprints(layout, {100, 80, 60, 40, 20});
  addGreyBalance(layout, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 100}, 0);
  return layout;
}

// The larger chart: a grid under three black levels, then ramps and greys at
// levels the grid does not have.
inline Layout largeChart() {
  Layout layout;
  addGrid(layout, {0, 10, 20, 30, 40, 55, 70, 100}, {0, 40, 80});
  addRamps(layout, {5, 15, 25, 35, 45, 50, 60, 65, 75, 85, 90, 95});
  for (double black : {0, 40, 80})
    addGreyBalance(layout, {5, 15, 25, 35, 45, 50, 60, 65, 75, 85, 95}, black);
  return layout;
}

// The smaller chart: ramps and greys at levels the grid does not have, then
// the grid under four black levels.
inline Layout smallChart() {
  Layout layout;
  addRamps(layout, {3, 5, 10, 15, 25, 30, 35, 45, 55, 65, 75, 90});
  addGreyBalance(layout, {5, 10, 15, 25, 30, 35, 45, 50, 55, 65, 70, 75, 85, 90, 95, 98}, 0);
  addGrid(layout, {0, 20, 40, 60, 80, 100}, {0, 20, 50, 80});
  return layout;
}

struct Standard {
  int type;
  Layout (*layout)();
  size_t patchCount;
};

inline const Standard kStandards[] = {
    {0, controlStrip, 54},
    {1, mediaWedge, 72},
    {2, largeChart, 1617},
    {3, smallChart, 928},
};

} // namespace standardlayouts
