// The contract between the main frame and the program's own pages and
// models: every wiring row and every by-name call that names one of them
// resolves through its meta-object, so an operation off by one type fails
// here, naming the row, instead of logging at run time that a page "has no
// operation". Where the other end of a row is a recording double (its owner
// is not built yet) only the program's end is checked.

#include "MainFrameTestPages.h"

#include "MainFrameWiring.h"
#include "PrinterListUtil.h"

#include <QMetaObject>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using mainframetest::MainFrameTestWorld;

namespace {

// The object of a role when it is one of the program's own, else null.
using ProgramObject = std::function<QObject*(const QString& role)>;

QString contractRowText(const MainFrameWiring::Connection& row) {
  return QStringLiteral("%1.%2 -> %3.%4")
      .arg(QLatin1String(row.sender), QLatin1String(row.signal), QLatin1String(row.receiver), QLatin1String(row.slot));
}

// The rows and calls that do not resolve, one line each.
QStringList contractSlips(const std::vector<MainFrameWiring::Connection>& rows,
                          const QList<MainFrame::ByNameCall>& calls, const ProgramObject& programObject,
                          int* checked = nullptr) {
  QStringList slips;
  int count = 0;
  for (const MainFrameWiring::Connection& row : rows) {
    if (QObject* sender = programObject(QString::fromLatin1(row.sender))) {
      ++count;
      if (sender->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(row.signal).constData()) < 0)
        slips << contractRowText(row) + QStringLiteral(": no signal");
    }
    if (QObject* receiver = programObject(QString::fromLatin1(row.receiver))) {
      ++count;
      if (receiver->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(row.slot).constData()) < 0)
        slips << contractRowText(row) + QStringLiteral(": no slot");
    }
  }
  for (const MainFrame::ByNameCall& call : calls) {
    QObject* target = programObject(call.role);
    if (!target) continue;
    ++count;
    const QMetaObject* meta = target->metaObject();
    const bool found = call.property
                           ? meta->indexOfProperty(call.signature.constData()) >= 0
                           : meta->indexOfMethod(QMetaObject::normalizedSignature(call.signature.constData())) >= 0;
    if (!found)
      slips << call.role + QLatin1Char('.') + QString::fromLatin1(call.signature) +
                   (call.property ? QStringLiteral(": no property") : QStringLiteral(": no operation"));
  }
  if (checked) *checked = count;
  return slips;
}

// Rows and calls naming members that the seeds of later folders do not have
// yet (the measurement model, the print-QA model, the data-analysis model);
// the issue that builds each owner adds them and removes its lines.
const QStringList kNotYetResolved = {
    "gMeasurementModel.sgInitializePatches(bool) -> this.onInitializePatches(bool): no signal",
    "gReferenceQASettingsModel.sgWorkflowStepSetGreen(int,bool) -> _workflowFrame.onWorkflowStepSetGreen(int,bool): no signal",
    "gMeasurementModel.sgWorkflowStepSetGreen(int,bool) -> _workflowFrame.onWorkflowStepSetGreen(int,bool): no signal",
    "gMeasurementModel.sgAnimateUpdate(int) -> _workflowFrame.onAnimateUpdate(int): no signal",
    "gWorkflowModel.sgPrinterQAInfoChanged() -> gReferenceQASettingsModel.onPrinterQAInfoChanged(): no slot",
    "gPatchSetModel.sgGenerateTestChartPixmap() -> gMeasurementModel.onUpdateViewAndControls(): no slot",
    "gTestChartModel.sgTestChartInfoUpdated() -> gMeasurementModel.onUpdateViewAndControls(): no slot",
    "gRezParametersModel.sgTestChartInfoUpdated() -> gMeasurementModel.onTestChartInfoUpdated(): no slot",
    "gMeasurementModel.sgMeasurementFileLoaded() -> _printerProfileSettingsView.onMeasurementFileLoaded(): no signal",
    "gMeasurementModel.sgMeasurementFileLoaded() -> _transmissiveProfileSettingsView.onMeasurementFileLoaded(): no signal",
    "gReferenceQASettingsModel.sgQAReferenceFileSelected(TestChartInfo*) -> gQAReportView.onQAReferenceFileSelected(TestChartInfo*): no signal",
    "gReferenceQASettingsModel.sgReferenceChartNameChanged(QString) -> gReferenceQASettingsView.onReferenceChartNameChanged(QString): no signal",
    "gTestChartModel.sgControlWedgeLayoutDropped(int,KvCT::PatchList_t&) -> gReferenceQASettingsModel.onControlWedgeMeasurementDropped(int,KvCT::PatchList_t&): no slot",
    "gMeasurementModel.sgControlWedgeMeasurementDropped(int,KvCT::PatchList_t&) -> gQAReportView.onClearResults(): no signal",
    "gMeasurementModel.sgControlWedgeMeasurementDropped(int,KvCT::PatchList_t&) -> gReferenceQASettingsModel.onControlWedgeMeasurementDropped(int,KvCT::PatchList_t&): no signal",
    "gMeasurementModel.sgControlWedgeMeasurementDropped(int,KvCT::PatchList_t&) -> gReferenceQASettingsModel.onControlWedgeMeasurementDropped(int,KvCT::PatchList_t&): no slot",
    "gMeasurementModel.sgControlWedgeMeasurementDropped(int,KvCT::PatchList_t&) -> _patchWedgeView.onControlWedgeMeasurementDropped(int,KvCT::PatchList_t&): no signal",
    "gReferenceQASettingsModel.sgResetReferenceChart() -> gQAReportView.onClearResults(): no signal",
    "gMeasurementModel.sgUpdateColorGroupsView(bool,bool) -> gPatchSetView.onUpdateColorGroupsView(bool,bool): no signal",
    "gMeasurementModel.sgDisplayDiscontinuedWarning(QString) -> gLandingsView.onDisplayDiscontinuedWarning(QString): no signal",
    "gQAReportModel.clearPrinterQAInfo(): no operation",
};

