// Writes the reference charts of the built-in print standards (run by the
// build).
//   vdt_make_reference_charts <Resources folder> <libKorvelDevice.so>
//
// Every built-in standard is verified on one chart of 3 × 24 patches (A1 to
// C24). The aims are what the simulated instruments read from the virtual
// press under M0 without noise, so a good print of the chart passes; a change
// of the press's paper, inks or dot gain makes them anew. The chart is
// written once per instrument model whose chart list reads the folder
// "References/<model>" of the region's configuration. The tolerance files
// themselves ship as they are in the configuration's "tolerances" folder.
//
// The display colours of the aims go through the engine, which is loaded as
// the program loads it (VDT_VANTOR_LIBRARY) with the profiles of the given
// Resources folder (VDT_VERDANTO_RESOURCES).

#include "Binder.h"
#include "KvColorRef.h"
#include "kvChartMeasurementGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <QVector>

#include <array>
#include <cstdio>
#include <exception>

namespace {

using Cmyk = std::array<double, 4>;

// Measurement condition M0 of the virtual press.
constexpr int64_t kConditionM0 = 0;

// The patches in chart order, in percent. The places follow the default
// patch groups of a tolerance set: paper C21; primaries A1, A6, A11, A21
// (and the secondaries B1, B6, B11); composed greys B16 to B21; black points
// A21, A22, B22, C1, C22; the in-gamut patches A16 to A24, B16 to B24, C1 to
// C14, C23 and C24.
QVector<Cmyk> chartPatches() {
  QVector<Cmyk> patches;
  const std::array<double, 5> ramp{100, 75, 50, 25, 10};
  // Row A: cyan, magenta and yellow ramps, overprints and black.
  for (int ink = 0; ink < 3; ++ink)
    for (double t : ramp) {
      Cmyk c{0, 0, 0, 0};
      c[size_t(ink)] = t;
      patches << c;
    }
  patches << Cmyk{0, 100, 100, 0} << Cmyk{100, 0, 100, 0} << Cmyk{100, 100, 0, 0} << Cmyk{100, 100, 100, 0}
          << Cmyk{50, 40, 40, 0} << Cmyk{0, 0, 0, 100} << Cmyk{100, 100, 100, 100} << Cmyk{0, 0, 0, 75}
          << Cmyk{0, 0, 0, 50};
  // Row B: red, green and blue ramps, composed greys, rich black, light greys.
  const std::array<std::array<int, 2>, 3> pairs{{{1, 2}, {0, 2}, {0, 1}}};
  for (const auto& pair : pairs)
    for (double t : ramp) {
      Cmyk c{0, 0, 0, 0};
      c[size_t(pair[0])] = t;
      c[size_t(pair[1])] = t;
      patches << c;
    }
  for (double cyan : {10.0, 25.0, 40.0, 50.0, 70.0, 85.0})
    patches << Cmyk{cyan, cyan * 0.78, cyan * 0.78, 0};
  patches << Cmyk{60, 50, 50, 100} << Cmyk{0, 0, 0, 25} << Cmyk{0, 0, 0, 10};
  // Row C: a dark patch, mixed colours, a black ramp, paper, dark, mixed.
  patches << Cmyk{70, 60, 60, 100};
  const QVector<Cmyk> mixed{{20, 40, 60, 0}, {60, 20, 40, 0}, {40, 60, 20, 0}, {10, 70, 30, 0}, {70, 10, 30, 0},
                            {30, 10, 70, 0}, {80, 40, 0, 0},  {0, 40, 80, 0},  {40, 0, 80, 0},  {25, 25, 60, 10},
                            {60, 25, 25, 10}, {25, 60, 25, 10}, {45, 35, 35, 20}};
  patches << mixed;
  for (double k : {5.0, 15.0, 30.0, 45.0, 60.0, 90.0})
    patches << Cmyk{0, 0, 0, k};
  patches << Cmyk{0, 0, 0, 0} << Cmyk{40, 40, 40, 100} << Cmyk{30, 10, 70, 10} << Cmyk{10, 30, 50, 20};
  return patches;
}

QStringList chartNames() {
  QStringList names;
  for (const char row : {'A', 'B', 'C'})
    for (int column = 1; column <= 24; ++column)
      names << QStringLiteral("%1%2").arg(QLatin1Char(row)).arg(column);
  return names;
}

struct Standard {
  const char* regionFolder;  // the configuration folder of the region
  const char* name;          // chart name and tolerance file name
};
constexpr std::array<Standard, 2> kStandards{{{"1 EU", "Coated Offset EU"}, {"2 NA", "Coated Offset NA"}}};
constexpr const char* kChartFormat = "Verification 3x24";

// The folders the chart list reads for verification charts, with the
// instrument layout of each: the handheld generations and the table.
struct Model {
  const char* folder;
  int32_t layoutType;
};
constexpr std::array<Model, 5> kModels{
    {{"ZaDav", 3}, {"ZaDav 2", 4}, {"ZaDav 3 Plus", 5}, {"ZaDav 3", 6}, {"QeTarvo", 8}}};

int run(const QString& resources, const QString& korvelPath) {
  vdt::binder::Library korvel("", korvelPath.toStdString());
  const QVector<Cmyk> patches = chartPatches();
  const QStringList names = chartNames();
  if (patches.size() != names.size()) {
    std::fprintf(stderr, "vdt_make_reference_charts: %d patches for %d names\n", int(patches.size()),
                 int(names.size()));
    return 1;
  }
  QVector<KvColorRefPtr> sources, references;
  for (const Cmyk& c : patches) {
    const double dots[4] = {c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100};
    double lab[3] = {0, 0, 0};
    korvel.call<void(const double*, int64_t, double*)>("KvSimulatorPrintLab", dots, kConditionM0, lab);
    sources << std::make_shared<KvColorRef>(QVector<double>{c[0], c[1], c[2], c[3]}, Vantor::kvColorSpaceCMYK);
    references << std::make_shared<KvColorRef>(QVector<double>{lab[0], lab[1], lab[2]}, Vantor::kvColorSpaceLab);
  }
  for (const Standard& standard : kStandards) {
    for (const Model& model : kModels) {
      kvChartMeasurementGrid chart(names, sources, references, 1, 24, 3, model.layoutType, false);
      chart.setTestChartName(QString::fromUtf8(standard.name));
      chart.setTestChartFormat(QString::fromUtf8(kChartFormat));
      chart.setCustomTolerance(QString::fromUtf8(standard.name));
      const QString folder = resources + QStringLiteral("/versions/") + QString::fromUtf8(standard.regionFolder) +
                             QStringLiteral("/References/") + QString::fromUtf8(model.folder);
      if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "vdt_make_reference_charts: cannot make %s\n", qPrintable(folder));
        return 1;
      }
      chart.Save(folder + QLatin1Char('/') + QString::fromUtf8(standard.name) + QStringLiteral(".reference"));
    }
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vdt_make_reference_charts <Resources folder> <libKorvelDevice.so>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  try {
    return run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vdt_make_reference_charts: %s\n", e.what());
    return 1;
  }
}
