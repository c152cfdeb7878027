// The measurement page's file actions: Import and Save of the main frame,
// files and profiles dropped or sent from the asset tree, and several files
// averaged into one measurement.
#include "measurement/MeasurementViewBase.h"

#include "formats/cgats/CGATSDialogRunner.h"
#include "formats/cgats/CGATSFile.h"
#include "widgets/CGATSOptionsDialog.h"
#include "formats/cgats/CGATSOptionsInfo.h"
#include "formats/cgats/CGATSWrapper.h"
#include "widgets/ChartFileDialog.h"
#include "core/ColorValueHelpers.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "formats/cxf3/Cxf3MeasurementOnlyFile1_1.h"
#include "formats/cxf3/CxfFile.h"
#include "engine/Exception.h"
#include "core/FolderUtils.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "measurement/FileReadBack.h"
#include "measurement/MeasurementDocumentReading.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementWidgetForm.h"
#include "settings/MessagePresenter.h"
#include "settings/OndranaSettings.h"
#include "core/OverrideCursor.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "widgets/TabDelimitedFileDialog.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "measurement/MeasurePrintChartWorkflow.h"
#include "core/RunningWorkflow.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QRadioButton>

#include <functional>
#include <memory>

namespace measurementfiles {

// Import and Save return at once when called for a step other than this one, and the page's own
// green light is set under it.
constexpr Step kMeasurementStep = Step::Measurement;

// The dot belongs to the extension passed in: ".mxf" matches "Paper.MXF" but neither "paper.rmxf"
// nor "paper.cmxf", so the tests for these kinds can stand in any order.
bool endsWith(const QString& name, const char* extension) {
  return name.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

// Files that cannot be read are refused before any parsing.
bool readable(const QString& path) {
  // The file is opened only to learn whether it can be, and the QFile closes it again on leaving.
  // What the file holds is not looked at.
  QFile file(path);
  return file.open(QIODevice::ReadOnly | QIODevice::Text);
}

// A CGATS file the reader refused, with its reason where the reader gives
// one the user can act on.
QString invalidCgatsText(const QString& refusal) {
  // An empty refusal gives the plain sentence without the colon, so the text never ends in an
  // unfinished line.
  const QString text = QCoreApplication::translate("MeasurementViewBase", "Invalid CGATS measurement file");
  return refusal.isEmpty() ? text : text + QStringLiteral(":\n") + refusal;
}

void warn(const QString& text) {
  MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(), text);
}

void inform(const QString& title, const QString& text) {
  MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), title, text);
}

// The CGATS export kinds the first patch allows, by key.
QMap<int, QString> cgatsExportKinds(TestChartInfo* chart, WorkflowKind workflowType) {
  // The keys are the CGATS version numbers that onSaveButtonPressed() hands to the export, so they
  // must not be renumbered here alone. QMap sorts by key, so the filters appear in key order and
  // not in the order of insertion: a first patch with only L*a*b* gives 1, 2, 4, one with a
  // spectrum gives 0, 1, 2, 3, 4.
  QMap<int, QString> kinds;
  kinds.insert(2, MeasurementViewBase::tr("Ondrana CGATS Custom (*.txt)"));
  // The empty list is ruled out here because first() below needs a patch to exist. Such a chart,
  // like a measurement-only workflow, gets the custom kind alone.
  if (workflowType == WorkflowKind::MeasureChart || chart->getCorePatches().isEmpty()) return kinds;
  KvCT::Patch* first = &chart->getCorePatches().first();
  KvCT::MeasuredColorValue* found = nullptr;
  const bool lab = findMeasuredColorValueOfTypes(first, {KvCT::KvCS_Lab}, found);
  const bool spectral = findMeasuredColorValueOfTypes(first, {KvCT::KvCS_Spectral}, found);
  if (spectral) {
    kinds.insert(0, MeasurementViewBase::tr("Ondrana CGATS Spectral (*.txt)"));
    kinds.insert(3, MeasurementViewBase::tr("Gravenor5 CGATS Spectral (*.txt)"));
  }
  // A spectrum is enough for the CIELab kinds as well, since L*a*b* can be calculated from it.
  if (lab || spectral) {
    kinds.insert(1, MeasurementViewBase::tr("Ondrana CGATS CIELab (*.txt)"));
    kinds.insert(4, MeasurementViewBase::tr("Gravenor5 CGATS CIELab (*.txt)"));
  }
  return kinds;
}

