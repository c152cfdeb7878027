// Writes the print-QA reference data of this program (run once; its output
// is committed under ondrana/printqa/printerqa):
//   ondrana_make_printqa_references <folder> <libVantor.so> <libKorvelDevice.so>
//
// Into the folder: the three reference targets the model reads from its
// resources ("IT874R.txt", "IDEAlliance tc2011_R_Sorta.txt",
// "P2P25X_2009.txt", CGATS) and the tone-value tables of the control wedges
// ("ControlWedgeTables.inc") and the names and tone values of the Japan
// Color proof chart by index ("JapanColorChart.inc"), C++ initialisers.
//
// Every value comes from the profiling engine's own targets: the IT8.7/4
// target is the engine's 1617-patch characterisation set as it stands, the
// 1650-patch target that set made up by the farthest patches of the
// 2989-patch set, the 300-patch target the engine's 328-patch set trimmed
// to 300. The wedges keep the records the program's tables are known by and
// are made up from the IT8.7/4 target by the patches farthest apart as the
// simulated instruments' virtual press prints them (L*a*b*, M2), so that a
// 1617-patch IT8.7/4 reference holds every patch of the 84- and 72-patch
// wedges; the 54-patch wedge keeps one record that the target lacks. The
// proof chart keeps its known names and colours (the strip's colours under
// their names, paper, primaries, its first positions) and takes the rest of
// its ISO 12642-2 part from the IT8.7/4 target, its further patches from
// the 2989-patch set. The libraries are loaded by path, as the programs
// load them; the output is the same on every run.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "printqa/JapanColorStrip.h"
#include "VantorPrinting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Cmyk = std::array<double, 4>;
using Lab = std::array<double, 3>;
using vdt::binder::Library;

constexpr int64_t kConditionM2 = 2;

class Engine {
 public:
  explicit Engine(const std::string& path) : lib_("", path) {}

  // The engine's CMYK target of the type, trimmed to patchCount (0: whole).
  std::vector<Cmyk> target(int32_t type, int32_t patchCount) {
    int64_t err = 0;
    int32_t count = 0;
    const KvHandle* colors =
        patchCount > 0
            ? lib_.call(VDT_FN(KvChartCreateAdv), type, KvHandle{0}, nullptr, 0, 3, 0, patchCount,
                        &count, &err)
            : lib_.call(VDT_FN(KvChartCreate), type, KvHandle{0},
                        &count, &err);
    std::vector<Cmyk> patches;
    bool ok = err == 0 && colors;
    for (int32_t i = 0; ok && i < count; ++i) {
      Cmyk c{};
      int64_t e = 0;
      ok = lib_.call(VDT_FN(KvColorGetNumberOfCoordinates), colors[i], &e) == 4 && e == 0 &&
           lib_.call(VDT_FN(KvColorGetCoordinates), colors[i], c.data(), &e) && e == 0;
      patches.push_back(c);
    }
    for (int32_t i = 0; colors && i < count; ++i) lib_.call(VDT_FN(KvColorRelease), colors[i]);
    if (!ok) patches.clear();
    return patches;
  }

 private:
  Library lib_;
};

class Press {
 public:
  explicit Press(const std::string& path) : lib_("", path) {}
  Lab lab(const Cmyk& p) {
    const double dots[4] = {p[0] / 100, p[1] / 100, p[2] / 100, p[3] / 100};
    Lab out{0, 0, 0};
    lib_.call(VDT_FN(KvSimulatorPrintLab), dots, kConditionM2, out.data());
    return out;
  }

 private:
  Library lib_;
};

bool contains(const std::vector<Cmyk>& list, const Cmyk& p) { return std::find(list.begin(), list.end(), p) != list.end(); }