class MainFrameContract : public ::testing::Test {
 protected:
  void SetUp() override {
    PrinterListUtil::setPrinters({});
    frame = world.makeFrame();
    for (const QString& role : world.made) doubles << frame->page(role);
  }
  QObject* programObject(const QString& role) const {
    QObject* object = frame->wiringObject(role);
    return object && !doubles.contains(object) ? object : nullptr;
  }
  std::vector<MainFrameWiring::Connection> allRows() const {
    std::vector<MainFrameWiring::Connection> rows = MainFrameWiring::frameConnections();
    const auto& patchSet = MainFrameWiring::patchSetViewConnections();
    rows.insert(rows.end(), patchSet.begin(), patchSet.end());
    return rows;
  }

  MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame;
  QSet<QObject*> doubles;
};

} // namespace

TEST_F(MainFrameContract, EveryRowAndCallNamingAProgramObjectResolves) {
  int checked = 0;
  const QStringList slips = contractSlips(allRows(), MainFrame::switchByNameCalls(),
                                          [this](const QString& role) { return programObject(role); }, &checked);
  // The frame's own ends alone are several hundred.
  EXPECT_GT(checked, 300);
  EXPECT_EQ(slips.join(QLatin1Char('\n')).toStdString(), kNotYetResolved.join(QLatin1Char('\n')).toStdString());
}

// A signature off by one type, or an operation by a wrong name, is named.
TEST_F(MainFrameContract, ASlipIsNamedByItsRow) {
  const std::vector<MainFrameWiring::Connection> rows = {
      {"this", "sgRebuildAssetView(int)", "this", "onWorkflowButtonPressed(int)"},
      {"this", "sgRebuildAssetView(QString)", "this", "onWorkflowButtonPressed(int)"},
      {"this", "sgRebuildAssetView(int)", "this", "onWorkflowButtonPressed(bool)"},
  };
  const QList<MainFrame::ByNameCall> calls = {
      {"gDisplayUniformityMeasurementModel", "reset()"},
      {"gDisplayUniformityMeasurementModel", "resetUniformityInfo()"},
      {"gDisplayUniformityMeasurementModel", "reset(bool)"},
  };
  const QStringList slips =
      contractSlips(rows, calls, [this](const QString& role) { return programObject(role); });
  EXPECT_EQ(slips, (QStringList{"this.sgRebuildAssetView(QString) -> this.onWorkflowButtonPressed(int): no signal",
                                "this.sgRebuildAssetView(int) -> this.onWorkflowButtonPressed(bool): no slot",
                                "gDisplayUniformityMeasurementModel.resetUniformityInfo(): no operation",
                                "gDisplayUniformityMeasurementModel.reset(bool): no operation"}));
}