// Both document classes are read through this one path, which is why the opening is passed in as a
// function. True means that a document was opened and the model took it over. No exception leaves
// this function: the caller sees false, with errorText as far as it was filled by then. The
// pointer told may be null when the caller does not care who reported the damage.
bool readMeasurementDocument(MeasurementModel& model, const std::function<Cxf3MeasurementFile*()>& open,
                             QString& errorText, const QString& path, bool* told) {
  // The engine gives only a code for a document it cannot parse, and the
  // document's own box would come before this page's: a file that is no
  // readable CxF3 document is refused with its reason before it is opened.
  if (CxfFile::refuseUnreadable(path, [&errorText](const QString& why) {
        // On this way out told is left as the caller set it, so with an initial false the caller
        // shows this reason itself.
        errorText = MeasurementViewBase::tr("The file cannot be read: %1.").arg(why);
      }))
    return false;
  bool read = false;
  try {
    // The raw pointer from open() is owned from here on and deleted at the end of the block, also
    // when the model throws. A null document counts as not read.
    std::unique_ptr<Cxf3MeasurementFile> document(open());
    read = document && model.deSerializeAndUpdate(*document, errorText);
    // Set only after a read that did not throw, and true only for a failed one whose document has
    // already shown its damage. The caller then keeps its own box back.
    if (told)
      *told = !read && document && document->damageShown();
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QStringLiteral("Reading a measurement file failed: %1").arg(QString::fromUtf8(caught.what())));
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Reading a measurement file failed."));
  }
  return read;
}

}  // namespace measurementfiles

using namespace measurementfiles;

// ---- Dragging

void MeasurementViewBase::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

// Any drag is accepted on entering, so the kind of file is decided here: a drop of something other
// than a .mxf file does nothing.
void MeasurementViewBase::dropEvent(QDropEvent* event) {
  const QString path = FolderUtils::filePathFromDrop(event);
  if (!path.isEmpty() && endsWith(path, ".mxf")) onMeasurementDropped(path);
}

// ---- Import

void MeasurementViewBase::onImportButtonPressed(Step step) {
  // Import picks folder, caption and filter by workflow, then hands the chosen file to the same
  // functions that load dropped files, or to the CGATS import.
  if (step != kMeasurementStep) return;
  const WorkflowKind type = RunningWorkflow::kind();
  if (type == WorkflowKind::MeasureReferenceChart) return;
  const int colorSpace = RunningWorkflow::testChartColorSpace();
  QString folder = WorkspaceUtilities::measurementsPath(colorSpace);
  QString caption = tr("Select measurement");
  QString filter;
  // A case sets only what differs from the values above. The REZ workflow, for example, keeps the
  // general measurements folder and caption and changes just the filter.
  switch (type) {
    case WorkflowKind::PrinterProfileOptimization:
      folder = WorkspaceUtilities::optimizationMeasurementsPath(colorSpace);
      filter = tr("Measurement Files (*%1)").arg(QStringLiteral(".mxf"));
      break;
    case WorkflowKind::PrinterProfileREZ:
      filter = tr("Measurement Files (*%1);;Reference Measurement Files (*%2)")
                   .arg(QStringLiteral(".mxf"), QStringLiteral(".rmxf"));
      break;
    case WorkflowKind::PrinterProfileLinearization:
      folder = WorkspaceUtilities::linearizationMeasurementsPath(colorSpace);
      caption = tr("Select linearization measurement");
      filter = tr("Linearization Files (*%1);; CGATS Files (*%2)").arg(QStringLiteral(".mxf"), QStringLiteral(".txt"));
      break;
    case WorkflowKind::PrinterQA:
      folder = WorkspaceUtilities::qaMeasurementsPath(colorSpace);
      caption = tr("Select QA measurement");
      filter = tr("Measurement Files (*%1)").arg(QStringLiteral(".mxf"));
      break;
    case WorkflowKind::MeasureChart:
      folder = WorkspaceUtilities::measureChartMeasurementsPath(colorSpace);
      caption = tr("Select measurement-only");
      filter = tr("Measurement-only Files (*%1)").arg(QStringLiteral(".cmxf"));
      break;
    default:
      filter = tr("Measurement files (*%1);;Reference Measurement Files (*%2);;CGATS files (*%3);;CxF files (*%4)")
                   .arg(QStringLiteral(".mxf"), QStringLiteral(".rmxf"), QStringLiteral(".txt"),
                        QStringLiteral(".cxf"));
      break;
  }
  const QString path = ChartFileDialog::getOpenFileName(this, caption, folder, filter);
  // Cancel leaves the record and the page as they are.
  if (path.isEmpty()) return;
  // The extension of the path decides, not the filter, because a name can be typed under any
  // filter. A .cmxf file is loaded only in the measurement-only workflow, and for an extension not
  // named here the page is merely redrawn.
  if (endsWith(path, ".mxf") || endsWith(path, ".rmxf") || endsWith(path, ".cxf"))
    onMeasurementDropped(path);
  else if (endsWith(path, ".txt"))
    importCgatsMeasurement(path);
  else if (endsWith(path, ".cmxf") && type == WorkflowKind::MeasureChart)
    onMeasurementDropped(path);
  drawCurrentPage();
}

