// The data-analysis page's data sets: loading and acceptance, the comparison
// of the two sets and the statistics of the current standard.

#include "analysis/DataAnalysisView.h"

#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "settings/CrossLibraryLinker.h"
#include "core/Product.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DetailDataMappers.h"
#include "analysis/DetailStatisticMappers.h"
#include "engine/Exception.h"
#include "engine/VantorSDKWrapper.h"
#include "formats/cxf3/CxfFile.h"
#include "core/Logger.h"
#include "analysis/MeasurementDetailModel.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "core/Patch.h"
#include "widgets/PatchGridScene.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "analysis/StandardCriteria.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QTimer>


namespace {

QString applicationName() { return Product::applicationName(); }

// Qt stacks override cursors, so a single restore would bring back an earlier wait cursor; the
// loop empties the stack, including cursors set by callers further up. It runs before message
// boxes so that they do not appear under a wait cursor.
void liftCursor() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

QWidget* boxParent(QWidget* fallback) { return MessagePresenter::ownerWindow(fallback); }

// Ignores case, so SCAN.MXF counts as .mxf. The dot belongs to each ending: a .cmxf or .rmxf name
// does not match ".mxf", which lets callers test the endings in whatever order they like.
bool endsWithAny(const QString& name, std::initializer_list<const char*> endings) {
  for (const char* ending : endings)
    if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive)) return true;
  return false;
}

// The first patch speaks for the whole set when its device colour space is judged. Null for an
// empty list as well as for a first patch without a target, so callers have to test the result.
KvCT::ColorValue* firstTarget(const QList<KvCT::Patch>& patches) {
  KvCT::ColorValue* value = nullptr;
  if (patches.isEmpty() || !patches.first().targetColor(value)) return nullptr;
  return value;
}

// Tells whether a value in one of the spaces exists; the value found is dropped. The const_cast is
// there because the finder takes a non-const patch.
bool holdsMeasurementOf(const KvCT::Patch& patch, const ColorSpaceList& spaces) {
  KvCT::MeasuredColorValue* value = nullptr;
  return findMeasuredColorValueOfTypes(const_cast<KvCT::Patch*>(&patch), spaces, value);
}

} // namespace

// ---- loading and acceptance

void DataAnalysisView::onDataSetADropped(const QString& fileName) {
  emit sgAnimateUpdate(Step::DataSetA);
  loadDataSetFile(fileName, 1);
}

void DataAnalysisView::onDataSetBDropped(const QString& fileName) {
  // While data set A is empty, a file dropped on B becomes A, because B is accepted only against
  // an A already present. Without a model the other branch runs, and loadDataSetFile returns at
  // once.
  if (_model && _model->getDataSetA().isEmpty()) {
    emit sgAnimateUpdate(Step::DataSetA);
    loadDataSetFile(fileName, 1);
  } else {
    emit sgAnimateUpdate(Step::DataSetB);
    loadDataSetFile(fileName, 2);
  }
}

void DataAnalysisView::refuse(const QString& text) {
  liftCursor();
  MessagePresenter::warning(boxParent(this), applicationName(), text);
}

