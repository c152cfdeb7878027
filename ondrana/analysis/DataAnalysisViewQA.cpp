// The QA-report page's deliveries (display QA measurements, the printer-QA
// chart, the chosen reference file) and the two labels under the patch grid
// that describe the patch under the mouse.

#include "analysis/DataAnalysisView.h"

#include "core/ColorEngine.h"
#include "core/ColorValue.h"
#include "analysis/DataAnalysisModel.h"
#include "display/DisplayQAReferenceInfo.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "analysis/MeasurementDetailControl.h"
#include "analysis/MeasurementDetailModel.h"
#include "core/OverrideCursor.h"
#include "core/Patch.h"
#include "core/PatchLocation.h"
#include "core/PatchVec.h"
#include "core/PrinterQAInfo.h"
#include "core/TestChartInfo.h"
#include "core/RunningWorkflow.h"
#include "workflow/WorkFlow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace analysisqa {

QString text(const char* source) { return QCoreApplication::translate("QWidget", source); }

// The tooltip templates, built once for the whole program. Only the
// numbers filled in follow the locale; the templates keep their points.
struct Templates {
  QString left;
  QString right;
  QString location;
};

const Templates& templates() {
  static const Templates t = [] {
    const QString head = QStringLiteral(
        "<head><style type=\"text/css\">TABLE {width:100%}TD    {width:5.5cm;}</style></head><table cellpadding=\"2\">");
    Templates made;
    made.left = head + QStringLiteral("<tr><td>") + text("Data Set A ") +
                QStringLiteral("</td><td>L: <b>%1</b></td><td>a: <b>%2</b></td><td>b: <b>%3</b></td></tr><tr><td>") +
                text("Data Set B ") +
                QStringLiteral("</td><td>L: <b>%4</b></td><td>a: <b>%5</b></td><td>b: <b>%6</b></td></tr></table>");
    made.right = head + QStringLiteral("<tr><td>%1:</td><td><b>%2</b></td></tr>%3</table>");
    made.location = QStringLiteral("<tr><td>%1:</td><td><b>%2  %3  %4</b></td></tr>");
    return made;
  }();
  return t;
}

// A number with the locale's decimal point, left-aligned in nine characters.
QString number(double value, int decimals) {
  return QStringLiteral("%1").arg(QLocale().toString(value, 'f', decimals), -9, QLatin1Char(' '));
}

KvCT::LabColorValue* labOf(const KvCT::Patch* patch, int condition) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  KvCT::LabColorValue* lab = nullptr;
  if (!patch || !patch->measuredColor(eIlluminationMode(condition), measured) || !measured ||
      !measured->colorValue(KvCT::KvCS_Lab, value) || !value || !value->toLab(lab))
    return nullptr;
  return lab;
}

// The reference samples a control wedge is judged against: for each wedge
// patch, the first reference patch with the same CMYK target (the rule the
// print-QA step matched them by), in wedge order. Empty when a wedge patch
// has no target or no such sample.
QList<KvCT::Patch> referenceSamplesOf(const QList<KvCT::Patch>& wedge, QList<KvCT::Patch> reference) {
  KvCT::PatchVec samples(reference);
  QList<KvCT::Patch> matched;
  for (const KvCT::Patch& patch : wedge) {
    KvCT::ColorValue* target = nullptr;
    const int found = patch.targetColor(KvCT::KvCS_CMYK, target) && target ? samples.indexOfTarget(*target, 0) : -1;
    if (found < 0)
      return {};
    matched << reference[found];
  }
  return matched;
}

}  // namespace analysisqa

void DataAnalysisView::onDisplayQAMeasurements(const DisplayQAReferenceInfo& displayQAInfo) {
  using namespace analysisqa;
  OverrideCursor wait(Qt::WaitCursor);
  const QList<KvCT::Patch> a = displayQAInfo.displayPatches;
  const QList<KvCT::Patch> b = displayQAInfo.referencePatches;
  if (canCompareDataSets(a, text("Display measurement"), b, text("Reference measurement"))) {
    _referenceFileText = displayQAInfo.referenceName;
    _dataSetALoaded = _dataSetBLoaded = true;
    useDisplayQualityCriteria();
    _gridMode = 1;
    _gridCount = 0;
    compareDataSets(a, b, 2);
  } else {
    _dataSetALoaded = _dataSetBLoaded = false;
    onClearResults();
  }
}

void DataAnalysisView::onClearDisplayQAMeasurements() {
  onClearResults();
  resetDataSetLabel();
}