// Text chosen through Import is taken as CGATS. Tab-delimited text is recognized only in
// onMeasurementDropped(), which asks for the kind first.
void MeasurementViewBase::importCgatsMeasurement(QString path) {
  // Tested before confirmLeaving(), so the user is not asked to give up readings for a file that
  // cannot be opened.
  if (!readable(path)) {
    warn(tr("Unable to load CGATS measurement"));
    return;
  }
  if (!model_ || !MeasurementWidgetForm::confirmLeaving()) return;
  const int result = model_->loadCgatsFile(path);
  // These two results end without a message and leave the lights of the steps alone. Result 2 is
  // the refusal whose reason the model keeps in cgatsRefusal().
  if (result == 1 || result == 5) return;
  if (result == 2) {
    warn(invalidCgatsText(model_->cgatsRefusal()));
    return;
  }
  ui_._messageLabel->clear();
  emit sgWorkflowStepSetGreen(kMeasurementStep, true);
  // New readings take the green light from the REZ step wherever this page loads a measurement:
  // here, from one file and from an average.
  emit sgWorkflowStepSetGreen(Step::REZ, false);
  // The warning comes after the load and undoes nothing: the data stays in the record.
  if (chart() && chart()->colorSpace >= 2) warn(tr("Importing legacy data sets for CMYK+N will not bring optimal results."));
  emit sgUpdateDeviceView();
}

// ---- Profiles

void MeasurementViewBase::onProfileDropped(QString profileName) {
  if (!model_ || !chart()) return;
  try {
    // The profile is checked against color space and workflow first; the question about the
    // readings held comes only for one that passes, and a No ends the load before the model is
    // touched.
    if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(profileName, chart()->colorSpace,
                                                               RunningWorkflow::kind()) ||
        !MeasurementWidgetForm::confirmLeaving())
      return;
    ScopedWaitCursor cursor;
    const bool loaded = model_->loadFromProfile(profileName);
    // The wait cursor goes before a box can open; the scope would otherwise hold it until the end
    // of the block, with the warning still showing.
    cursor.restore();
    if (loaded) {
      ui_._messageLabel->clear();
      // A loaded profile turns three steps green, where a measurement file turns only the
      // Measurement step green.
      for (Step step : {Step::PatchSet, Step::TestChart, Step::Measurement}) emit sgWorkflowStepSetGreen(step, true);
      // The device is set before the signal below, so that whoever answers it finds the new code
      // in the chart.
      chart()->setProfileDevice(chart()->measurementDeviceCode());
      emit sgUpdateDeviceView();
    } else {
      warn(tr("Cannot load measurement data from profile."));
    }
  } catch (const Exception&) {
    // Nothing is passed on, since Qt does not support exceptions thrown through its signal and
    // slot calls. The failure is only logged.
    logError(LOG_LOCATION, QStringLiteral("CMD caught exception; command canceled."));
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("CMD caught unexpected exception; command canceled."));
  }
}

// ---- One measurement file

