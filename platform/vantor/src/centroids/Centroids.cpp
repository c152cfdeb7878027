#include "centroids/Centroids.h"

#include "colors/Color.h"

#include <limits>

namespace vantor::centroids {

// How the table is made. A colour is named by a hue, a lightness word and a
// chroma word, the way people describe colours ("light greyish blue").
// - Neutrals (C* = 0) come first: Black L* 8, Dark Grey 30, Grey 50,
//   Light Grey 72, White 96.
// - Ten hue names at CIELAB hue angles (D50) spread around the circle where
//   those colour terms sit in print and on screen: Red 30°, Orange 60°,
//   Yellow 90°, Yellow Green 120°, Green 150°, Teal 190°, Blue 250°,
//   Violet 290°, Purple 320°, Magenta 355°.
// - Each hue at three lightnesses (Dark L* 30, no word L* 50, Light L* 72)
//   and three chromas (Greyish C* 12, Moderate C* 30, Vivid C* 55).
// - Then each hue once more at L* 87, "Very Light", with the same chromas:
//   without it a tint (10 % magenta, L* 89, C* 10) was nearest to White and
//   the tints between L* 72 and the paper all took one Light name.
// - Then each hue at every lightness (Dark, none, Light, Very Light) with
//   two chromas beyond Vivid: Intense C* 75 and Brilliant C* 95. Print
//   primaries reach C* 60 to 95 (yellow ink about 93, its 75 % about 77);
//   with Vivid the highest, 100 %, 75 % and 50 % yellow all took one name.
// Names are "<chroma> [<lightness> ]<hue>", such as "Vivid Light Red" or
// "Greyish Blue". Indices follow this order from 1: the five neutrals, then
// hue by hue, lightness by lightness, chroma by chroma (95 centroids), then
// the very light ones hue by hue, chroma by chroma (30 more), then the
// intense and brilliant ones hue by hue, lightness by lightness, chroma by
// chroma (80 more), so earlier indices keep their names. Some dark vivid
// centroids (dark yellow), very light vivid ones and many brilliant ones lie
// outside real gamuts; they only attract colours that no nearer name claims.
const std::vector<Centroid>& table() {
  static const std::vector<Centroid> centroids = [] {
    std::vector<Centroid> t = {
        {"Black", 8, 0, 0}, {"Dark Grey", 30, 0, 0}, {"Grey", 50, 0, 0}, {"Light Grey", 72, 0, 0}, {"White", 96, 0, 0},
    };
    const struct {
      const char* name;
      double h;
    } hues[] = {{"Red", 30},    {"Orange", 60},  {"Yellow", 90},  {"Yellow Green", 120}, {"Green", 150},
                {"Teal", 190},  {"Blue", 250},   {"Violet", 290}, {"Purple", 320},       {"Magenta", 355}};
    const struct {
      const char* word;
      double L;
    } lightness[] = {{"Dark ", 30}, {"", 50}, {"Light ", 72}};
    const struct {
      const char* word;
      double C;
    } chroma[] = {{"Greyish ", 12}, {"Moderate ", 30}, {"Vivid ", 55}};
    for (const auto& hue : hues)
      for (const auto& l : lightness)
        for (const auto& c : chroma)
          t.push_back({std::string(c.word) + l.word + hue.name, l.L, c.C, hue.h});
    for (const auto& hue : hues)
      for (const auto& c : chroma)
        t.push_back({std::string(c.word) + "Very Light " + hue.name, 87, c.C, hue.h});
    const struct {
      const char* word;
      double L;
    } allLightness[] = {{"Dark ", 30}, {"", 50}, {"Light ", 72}, {"Very Light ", 87}};
    const struct {
      const char* word;
      double C;
    } strong[] = {{"Intense ", 75}, {"Brilliant ", 95}};
    for (const auto& hue : hues)
      for (const auto& l : allLightness)
        for (const auto& c : strong)
          t.push_back({std::string(c.word) + l.word + hue.name, l.L, c.C, hue.h});
    return t;
  }();
  return centroids;
}

int64_t nearest(const science::Lab& lab) {
  static const std::vector<science::Lab> points = [] {
    std::vector<science::Lab> p;
    for (const Centroid& c : table())
      p.push_back(science::lchToLab(c.L, c.C, c.h));
    return p;
  }();
  double best = std::numeric_limits<double>::infinity();
  int64_t index = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const double d = science::deltaE2000(lab, points[i], 1, 1, 1);
    if (d < best) {  // strictly nearer: ties keep the lower index
      best = d;
      index = static_cast<int64_t>(i) + 1;
    }
  }
  return index;
}

} // namespace vantor::centroids

using namespace vantor;

extern "C" {

KV_EXPORT int64_t KvLookupCentroidIndexLab(KvHandle color, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const science::Lab lab = labOf(color);
    const int64_t index = centroids::nearest(lab);
    require(index > 0, KV_ERR_BAD_VALUE);
    return index;
  });
}

KV_EXPORT const char* KvLookupCentroidName(int32_t index, int64_t* error) {
  return guarded<const char*>(error, "", [&] {
    const auto& t = centroids::table();
    require(index >= 1 && static_cast<size_t>(index) <= t.size(), KV_ERR_OUT_OF_RANGE);
    return t[static_cast<size_t>(index) - 1].name.c_str();
  });
}

} // extern "C"