// Role 1 fills data set A, role 2 data set B. The file name's ending picks the loader, a failed
// load ends in one common error box, and a file that was read is copied to the assets if it has a
// folder there. A is then taken as it is, while B must first pass checkDataSetsAcceptable.
void DataAnalysisView::loadDataSetFile(const QString& fileName, int role) {
  if (!_model) return;
  try {
    // Without a current workflow this throws; a drop must not end the program.
    WorkFlow* workflow = WorkFlow::getInstance();
    if (!QFileInfo(fileName).isFile()) {
      liftCursor();
      WorkFlow::showError(pageText("Could not open file: \n\n%1").arg(fileName));
      return;
    }
    if (role == 1) {
      // A new data set A invalidates data set B.
      workflow->clearMeasurementCondition(1);
      workflow->clearMeasurementCondition(0);
      workflow->clearMismatchMessage();
      // The two selections are reset one after the other, so the mismatch check is off in between
      // and does not judge a state in which just one of them is cleared.
      workflow->setMismatchCheckEnabled(false);
      _model->setSelectedMeasurementCondition(1, -1);
      _model->setSelectedMeasurementCondition(2, -1);
      workflow->setMismatchCheckEnabled(true);
      _model->clearDataSetB();
      _dataSetBLabel->clear();
      _dataSetBLoaded = false;
      // The meta info is the patch count as text, so "0" announces an empty data set B.
      emit sgUpdateDataSetBMetaInfo(QStringLiteral("0"));
      emit sgWorkflowStepSetGreen(Step::DataSetB, false);
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString shortName = QFileInfo(fileName).fileName();
    bool loaded = false;
    // A pattern whose %1 takes the short file name further down. Every branch sets it, whether or
    // not its loader succeeds.
    QString failure;
    // Why the file cannot be read at all, in a sentence; empty when it reads
    // (and may still be refused). A CxF3 document that cannot be read is
    // refused before it is opened, as its own box would come first and give
    // no reason.
    QString why;
    // True when the document is unreadable, with the reason left in `why`. The callers write it in
    // front of && so that the loader is not called at all for such a file.
    const auto cxfUnreadable = [&] {
      return CxfFile::refuseUnreadable(
          fileName, [&](const QString& reason) { why = pageText("The file cannot be read: %1.").arg(reason); });
    };
    if (endsWithAny(fileName, {".mxf", ".rmxf"})) {
      failure = pageText("Error loading CxF measurement file: \n\n%1");
      loaded = !cxfUnreadable() && _model->loadMeasurementFile(fileName, role);
    } else if (endsWithAny(fileName, {".icc", ".icm"})) {
      failure = pageText("Error loading profile file: \n\n%1");
      loaded = _model->loadProfile(fileName, role);
      // Unlike for CxF, the reason is looked up after the load has failed. It may come back empty,
      // and the box then shows the general sentence alone.
      if (!loaded) {
        const QString reason = VantorSDKWrapper::instance()->unreadableProfileReason(fileName);
        if (!reason.isEmpty()) why = pageText("The profile cannot be read: %1.").arg(reason);
      }
    } else if (endsWithAny(fileName, {".txt", ".ti3"})) {
      // Profiling programs of other makers name their CGATS measurement
      // files .ti3.
      loaded = _model->loadCgatsFile(fileName, role);
      failure = pageText("Error loading CGATS measurement file: \n\n%1");
      if (!loaded) why = _model->cgatsRefusal();
    } else if (endsWithAny(fileName, {".cmxf"})) {
      failure = pageText("Error loading CxF measurements-only file: \n\n%1");
      loaded = !cxfUnreadable() && _model->loadMeasurementOnlyFile(fileName, role);
    } else {
      // `loaded` stays false here, so an unknown ending takes the same way out as a failed load.
      failure = pageText("Invalid file type: \n\n%1");
    }
    if (!loaded) {
      // A loader that refused the file may have emptied its set; the page
      // then no longer calls it loaded.
      if (role == 1 && _model->getDataSetA().isEmpty()) {
        _dataSetALabel->clear();
        _dataSetALoaded = false;
      } else if (role == 2 && _model->getDataSetB().isEmpty()) {
        _dataSetBLabel->clear();
        _dataSetBLoaded = false;
        emit sgUpdateDataSetBMetaInfo(QStringLiteral("0"));
      }
      updateButtonStates();
      liftCursor();
      QString message = failure.arg(shortName);
      // Appended after arg() has run, so a percent sign inside the reason is not taken for a
      // placeholder.
      if (!why.isEmpty()) message += QStringLiteral("\n\n") + why;
      WorkFlow::showError(message);
      return;
    }

    // Only a file that was read is offered for the assets: a broken one
    // must not replace a measurement of the same name there.
    const int colorSpace = RunningWorkflow::testChartColorSpace();
    // Profiles and CGATS files leave the folder empty and are not copied. The copy comes before
    // the acceptance test, so a data set B that is refused below may already be among the assets:
    // it was readable, it just does not fit this data set A.
    QString folder;
    if (fileName.endsWith(QLatin1String(".mxf"), Qt::CaseInsensitive))
      folder = WorkspaceUtilities::measurementsPath(colorSpace);
    else if (fileName.endsWith(QLatin1String(".cmxf"), Qt::CaseInsensitive))
      folder = WorkspaceUtilities::measureChartMeasurementsPath(colorSpace);
    else if (fileName.endsWith(QLatin1String(".rmxf"), Qt::CaseInsensitive))
      folder = WorkspaceUtilities::measureReferenceMeasurementsPath(colorSpace);
    if (!folder.isEmpty() && WorkspaceUtilities::copyFileToAssets(folder, fileName))
      emit sgRebuildAssetView(RunningWorkflow::kind());

    if (role == 1) {
      // A has no partner to be tested against yet, since loading it emptied B. The pair is judged
      // when B arrives.
      _model->setDataSetAFileName(fileName);
      _dataSetALabel->setText(shortName);
      _dataSetALoaded = true;
    } else {
      // The acceptance test reads B's name, so the name is set before it.
      _model->setDataSetBFileName(fileName);
      if (!checkDataSetsAcceptable()) {
        // A refused B leaves no stale name or label behind.
        _model->setDataSetBFileName(QString());
        _model->clearDataSetB();
        _dataSetBLabel->clear();
        _dataSetBLoaded = false;
        liftCursor();
        emit sgUpdateDataSetBMetaInfo(QStringLiteral("0"));
        emit sgWorkflowStepSetGreen(Step::DataSetB, false);
        return;
      }
      _dataSetBLabel->setText(shortName);
      _dataSetBLoaded = true;
      emit sgWorkflowStepSetGreen(Step::DataSetB, true);
    }
    emit sgWorkflowStepSetGreen(Step::DataSetA, true);
    // Results on the page belong to the previous pair, so loading either set discards them. The
    // buttons are updated after that, when the flags describe the new state.
    _resultsShown = false;
    onClearResults();
    updateButtonStates();
    liftCursor();
  } catch (const Exception&) {
    logError(LOG_LOCATION, QStringLiteral("CMD caught exception; command canceled."));
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("CMD caught unexpected exception; command canceled."));
  }
}