void MeasurementViewBase::onMeasurementDropped(QString fileName) {
  // Loads one file into the record the page already holds. The extension chooses the reader; each
  // reader sets loaded or errorText, and the common part below either puts the old record back or
  // brings page, assets and steps in line with the new one.
  TestChartInfo* record = chart();
  // The file's readings take the place of those held: the question first.
  if (!model_ || !record || !MeasurementWidgetForm::confirmLeaving()) return;
  ScopedWaitCursor cursor;
  // A reader may have changed part of the record before it fails, so the whole of it is copied
  // before the first read and put back in the branch for a failed load.
  const TestChartInfo backup(*record);
  if (!readable(fileName)) {
    emit sgWorkflowStepSetGreen(kMeasurementStep, false);
    cursor.restore();
    warn(tr("Could not open file: \n\n%1").arg(fileName));
    return;
  }
  // Pending events run here, so the page can repaint before the read holds up the thread.
  QCoreApplication::processEvents();
  const WorkflowKind type = RunningWorkflow::kind();
  bool loaded = false;
  QString errorText;
  // The document's own box named the damage: the user is told once.
  bool told = false;
  int version = 0;
  // The asset folder the file is offered to once it was read.
  QString assetFolder;
  if (endsWith(fileName, ".txt")) {
    // Text is CGATS or tab-delimited: the kind is asked first, so that a
    // good file of either kind loads without an error box and a bad one
    // gets one message.
    if (CGATSFile::isCgatsText(fileName)) {
      // Only 0 counts as loaded. Result 1 ends without a message, as in importCgatsMeasurement().
      const int result = model_->loadCgatsFile(fileName);
      if (result == 1) return;
      loaded = result == 0;
      if (!loaded) errorText = invalidCgatsText(model_->cgatsRefusal());
    } else {
      TabDelimitedInfo options;
      options.colorSpaceIndex = record->colorSpace;
      // The dialog reads into this copy, which replaces the record only on result 0. A file that
      // breaks off halfway therefore leaves the record untouched.
      TestChartInfo copy(*record);
      TabDelimitedFileDialog dialog(&copy, &options, MessagePresenter::ownerWindow());
      if (dialog.readTabDelimitedData(fileName, &copy, true) == 0) {
        *record = copy;
        loaded = true;
      } else {
        errorText = tr("The file is neither a CGATS file nor tab-delimited measurement text for this chart.");
      }
    }
  } else if (endsWith(fileName, ".mxf") || endsWith(fileName, ".cxf") || endsWith(fileName, ".rmxf")) {
    // A folder set here is also the sign for the copy to the assets further down. Text and .cmxf
    // files leave it empty and are not copied.
    assetFolder = endsWith(fileName, ".rmxf")
                      ? WorkspaceUtilities::measureReferenceMeasurementsPath(RunningWorkflow::testChartColorSpace())
                      : WorkflowModel::currentMeasurementsPath();
    QCoreApplication::processEvents();
    loaded = readMeasurementDocument(*model_, [&] { return Cxf3MeasurementFile::open(fileName, version); }, errorText,
                                     fileName, &told);
  } else if (endsWith(fileName, ".cmxf")) {
    loaded = readMeasurementDocument(
        *model_,
        [&] {
          // Session and grid function must be set between opening and reading, and
          // readMeasurementDocument() reads as soon as this function returns. The null test lets a
          // failed opening through to be counted there as not read.
          Cxf3MeasurementOnlyFile1_1* document = Cxf3MeasurementOnlyFile1_1::open(fileName, version);
          if (document) {
            document->setSession(RunningWorkflow::session());
            document->setChartGrid(&WorkFlow::layOnCurrentGrid);
          }
          return document;
        },
        errorText, fileName, &told);
  } else {
    // An unknown extension ends here with the light off and no message; the record has not been
    // changed.
    emit sgWorkflowStepSetGreen(kMeasurementStep, false);
    return;
  }

  if (!loaded) {
    // The light goes off even though the earlier readings come back.
    emit sgWorkflowStepSetGreen(kMeasurementStep, false);
    *record = backup;
    // Title and page are drawn from the restored record, so this has to follow the assignment of
    // the backup.
    ui_._measurementTitleLabel->setText(record->getTitle());
    drawCurrentPage();
    cursor.restore();
    if (!told)
      WorkFlow::showError(tr("%1\n\nMeasurement file:\n\n%2").arg(errorText, fileName));
    return;
  }
  // Offered for the assets only once read: a broken file must not replace
  // one of the same name there.
  if (!assetFolder.isEmpty()) {
    // Stays false when the copy throws, so the asset view is rebuilt only after a copy that
    // reported success.
    bool copied = false;
    try {
      copied = WorkspaceUtilities::copyFileToAssets(assetFolder, fileName);
    } catch (const std::exception&) {
      // Without a current workflow nothing is copied; the file is loaded.
    }
    if (copied) emit sgRebuildAssetView(type);
    // The record holds what the file holds.
    if (MeasurementWidgetForm* form = MeasurementWidgetForm::instance()) form->onReadingsKept();
  }
  checkModeRadio(record->getMeasurementMode());
  if (type == WorkflowKind::PrinterProfileLinearization) emit sgEnableIterativeWorkflow(true);
  // These boxes only inform; the file stays loaded. M0 is tested first, and the question of
  // brighteners is put only when M0 readings are there.
  if (type == WorkflowKind::PrinterProfileREZ) {
    cursor.restore();
    if (!record->hasM0Measurements())
      inform(tr("No M0 (UV-included) measurements detected"),
             tr("Please load a measurement file containing M0 and M2 measurements."));
    else if (!model_->isOpticalBrightenerPresent())
      inform(tr("No optical brighteners detected"), tr("REZ is not necessary for this paper."));
  }
  // The loaded record's conditions, standard and patches on the page; the
  // title is the file's. What the status line said of an earlier reading
  // (a wrong row, a failed scan) no longer holds.
  onUpdateView();
  ui_._messageLabel->clear();
  // Only the last suffix is cut: "matte.v2.mxf" gives "matte.v2". Save later proposes this label's
  // text as the file name.
  ui_._measurementTitleLabel->setText(QFileInfo(QDir::toNativeSeparators(fileName)).completeBaseName());
  emit sgWorkflowStepSetGreen(kMeasurementStep, true);
  emit sgWorkflowStepSetGreen(Step::REZ, false);
  // As with a profile, the device code is stored before the signals that make the device views
  // look again.
  record->setProfileDevice(record->measurementDeviceCode());
  emit sgUpdateDeviceView();
  if (ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance()) emit qa->sgUpdateDeviceView();
  // The argument is false for a single file and true for an average.
  afterAFileLoaded(false);
}