void DataAnalysisView::onReferenceFileSelected(const QString& fileName) {
  if (RunningWorkflow::kind() == WorkflowKind::DisplayQA) {
    onClearResults();
    resetDataSetLabel();
  }
  if (!fileName.isEmpty())
    _referenceFileText = fileName;
  updateButtonStates();
}

void DataAnalysisView::onQAReferenceFileSelected(TestChartInfo* chart) {
  using namespace analysisqa;
  OverrideCursor wait(Qt::WaitCursor);
  const PrinterQAInfo* record = _model ? _model->printerQAInfo() : nullptr;
  // The wedge as it was read, which the record keeps: the chart's own
  // readings of a condition the reference also holds were replaced by the
  // reference's when they matched, so a wedge never read would be judged
  // against itself.
  const QList<KvCT::Patch> measured = record ? record->controlWedgePatches
                                      : chart ? chart->getAllPatches()
                                              : QList<KvCT::Patch>();
  // The record keeps the whole reference chart; the report pairs each wedge
  // patch with its own sample of it (a reference lacking one is compared
  // whole, and refused as the sizes differ).
  QList<KvCT::Patch> reference = record ? record->referencePatches : QList<KvCT::Patch>();
  if (QList<KvCT::Patch> samples = referenceSamplesOf(measured, reference); !samples.isEmpty())
    reference = samples;
  onClearResults();
  selectCriteriaForControlWedge();
  // A wedge only laid out, not read yet, has nothing to report; nor has one
  // read in part: a patch without a reading passes nothing.
  PrinterQAInfo wedge;
  wedge.controlWedgePatches = measured;
  const bool read = wedge.controlWedgeReadWhole();
  if (read && canCompareDataSets(measured, text("Device measurement"), reference, text("Reference measurement"))) {
    _dataSetALoaded = _dataSetBLoaded = true;
    // Each is judged in the condition the workflow settled for it with the
    // user: the reading's (its data set 0) and the reference's (1). The
    // reference goes first here.
    int reading = -1, referenceCondition = -1;
    WorkFlow::withCurrent([&](WorkFlow* workflow) {
      if (!workflow)
        return;
      reading = workflow->measurementCondition(0);
      referenceCondition = workflow->measurementCondition(1);
    });
    if (_model && reading >= 0 && referenceCondition >= 0)
      _model->useSettledMeasurementConditions(referenceCondition, reading);
    compareDataSets(reference, measured, 1);
  } else {
    _dataSetALoaded = _dataSetBLoaded = false;
  }
}

void DataAnalysisView::onPatchMouseHover(const QAbstractItemModel* model, int row) {
  using namespace analysisqa;
  if (!model)
    return;
  const Templates& t = templates();
  const KvCT::Patch* a = MeasurementDetailModel::patchAt(model, model->index(row, 0));
  const KvCT::Patch* b = MeasurementDetailModel::patchAt(model, model->index(row, 1));
  const int conditionA = _model ? _model->getSelectedMeasurementCondition(1) : 0;
  const int conditionB = _model ? _model->getSelectedMeasurementCondition(2) : 0;
  KvCT::LabColorValue* labA = labOf(a, conditionA);
  KvCT::LabColorValue* labB = labOf(b, conditionB);
  if (!labA || !labB) {
    _currentPatchDataLeft->setText(text("No Lab data."));
    _currentPatchDataRight->setText(QString());
    return;
  }
  _currentPatchDataLeft->setText(t.left.arg(number(labA->L(), 2), number(labA->a(), 2), number(labA->b(), 2),
                                            number(labB->L(), 2), number(labB->a(), 2), number(labB->b(), 2)));
  MeasurementDetailModel* detail = _measurementDetailControl->detailModel();
  const int column =
      MeasurementDetailModel::differenceColumn(model, detail ? detail->getDeltaE(_deltaEType) : nullptr);
  double d = model->index(row, column).data(Qt::DisplayRole).toDouble();
  if (d > 5000.0)
    d -= 10000.0;
  QString location;
  const KvCT::PatchLocation& where = a->location();
  if (where.page() != -1 && where.row() != -1 && where.column() != -1)
    location = t.location.arg(text("Location"), QString::number(where.row()), QString::number(where.column()),
                              QString::number(where.page()));
  // A difference the detail could not compute shows as a dash.
  const QString shown = std::isnan(d) ? QStringLiteral("-") : number(d, 3);
  _currentPatchDataRight->setText(t.right.arg(text("DeltaE"), shown, location));
}

void DataAnalysisView::onPatchMouseExit() {
  _currentPatchDataLeft->setText(QString());
  _currentPatchDataRight->setText(QString());
}