// Tests from cheap to costly: name endings, empty sets, then how the patches correspond, and last
// the number of device coordinates. Each refusal shows its own box, and the caller then clears
// data set B. Both file names must be set in the model beforehand. The function also leaves
// _cmxfPair behind for compareDataSets.
bool DataAnalysisView::checkDataSetsAcceptable() {
  const QString nameA = _model->getDataSetAFileName();
  const QString nameB = _model->getDataSetBFileName();
  const auto dataSetFile = [](const QString& name) {
    return endsWithAny(name, {".mxf", ".cmxf", ".rmxf", ".txt", ".ti3", ".cxf", ".icc", ".icm"});
  };
  if (!dataSetFile(nameA)) {
    refuse(pageText("Cannot accept data set A. %1 must be a measurement file or a profile.").arg(nameA));
    return false;
  }
  if (!dataSetFile(nameB)) {
    refuse(pageText("Cannot accept data set B. %1 must be a measurement file or a profile.").arg(nameB));
    return false;
  }
  QList<KvCT::Patch>& a = _model->getDataSetA();
  QList<KvCT::Patch>& b = _model->getDataSetB();
  if (a.isEmpty()) {
    refuse(pageText("Cannot accept data set A. %1 does not contain any measurements.").arg(nameA));
    return false;
  }
  if (b.isEmpty()) {
    refuse(pageText("Cannot accept data set B. %1 does not contain any measurements.")
               .arg(QFileInfo(nameB).fileName()));
    return false;
  }
  // Stored before the outcome is known, so it is renewed for each pair that gets this far. Two
  // measurement-only files are paired by position, without looking at targets: an equal patch
  // count is all that is asked of them.
  _cmxfPair = endsWithAny(nameA, {".cmxf"}) && endsWithAny(nameB, {".cmxf"});
  if (_cmxfPair) {
    if (a.size() == b.size()) return true;
    refuse(pageText("Data Set A has %1 patches. Data Set B has %2 patches. Data sets must have the same number of "
                    "patches.")
               .arg(a.size())
               .arg(b.size()));
    return false;
  }
  // matchDataSets is called only when the targets differ in number, order or value. Sets that
  // already agree patch by patch skip it.
  if (!sameTargets(a, b) && !_model->matchDataSets(a, b)) {
    refuse(pageText("Cannot accept file for comparison because Data Set A and Data set B are not subsets of each "
                    "other."));
    return false;
  }
  // Fetched after matchDataSets, so the targets belong to the sets as that call left them.
  KvCT::ColorValue* targetA = firstTarget(_model->getDataSetA());
  KvCT::ColorValue* targetB = firstTarget(_model->getDataSetB());
  if (!targetA || !targetB) {
    // Nothing to judge the device values by; say why rather than refuse
    // without a word.
    refuse(pageText("Cannot accept data set B. %1 has no target values.").arg(QFileInfo(nameB).fileName()));
    return false;
  }
  const int countA = int(targetA->coordinates().size());
  // The number of coordinates stands for the kind of device colour, for example 3 for RGB and 4
  // for CMYK. When it agrees, the patch counts of both sets are announced, A's again too.
  if (countA == int(targetB->coordinates().size())) {
    emit sgUpdateDataSetAMetaInfo(QString::number(_model->getDataSetA().size()));
    emit sgUpdateDataSetBMetaInfo(QString::number(_model->getDataSetB().size()));
    return true;
  }
  // Indexed by coordinate count less 3. If A has 4 coordinates and B has 3, index 1 names CMYK as
  // what B should contain; 8 coordinates reach the last entry, index 5. Counts outside 3 to 8
  // would leave the array and get the other message.
  static const char* const kKinds[] = {"RGB", "CMYK", "CMYK+1", "CMYK+2", "CMYK+3", "CMYK+4"};
  if (countA >= 3 && countA <= 8)
    refuse(pageText("Cannot accept data set B. %1 should contain %2 target patches.")
               .arg(QFileInfo(nameB).fileName(), pageText(kKinds[countA - 3])));
  else
    refuse(pageText("Invalid color space in Data Set A"));
  return false;
}

