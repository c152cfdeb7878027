// Writes, with the program's own profiling-flavour writer (Save with Shift),
// the charts the profiling program must read back: a chart measured whole,
// charts whose pages were measured under two and three conditions, a chart
// saved in part, and every chart the program lays out as its round trips
// measure it (RealCharts.h). Beside them, readings.txt lists each reading
// written: the file, the patch's SampleID, its condition and its spectrum's
// values; charts.txt lists each file with its count of patches. The
// profiling program's tests run this tool and read the files through their
// own reader. With --own, each chart laid out is also saved in the program's
// own flavour, as "<name> (own).cxf".
//
//   cxf3_profiling_saves <folder> [--own]
#include "CxF3.h"

#include "Binder.h"
#include "RealCharts.h"
#include "kvChartMeasurementGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

struct Save {
  const char* file;
  QStringList conditions;  // one per page, the last for the pages after it
  int pages, rows, columns;
  int measured;  // patches measured, in patch order; -1 for all
};

// Every patch a CMYK target and, where measured, a spectrum of 36 values
// from 380 nm that differs by patch and page.
kvChartMeasurementGridPtr chartOf(const Save& save) {
  const int count = save.pages * save.rows * save.columns;
  QStringList names;
  QVector<KvColorRefPtr> sources, references;
  for (int i = 0; i < count; ++i) {
    names << QString();
    sources << std::make_shared<KvColorRef>(QVector<double>{i * 2.5, 100.0 - i, 0.5 * i, 1.0 / 3},
                                            Vantor::kvColorSpaceCMYK);
    references << std::make_shared<KvColorRef>(QVector<double>{50.0 + i, 1.25, -2.5}, Vantor::kvColorSpaceLab);
  }
  auto chart = std::make_shared<kvChartMeasurementGrid>(names, sources, references, save.pages, save.columns,
                                                        save.rows, 0, false);
  chart->setTestChartFormat(QStringLiteral("Round trip"));
  chart->setTestChartName(QStringLiteral("Round trip"));
  for (int p = 0; p < chart->getPageCount(); ++p) {
    kvPageGridPtr page = chart->getPageAtIndex(p);
    const QString condition = save.conditions.at(std::min<int>(p, save.conditions.size() - 1));
    page->setProperty(QStringLiteral("Illumination"), condition);
    page->setProperty(QStringLiteral("MMode"), condition.mid(1));
    page->setProperty(QStringLiteral("Geometry"), QStringLiteral("45:0"));
    page->setProperty(QStringLiteral("Range"), QStringLiteral("380,730"));
    page->setProperty(QStringLiteral("Device"), QStringLiteral("ZaDav 2"));
    page->setProperty(QStringLiteral("UVMode"), QStringLiteral("0"));
  }
  for (int i = 0; i < count && (save.measured < 0 || i < save.measured); ++i) {
    QVector<double> spectrum;
    for (int w = 0; w < 36; ++w)
      spectrum << 0.05 + 0.02 * w + i / 97.0 + 1e-17 * w;
    chart->getOriginalPatch(i)->setMeasuredValue(
        std::make_shared<KvColorRef>(QVector<double>{50.1 + i, 0.1 * i, -1.0 / 3}, Vantor::kvColorSpaceLab),
        QColor(10, 20, 30), std::make_shared<KvColorRef>(spectrum, Vantor::kvColorSpaceSpectral));
  }
  return chart;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bool own = argc == 3 && QByteArray(argv[2]) == "--own";
  if (argc != 2 && !own) {
    std::fprintf(stderr, "usage: cxf3_profiling_saves <folder> [--own]\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists() && !QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  // The engine and resources of the program's bundle, where the caller
  // names none.
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 0);
  ::setenv("VDT_VERDANTO_RESOURCES", VDT_VERDANTO_RESOURCES, 0);
  vdt::binder::vantor().reset();
  const Save saves[] = {
      {"whole.cxf", {QStringLiteral("M1")}, 2, 4, 3, -1},
      {"two conditions.cxf", {QStringLiteral("M0"), QStringLiteral("M2")}, 2, 4, 3, -1},
      {"three conditions.cxf", {QStringLiteral("M0"), QStringLiteral("M1"), QStringLiteral("M2")}, 3, 4, 2, -1},
      {"part saved.cxf", {QStringLiteral("M1")}, 2, 4, 3, 10},
  };
  QFile list(folder.filePath(QStringLiteral("readings.txt")));
  if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    std::fprintf(stderr, "cannot write readings.txt\n");
    return 1;
  }
  QFile index(folder.filePath(QStringLiteral("charts.txt")));
  if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    std::fprintf(stderr, "cannot write charts.txt\n");
    return 1;
  }
  QTextStream out(&list), charts(&index);
  QVector<std::pair<QString, kvChartMeasurementGridPtr>> written;
  for (const Save& save : saves)
    written.append({QString::fromLatin1(save.file), chartOf(save)});
  try {
    for (const cxf3charts::RealChart& real : cxf3charts::realCharts())
      written.append({real.name + QStringLiteral(".cxf"), real.chart});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the charts cannot be laid out: %s\n", e.what());
    return 1;
  }
  for (int i = 0; i < written.size(); ++i) {
    const auto& [name, chart] = written.at(i);
    const QString file = folder.filePath(name);
    try {
      Utilities::ExportCxF3_OndranaOnly(file, chart.get());
      if (own && i >= int(std::size(saves)))
        Utilities::WriteCxF3File(
            folder.filePath(QString(name).replace(QStringLiteral(".cxf"), QStringLiteral(" (own).cxf"))),
            chart.get(), Utilities::CxF3Flavour::Verdanto, {QDateTime::currentDateTime(), {}});
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(name), e.what());
      return 1;
    }
    // The profiling program holds no blank patch.
    charts << name << '\t' << chart->getMeasuredPatches(true).size() << '\n';
    for (int p = 0; p < chart->getPageCount(); ++p) {
      const kvPageGridPtr page = chart->getPageAtIndex(p);
      const QString condition = page->getProperties().value(QStringLiteral("Illumination")).toString();
      for (int r = 0; r < page->getRowCount(); ++r)
        for (int c = 0; c < page->getColumnCount(); ++c) {
          const kvMeasuredPatchPtr patch = page->getPatchAtGridPosition(r, c);
          const KvColorRefPtr spectrum = patch ? patch->getAveragedSpectral() : nullptr;
          // An unmeasured patch's spectrum has no values, and is not written.
          if (!spectrum || spectrum->getCoordinates().isEmpty())
            continue;
          out << name << '\t' << patch->OriginalPatchID << '\t' << condition;
          for (double v : spectrum->getCoordinates())
            out << '\t' << Utilities::CxF3RealText(v);
          out << '\n';
        }
    }
  }
  out.flush();
  charts.flush();
  return list.error() == QFile::NoError && index.error() == QFile::NoError ? 0 : 1;
}
