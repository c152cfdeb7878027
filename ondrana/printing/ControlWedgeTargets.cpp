#include "ControlWedgeTargets.h"

#include <algorithm>

namespace ControlWedgeTargets {
namespace {

using JapanColorTables::ToneValue;

// Distinct records from a grid of 5 % steps of C, M and Y and 10 % steps of
// K, walked from a start of its own per table; the fixed first and last
// records are kept out of the walk.
std::vector<ToneValue> walkGrid(int count, int start, const std::vector<ToneValue>& first,
                                const std::vector<ToneValue>& last) {
  constexpr int kGrid = 21 * 21 * 21 * 11;
  std::vector<ToneValue> tones(first);
  int cell = start;
  while (int(tones.size()) < count - int(last.size())) {
    cell = (cell + 13) % kGrid;
    const ToneValue tone{5.0 * (cell % 21), 5.0 * (cell / 21 % 21), 5.0 * (cell / 441 % 21), 10.0 * (cell / 9261)};
    if (std::find(first.begin(), first.end(), tone) == first.end() &&
        std::find(last.begin(), last.end(), tone) == last.end())
      tones.push_back(tone);
  }
  tones.insert(tones.end(), last.begin(), last.end());
  return tones;
}

const std::vector<ToneValue>& w84a() {
  static const std::vector<ToneValue> t =
      walkGrid(84, 101, {{100, 0, 0, 0}, {75, 0, 0, 0}, {50, 0, 0, 0}}, {{0, 0, 100, 80}});
  return t;
}
const std::vector<ToneValue>& w84b() {
  static const std::vector<ToneValue> t = walkGrid(84, 2203, {}, {});
  return t;
}
const std::vector<ToneValue>& w72a() {
  static const std::vector<ToneValue> t = walkGrid(72, 4409, {}, {});
  return t;
}
// The same wedge in the order of 6 rows of 12: W72A read in 3 rows of 24.
const std::vector<ToneValue>& w72b() {
  static const std::vector<ToneValue> t = [] {
    std::vector<ToneValue> order;
    for (int i = 0; i < 72; ++i) order.push_back(w72a()[size_t((i % 12) * 6 + i / 12)]);
    return order;
  }();
  return t;
}
const std::vector<ToneValue>& w46a() {
  static const std::vector<ToneValue> t = walkGrid(46, 6607, {}, {});
  return t;
}
// The same patches read from the other end.
const std::vector<ToneValue>& w46b() {
  static const std::vector<ToneValue> t(w46a().rbegin(), w46a().rend());
  return t;
}

}  // namespace

const std::vector<ToneValue>& w54x() {
  static const std::vector<ToneValue> t = walkGrid(54, 8803, {}, {});
  return t;
}

const std::vector<ToneValue>& tc2011() {
  static const std::vector<ToneValue> t = walkGrid(1650, 13001, {}, {});
  return t;
}

const std::vector<ToneValue>& it874() {
  static const std::vector<ToneValue> t = [] {
    std::vector<ToneValue> tones;
    for (int index = 1; index <= 1617; ++index) tones.push_back(JapanColorTables::chartToneValue(index));
    return tones;
  }();
  return t;
}

const std::vector<ToneValue>& p2p25() {
  static const std::vector<ToneValue> t = walkGrid(300, 37019, {}, {});
  return t;
}

std::vector<ToneValue> tones(int type) {
  switch (type) {
    case 0:
    case 1: return w84a();
    case 2: return tc2011();
    case 3: return w84b();
    case 4: return it874();
    case 5: return p2p25();
    case 6: return w46a();
    case 7: return w46b();
    case 8:
    case 9: return w72a();
    case 10: return w72b();
    case 11:
    case 12:
    case 13: return JapanColorTables::stripToneValues(type);
    case 14: return JapanColorTables::tarvoToneValues();
    case 15: return JapanColorTables::sortaToneValues();
    case 17: return w54x();
    default: return {};
  }
}

}  // namespace ControlWedgeTargets
