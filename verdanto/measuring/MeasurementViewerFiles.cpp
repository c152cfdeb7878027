// CxF3 load and save of the chart on display.
#include "MeasurementViewer.h"

#include "AppFileTypes.h"
#include "CxF3.h"
#include "Errors.h"
#include "Extensions.h"
#include "GlobalAccess.h"
#include "Localize.h"
#include "MeasurementChart.h"
#include "MeasuringDialogs.h"
#include "TheDeviceSelection.h"
#include "kvLabel.h"
#include "kvPushButton.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The workflow pages that hold a measuring step.
const char* const kWorkflowKinds[] = {"ProfileWidget", "OptimizeWidget", "VerifyWidget"};

QString unqualifiedClassName(const QObject* object) {
  const QString name = QString::fromLatin1(object->metaObject()->className());
  const int colons = name.lastIndexOf(QStringLiteral("::"));
  return colons < 0 ? name : name.mid(colons + 2);
}

} // namespace

QString MeasurementViewer::workflowKind() const {
  // The nearest workflow page above the button, however many containers
  // its pages put between them (a page panel of the workflow's own among
  // them): a container's name would name a folder no workflow uses.
  for (const QObject* at = loadCxFButton_->parent(); at; at = at->parent()) {
    const QString name = unqualifiedClassName(at);
    for (const char* kind : kWorkflowKinds)
      if (name == QLatin1String(kind))
        return name;
  }
  return QString();
}

QString MeasurementViewer::measurementFolderName(const QString& kind) {
  if (kind.isEmpty())
    return QString();
  return QString(kind).replace(QStringLiteral("Widget"), QStringLiteral("Measurements"));
}

QString MeasurementViewer::defaultSaveName(const QString& base, int64_t condition, bool ondranaFlavour) {
  const QString name = base + QStringLiteral(" M") + QString::number(condition) + QStringLiteral(".cxf");
  return ondranaFlavour ? Localize::klOndranaOnlyExport() + QLatin1Char('_') + name : name;
}

QString MeasurementViewer::saveTarget(const QString& chosen) {
  if (chosen.right(4).compare(QStringLiteral(".cxf"), Qt::CaseInsensitive) == 0)
    return chosen;
  return chosen + QStringLiteral(".cxf");
}

QString MeasurementViewer::measurementFolder() const {
  const QString name = measurementFolderName(workflowKind());
  if (name.isEmpty())
    return QString();
  const QString documents = Extensions::getDocumentsFolder();
  if (documents.isEmpty() || !QFileInfo(documents).isDir())
    return QString();
  const QString folder = QDir(documents).filePath(name);
  if (!QFileInfo(folder).isDir())
    QDir().mkpath(folder);
  return QFileInfo(folder).isDir() ? folder : QString();
}

void MeasurementViewer::LoadCxFButton_Initialization() {
  if (workflowKind() == QLatin1String("OptimizeWidget"))
    loadCxFButton_->hide();
  loadCxFButton_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  loadCxFButton_->setCaption(Localize::klLoad() + QStringLiteral("..."));
}

void MeasurementViewer::SaveCxFButton_Initialization() {
  if (workflowKind() == QLatin1String("OptimizeWidget"))
    saveCxFButton_->hide();
  saveCxFButton_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  saveCxFButton_->setCaption(Localize::klSave() + QStringLiteral("..."));
}

