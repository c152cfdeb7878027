// The patch set's files and imports: patch-set and CxF3 files, CGATS text,
// profiles (embedded patch sets, the profile to optimise), linearisation
// results, pictures and spot-colour files.
#include "patchsets/PatchSetModel.h"
#include "widgets/SelectMeasurementConditionDialog.h"

#include "formats/cgats/CGATSFile.h"
#include "formats/cgats/CGATSHeaderInfo.h"
#include "formats/cgats/CGATSOptionsInfo.h"
#include "formats/cgats/CGATSWrapper.h"
#include "widgets/CGATSOptionsDialog.h"
#include "core/ColorValue.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "formats/cxf3/CxfFile.h"
#include "formats/cxf3/CxfWrapper.h"
#include "widgets/ImagePatchSetModel.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "patchsets/PatchSetFileHelpers.h"
#include "core/PatchVec.h"
#include "core/Settings.h"
#include "workflow/StringsFactory.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "core/UniStringHolder.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace patchsetfiles {

// The pattern is matched as plain text in any case, asterisk included: "*.pxf" is found in a
// filter such as "Patch set (*.PXF)", but a bare file name does not match it.
bool filterNames(const QString& filter, const char* pattern) {
  return filter.contains(QLatin1String(pattern), Qt::CaseInsensitive);
}

// The folder the thumbnails go to: private to the process, removed at exit,
// so no other program's "image_temp.png" is overwritten or read.
QTemporaryDir& thumbnailFolder() {
  // Made on the first call and kept for the rest of the run, so callers may hold on to the
  // reference.
  static QTemporaryDir folder;
  return folder;
}

} // namespace patchsetfiles

using namespace patchsetfiles;

// ---- Saving

bool PatchSetModel::savePatchSet(const QString& path, const QString& selectedFilter) {
  // Cleared before anything can fail, so that a false from an empty path or a failed write is not
  // taken for the cancel of an earlier save.
  saveCancelled_ = false;
  if (path.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("Empty patch set path"));
    return false;
  }
  const QString earlierName = chart->getFileBaseName();
  // The record carries the new name before a writer gets it. Only the last suffix is cut, so
  // "a.b.pxf" gives "a.b". The earlier name is kept for a cancelled CGATS export, which puts it
  // back.
  chart->setFileBaseName(QFileInfo(path).completeBaseName());
  // The chosen filter decides the format; the suffix of the path is not looked at. The CxF kinds
  // are tested first, so a filter that also names CGATS would still be written as CxF.
  if (filterNames(selectedFilter, "*.pxf") || filterNames(selectedFilter, "*.cxf")) {
    if (!patchsetio::writeCxfPatchSet(cxfWrapper, *chart, path)) return false;
  } else if (filterNames(selectedFilter, "CGATS")) {
    // The rows and columns come from the generator that laid the chart out; without one the export
    // uses what the record already holds.
    if (chartGenerator) {
      chart->setNumberPatchRows(chartGenerator->getNumberPatchRows());
      chart->setNumberPatchColumns(chartGenerator->getNumberPatchColumns());
    }
    CGATSWrapper writer;
    // A false here means either a cancelled options dialog or a failed write, and only cancelled()
    // tells them apart. Callers see the difference through saveCancelled().
    if (!writer.exportWithOptions(path, *chart, RunningWorkflow::session(), selectedFilter, &CGATSOptionsDialog::chooseCustomOptions)) {
      saveCancelled_ = writer.cancelled();
      if (saveCancelled_)
        chart->setFileBaseName(earlierName);  // a cancel changes nothing
      else
        logError(LOG_LOCATION, QStringLiteral("Could not save file, error writing CGATS. filename: %1").arg(path));
      return false;
    }
  } else {
    return patchsetio::refuseUnknownKind(selectedFilter, path);
  }
  logInfo(QStringLiteral("Saved Patch Set: ") + path);
  return true;
}

// ---- Loading