// Compares position by position, so the same targets in another order do not count as the same. A
// patch without a target on either side also gives false. Two empty lists would give true;
// checkDataSetsAcceptable has ruled them out before it calls.
bool DataAnalysisView::sameTargets(const QList<KvCT::Patch>& a, const QList<KvCT::Patch>& b) {
  if (a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i) {
    KvCT::ColorValue *ta = nullptr, *tb = nullptr;
    if (!a[i].targetColor(ta) || !b[i].targetColor(tb) || !ta->withinTolerance(tb, 0.1)) return false;
  }
  return true;
}

void DataAnalysisView::updateCalibrationWarning() {
  const int a = _model ? _model->getDataSetACalibrationStandard() : -1;
  const int b = _model ? _model->getDataSetBCalibrationStandard() : -1;
  // -1 stands for a standard that is not known, and also for a page without a model. With one side
  // unknown there is nothing to compare, so no warning is shown.
  if (a == -1 || b == -1) {
    calibrationWarningWidget->hide();
    return;
  }
  QString text;
  const WorkflowKind type = RunningWorkflow::kind();
  if (type == WorkflowKind::PrinterQA)
    text = pageText("The control wedge and the reference measurement use different calibration standards. ");
  else if (type == WorkflowKind::DataAnalysis)
    text = pageText("The measurement sets use different calibration standards. ");
  else {
    // Other workflow kinds have no wording of their own and hide the warning even if the standards
    // differ.
    calibrationWarningWidget->hide();
    return;
  }
  text += pageText("Reported differences will be slightly higher because of this. For best results, all "
                   "measurements must use the same standard.");
  _KvGAwarningLabel->setText(text);
  calibrationWarningWidget->setVisible(a != b);
}