// ---- Several files: their average

void MeasurementViewBase::onMeasurementsDropped(QStringList fileNameList) {
  if (fileNameList.isEmpty() || !model_) return;
  const WorkflowKind type = RunningWorkflow::kind();
  // Printer QA does not average: the first file is loaded like a single drop and the rest of the
  // list is left alone.
  if (type == WorkflowKind::PrinterQA) {
    onMeasurementDropped(fileNameList.first());
    return;
  }
  // The whole list is tested before the question and before any reading, so one unreadable file
  // stops the average with nothing changed.
  for (const QString& name : fileNameList) {
    if (!readable(name)) {
      warn(tr("Unable to open selected measurement file"));
      return;
    }
  }
  if (!MeasurementWidgetForm::confirmLeaving()) return;
  ScopedWaitCursor cursor;
  QCoreApplication::processEvents();
  // A list that does not begin with a .mxf file ends with the light off and no message.
  if (!endsWith(fileNameList.first(), ".mxf")) {
    cursor.restore();
    emit sgWorkflowStepSetGreen(kMeasurementStep, false);
    return;
  }
  QString errorText;
  // On failure the reason comes from the model, and the title and the lights stay as they were.
  if (!model_->averageMeasurementFiles(fileNameList, errorText)) {
    cursor.restore();
    warn(errorText);
    return;
  }
  if (type == WorkflowKind::PrinterProfileLinearization) emit sgEnableIterativeWorkflow(true);
  ui_._messageLabel->clear();
  ui_._measurementTitleLabel->setText(tr("Averaged Measurements"));
  emit sgWorkflowStepSetGreen(kMeasurementStep, true);
  emit sgWorkflowStepSetGreen(Step::REZ, false);
  model_->regenerateTestChart();
  afterAFileLoaded(true);
}

// ---- Save

namespace {
QString incompleteMeasurementsText() {
  return QCoreApplication::translate("MeasurementViewBase", "The measurements are incomplete\n and cannot be saved to a file.");
}
}  // namespace