PatchSetModel::CgatsLoad PatchSetModel::loadCgatsPatchSet(const QString& path, bool& handedOnResult) {
  // The REZ workflow is refused before the file is opened: the reason goes to the log only, and
  // the chart is untouched.
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileREZ) {
    logError(LOG_LOCATION,
             QStringLiteral("CGATs patch file %1 not compatible with REZ workflow.").arg(QFileInfo(path).fileName()));
    return CgatsLoad::Failed;
  }
  CGATSOptionsInfo options;
  std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(path, options));
  if (!reader) {
    WorkFlow::showError(tr("Error opening CGATS file: \n\n%1.").arg(path));
    return CgatsLoad::Failed;
  }
  reader->setTargetsOnly(true);
  // The reader fills a copy of the chart and hands it over only once the
  // whole file was read, so a failure leaves the chart as it was.
  CGATSHeaderInfo header;
  // Starts as a failure code. Below, 2 and 3 end in the error box, 4 asks for a second try on a
  // converted copy, 0 goes on to the locking steps, and any other value, say 1, returns Loaded
  // without them.
  int result = 2;
  {
    // The braces end the wait cursor before the error box further down can open.
    ScopedWaitCursor wait;
    try {
      result = reader->load(path, *chart, header, RunningWorkflow::session(), &SelectMeasurementConditionDialog::askForCgatsLoad);
    } catch (...) {
      logError(LOG_LOCATION, QStringLiteral("Unable to load file: %1").arg(path));
      result = 2;
    }
  }
  // The reader is gone before the same file is copied and loaded a second time.
  reader.reset();
  if (result == 2 || result == 3) {
    WorkFlow::showError(tr("Error reading CGATS file: \n\n%1.").arg(path));
    return CgatsLoad::Failed;
  }
  // The copy goes through the whole of loadPatchSet again, which sends its own signals and sets
  // the protection. HandedOn tells the outer call to return that result as it is, so its own
  // closing steps do not run on top. The copy is deleted whether or not it loaded.
  if (result == 4) {
    const QString unixCopy = CGATSFile::copyWithUnixLineEnds(path);
    if (unixCopy.isEmpty() || !QFileInfo::exists(unixCopy)) {
      handedOnResult = false;
      return CgatsLoad::HandedOn;
    }
    handedOnResult = loadPatchSet(unixCopy);
    QFile::remove(unixCopy);
    return CgatsLoad::HandedOn;
  }
  if (result != 0) return CgatsLoad::Loaded;
  numberOfPatches = chart->getNumberCorePatches();
  // In the optimisation workflow the lock is left as it was; in the others a set that gets this
  // far is locked.
  if (RunningWorkflow::kind() != WorkflowKind::PrinterProfileOptimization) chart->setLockWriteProtection(true);
  KvCT::PatchVec(chart->getCorePatches()).clearMeasurements();
  chart->updateAllPatches();
  emit sgUpdateView();
  return CgatsLoad::LoadedProtected;
}

// The suffix picks the reader: "txt" is CGATS, "cxf" is a CxF3 import, and anything else is read
// as patch-set text. All but a handed-on CGATS file then share the closing steps, which record the
// patch count, ask for a new chart picture and publish the write protection.
bool PatchSetModel::loadPatchSet(const QString& path) {
  QFile file(path);
  // Opened here for every kind, even those whose readers take the path, so an unreadable file
  // stops before the step signal goes out.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    logError(LOG_LOCATION, QStringLiteral("Unable to load file: %1").arg(path));
    return false;
  }
  emit sgAnimateUpdate(Step::PatchSet);
  const QString suffix = QFileInfo(path).suffix().toLower();
  bool loaded = false;
  bool writeProtected = false;
  if (suffix == QLatin1String("txt")) {
    file.close();
    bool handedOn = false;
    switch (loadCgatsPatchSet(path, handedOn)) {
      // Leaves at once: the nested load has already set the count and the protection, and
      // writeProtected is still false here.
      case CgatsLoad::HandedOn: return handedOn;
      case CgatsLoad::LoadedProtected: loaded = writeProtected = true; break;
      case CgatsLoad::Loaded: loaded = true; break;
      case CgatsLoad::Failed: break;
    }
  } else if (suffix == QLatin1String("cxf")) {
    file.close();
    // An imported set is write-protected exactly when the import succeeds.
    loaded = writeProtected = importCxfPatches(path);
  } else {
    QTextStream stream(&file);
    // Without a codec Qt 5 would decode by the system locale and could garble names outside ASCII.
    stream.setCodec("UTF-8");
    const QString text = stream.readAll();
    file.close();
    if (loadFromCxf(UniStringHolder(text), QFileInfo(path).completeBaseName())) {
      loaded = true;
      // Here the protection is whatever the file stored in the record, not forced on as for the
      // other two kinds.
      writeProtected = chart->getWriteProtected();
      emit sgUpdateColorGroupsView(chart->getNumberSpotPatches() > 0, chart->getNumberImagePatches() > 0);
    }
  }
  // A failed load keeps the earlier count, so requestedNumberOfPatches() still gives what it gave
  // before.
  if (loaded) {
    numberOfPatches = chart->getNumberCorePatches();
    emit sgGenerateTestChartPixmap();
  }
  // Runs after a failed load as well, then with writeProtected false. The signal leaves before the
  // record is changed, so a directly connected slot must use the argument and not ask the chart.
  emit sgUpdateWriteProtection(chart->getLockWriteProtection(), writeProtected);
  chart->setWriteProtected(writeProtected);
  return loaded;
}