// ---- comparison

void DataAnalysisView::onPerformDataAnalysis() {
  if (!(_dataSetALoaded && _dataSetBLoaded) || !_model) return;
  QList<KvCT::Patch>& a = _model->getDataSetA();
  QList<KvCT::Patch>& b = _model->getDataSetB();
  const ColorSpaceList spectral = colorSpaceList(KvCT::KvCS_Spectral);
  // Enabled when the first patch of both sets holds spectral data; the remaining patches are not
  // looked at.
  emit sgSetComboboxesEnabled(!a.isEmpty() && !b.isEmpty() && holdsMeasurementOf(a.first(), spectral) &&
                              holdsMeasurementOf(b.first(), spectral));
  if (!canCompareDataSets(a, pageText("Data Set A"), b, pageText("Data Set B"))) {
    // With both flags down, a further call returns at its first line, and so do compareDataSets
    // and onUpdateStats, until the flags are set again.
    _dataSetALoaded = _dataSetBLoaded = false;
    return;
  }
  KvCT::ColorValue* target = firstTarget(a);
  // Family 0 is passed on when the first patch has no target, which canCompareDataSets allows.
  const int family = target ? deviceColorFamily(target->colorSpace()) : 0;
  _dataSetALoaded = _dataSetBLoaded = true;
  compareDataSets(a, b, family);
}

// Requires two filled sets of equal size and, where both have targets, the same device colour
// family. Empty sets fail without a box. Besides answering, it sets _deviceValuesUsable and
// refreshes the calibration warning, the latter only when the sets pass.
bool DataAnalysisView::canCompareDataSets(const QList<KvCT::Patch>& a, const QString& nameA,
                                          const QList<KvCT::Patch>& b, const QString& nameB) {
  OverrideCursor wait(Qt::WaitCursor);
  if (a.isEmpty() || b.isEmpty()) return false;
  const QString pattern = pageText("Can't compare data sets:\n%1.\n\n%2:\t%3\n%4:\t%5\n");
  if (a.size() != b.size()) {
    WorkFlow::showError(pattern.arg(pageText("Sizes must be equal"), nameA, QString::number(a.size()), nameB,
                                    QString::number(b.size())));
    return false;
  }
  KvCT::ColorValue* targetA = firstTarget(a);
  KvCT::ColorValue* targetB = targetA ? firstTarget(b) : nullptr;
  if (targetA && targetB) {
    _deviceValuesUsable = true;
    // Families are compared, not the colour space numbers themselves, so two different spaces of
    // one family pass. The message nevertheless prints the space numbers.
    if (deviceColorFamily(targetA->colorSpace()) != deviceColorFamily(targetB->colorSpace())) {
      WorkFlow::showError(pattern.arg(pageText("Colorspaces must be equal"), nameA,
                                      QString::number(targetA->colorSpace()), nameB,
                                      QString::number(targetB->colorSpace())));
      return false;
    }
  } else {
    // Without targets on both sides the reports cannot show device values.
    _deviceValuesUsable = false;
  }
  updateCalibrationWarning();
  return true;
}