namespace {

// The conditions an export of CGATS text writes a file of: each one a patch
// was read in, M0 alone where the options say so.
QList<int> exportedConditions(TestChartInfo& record, const CGATSOptionsInfo& options) {
  // Conditions are listed once each, in the order first met. Patches read in 0, 1 and 2 give 0, 1,
  // 2; with writeM0Only they give just 0, and a record without condition 0 then gives an empty
  // list.
  QList<int> conditions;
  for (const KvCT::Patch& patch : record.getCorePatches())
    for (int i = 0; i < patch.measuredColorCount(); ++i) {
      KvCT::MeasuredColorValue* measured = nullptr;
      // An index can be without a value; it is passed over and the next one tried.
      if (!patch.measuredColorByIndex(i, measured) || !measured) continue;
      const int condition = measured->measurementCondition();
      if (!conditions.contains(condition) && (condition == 0 || !options.writeM0Only)) conditions.append(condition);
    }
  return conditions;
}

}  // namespace

// Called after a successful write. Whether the readings count as saved rests on what the file
// yields when read again, not on the writer's return value.
void MeasurementViewBase::keepWhatTheFileReadsBack(const QString& path, bool tabDelimited,
                                                  const QList<int>& cgatsConditions) {
  TestChartInfo* record = chart();
  if (!record) return;
  QList<std::shared_ptr<TestChartInfo>> readBack;
  // Tab-delimited files end in .txt too, so this flag has to be asked before the extension.
  if (tabDelimited) {
    if (std::shared_ptr<TestChartInfo> read = filereadback::tabDelimitedFile(path, *record)) readBack << read;
  } else if (endsWith(path, ".txt")) {
    // A CGATS export can consist of several files, so the conditions written are passed along and
    // more than one record may come back.
    readBack = filereadback::cgatsFiles(path, cgatsConditions, *record);
  } else if (std::shared_ptr<TestChartInfo> read =
                 filereadback::measurementDocument(path, *record, RunningWorkflow::kind())) {
    readBack << read;
  }
  // With nothing read back the function stops before keepWhatReadsBack(), so the readings are not
  // marked as kept.
  if (readBack.isEmpty()) {
    WorkFlow::showError(tr("The measurements were written to \"%1\", but the file does not read back: they are "
                           "in no file yet.")
                            .arg(QFileInfo(path).fileName()));
    return;
  }
  // A kind of file that holds less than the readings (L*a*b* without the
  // spectra) keeps nothing: the next way out asks about them.
  QList<const TestChartInfo*> files;
  // These pointers only borrow the records; readBack owns them and has to live until the call
  // below is done.
  for (const std::shared_ptr<TestChartInfo>& file : readBack) files << file.get();
  MeasurementWidgetForm::keepWhatReadsBack(files, path);
}

