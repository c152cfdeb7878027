/*
 * Loads, edits and saves the one chart record behind the patch set editor. Loading picks a reader
 * by file suffix, and for .txt also by the chosen filter; the readers fill a separate record or
 * list that reaches the chart only on success, so a failed read leaves the set as it was. A new
 * chart goes through replaceChart, and sgUpdateView then tells the view to redraw. Saving picks
 * the writer by filter text alone. The colour space for extra inks comes from RunningWorkflow, not
 * from the chart, so the two have to agree before display colours are refreshed.
 */
#include "patchsets/PatchSetEditorModel.h"
#include "widgets/SelectMeasurementConditionDialog.h"

#include "formats/cgats/CGATSFile.h"
#include "formats/cgats/CGATSHeaderInfo.h"
#include "formats/cgats/CGATSOptionsInfo.h"
#include "formats/cgats/CGATSWrapper.h"
#include "widgets/CGATSOptionsDialog.h"
#include "core/Product.h"
#include "formats/cxf3/CxfFile.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "patchsets/PatchSetFileHelpers.h"
#include "core/PatchVec.h"
#include "core/PlusNColorInfo.h"
#include "core/Settings.h"
#include "widgets/TabDelimitedFileDialog.h"
#include "core/UniStringHolder.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "formats/cgats/XMLTessvaneFile.h"
#include "widgets/BackgroundTask.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

namespace patchseteditormodel {

// The match is case-sensitive and finds the text anywhere in the filter, so "*.TXT" does not count
// as "*.txt".
bool filterHas(const QString& filter, const char* text) { return filter.contains(QLatin1String(text)); }

Logger* mainLog() { return Logger::instance(Product::applicationName() + QLatin1String("Logger.txt")); }

} // namespace patchseteditormodel

namespace pem = patchseteditormodel;

// The pointer may be null: the loaders that need it either return false or fall back to the shared
// converter.
PatchSetEditorModel::PatchSetEditorModel(CxfWrapper* cxf) : cxfWrapper(cxf) {}

PatchSetEditorModel::~PatchSetEditorModel() = default;

// Directly connected slots run while the old chart is still in place. The record is assigned to
// rather than replaced by another object, so references from testChartInfo() stay valid.
void PatchSetEditorModel::replaceChart(const TestChartInfo& read) {
  if (read.colorSpace != chart.colorSpace) emit sgColorSpaceChanged(read.colorSpace);
  chart = read;
}

// ---- Loading

bool PatchSetEditorModel::loadPatchSet(const QString& path, const QString& selectedFilter) {
  // Cleared first so that a cancel or reason from an earlier Tessvane load is not reported for
  // this one.
  lastLoadCancelled_ = false;
  lastLoadReason_.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    logError(LOG_LOCATION, QStringLiteral("Unable to load file: %1").arg(path));
    return false;
  }
  emit sgAnimateUpdate(Step::PatchSetEditor);
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("txt")) {
    file.close();
    // CGATS and tab-delimited files share the .txt suffix, so only the filter can tell them apart.
    return pem::filterHas(selectedFilter, "(TDT)") ? importTabDelimited(path) : importCgats(path, selectedFilter);
  }
  if (suffix == QLatin1String("cxf")) {
    file.close();
    return importCxfPatches(path);
  }
  // importTessvaneXml neither refreshes the display colours nor signals the view, so both happen
  // here; other callers must do the same.
  if (suffix == QLatin1String("xml")) {
    file.close();
    if (!importTessvaneXml(path)) return false;
    refreshPatchColors();
    emit sgUpdateView();
    return true;
  }
  // Any other suffix, .pxf included, is read as CxF text. The codec is set because the stream
  // would otherwise decode with the system's locale and could garble non-ASCII names.
  QTextStream stream(&file);
  stream.setCodec("UTF-8");
  const QString text = stream.readAll();
  file.close();
  return loadFromCxf(UniStringHolder(text), QFileInfo(path).completeBaseName());
}

