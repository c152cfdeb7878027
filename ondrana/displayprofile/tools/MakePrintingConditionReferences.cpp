// Writes the reference measurement sets of the display QA printing
// conditions and of the print-QA control wedges (run by the build):
//   ondrana_make_printing_condition_references <folder> <libKorvelDevice.so>
// as <folder>/<name>.mxf, one for each name the reference page lists, and
// one for each 84- and 72-patch wedge table, named by the wedge (below).
//
// The sets are our own, not the published characterisation data of those
// conditions: every patch of the printed standards that list a condition is
// "printed" on the simulated instruments' virtual press and read without
// noise. A condition is the press with a plate curve of its own (a tone value
// increase at 50 % between 12 and 20 points), read under M0, M1 and M2; its
// chosen condition is M0, or M1 for the two conditions without a letter
// suffix (the optically brightened papers).
// The wedges' sets are the wedge printed on the press as it stands (no plate
// curve of its own), read likewise: what a print of the wedge on the
// simulated instruments' press reads, so print QA judges such a print
// against them. Each file says so in its printer and paper fields. They are written by the
// program's own measurement-file writer, so the reference page reads them as
// it reads any measurement file.
//
// The engine is loaded as the program loads it (VDT_VANTOR_LIBRARY).

#include "ExportedFunctions.h"
#include "core/CalibrationStandardNames.h"
#include "printqa/ControlWedgeTargets.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "displayprofile/DisplayQAPrintingConditions.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "widgets/StandardPatchSetLayouts.h"
#include "core/TestChartInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>


#include <cstdio>
#include <memory>
#include <set>

namespace {

using namespace standardlayouts;

using PrintLab = decltype(&::KvSimulatorPrintLab);

constexpr int kConditionM0 = 0;
constexpr int kConditionM1 = 1;
constexpr int kConditionM2 = 2;
constexpr int kCmykChart = 1;
constexpr int kDisplayQAWorkflow = 10;
constexpr int kCxfVersion1_1 = 3;
constexpr int kStandardCount = 4;

struct PressCondition {
  double toneValueIncrease;  // at 50 %, as a fraction
  int measurementCondition;
};

// Spread over the keys so that neighbouring conditions differ.
PressCondition pressCondition(int key, const QString& name) {
  const bool brightened = !name.endsWith(QLatin1Char('L')) && !name.endsWith(QLatin1Char('S')) &&
                          name.startsWith(QLatin1String("FOGRA"));
  return {0.12 + 0.02 * double(key % 5), brightened ? kConditionM1 : kConditionM0};
}

// The plate curve: a parabola through 0 and 100 % that adds the increase at
// 50 %; monotonic for increases up to 25 points.
double plateCurve(double percent, double increase) {
  const double dot = percent / 100.0;
  return dot + increase * 4.0 * dot * (1.0 - dot);
}

bool fail(const QString& text) {
  std::fprintf(stderr, "ondrana_make_printing_condition_references: %s\n", qPrintable(text));
  return false;
}

// Every CMYK value of the standards that list the condition, once, in the
// standards' order.
Layout patchesOfCondition(const QString& name) {
  Layout all;
  std::set<Cmyk> seen;
  for (int standard = 0; standard < kStandardCount; ++standard) {
    if (!printingConditionNames(standard).values().contains(name))
      continue;
    for (const Standard& entry : kStandards)
      if (entry.type == standard)
        for (const Cmyk& cmyk : entry.layout())
          if (seen.insert(cmyk).second)
            all.push_back(cmyk);
  }
  return all;
}

// The layout printed with the press condition and read under M0, M1 and M2,
// written as <folder>/<name>.mxf.
bool writeReference(const QString& folder, const QString& name, const Layout& layout, const PressCondition& press,
                    const QString& paper, PrintLab printLab) {
  QList<KvCT::Patch> patches;
  int index = 0;
  for (const Cmyk& cmyk : layout) {
    double dots[4];
    for (int ink = 0; ink < 4; ++ink)
      dots[ink] = plateCurve(cmyk[size_t(ink)], press.toneValueIncrease);
    KvCT::Patch patch;
    patch.setPatchIndex(index++);
    KvCT::ColorValue* target = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_CMYK);
    if (!target || !target->setCoordinates({cmyk[0], cmyk[1], cmyk[2], cmyk[3]}) || !patch.addTargetColor(target)) {
      delete target;
      return fail(QStringLiteral("%1: cannot set a CMYK target").arg(name));
    }
    // Read as an instrument reads a print: under M0, M1 and M2.
    for (int condition : {kConditionM0, kConditionM1, kConditionM2}) {
      double lab[3];
      printLab(dots, condition, lab);
      patch.addMeasuredColor(eIlluminationMode(condition),
                             new KvCT::LabColorValue(lab[0], lab[1], lab[2], KvCT::kDefaultIlluminant,
                                                     KvCT::kDefaultObserver));
    }
    patches.append(patch);
  }
  if (patches.isEmpty())
    return fail(QStringLiteral("%1: no patches to print").arg(name));
  TestChartInfo chart;
  chart.colorSpace = kCmykChart;
  chart.setFileBaseName(name);
  chart.setPrinterName(QStringLiteral("Virtual press (generated reference, not published data)"));
  chart.setPaper(paper);
  chart.setSelectedMeasurementCondition(press.measurementCondition);
  // The simulated instruments are calibrated to KvGA; a set that declares
  // it reads without asking the user about its calibration.
  chart.setCalibrationStandard(kCalibrationStandardKvGA, toWorkflowKind(kDisplayQAWorkflow));
  chart.setPatches(patches, QStringLiteral("Core"));
  // The program's own writer: whole or not at all.
  const QString path = QDir(folder).filePath(name + QStringLiteral(".mxf"));
  std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(path, true, kCxfVersion1_1));
  if (!writer || !writer->saveChart(chart))
    return fail(QStringLiteral("cannot write %1").arg(path));
  return true;
}

