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
// The chart's printable page goes into the region's ready-made charts
// ("targets/Za Dav Charts" and "targets/Qe Tarvo Charts"), laid out by the
// engine as the program lays out its own charts, so that printing it from
// the Preconfigured Printable Charts menu puts exactly this grid on paper
// and on the virtual press.
//
// The display colours of the aims go through the engine, which is loaded as
// the program loads it (VDT_VANTOR_LIBRARY) with the profiles of the given
// Resources folder (VDT_VERDANTO_RESOURCES).

#include "Binder.h"
#include "ExportedFunctions.h"
#include "KvColorRef.h"
#include "KvTestChartGeneratorRef.h"
#include "kvChartMeasurementGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
  int32_t paperFormat;       // the engine's paper of the region's printable page: A4, US Letter
};
constexpr std::array<Standard, 2> kStandards{
    {{"1 EU", "Coated Offset EU", 2}, {"2 NA", "Coated Offset NA", 24}}};
constexpr const char* kChartFormat = "Verification 3x24";
constexpr int64_t kRows = 3, kColumns = 24;
constexpr const char* kCopyrightLine = "Copyright 2009-2026 Korvel. All rights reserved.";

// The chart model and the engine lay the patches down each column first, so
// patch i lies in row i % 3, column i / 3: the list is put in that order for
// every name to sit where the printed page labels it.
template <typename T>
QVector<T> inPlacementOrder(const QVector<T>& byRow) {
  QVector<T> placed;
  for (int64_t column = 0; column < kColumns; ++column)
    for (int64_t row = 0; row < kRows; ++row)
      placed << byRow.at(int(row * kColumns + column));
  return placed;
}

// The printable folders of the ready-made charts, with the instrument layout
// each page is laid out for.
struct PrintableFolder {
  const char* folder;
  int32_t layoutType;
};
constexpr std::array<PrintableFolder, 2> kPrintableFolders{{{"Za Dav Charts", 4}, {"Qe Tarvo Charts", 8}}};

// The chart's one page on the region's paper: the smallest square patches
// that lay the 24 columns across the page, so that the page's grid is the
// reference's grid. False with a message when the engine lays it out
// otherwise.
bool writePrintablePage(const QVector<KvColorRefPtr>& sources, const Standard& standard,
                        const PrintableFolder& printable, const QString& file) {
  auto generator = std::make_shared<KvTestChartGeneratorRef>(&sources);
  generator->SetInstrumentLayoutType(printable.layoutType);
  generator->SetTestChartName(QString::fromUtf8(standard.name));
  generator->SetCopyrightString(QString::fromLatin1(kCopyrightLine));
  generator->SetDimensionsUnit(0);
  generator->SetPaperFormat(standard.paperFormat);
  generator->SetPaperOrientation(0);
  generator->SetPrintMargins(0.5, 0.5, 0.5, 0.5);
  for (double size = generator->GetMinimalPatchWidth(); size <= generator->GetMaximumPatchWidth(); size += 0.005) {
    generator->SetPatchWidth(size);
    generator->SetPatchHeight(size);
    if (generator->GetNumberPatchColumns() <= kColumns)
      break;
  }
  if (generator->GetNumberPatchColumns() != kColumns || generator->GetNumberPatchRows() != kRows ||
      generator->GetNumberOfPages() != 1) {
    std::fprintf(stderr, "vdt_make_reference_charts: %s lays out as %lld x %lld on %lld pages\n", standard.name,
                 static_cast<long long>(generator->GetNumberPatchRows()),
                 static_cast<long long>(generator->GetNumberPatchColumns()),
                 static_cast<long long>(generator->GetNumberOfPages()));
    return false;
  }
  if (generator->SaveBitmapFilesAs(file, 0) != 1 || !QFileInfo(file).isFile()) {
    std::fprintf(stderr, "vdt_make_reference_charts: cannot write %s\n", qPrintable(file));
    return false;
  }
  return true;
}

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
  const QVector<Cmyk> patches = inPlacementOrder(chartPatches());
  const QStringList names = QStringList(inPlacementOrder(chartNames().toVector()).toList());
  if (patches.size() != names.size()) {
    std::fprintf(stderr, "vdt_make_reference_charts: %d patches for %d names\n", int(patches.size()),
                 int(names.size()));
    return 1;
  }
  QVector<KvColorRefPtr> sources, references;
  for (const Cmyk& c : patches) {
    const double dots[4] = {c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100};
    double lab[3] = {0, 0, 0};
    korvel.call(VDT_FN(KvSimulatorPrintLab), dots, kConditionM0, lab);
    sources << std::make_shared<KvColorRef>(QVector<double>{c[0], c[1], c[2], c[3]}, Vantor::kvColorSpaceCMYK);
    references << std::make_shared<KvColorRef>(QVector<double>{lab[0], lab[1], lab[2]}, Vantor::kvColorSpaceLab);
  }
  for (const Standard& standard : kStandards) {
    for (const Model& model : kModels) {
      kvChartMeasurementGrid chart(names, sources, references, 1, 24, 3, model.layoutType, false);
      chart.setTestChartName(QString::fromUtf8(standard.name));
      chart.setTestChartFormat(QString::fromUtf8(kChartFormat));
      chart.setCustomTolerance(QString::fromUtf8(standard.name));
      chart.setAimsCondition(kConditionM0);
      const QString folder = resources + QStringLiteral("/versions/") + QString::fromUtf8(standard.regionFolder) +
                             QStringLiteral("/References/") + QString::fromUtf8(model.folder);
      if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "vdt_make_reference_charts: cannot make %s\n", qPrintable(folder));
        return 1;
      }
      chart.Save(folder + QLatin1Char('/') + QString::fromUtf8(standard.name) + QStringLiteral(".reference"));
    }
    for (const PrintableFolder& printable : kPrintableFolders) {
      const QString folder = resources + QStringLiteral("/versions/") + QString::fromUtf8(standard.regionFolder) +
                             QStringLiteral("/targets/") + QString::fromUtf8(printable.folder);
      if (!QDir().mkpath(folder) ||
          !writePrintablePage(sources, standard, printable,
                              folder + QLatin1Char('/') + QString::fromUtf8(standard.name) + QStringLiteral(".tif")))
        return 1;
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