// Builds the whole result view: fills the detail, prepares L*a*b* values, sets up the columns,
// judges the statistics and lays out the grid, in that order, because each stage reads what the
// one before it produced. Both loaded flags must be up, otherwise it returns without a word.
void DataAnalysisView::compareDataSets(QList<KvCT::Patch> a, QList<KvCT::Patch> b, int deviceFamily) {
  if (a.size() != b.size() || a.isEmpty() || !(_dataSetALoaded && _dataSetBLoaded)) return;
  const ColorSpaceList measured = printMeasurementSpaces();
  // Looks at the first patch of each set as a sample and stops before the page is changed.
  if (!holdsMeasurementOf(a.first(), measured) || !holdsMeasurementOf(b.first(), measured)) {
    liftCursor();
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(), applicationName(),
                           pageText("Internal error: measurement data is empty."));
    return;
  }
  _measurementCompleteLbl->setText(pageText("Completed"));
  // The grid is laid out from the patches held by the detail, so the old grid goes before
  // setPatches gives the detail new ones.
  _scene->clearScene();
  if (!_measurementDetailControl->setPatches({&a, &b})) {
    liftCursor();
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(), applicationName(),
                           pageText("The measurement sets must be the same size."));
    return;
  }
  MeasurementDetailModel* detail = _measurementDetailControl->detailModel();
  // Whatever the mapper cached belongs to the patches shown before. The cast gives null for a
  // mapper of another class, or for none, and the step is then skipped.
  if (auto* mapper = dynamic_cast<AbstractDeltaEDataMapper*>(detail->getDeltaE(_deltaEType))) mapper->clearCache();

  LabDataMapper& labA = _model->getLabConverter(1);
  LabDataMapper& labB = _model->getLabConverter(2);
  // An illuminant that is not in the map falls back to code 0. The observer is a code as well: an
  // angle of 2 becomes 0, and every other angle becomes 1.
  const int illuminant = CrossLibraryLinker::illuminantCodeMap().value(_model->getIlluminant(), 0);
  const int observer = _model->getObserverAngle() == 2 ? 0 : 1;
  for (LabDataMapper* lab : {&labA, &labB}) {
    lab->setIlluminant(illuminant);
    lab->setObserver(observer);
  }
  // Column 0 holds the patch of data set A and column 1 that of B. Sample ids count from 1, so row
  // 0 gets id 1, and only A's patches are numbered.
  for (int r = 0; r < detail->rowCount(); ++r) {
    // The detail holds its own copies of the patches; they gain L*a*b* here.
    if (KvCT::Patch* patch = detail->patchAt(detail->index(r, 0))) {
      patch->location().setSampleId(r + 1);
      labA.prepare(*patch);
    }
    if (KvCT::Patch* patch = detail->patchAt(detail->index(r, 1))) labB.prepare(*patch);
  }
  // Stays down while the page is rebuilt and is raised at the end.
  _resultsShown = false;

  const bool japan = japanWedge();
  fillDeltaETypeChoices(japan);
  if (japan) {
    const int index = _cbxQADeltaE->findData(6);
    _cbxQADeltaE->setCurrentIndex(index);
    // Called directly because setCurrentIndex sends no signal when the index is already current.
    // The call also sets the limits for the chosen type, which a mere change of the detail's type
    // would not do. Its statistics run is provisional; the one below, after the hue and chroma
    // columns are set up, replaces it.
    onDeltaESelectionChanged(index);
  } else {
    _measurementDetailControl->setDeltaEType(_deltaEType, true, _model);
  }
  _measurementDetailControl->setDeltaHVisible(true, _model);
  _measurementDetailControl->setDeltaChContext(_model);
  _measurementDetailControl->setDeviceColorKind(deviceFamily);
  // A pair of measurement-only files was accepted without comparing targets, so the device colour
  // columns are not switched on for it.
  if (!_cmxfPair) detail->setDeviceColorVisible(true);
  // Judged once the hue and chroma columns exist, which the hue and grey
  // rows read.
  onUpdateStats();
  _measurementDetailControl->header()->resizeSection(0, 50);
  _measurementDetailControl->header()->resizeSection(1, 50);

  // Overwrites the member, so the layout stays at 0 for later comparisons too, until setGridMode
  // is called.
  if (proofWedge()) _gridMode = 0;
  QList<KvCT::Patch*> gridPatches;
  // One grid patch per row, taken from data set A's column; the detail passed alongside gives
  // access to B's.
  for (int r = 0; r < detail->rowCount(); ++r) gridPatches.append(detail->patchAt(detail->index(r, 0)));
  _scene->layoutPatchGrid(gridPatches, detail, _model, 2, _gridMode, _gridCount, &_gridRect, Qt::UserRole);
  fitGrid();
  // Raised for data analysis alone; for other kinds the flag is still false when this function
  // ends. The buttons are updated after it so that they see the final value.
  if (RunningWorkflow::kind() == WorkflowKind::DataAnalysis) _resultsShown = true;
  updateButtonStates();
  updateCalibrationWarning();
}

