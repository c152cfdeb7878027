// The cost of the CSV export of a large tolerance set: every header, test and
// patch field read by name and written through QSaveFile.
#include "Extensions.h"
#include "Preferences.h"
#include "QCGroup.h"
#include "VerificationPrinter.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 33 rows of 49 columns.
constexpr int kCsvPatches = 1617;

QVector<kvMeasuredPatchPtr> csvChart() {
  QVector<kvMeasuredPatchPtr> out;
  for (int i = 0; i < kCsvPatches; ++i) {
    auto p = std::make_shared<kvMeasuredPatch>(i + 1);
    auto d = p->getDelta();
    // 7919 shares no factor with 1617, so every n from 0 to 1616 comes once. For i = 1, n is 1451:
    // row 29 gives AD and 1451 % 49 + 1 is 31, so the patch is AD31.
    const int n = (i * 7919) % kCsvPatches;
    const int row = n / 49;
    d->Name = (row >= 26 ? QStringLiteral("A") : QString()) + QChar('A' + row % 26) + QString::number(n % 49 + 1);
    // The name is kept both on the patch and on its delta; the two are set alike.
    p->setPatchName(d->Name);
    d->DeltaE76 = d->DeltaECMC = d->DeltaE94 = d->DeltaE2000 = (n % 97) / 10.0;
    d->DeltaH = (n % 31) / 10.0;
    d->DeltaCh = (n % 23) / 10.0;
    // Fractions and negative numbers give the export more than bare zeros to format.
    d->referenceLabValues = {double(n % 100), 1.25, -3.5};
    d->MeasuredLabValues = {double(n % 100) + 0.5, 1.5, -3.0};
    out << p;
  }
  return out;
}

void BM_CsvExportOf1617Patches(benchmark::State& state) {
  QTemporaryDir folder;
  Extensions::setResourceFolderOverride(folder.path());
  QDir().mkpath(folder.path() + "/defaults");
  QFile defaults(folder.path() + "/defaults/defaults.xml");
  defaults.open(QIODevice::WriteOnly);
  defaults.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><dictionary>"
                 "<entry key=\"workflowbackgroundcolor\" value=\"52,57,66\"/></dictionary>");
  defaults.close();
  Preferences::Initialize("VIZi3");

  const auto patches = csvChart();
  QDomDocument doc;
  QDomElement e = doc.createElement("QCDescription");
  doc.appendChild(e);
  // The comma here and in the customer name is also the CSV separator, so the export meets fields
  // that cannot be written bare.
  e.setAttribute("Name", "Large, coated");
  e.setAttribute("ToleranceSetNames", "A,B,C");
  for (int t = 0; t < QC::kTestCount; ++t)
    e.setAttribute(QC::testAttributes()[t], t == 9 || t == 12 ? "3,5,7,0.95" : "3,5,7");
  e.setAttribute("InGamutIDs", "A1,A2,A3,B1,B2,B3,C1,C2,C3");
  auto group = std::make_shared<QCGroup>();
  // The group is filled in memory, so no tolerance file is read.
  group->QCs << std::make_shared<QC>(e, patches, 4, "", "");

  VerificationPrinter panel;
  // The panel asks for its group through this callback. The lambda holds a shared pointer, which
  // keeps the group alive as long as the callback.
  panel.getQCGroup = [group] { return group; };
  panel.CustomerName()->setText("Customer, Inc.");
  panel.DeviceName()->setText("Press 4");
  const QString file = folder.path() + "/large.csv";
  for (auto _ : state) {
    // Each pass writes to the same path, so the size taken after the loop is that of one export,
    // not a sum.
    if (!panel.ExportVerificationReportAsCSV(file))
      state.SkipWithError("the export failed");
  }
  state.counters["bytes"] = double(QFile(file).size());
}
BENCHMARK(BM_CsvExportOf1617Patches)->Unit(benchmark::kMillisecond);

} // namespace