// Save first rules out what cannot be saved, then offers the file kinds of the workflow, writes by
// extension and filter, and at last lets the written file be read back.
void MeasurementViewBase::onSaveButtonPressed(Step step) {
  TestChartInfo* record = chart();
  if (step != kMeasurementStep || !record) return;
  if (!record->hasMeasuredCorePatches(RunningWorkflow::session())) {
    warn(tr("There are no measurements available to save."));
    return;
  }
  if (!model_ || model_->patches().isEmpty()) return;
  // Refused before the user names a file no file is written to.
  if (model_->hasIncompleteMeasurements()) {
    WorkFlow::showError(incompleteMeasurementsText());
    return;
  }
  const WorkflowKind type = RunningWorkflow::kind();
  QString name = ui_._measurementTitleLabel->text();
  if (name.isEmpty()) name = tr("My measurement");
  // A title is free text and may hold characters a file name cannot, so it is cleaned before it is
  // joined to the folder path.
  name = FolderUtils::cleanFileName(name);

  ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance();
  const QString japanColor = tr("Ondrana Japan Color CGATS CIELab (*.txt)");
  // The settings model may be null, so it is tested before it is asked. The Japan Color kind is
  // offered only for printer QA with the special wedge.
  const bool offerJapanColor = type == WorkflowKind::PrinterQA && qa && qa->usesSpecialWedge(true);
  const QString measurements = tr("Measurement Files (*%1)").arg(QStringLiteral(".mxf"));
  const QString references = tr("Reference Measurement Files (*%1)").arg(QStringLiteral(".rmxf"));
  QStringList filters;
  if (type == WorkflowKind::MeasureReferenceChart) {
    filters << references;
  } else if (type == WorkflowKind::MeasureChart) {
    filters << tr("Measurement-only Files (*%1)").arg(QStringLiteral(".cmxf"));
  } else {
    filters << measurements << references;
    if (offerJapanColor) filters << japanColor;
  }
  filters << tr("CxF Files (*%1)").arg(QStringLiteral(".cxf")) << tr("Tab Delimited Text files (TDT) (*.txt)");
  // The map is kept beyond the dialog because the chosen filter text is turned back into its key
  // below.
  const QMap<int, QString> kinds = cgatsExportKinds(record, type);
  filters << kinds.values();

  // The variable goes both ways: it preselects the filter used last in this workflow and returns
  // the one chosen. It is stored before the test for an empty path, so the choice is remembered
  // after Cancel too.
  QString chosenFilter = WorkflowSettings::instance()->lastMeasurementFilter(type, kMeasurementStep);
  const QString path = ChartFileDialog::getSaveFileName(this, tr("Save measurement"),
                                                              WorkflowModel::currentMeasurementsPath() + name,
                                                              filters.join(QStringLiteral(";;")), &chosenFilter);
  WorkflowSettings::instance()->setLastMeasurementFilter(type, kMeasurementStep, chosenFilter);
  if (path.isEmpty()) return;

  bool written = false;
  QList<int> cgatsConditions;
  // Tab-delimited and CGATS files share .txt, so the filter text has to tell them apart. Any
  // translation of that filter must keep "(TDT)" in it.
  if (endsWith(path, ".txt") && chosenFilter.contains(QLatin1String("(TDT)"))) {
    TabDelimitedInfo options;
    options.colorSpaceIndex = record->colorSpace;
    TabDelimitedFileDialog dialog(record, &options, MessagePresenter::ownerWindow());
    written = dialog.writeTabDelimitedFile(path);
    // The user's Cancel of its fields wrote nothing, and is no failure.
    if (written && dialog.cancelled()) return;
  } else if (!endsWith(path, ".txt")) {
    written = model_->saveMeasurementFile(path);
  } else {
    CGATSOptionsInfo options;
    if (offerJapanColor && chosenFilter == japanColor) {
      // This number lies outside the keys 0 to 4 of cgatsExportKinds(), so it cannot be mistaken
      // for one of them.
      options.selectedCGATSVersion = 7;
    } else {
      // The filter text is looked up backwards: "Gravenor5 CGATS CIELab (*.txt)" gives 4. A text
      // that is not in the map gives 0.
      const int version = kinds.key(chosenFilter, 0);
      options.selectedCGATSVersion = version;
      if (version == 2) {
        CGATSWrapper::loadOptions(options);
        // Set again after loadOptions(), so that stored options cannot change the version chosen.
        // The values below likewise come from the present readings and settings, not from the last
        // export.
        options.selectedCGATSVersion = 2;
        options.writeInkColorValues = model_->hasDeviceValues();
        options.writeDensity = OndranaSettings::instance()->includeDensity();
        options.writeMinusPaper = OndranaSettings::instance()->minusPaper();
        options.controlWedgeType = type == WorkflowKind::PrinterQA && qa ? qa->controlWedgeType() : -1;
        CGATSOptionsDialog dialog(record, options, MessagePresenter::ownerWindow());
        // Cancel returns before anything is written, and the options are stored only once they
        // were accepted.
        if (CGATSDialogRunner::current().run(dialog) != QDialog::Accepted) return;
        options = dialog.options();
        CGATSWrapper::saveOptions(options);
      }
    }
    written = model_->exportCgatsFiles(path, options);
    // Worked out with the options as they stand after the dialog, so the read-back looks for the
    // conditions this export was asked to write.
    cgatsConditions = exportedConditions(*record, options);
  }
  if (written) {
    emit sgRebuildAssetView(type);
    keepWhatTheFileReadsBack(path, chosenFilter.contains(QLatin1String("(TDT)")), cgatsConditions);
    return;
  }
  // The file and the reason, where the writer gave one.
  const QString why = endsWith(path, ".txt") ? QString() : model_->saveFailure();
  // Incomplete readings are named first, then the writer's reason, then the bare sentence. Text
  // exports have no reason to add, since saveFailure() is asked only for files written by
  // saveMeasurementFile().
  WorkFlow::showError(model_->hasIncompleteMeasurements() ? incompleteMeasurementsText()
                      : why.isEmpty() ? tr("Error saving measurement data to file.")
                                      : tr("Error saving measurement data to file.") + QStringLiteral("\n\n") + why);
}