// ---- statistics

AnalysisStatistics::Context DataAnalysisView::statisticsContext() const {
  AnalysisStatistics::Context context;
  context.workflowType = RunningWorkflow::kind();
  context.japanWedge = japanWedge();
  context.proofWedge = proofWedge();
  context.deltaEType = _deltaEType;
  context.isoStandard = _isoStandard;
  return context;
}

int DataAnalysisView::rowKind(int rowSlot) const {
  return AnalysisStatistics::rowKind(_standards.rowKinds(_currentCriteria), rowSlot, RunningWorkflow::kind());
}

// Evaluates the rows of the current standard and writes them into the page, then renews the
// highlighting. It can be called at any time: outside the comparison and QA-report steps, or
// without two loaded sets, it returns and leaves the page as it is.
void DataAnalysisView::onUpdateStats() {
  const Step step = RunningWorkflow::step();
  MeasurementDetailModel* detail = _measurementDetailControl->detailModel();
  if ((step != Step::Comparison && step != Step::QAReport) || !(_dataSetALoaded && _dataSetBLoaded) || !detail) return;
  int n = 0;
  // Computed before the standard is looked up, so meanDeltaE() is current even when the function
  // stops for want of a standard. Column 2 follows the two patch columns.
  _meanDeltaE = MeanDataMapper().statistic(detail, 2, &n);
  OverrideCursor wait(Qt::WaitCursor);
  if (!_currentCriteria || _standards.rowKinds(_currentCriteria).isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("Internal error: current quality standard not found."));
    return;
  }
  const AnalysisStatistics::Context context = statisticsContext();
  // Data analysis compares without passing or failing: tolerances and marks are hidden and no
  // criteria result is sent.
  const bool analysis = context.workflowType == WorkflowKind::DataAnalysis;
  _toleranceLabel->setVisible(!analysis);
  const RowKindMap rows = _standards.rowKinds(_currentCriteria);
  const QList<AnalysisStatistics::RowResult> results =
      AnalysisStatistics::evaluate(_currentCriteria, rows, detail, context, _allPassed);

  // The groups follow their first row.
  const auto shown = [&](int slot) { return results.value(slot - 1).shown; };
  // Slots count from 1 and the list from 0, so slot 8 reads results[7]. QList::value returns a
  // default row for a slot beyond the end instead of reading outside the list.
  _maxDeltaEGrpWidget->setVisible(shown(8));
  _deltaHExtraStatWidget->setVisible(shown(11));
  _deltaCLayoutWidget->setVisible(shown(13));
  _stdDevGroupWidget->setVisible(shown(15));
  if (shown(11))
    labelForAvgDH->setText((_deltaEType == 7 ? pageText("%1Ch results") : pageText("%1H results"))
                               .arg(QStringLiteral("\u2206")));
  for (const AnalysisStatistics::RowResult& row : results) {
    const RowWidgets w = rowWidgets(row.slot);
    // The container of slot 17 is left as it is; its label and value are still filled when the row
    // is shown.
    if (row.slot != 17) w.container->setVisible(row.shown);
    if (!row.shown) continue;
    w.label->setText(row.label);
    w.value->setText(row.value);
    w.tolerance->setVisible(!analysis);
    w.mark->setVisible(!analysis);
    // Slots above 14 carry a label and a value but are given no tolerance text or mark.
    if (row.slot > 14) continue;
    w.tolerance->setText(row.tolerance);
    if (!row.judged) {
      // The text takes the place of a picture shown before: an untested row,
      // or one over no patch, has no mark.
      w.mark->setText(QStringLiteral("-"));
    } else {
      w.mark->setPixmap(row.passes ? _passedIcon : _failedIcon);
    }
  }
  // Runs on every update, so highlights from the previous ΔE type or threshold are removed even
  // when no new ones follow.
  AnalysisStatistics::clearHighlights(detail);
  bool highlight = false;
  // A row of kind 6 anywhere in the standard's map asks for the highest tenth of the patches to be
  // highlighted.
  for (int kind : rows) highlight = highlight || kind == 6;
  if (highlight &&
      AnalysisStatistics::highlightHighestTenPercent(detail, _thresholdProxy) == AnalysisStatistics::Highlight::Ties) {
    liftCursor();
    // A visible page shows the box half a second later, once this update has finished; as the
    // timer is bound to the page, nothing is called if the page is gone by then. A hidden page
    // shows no box and keeps a pending flag instead.
    if (isVisible())
      QTimer::singleShot(500, this, &DataAnalysisView::onShowDeltaEWarning);
    else
      _deltaEWarningPending = true;
  }
  emit sgAnnotationsChanged();
  if (!analysis) emit sgSetCriteriaResult(_allPassed);
}