bool writeCondition(const QString& folder, int key, const QString& name, PrintLab printLab) {
  const PressCondition press = pressCondition(key, name);
  return writeReference(folder, name, patchesOfCondition(name), press,
                        QStringLiteral("Virtual press paper; tone value increase %1 % at 50 %")
                            .arg(press.toneValueIncrease * 100.0, 0, 'f', 0),
                        printLab);
}

// The print-QA wedges a reference ships for, by the type that lays each
// table out first, and the name of its file.
struct WedgeReference {
  int type;
  const char* fileName;
};
constexpr WedgeReference kWedgeReferences[] = {
    {0, "Virtual press - IDEAlliance ISO 12647-7 2013 Control Wedge"},
    {3, "Virtual press - IDEAlliance LFP Digital Control Strip 2019"},
    {8, "Virtual press - Ugra-Fogra Media Wedge CMYK V3"},
    {10, "Virtual press - Ugra-Fogra Media Wedge CMYK V3 LFP"},
};

bool writeWedgeReferences(const QString& folder, PrintLab printLab) {
  for (const WedgeReference& wedge : kWedgeReferences) {
    Layout layout;
    for (const JapanColorTables::ToneValue& t : ControlWedgeTargets::tones(wedge.type))
      layout.push_back({t.c, t.m, t.y, t.k});
    // M2 chosen: the condition print QA takes a reference in.
    if (!writeReference(folder, QString::fromLatin1(wedge.fileName), layout, {0.0, kConditionM2},
                        QStringLiteral("Virtual press paper as the press prints"), printLab))
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: ondrana_make_printing_condition_references <folder> <libKorvelDevice.so>\n");
    return 2;
  }
  // The framework named on the command line, whatever the environment says.
  vdt::binder::Library device(std::string(), argv[2]);
  PrintLab printLab = nullptr;
  try {
    printLab = device.function(VDT_FN(KvSimulatorPrintLab));
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    fail(QStringLiteral("cannot load KvSimulatorPrintLab from %1: %2")
             .arg(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(missing.what())));
    return 1;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    fail(QStringLiteral("cannot make %1").arg(folder));
    return 1;
  }
  // Every condition any standard lists; index 1 lists them all.
  const QMap<int, QString> names = printingConditionNames(1);
  for (auto it = names.cbegin(); it != names.cend(); ++it)
    if (!writeCondition(folder, it.key(), it.value(), printLab))
      return 1;
  return writeWedgeReferences(folder, printLab) ? 0 : 1;
}