double distance2(const Lab& a, const Lab& b) {
  double d = 0;
  for (int i = 0; i < 3; ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
  return d;
}

// Adds the candidates farthest from what `chosen` holds (printed on the
// press) until it holds n; candidates already chosen or in `avoid` are
// passed over. Ties go to the earlier candidate, so the result is fixed.
void addFarthest(std::vector<Cmyk>& chosen, const std::vector<Cmyk>& candidates, size_t n, Press& press,
                 const std::vector<Cmyk>& avoid = {}) {
  std::vector<Cmyk> pool;
  for (const Cmyk& c : candidates)
    if (!contains(chosen, c) && !contains(avoid, c) && !contains(pool, c)) pool.push_back(c);
  std::vector<Lab> labs;
  for (const Cmyk& c : pool) labs.push_back(press.lab(c));
  std::vector<double> nearest(pool.size(), 1e30);
  auto update = [&](const Lab& q) {
    for (size_t i = 0; i < pool.size(); ++i) nearest[i] = std::min(nearest[i], distance2(labs[i], q));
  };
  for (const Cmyk& c : chosen) update(press.lab(c));
  std::vector<bool> used(pool.size(), false);
  while (chosen.size() < n) {
    size_t best = pool.size();
    double bestD = -1;
    for (size_t i = 0; i < pool.size(); ++i)
      if (!used[i] && nearest[i] > bestD) {
        bestD = nearest[i];
        best = i;
      }
    if (best == pool.size()) break;
    used[best] = true;
    chosen.push_back(pool[best]);
    update(labs[best]);
  }
}

std::string number(double v) {
  std::ostringstream s;
  s.precision(10);
  s << v;
  return s.str();
}

// A row name as the charts print it: A..Z, then AA, AB ...
std::string rowName(int row) {
  std::string name;
  for (int r = row + 1; r > 0; r = (r - 1) / 26) name.insert(name.begin(), char('A' + (r - 1) % 26));
  return name;
}

struct CgatsTarget {
  std::string fileName;
  std::string title;
  std::string idField;
  int columns;
  std::string geometry;  // the chart reader's keyword line, or empty
  std::vector<Cmyk> patches;
};

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out);
}

std::string cgatsText(const CgatsTarget& t) {
  std::ostringstream s;
  s << "CGATS.17\n";
  s << "ORIGINATOR\t\"Ondrana print QA reference (made from the profiling engine's targets)\"\n";
  s << "DESCRIPTOR\t\"" << t.title << "\"\n";
  s << "CREATED\t\"2026-01-01\"\n";
  if (!t.geometry.empty()) s << t.geometry << "\n";
  s << "NUMBER_OF_FIELDS\t6\n";
  s << "BEGIN_DATA_FORMAT\n" << t.idField << "\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\nEND_DATA_FORMAT\n";
  s << "NUMBER_OF_SETS\t" << t.patches.size() << "\n";
  s << "BEGIN_DATA\n";
  for (size_t i = 0; i < t.patches.size(); ++i) {
    const int row = int(i) / t.columns;
    const int column = int(i) % t.columns;
    s << i + 1 << "\t" << rowName(row) << column + 1;
    for (double v : t.patches[i]) s << "\t" << number(v);
    s << "\n";
  }
  s << "END_DATA\n";
  return s.str();
}

std::string tableText(const char* name, const std::vector<Cmyk>& table) {
  std::ostringstream s;
  s << "// " << table.size() << " records\n";
  s << "const ToneValue " << name << "[] = {\n";
  for (size_t i = 0; i < table.size(); ++i) {
    s << (i % 4 == 0 ? "    " : " ") << "{" << number(table[i][0]) << ", " << number(table[i][1]) << ", "
      << number(table[i][2]) << ", " << number(table[i][3]) << "}" << (i + 1 < table.size() ? "," : "");
    if (i % 4 == 3 || i + 1 == table.size()) s << "\n";
  }
  s << "};\n";
  return s.str();
}

// Fails the run with a message when a rule of the tables does not hold.
bool check(bool condition, const char* what) {
  if (!condition) std::fprintf(stderr, "ondrana_make_printqa_references: %s\n", what);
  return condition;
}