void MeasurementViewer::LoadCxFButton_Action() {
  // The load and the clear need a chart; the step shows one whenever the
  // button can be pressed.
  auto chart = measureDisplay_->getTarget();
  if (!chart)
    return;
  // Load is a way out of the readings like any other: those that no file
  // keeps are asked about by the one question (Stay loads nothing), which
  // no opt-out skips. The warning and its opt-out cover only readings that
  // a file keeps.
  if (holdsUnkeptReadings()) {
    if (!mayLetUnkeptGo())
      return;
  } else if (measureDisplay_->pageHasData && !GlobalAccess::dontShowImportOverwriteWarning() &&
             !MeasuringDialogs::loadWarning()) {
    return;
  }
  const QString folder = measurementFolder();
  if (folder.isEmpty())
    return;
  const int64_t condition = TheDeviceSelection::GetCurrentMMode();
  // The file fills the chart on screen: it stays the chart of its standard
  // by name, whatever chart format the file names.
  const QString chartName = chart->getTestChartName();
  MeasuringDialogs::FileRequest request;
  request.folder = folder;
  request.prompt = Localize::klLoadCxF3data();
  request.title = Localize::klLoad() + QStringLiteral(" CxF3");
  request.filter = QStringLiteral("CxF3 (*.cxf *.cxf3 *.xml)");
  const QString file = MeasuringDialogs::openFile(request);
  if (file.isEmpty())
    return;
  // The old measurements go only once the file has been read and every
  // question answered: a file the reader rejects leaves the chart as it was.
  bool cleared = false;
  const bool loaded = Utilities::ImportCxF3(file, condition, chart, MeasuringDialogs::readerDialogs(), [this, &cleared] {
    cleared = true;
    measureDisplay_->clearAllMeasurementsForLoad();
  });
  if (!loaded) {
    // The reader may have set the file's condition on its way before the
    // user cancelled: the chart measures on under its own.
    const qint64 held = chart->getMeasuredCondition();
    const qint64 own = held >= 0 ? held : condition;
    if (TheDeviceSelection::GetCurrentMMode() != own)
      TheDeviceSelection::ChangeMMode(own, true);
    // Cleared for a file the user then cancelled, the chart holds no file:
    // it asks for its first row as any new chart does, or every scan would
    // be turned away as a row asked for before the load.
    if (cleared)
      measureDisplay_->goOnFromFirstRowWithoutReadings();
  }
  devControl_->update();
  if (loaded) {
    chart->setTestChartName(chartName);
    measureDisplay_->wasImported = true;
    markKept();
    // A file saved part-way is measured on from where it ends.
    measureDisplay_->goOnFromFirstRowWithoutReadings();
  }
  measureDisplay_->ping();
}

void MeasurementViewer::SaveCxFButton_Action() { saveMeasurements(); }

bool MeasurementViewer::saveMeasurements() {
  const bool ondrana = MeasuringDialogs::shiftHeld();
  if (ondrana)
    MeasuringAlerts::showMessage(Localize::klSaveCxF3OndranaOnly());
  const auto chart = measureDisplay_->getTarget();
  if (!chart)
    return false;
  const QString kind = workflowKind();
  const QString folder = measurementFolder();
  if (folder.isEmpty())
    return false;
  QString base;
  if (kind == QLatin1String("ProfileWidget") || kind == QLatin1String("OptimizeWidget"))
    base = targetName_->text();
  else if (kind == QLatin1String("VerifyWidget"))
    base = chart->getTestChartFormat();
  else
    base = Localize::klSavedScanData();
  MeasuringDialogs::FileRequest request;
  request.folder = folder;
  request.prompt = Localize::klSaveScannedinCxF3();
  request.title = Localize::klSave() + QStringLiteral(" CxF3");
  // The chart's own condition: the panel may show another workflow's.
  const int64_t held = chart->getMeasuredCondition();
  request.suggestedName =
      defaultSaveName(base, held >= 0 ? held : TheDeviceSelection::GetCurrentMMode(), ondrana);
  request.filter = AppFileTypes::CxF3().qtFilter();
  QString target;
  for (;;) {
    const QString chosen = MeasuringDialogs::saveFile(request);
    if (chosen.isEmpty())
      return false;
    target = saveTarget(chosen);
    // The dialog confirmed only the name the user chose. When the ending
    // leads to another file that exists, the dialog comes back on that file,
    // so that replacing it is confirmed there (or another name chosen).
    if (target == chosen || !QFileInfo::exists(target))
      break;
    request.folder = QFileInfo(target).absolutePath();
    request.suggestedName = QFileInfo(target).fileName();
  }
  try {
    if (ondrana)
      Utilities::ExportCxF3_OndranaOnly(target, chart.get());
    else
      Utilities::ExportCxF3_VDT(target, chart.get());
  } catch (const vdt::shell::SaveFailedException& error) {
    // The measurements stay in no file: the user is told, and a quit that
    // asked for the save does not go on.
    MeasuringAlerts::showMessage(QStringLiteral("The measurements could not be saved: %1")
                                     .arg(QString::fromUtf8(error.what())));
    return false;
  }
  markKept();
  return true;
}