bool PatchSetEditorModel::importCgats(const QString& path, const QString& selectedFilter) {
  CGATSOptionsInfo options;
  std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(path, options));
  if (!reader) return false;
  reader->setTargetsOnly(true);
  // Read into a copy: a reader that fails half way must leave the set.
  TestChartInfo read(chart);
  CGATSHeaderInfo header;
  // Starts as a failure code; only 0 and 4 are treated specially below, and any other value ends
  // in false.
  int result = 2;
  {
    ScopedWaitCursor wait;
    try {
      result = reader->load(path, read, header, RunningWorkflow::session(), &SelectMeasurementConditionDialog::askForCgatsLoad);
    } catch (...) {
      logError(LOG_LOCATION, QStringLiteral("Unable to load file: %1").arg(path));
      result = 2;
    }
  }
  reader.reset();
  if (result == 0) {
    // Has to come before replaceChart, which assigns this record to the chart.
    KvCT::PatchVec(read.getCorePatches()).clearMeasurements();
    replaceChart(read);
    emit sgUpdateView();
    return true;
  }
  // Code 4 means another try on a copy with Unix line ends. The copy goes back through
  // loadPatchSet with the same filter and is removed whether or not that load succeeds.
  if (result == 4) {
    const QString unixCopy = CGATSFile::copyWithUnixLineEnds(path);
    if (unixCopy.isEmpty() || !QFileInfo::exists(unixCopy)) return false;
    const bool loaded = loadPatchSet(unixCopy, selectedFilter);
    QFile::remove(unixCopy);
    return loaded;
  }
  return false;
}

// Starting from a copy of the chart carries its other settings over, and its colour space becomes
// the dialog's starting choice. A result of 0 means success.
bool PatchSetEditorModel::importTabDelimited(const QString& path) {
  TestChartInfo read(chart);
  TabDelimitedInfo options;
  options.colorSpaceIndex = read.colorSpace;
  TabDelimitedFileDialog dialog(&read, &options, MessagePresenter::ownerWindow());
  if (dialog.readTabDelimitedData(path, &read, false) != 0) return false;
  replaceChart(read);
  emit sgUpdateView();
  return true;
}

// Reads into a new record, so nothing of the old chart carries over. The title is set after
// replaceChart, which would otherwise overwrite it.
bool PatchSetEditorModel::loadFromCxf(const UniStringHolder& cxfText, const QString& title) {
  if (!cxfWrapper) return false;
  UniStringHolder text(cxfText.text());
  TestChartInfo read;
  if (!cxfWrapper->deSerializeFromCxf(text, read, RunningWorkflow::kind(), Step::PatchSet)) return false;
  replaceChart(read);
  refreshPatchColors();
  chart.setFileBaseName(title);
  emit sgUpdateView();
  return true;
}

bool PatchSetEditorModel::loadPatchSetFromProfile(const QString& profilePath) {
  // The title keeps the extension here: "press.icc" stays "press.icc", whereas loading "press.pxf"
  // as a file gives "press".
  const QString name = QFileInfo(QDir::toNativeSeparators(profilePath)).fileName();
  emit sgAnimateUpdate(Step::PatchSetEditor);
  const QString text = cxfWrapper ? cxfWrapper->profileCxfData(profilePath) : QString();
  if (text.isEmpty()) return false;
  return loadFromCxf(UniStringHolder(text), name);
}

bool PatchSetEditorModel::importCxfPatches(const QString& path) {
  logInfo(QStringLiteral("CxF3: import patches from file '%1'").arg(path));
  ScopedWaitCursor wait;
  CxfFile reader;
  if (!reader.open(path)) return false;
  emit sgAnimateUpdate(Step::PatchSetEditor);
  if (!reader.parse()) return false;
  // Brings back the normal cursor before the user may be asked to choose a group.
  wait.restore();
  const int code = colorSpaceForDeviceColorSpace(RunningWorkflow::testChartColorSpace());
  QStringList groups;
  if (!reader.getColorGroups({code}, groups) || groups.isEmpty()) return false;
  QString group;
  // A single group is taken without asking. With several, an empty answer means none was chosen
  // and the import ends.
  if (groups.size() == 1) {
    group = groups.first();
  } else {
    CxfWrapper* converter = cxfWrapper ? cxfWrapper : CxfWrapper::instance();
    converter->askMeasurementDataType(groups, group);
    if (group.isEmpty()) return false;
  }
  // Into a list of our own: a group that fails half way leaves the set.
  QList<KvCT::Patch> patches;
  if (!reader.getTargetColors(group, code, patches)) return false;
  // Only the core patches are replaced; the chart's title, file name and colour space stay.
  chart.setCorePatches(patches);
  emit sgUpdateView();
  return true;
}

bool PatchSetEditorModel::importTessvaneXml(const QString& path) {
  // The lambda below uses reader and read by reference, so the background work must be finished
  // before this function returns.
  TestChartInfo fresh;
  XMLTessvaneFile reader(&fresh, pem::mainLog(), RunningWorkflow::session());
  bool read = false;
  // A chart of many pages or patches takes seconds to read.
  const bool ran = BackgroundTask::run(MessagePresenter::ownerWindow(),
                                       tr("Reading the chart %1 ...").arg(QFileInfo(path).fileName()),
                                       [&](const std::atomic<bool>& cancelled) { read = reader.load(path, &cancelled); });
  if (!ran) {
    lastLoadCancelled_ = true;
    return false;
  }
  if (!read) {
    logError(LOG_LOCATION, QStringLiteral("Error reading Tessvane XML file"));
    lastLoadReason_ = reader.reason();
    return false;
  }
  // The workflow works in the colour space of the chart read.
  RunningWorkflow::set(RunningWorkflow::kind(), reader.chartInfo().colorSpace);
  replaceChart(reader.chartInfo());
  return true;
}