int positionsDiffering(const std::vector<Cmyk>& a, const std::vector<Cmyk>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

struct JapanColorChart {
  std::vector<int> nameOfIndex;    // [index - 1]
  std::vector<Cmyk> toneOfIndex;   // [index - 1]
};

// Names: the known pairs, indexes 1618 to 1674 by their own index, the rest
// of 1 to 1617 a fixed arrangement of the names left. Tone values by name:
// the known ones, then the IT8.7/4 target's (names up to 1617) and the
// large set's (beyond) in their order, each colour once.
JapanColorChart japanColorChart(const std::vector<Cmyk>& it874, const std::vector<Cmyk>& large) {
  constexpr int kIso = 1617, kChart = 1674;
  const std::map<int, int> fixedNames = {{1, 722},    {2, 1410},   {3, 873},    {4, 427},   {5, 579},   {6, 1453},
                                         {648, 1},    {857, 1367}, {718, 73},   {956, 9},   {20, 649},  {667, 729},
                                         {760, 1500}, {761, 1501}, {762, 1502}, {31, 1503}, {62, 1504}, {93, 1505},
                                         {124, 66},   {155, 1506}};
  JapanColorChart chart;
  chart.nameOfIndex.assign(kChart, 0);
  std::set<int> usedNames;
  for (const auto& [index, name] : fixedNames) {
    chart.nameOfIndex[size_t(index - 1)] = name;
    usedNames.insert(name);
  }
  std::vector<int> freeIndexes, freeNames;
  for (int i = 1; i <= kIso; ++i) {
    if (!fixedNames.count(i)) freeIndexes.push_back(i);
    if (!usedNames.count(i)) freeNames.push_back(i);
  }
  const int free = int(freeIndexes.size());
  int stride = 37;
  while (std::gcd(stride, free) != 1) ++stride;
  for (int j = 0; j < free; ++j)
    chart.nameOfIndex[size_t(freeIndexes[size_t(j)] - 1)] = freeNames[size_t((int64_t(j) * stride + 11) % free)];
  for (int i = kIso + 1; i <= kChart; ++i) chart.nameOfIndex[size_t(i - 1)] = i;

  std::map<int, Cmyk> toneOfName;
  for (const JapanColorTables::StripPatch& patch : JapanColorTables::kStrip)
    toneOfName[patch.name] = {patch.tone.c, patch.tone.m, patch.tone.y, patch.tone.k};
  const std::map<int, Cmyk> known = {{254, {10, 10, 30, 0}}, {1367, {0, 0, 0, 0}},     {1500, {0, 0, 100, 0}},
                                     {1501, {0, 100, 0, 0}}, {1502, {100, 0, 0, 0}},   {1503, {0, 100, 20, 60}},
                                     {1504, {0, 70, 40, 0}}, {1505, {60, 45, 45, 40}}, {1506, {0, 70, 0, 80}},
                                     {1658, {100, 100, 100, 0}}};
  toneOfName.insert(known.begin(), known.end());
  std::vector<Cmyk> taken;
  for (const auto& entry : toneOfName) taken.push_back(entry.second);
  size_t nextIso = 0, nextLarge = 0;
  for (int name = 1; name <= kChart; ++name) {
    if (toneOfName.count(name)) continue;
    const std::vector<Cmyk>& source = name <= kIso ? it874 : large;
    size_t& next = name <= kIso ? nextIso : nextLarge;
    while (next < source.size() && (contains(taken, source[next]) || (name > kIso && contains(it874, source[next]))))
      ++next;
    if (next == source.size()) return {};
    toneOfName[name] = source[next];
    taken.push_back(source[next++]);
  }
  for (int name : chart.nameOfIndex) chart.toneOfIndex.push_back(toneOfName[name]);
  return chart;
}

std::string japanColorText(const JapanColorChart& chart) {
  std::ostringstream s;
  s << "// Made by ondrana_make_printqa_references from the profiling engine's\n"
       "// targets; do not edit.\n";
  s << "// The name of each index, 1 to 1674\n";
  s << "const int kChartNames[] = {\n";
  for (size_t i = 0; i < chart.nameOfIndex.size(); ++i)
    s << (i % 12 == 0 ? "    " : " ") << chart.nameOfIndex[i] << (i + 1 < chart.nameOfIndex.size() ? "," : "")
      << (i % 12 == 11 || i + 1 == chart.nameOfIndex.size() ? "\n" : "");
  s << "};\n";
  std::vector<Cmyk> tones = chart.toneOfIndex;
  std::string table = tableText("kChartTones", tones);
  s << "// The tone values of each index, 1 to 1674\n" << table;
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <folder> <libVantor.so> <libKorvelDevice.so>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  Engine engine(argv[2]);
  Press press(argv[3]);

  const std::vector<Cmyk> it874 = engine.target(12, 0);
  const std::vector<Cmyk> large = engine.target(9, 0);
  const std::vector<Cmyk> p2p = engine.target(5, 300);
  if (!check(it874.size() == 1617 && large.size() == 2989 && p2p.size() == 300, "the engine's targets are missing"))
    return 1;

  std::vector<Cmyk> tc2011 = it874;
  addFarthest(tc2011, large, 1650, press);

  // W84A: its known first and last records, made up from the target.
  const Cmyk last84{0, 0, 100, 80};
  std::vector<Cmyk> w84a{{100, 0, 0, 0}, {75, 0, 0, 0}, {50, 0, 0, 0}};
  addFarthest(w84a, it874, 83, press, {last84});
  w84a.push_back(last84);
  // W84B: W84A's records 1 to 27 and its last, 56 records of its own.
  std::vector<Cmyk> w84b(w84a.begin(), w84a.begin() + 27);
  addFarthest(w84b, it874, 83, press, w84a);
  w84b.push_back(last84);

  // W72A: the records W72B is known by among the first, made up from the
  // target; W72B the same records reordered with 4 positions alike.
  std::vector<Cmyk> w72a{{100, 0, 0, 0}, {100, 100, 0, 0}, {100, 100, 100, 0},
                         {70, 0, 0, 0},  {40, 0, 0, 0},    {100, 85, 85, 0}};
  const Cmyk last72{70, 0, 0, 80};
  addFarthest(w72a, it874, 71, press, {last72});
  w72a.push_back(last72);
  std::vector<Cmyk> w72b{w72a[0], w72a[3], w72a[4], w72a[1], w72a[2], w72a[71], w72a[6], w72a[7], w72a[8]};
  for (int i = 9; i <= 70; ++i) w72b.push_back(w72a[size_t(i == 70 ? 9 : i + 1)]);
  w72b.push_back(w72a[5]);

  // W46B in two rows of 23, W46A the same records in another order.
  std::vector<Cmyk> w46b{{100, 0, 0, 0}, {70, 0, 0, 0}, {40, 0, 0, 0}, {0, 100, 0, 0}, {0, 70, 0, 0}, {0, 0, 100, 0}};
  const Cmyk secondRow{100, 100, 0, 0};
  const Cmyk last46{100, 85, 85, 0};
  addFarthest(w46b, it874, 23, press, {secondRow, last46});
  w46b.push_back(secondRow);
  addFarthest(w46b, it874, 45, press, {last46});
  w46b.push_back(last46);
  std::vector<Cmyk> w46a{w46b[0], w46b[2], w46b[4], w46b[5]};
  for (size_t i = 44; i >= 1; --i)
    if (!contains(w46a, w46b[i])) w46a.push_back(w46b[i]);
  w46a.push_back(last46);

  // W54X: its known records, made up from the target; its last record is
  // one the target lacks.
  const Cmyk last54{80, 70, 70, 100};
  std::vector<Cmyk> w54x{{100, 0, 0, 60}, {100, 100, 0, 60}, {100, 0, 0, 0}};
  addFarthest(w54x, it874, 53, press, {last54});
  w54x.push_back(last54);

  int missing54 = 0;
  for (const Cmyk& p : w54x) missing54 += contains(it874, p) ? 0 : 1;
  bool ok = check(tc2011.size() == 1650, "the 1650-patch target is short");
  for (const auto* table : {&w84a, &w84b, &w72a, &w72b})
    for (const Cmyk& p : *table) ok = ok && check(contains(it874, p), "a wedge record is not in the IT8.7/4 target");
  ok = ok && check(w84a.size() == 84 && w84b.size() == 84 && w72a.size() == 72 && w72b.size() == 72 &&
                       w46a.size() == 46 && w46b.size() == 46 && w54x.size() == 54,
                   "a wedge has the wrong count");
  ok = ok && check(positionsDiffering(w84a, w84b) == 56, "W84B must differ from W84A in 56 positions");
  ok = ok && check(positionsDiffering(w72a, w72b) == 68, "W72B must differ from W72A in 68 positions");
  ok = ok && check(missing54 == 1, "the 54-patch wedge must lack exactly one IT8.7/4 record");
  for (const Cmyk& p : w46a) ok = ok && check(contains(w46b, p), "W46A and W46B differ");
  if (!ok) return 1;

  const CgatsTarget targets[] = {
      {"IT874R.txt", "IT8.7/4 characterization target", "SAMPLE_ID", 33, "", it874},
      {"IDEAlliance tc2011_R_Sorta.txt", "TC2011 color control wedge", "SAMPLE_ID", 33, "", tc2011},
      {"P2P25X_2009.txt", "P2P25Xa color control wedge", "SampleID", 12,
       "Sorta_INFO\t\"NumberOfRows=25 NumberOfColumns=12 ChartSizeX=132.6 BarSizeX=90 BarSizeY=6 "
       "DistancePaperEdgeToBar=34.8 DistBarToFirstLine=17.5 MarkersDistance=120 PatchSizeX=7.5 PatchSizeY=9 "
       "MarkerPatchDistance=18.5\"",
       p2p},
  };
  for (const CgatsTarget& t : targets)
    if (!check(writeText(folder + "/" + t.fileName, cgatsText(t)), "a reference file could not be written")) return 1;

  std::string tables =
      "// Made by ondrana_make_printqa_references from the profiling engine's\n"
      "// targets and the virtual press; do not edit.\n";
  tables += tableText("kW84A", w84a) + tableText("kW84B", w84b) + tableText("kW72A", w72a) + tableText("kW72B", w72b) +
            tableText("kW46A", w46a) + tableText("kW46B", w46b) + tableText("kW54X", w54x);
  if (!check(writeText(folder + "/ControlWedgeTables.inc", tables), "the wedge tables could not be written")) return 1;

  const JapanColorChart japan = japanColorChart(it874, large);
  if (!check(japan.toneOfIndex.size() == 1674, "the Japan Color chart could not be made up")) return 1;
  if (!check(writeText(folder + "/JapanColorChart.inc", japanColorText(japan)), "the chart could not be written"))
    return 1;
  return 0;
}