void DataAnalysisView::onShowDeltaEWarning() {
  liftCursor();
  MeasurementDetailModel* detail = _measurementDetailControl->detailModel();
  // Up to 9 patches a tenth is less than one whole patch, 0.9 for 9 rows, so the warning would say
  // nothing useful. From 10 rows on it is shown. The detail is looked up anew because this may run
  // from a timer, after the data have changed.
  if (!detail || detail->rowCount() <= 9) return;
  MessagePresenter::warning(
      boxParent(this), applicationName(),
      pageText("The highest 10% of DeltaE values selected more than 10% of the data set measurements. DeltaE "
               "highlighting is therefore disabled for this analysis. This can occur if the datasets contain "
               "multiple measurementswith the same DeltaE value (e.g., if all DeltaE values equal 0.00)."));
}

void DataAnalysisView::onDeltaESelectionChanged(int index) {
  bool ok = false;
  _deltaEType = _cbxQADeltaE->itemData(index).toInt(&ok);
  // An index without a numeric type behind it, such as -1 for no selection, falls back to type 0.
  if (!ok) _deltaEType = 0;
  if (japanWedge()) {
    // Under a Japan wedge, type 5 is replaced by 7 before the limits are applied, so limits,
    // columns and statistics all use the same type. With the limits set after onUpdateStats, the
    // rows would be judged by those of the previous type.
    if (_deltaEType == 5) _deltaEType = 7;
    QualityStandards::applyJapanColorLimits(_currentCriteria, _deltaEType, wedgeType());
  }
  MeasurementDetailModel* detail = _measurementDetailControl->detailModel();
  if (!detail) return;
  if (auto* mapper = dynamic_cast<AbstractDeltaEDataMapper*>(detail->getDeltaE(_deltaEType))) mapper->clearCache();
  _measurementDetailControl->setDeltaEType(_deltaEType, true, _model);
  onUpdateStats();
}

void DataAnalysisView::onAverageDeltaEThresholdChanged(float val) {
  // Remembered even when there is no current standard. Otherwise the value is also written into
  // the standard itself, under key 1, and stays there if the page changes to another standard and
  // back. The rows are then judged again at once.
  _averageThreshold = double(val);
  if (!_currentCriteria) return;
  _currentCriteria->setTolerance(1, double(val));
  onUpdateStats();
}

void DataAnalysisView::onMaxDeltaEThresholdChanged(float val) {
  // Works like the average threshold, but under key 10, which holds the limit for the maximum.
  _maximumThreshold = double(val);
  if (!_currentCriteria) return;
  _currentCriteria->setTolerance(10, double(val));
  onUpdateStats();
}