bool PatchSetModel::importCxfPatches(const QString& path) {
  logInfo(QStringLiteral("CxF3: import patches from file '%1'").arg(path));
  ScopedWaitCursor wait;
  // Replaces the file of an earlier import; the new one stays with the model after the call.
  cxfFile = std::make_unique<CxfFile>();
  if (!cxfFile->open(path)) return false;
  emit sgAnimateUpdate(Step::PatchSet);
  if (!cxfFile->parse()) return false;
  // Only colour groups that match the running workflow's chart colour space are offered; a file
  // without one is refused and the set stays as it is.
  const int code = colorSpaceForDeviceColorSpace(RunningWorkflow::testChartColorSpace());
  QStringList groups;
  if (!cxfFile->getColorGroups({code}, groups) || groups.isEmpty()) return false;
  QString group;
  if (groups.size() == 1) {
    group = groups.first();
  } else {
    // The wait cursor is lifted before the user is asked. A single group is taken without asking,
    // and no choice, seen as an empty name, ends the import.
    wait.restore();
    CxfWrapper* converter = cxfWrapper ? cxfWrapper : CxfWrapper::instance();
    converter->askMeasurementDataType(groups, group);
    if (group.isEmpty()) return false;
  }
  // Read into a list of our own: a group that fails half way leaves the set.
  QList<KvCT::Patch> patches;
  if (!cxfFile->getTargetColors(group, code, patches)) return false;
  chart->setCorePatches(patches);
  emit sgUpdateView();
  return true;
}

bool PatchSetModel::loadFromCxf(const UniStringHolder& cxfText, const QString& name) {
  if (!cxfWrapper) return false;
  UniStringHolder text(cxfText.text());
  if (!cxfWrapper->deSerializeFromCxf(text, *chart, RunningWorkflow::kind(), Step::PatchSet)) return false;
  // Passing false keeps this silent: views are told once, after the chart is laid out.
  refreshPatchColors(false);
  chart->setFileBaseName(name);
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileOptimization) {
    emit sgUpdateColorGroupsView(chart->getNumberSpotPatches() > 0, chart->getNumberImagePatches() > 0);
    // The stored set names its profile, whose anchor data are read again for the standard and
    // colour space. The result is not checked, so the patch set counts as loaded even if the
    // profile is refused.
    if (optimizeProfileExists()) loadFromProfile(chart->getOptimizeProfile(), false);
  }
  layOutChart();
  emit sgUpdateView();
  return true;
}

bool PatchSetModel::loadPatchSetFromProfile(const QString& profilePath) {
  emit sgAnimateUpdate(Step::PatchSet);
  const QString text = cxfWrapper ? cxfWrapper->profileCxfData(profilePath) : QString();
  if (text.isEmpty()) return false;
  // The suffix stays in the name here: "Press.icc" is recorded as "Press.icc", where loadPatchSet
  // would record "Press".
  return loadFromCxf(UniStringHolder(text), QFileInfo(QDir::toNativeSeparators(profilePath)).fileName());
}