// ---- Saving

bool PatchSetEditorModel::savePatchSet(const QString& path, const QString& selectedFilter) {
  saveCancelled_ = false;
  if (path.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("Empty patch set path"));
    return false;
  }
  const QString earlierName = chart.getFileBaseName();
  // The name is set before writing so that the writers receive it with the chart. For "set.v2.txt"
  // it becomes "set.v2".
  chart.setFileBaseName(QFileInfo(path).completeBaseName());
  if (pem::filterHas(selectedFilter, "*.pxf") || pem::filterHas(selectedFilter, "*.cxf")) {
    if (!patchsetio::writeCxfPatchSet(cxfWrapper, chart, path)) return false;
  } else if (pem::filterHas(selectedFilter, "CGATS") && pem::filterHas(selectedFilter, "*.txt")) {
    CGATSWrapper writer;
    if (!writer.exportWithOptions(path, chart, RunningWorkflow::session(), selectedFilter, &CGATSOptionsDialog::chooseCustomOptions)) {
      saveCancelled_ = writer.cancelled();
      if (saveCancelled_)
        chart.setFileBaseName(earlierName);  // a cancel changes nothing
      else
        logError(LOG_LOCATION, QStringLiteral("Could not save Patch Set: %1").arg(path));
      return false;
    }
  } else if (pem::filterHas(selectedFilter, "(TDT)") && pem::filterHas(selectedFilter, "*.txt")) {
    TabDelimitedInfo options;
    options.colorSpaceIndex = chart.colorSpace;
    TabDelimitedFileDialog writer(&chart, &options, MessagePresenter::ownerWindow());
    if (!writer.writeTabDelimitedFile(path)) {
      logError(LOG_LOCATION, QStringLiteral("Could not save Patch Set: %1").arg(path));
      return false;
    }
  } else {
    // Returning directly skips the success message logged below.
    return patchsetio::refuseUnknownKind(selectedFilter, path);
  }
  logInfo(QStringLiteral("Saved Patch Set: ") + path);
  return true;
}

// ---- Title and extra inks

QString PatchSetEditorModel::getTitle() const { return chart.getTitle(); }
PlusNColor PatchSetEditorModel::getPlusNColor(int channel) const { return chart.getPlusNColor(channel); }
// Changes the chart's ink only; display profile and patch colours follow when refreshPatchColors
// is called.
void PatchSetEditorModel::setPlusNColor(int channel, const PlusNColor& color) { chart.setPlusNColor(channel, color); }
void PatchSetEditorModel::resetPlusNColor(int channel) { chart.resetPlusNColor(channel); }

bool PatchSetEditorModel::isDefaultPlusNColor(int channel) const {
  const PlusNColorInfo* inks = chart.getPlusNColorInfo();
  // Without ink information the answer is false, so false alone does not prove that a colour was
  // customised.
  return inks && inks->isDefault(channel, chart.getPlusNColor(channel));
}

KvCT::Patch PatchSetEditorModel::getPlusNPatch(int channel) const { return patchsetio::plusNPatch(chart, channel); }

bool PatchSetEditorModel::isPlusNColorSpace() {
  const int space = RunningWorkflow::testChartColorSpace();
  // Both ends count: 2 and 5 give true, 1 and 6 give false.
  return space >= 2 && space <= 5;
}

// Returns an error text; an empty string means the profile was made.
QString PatchSetEditorModel::createPlusNProfile() {
  return patchsetio::createPlusNDisplayProfile(chart, RunningWorkflow::testChartColorSpace());
}

void PatchSetEditorModel::clearDisplayTransforms() {
  patchsetio::clearDisplayTransforms(RunningWorkflow::testChartColorSpace());
}

// Outside the extra-ink spaces there is nothing to do. Otherwise the order matters: build the
// profile, clear the display transforms, then recompute the patches' screen colours. An error is
// shown to the user but not passed on, so loadFromCxf still returns true.
void PatchSetEditorModel::refreshPatchColors() {
  if (!isPlusNColorSpace()) return;
  const QString error = createPlusNProfile();
  if (!error.isEmpty()) {
    // Removes one level of override cursor, so that the message does not appear under a wait
    // cursor.
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(), QStringLiteral("Ondrana"),
                           error);
    return;
  }
  clearDisplayTransforms();
  KvCT::PatchVec(chart.getCorePatches()).updateTargetRgbDisplay();
}