// ---- The profile to optimise

bool PatchSetModel::loadFromProfile(const QString& profilePath, bool convertSpotColors) {
  const WorkflowKind type = RunningWorkflow::kind();
  // An empty path clears the profile and resets the standard to -1, yet returns false, so
  // setOptimizeProfile stops there without regenerating or updating the view.
  if (profilePath.isEmpty()) {
    chart->setCalibrationStandard(-1, type);
    chart->setOptimizeProfile(QString());
    return false;
  }
  int version = 0;
  std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::openFromProfile(profilePath, version));
  if (!document) {
    WorkFlow::showError(tr("Error opening profile file: \n'%1'.").arg(profilePath));
    return false;
  }
  // The anchor data go into a record of their own, so a read that fails or throws leaves the chart
  // alone.
  TestChartInfo anchor;
  bool read = false;
  try {
    read = document->loadTestChart(anchor, type);
  } catch (...) {
    read = false;
  }
  if (!read) {
    logError(LOG_LOCATION, QStringLiteral("Error loading anchor CxF data from profile '%1'.").arg(profilePath));
    return false;
  }
  QMap<QString, QString> attributes;
  document->customAttributes(attributes);
  const QString instrument = Utilities::instrumentNameFromMap(attributes);
  // A profile that names no instrument passes this check.
  if (!instrument.isEmpty() && isDiscontinuedDevice(instrument)) {
    // Takes one override cursor off, so the warning does not appear under a wait cursor.
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    emit sgDisplayDiscontinuedWarning(
        tr("The file \"%1\" was created by the %2 device. Ondrana no longer supports the %2 and its measurement data "
           "can not be used for Profile optimization.")
            .arg(document->name(), instrument));
    chart->setMeasurementDevice(0);
    return false;
  }
  // The anchor data are read: only now does the workflow start afresh, so a
  // refused profile leaves the standards the current one recorded.
  if (WorkFlow* workflow = WorkFlow::createInstance(type))
    workflow->setCalibrationStandard(1, anchor.getCalibrationStandard());
  if (type == WorkflowKind::PrinterProfileOptimization) chart->setProfileDevice(anchor.measurementDeviceCode());
  chart->setCalibrationStandard(anchor.getCalibrationStandard(), type);
  // Also decides which results folder isValidLinearizationFile searches from now on.
  chart->colorSpace = KvCT::ColorValue::getProfileColorSpace(profilePath);
  chart->setOptimizeProfile(profilePath);
  // Comes after the record has the new profile and colour space, since the conversion is meant for
  // that profile.
  if (convertSpotColors) chart->updateSpotColorsWithProfile();
  return true;
}

bool PatchSetModel::setOptimizeProfile(const QString& profilePath) {
  if (!loadFromProfile(profilePath, true)) return false;
  // Patches are made again only if a count has been set. The picture's colours are converted
  // through the profile, so they are extracted again too, silently, and one view update covers
  // both.
  if (numberOfPatches > 0) generatePatches();
  if (imageExists()) setImage(chart->getImagePath(), chart->getNumberImagePatches(), false);
  emit sgUpdateView();
  return true;
}

bool PatchSetModel::isDiscontinuedDevice(const QString& instrumentName) {
  return Utilities::isSpotInstrumentName(instrumentName.toUtf8());
}

// ---- Linearisation files

bool PatchSetModel::isValidLinearizationFile(const QString& name) {
  // The name comes without folder or suffix and is looked up under the chart's colour space, so a
  // name valid for one space may be missing for another.
  const QString path = WorkspaceUtilities::linearizationResultsPath(chart->colorSpace) + name + QStringLiteral(".rxf");
  // A missing result is no linearisation; the reader would raise a box.
  if (!QFileInfo::exists(path)) return false;
  QList<KvCT::Patch> patches;
  QMap<QString, QString> attributes;
  try {
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::open(path, version));
    if (!document || !document->readMeasurements(patches, attributes)) return false;
  } catch (...) {
    return false;
  }
  // A missing or non-numeric step count converts to 0 and is refused, as is a result without
  // patches.
  return attributes.value(QStringLiteral("numLinearSteps")).toInt() >= 1 && !patches.isEmpty();
}

bool PatchSetModel::setLinearizationFile(const QString& name) {
  // The "none" text needs no file and must match exactly in case. A refused name leaves the
  // recorded one and the patches as they were.
  if (name.compare(StringsFactory::instance()->noneText, Qt::CaseSensitive) == 0 || isValidLinearizationFile(name)) {
    chart->setLinearMeasurements(name);
    generatePatches();
    return true;
  }
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                         tr("Invalid linearization file"),
                         tr("The linearization file selected is invalid. Please recreate the linearization file for "
                            "your printer and try again."));
  return false;
}

void PatchSetModel::setLinearizationFilePath(const QString& path) {
  if (!path.endsWith(QLatin1String(".rxf"), Qt::CaseInsensitive)) return;
  // Only the name is used: "Gloss.v2.rxf" becomes "Gloss.v2" and is then sought in the results
  // folder, wherever the given path pointed.
  setLinearizationFile(QFileInfo(path).completeBaseName());
  emit sgUpdateView();
}

void PatchSetModel::selectLinearizationFile(const QString& name) {
  setLinearizationFile(name);
  // Sent even after a refusal, so the page can go back to showing the name still recorded.
  emit sgUpdateView();
}

// ---- Colours from a picture

QString PatchSetModel::createThumbnail(const QString& imagePath) {
  return ImagePatchSetModel::writeThumbnail(imagePath, thumbnailFolder());
}

bool PatchSetModel::extractColorsFromImage(const QString& imagePath, int numberOfColors) {
  const QString profile = chart->getOptimizeProfile();
  // The colours are converted through the profile to optimise, so without a colour space for it,
  // reported as -1, there is nothing to extract with.
  if (KvCT::ColorValue::getProfileColorSpace(profile) == -1) {
    logError(LOG_LOCATION, QStringLiteral("Unable to extract colors from image: %1").arg(imagePath));
    return false;
  }
  QList<KvCT::Patch> patches;
  if (!ImagePatchSetModel::extractConvertedColors(imagePath, numberOfColors, profile, patches)) return false;
  chart->setImagePatches(patches);
  return true;
}

bool PatchSetModel::setImage(const QString& imagePath, int numberOfColors, bool notify) {
  const QString thumbnail = createThumbnail(imagePath);
  // Colours are taken from the thumbnail, not the full picture, and the thumbnail is deleted
  // whether or not that works.
  const bool extracted = extractColorsFromImage(thumbnail, numberOfColors);
  if (!thumbnail.isEmpty()) QFile::remove(thumbnail);
  if (!extracted) {
    chart->setImagePath(QString());
    logError(LOG_LOCATION, QStringLiteral("Error extracting colors from image %1").arg(imagePath));
    return false;
  }
  // The original path is recorded, because the thumbnail is gone and a later change of count or
  // profile reads the picture again.
  chart->setImagePath(imagePath);
  layOutChart();
  if (notify) emit sgUpdateView();
  return true;
}

void PatchSetModel::setNumberOfImageColors(int numberOfColors) {
  // Without a picture the new count is dropped, not remembered.
  if (imageExists()) setImage(chart->getImagePath(), numberOfColors, true);
}

// ---- Spot colours from a file

bool PatchSetModel::addSpotColorsFromFile(const QString& path, bool notify) {
  QList<KvCT::Patch> patches;
  int state = 0;
  CxfWrapper* converter = cxfWrapper ? cxfWrapper : CxfWrapper::instance();
  // A file that reads well but holds no colours is treated as a failure. Colours found are added
  // to the spot colours already there.
  if (!converter->readMeasurementColorsFromFile(chart->getOptimizeProfile(), path, chart, patches, state) ||
      patches.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("Error loading patch file : %1").arg(path));
    return false;
  }
  chart->addSpotColors(patches);
  if (notify) emit sgUpdateView();
  return true;
}
