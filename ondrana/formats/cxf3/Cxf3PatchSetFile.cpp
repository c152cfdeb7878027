/*
 * Reads and writes the targets, chart patches and custom attributes of a CxF3 document through the
 * Vantor engine, whose objects are held here as integer handles. A file is first judged by its
 * creator and program stamp, which decide the class `open` makes; `loadPatchSet` then parses it,
 * reads targets and attributes, and hands the finished chart over in one step. The writing methods
 * go the other way and add colours, attributes and the stamp to the engine document behind
 * `stream_`. `patches_` and `customAttributesMap_` keep what was last read for the later queries.
 * Trouble with the version or stamp raises Exception, while the other engine errors are mostly
 * reported and returned as false.
 */
#include "formats/cxf3/Cxf3PatchSetFile.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/ColorValue.h"
#include "formats/cxf3/CxfEngineHandles.h"
#include "formats/cxf3/CxfObjectLinks.h"
#include "formats/cxf3/CxfWrapper.h"
#include "engine/Exception.h"
#include "core/MultiLogger.h"
#include "core/PatchVec.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "core/UniStringHolder.h"
#include "engine/VantorSDKWrapper.h"
#include "engine/VantorUtilities.h"
#include "core/CoreHooks.h"
#include "core/Logger.h"
#include "formats/cxf3/MeasurementDocumentModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

#include <string>
#include <vector>

// A macro and not a function, so that `__LINE__` is the place of the report and not of a helper.
#define PATCHSET_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

const char* const Cxf3PatchSetFile::kEngineCreator = "Korvel - Vantor";
const char* const Cxf3PatchSetFile::kApplicationName = "Ondrana";
// Files are both stamped with this text and compared with it, so raising it changes what can be
// read: with "1.2.0" here, a file stamped "1.1.0" would get -1 from `stampOrder` and `fileVersion`
// would refuse it as an earlier version's.
const char* const Cxf3PatchSetFile::kApplicationVersion = "1.1.0";

namespace {

vdt::binder::Library& patchSetEngine() { return vdt::binder::vantor(); }

// The caller owns the string handle and gives it back with `releasePatchSetString`.
int64_t patchSetString(const char* utf8) {
  return patchSetEngine().call(VDT_FN(KvUniStringCreateFromUtf8), utf8);
}

// A zero handle is skipped, so a string that was not created can be passed here without a check.
void releasePatchSetString(int64_t string) {
  if (string)
    patchSetEngine().call(VDT_FN(KvUniStringRelease), string);
}

void releasePatchSetMap(int64_t map) {
  if (map)
    patchSetEngine().call(VDT_FN(KvNameValueMapRelease), map);
}

// Shows the text through the current workflow and raises it.
[[noreturn]] void showAndRaise(const QString& text) {
  // The hook is optional. Without it the text goes to the log, and the exception follows in both
  // cases, so a caller needs no return after this.
  if (CoreHooks::showWorkflowError)
    CoreHooks::showWorkflowError(text);
  else
    logError(QStringLiteral("Cxf3PatchSetFile::fileVersion"), text);
  throw Exception(text);
}

}  // namespace

// The four type names are made once as engine strings and live as long as the document, because
// `addChartPatches` passes them as object types for each group it writes. The destructor releases
// them.
Cxf3PatchSetFile::Cxf3PatchSetFile(LogStream* log) : CxfIO(log) {
  corePatchType_ = patchSetString("CorePatch");
  baseSpotPatchType_ = patchSetString("BaseSpotPatch");
  spotPatchType_ = patchSetString("SpotPatch");
  imagePatchType_ = patchSetString("ImagePatch");
}

Cxf3PatchSetFile::~Cxf3PatchSetFile() {
  releasePatchSetString(corePatchType_);
  releasePatchSetString(baseSpotPatchType_);
  releasePatchSetString(spotPatchType_);
  releasePatchSetString(imagePatchType_);
}

// The creator is tested first, so a file of another creator is unknown whatever its stamp says.
// The stamp must then match to the letter: both parts empty give 1.0, "Ondrana" with "1.1.0" gives
// 1.1, and "Ondrana" with "1.1" or with no version is unknown.
int Cxf3PatchSetFile::versionFromStrings(const QString& creator, const QString& application,
                                         const QString& version) {
  if (creator != QLatin1String(kEngineCreator))
    return kVersionUnknown;
  // Only the engine's own files (version 1.0) carry no stamp of the program;
  // one that carries part of it was written by the program and is damaged.
  if (application.isEmpty() && version.isEmpty())
    return kVersion1_0;
  if (application == QLatin1String(kApplicationName) && version == QLatin1String(kApplicationVersion))
    return kVersion1_1;
  return kVersionUnknown;
}

// Returns an empty text when there is nothing to complain of, which includes a file with no stamp
// at all, even one of another creator. One stamp part is enough to count as stamped, so an
// application name without a version is damage.
QString Cxf3PatchSetFile::stampDamage(const QString& creator, const QString& application, const QString& version) {
  const bool stamped = !application.isEmpty() || !version.isEmpty();
  if (!stamped || versionFromStrings(creator, application, version) != kVersionUnknown)
    return QString();
  // All six texts go into one `arg` call, which fills the places in a single pass: a "%1" inside a
  // stamp read from the file is shown as it is and not filled again.
  return QStringLiteral("Its program stamp does not read: \"VantorAppName\" = \"%1\", \"VantorAppVersion\" = "
                        "\"%2\", creator \"%3\", where %4 %5 writes \"%4\", \"%5\" and \"%6\".")
      .arg(application, version, creator, QLatin1String(kApplicationName), QLatin1String(kApplicationVersion),
           QLatin1String(kEngineCreator));
}

namespace {

// The numbers of a version text ("1.2.0"), or none for a text that is no
// version.
QList<int> versionNumbers(const QString& version) {
  // One bad part voids the whole text: "1.10.2" gives 1, 10, 2, while "1..2", "1.x" and the empty
  // text give an empty list. The limit of six characters keeps each number far below the range of
  // int.
  QList<int> numbers;
  for (const QString& part : version.split(QLatin1Char('.'))) {
    bool number = false;
    const int n = part.toInt(&number);
    if (!number || n < 0 || part.size() > 6 || part.startsWith(QLatin1Char('+')))
      return {};
    numbers << n;
  }
  return numbers;
}

}  // namespace

namespace {

// How the program's stamp stands to this version's: 1 for a later version,
// -1 for an earlier one, 0 for this one, a stamp that is no version, or none
// of the program's. Missing numbers count as 0 ("1.1" is "1.1.0").
int stampOrder(const QString& creator, const QString& application, const QString& version) {
  if (creator != QLatin1String(Cxf3PatchSetFile::kEngineCreator) ||
      application != QLatin1String(Cxf3PatchSetFile::kApplicationName))
    return 0;
  // Compared as numbers from the left: "1.2.0" is later than 1.1.0 and gives 1, "1.0.9" is earlier
  // and gives -1 because the second number decides. "1.1" is filled up to 1, 1, 0 and gives 0; it
  // is still not the exact stamp, so `fileVersion` goes on to refuse it as damaged.
  QList<int> theirs = versionNumbers(version);
  QList<int> ours = versionNumbers(QLatin1String(Cxf3PatchSetFile::kApplicationVersion));
  if (theirs.isEmpty())
    return 0;
  while (theirs.size() < ours.size())
    theirs << 0;
  while (ours.size() < theirs.size())
    ours << 0;
  // Both lists have the same length by now, so neither can come first merely by being shorter.
  if (std::lexicographical_compare(ours.begin(), ours.end(), theirs.begin(), theirs.end()))
    return 1;
  return std::lexicographical_compare(theirs.begin(), theirs.end(), ours.begin(), ours.end()) ? -1 : 0;
}

}  // namespace

bool Cxf3PatchSetFile::isNewerStamp(const QString& creator, const QString& application, const QString& version) {
  return stampOrder(creator, application, version) > 0;
}

bool Cxf3PatchSetFile::isOlderStamp(const QString& creator, const QString& application, const QString& version) {
  return stampOrder(creator, application, version) < 0;
}

// For callers that need the version but not the content; the bytes read are dropped.
int Cxf3PatchSetFile::fileVersion(const QString& path) {
  QByteArray bytes;
  return fileVersion(path, bytes);
}

// Raises Exception for a file that cannot be opened or read, and for a stamp that is later,
// earlier or damaged. `bytes` is filled before these checks, so it holds the content even when one
// of them raises. The order of the checks matters: `stampDamage` would also take a later or
// earlier stamp for damage, so those two must be sorted out before it is asked.
int Cxf3PatchSetFile::fileVersion(const QString& path, QByteArray& bytes) {
  if (CoreHooks::requireWorkflow)
    CoreHooks::requireWorkflow();  // raises without a workflow
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    showAndRaise(QString("Could not open file: \n\n%1").arg(path));
  bytes = file.readAll();
  file.close();
  QString creator, application, version;
  // The engine reads the text up to its first NUL byte.
  if (!getFileVersionFromUtf8(bytes.constData(), creator, application, version))
    showAndRaise(QString("Error reading CxF version information: \n\n%1").arg(path));
  // A later version's file may hold what this one cannot read: it is told
  // so, not called damaged.
  if (isNewerStamp(creator, application, version))
    showAndRaise(QCoreApplication::translate("CxfIO", "The file \"%1\" was written by a newer version of the "
                                                      "program (%2) and cannot be read by this one (%3).")
                     .arg(QFileInfo(path).fileName(), version.left(40), QLatin1String(kApplicationVersion)));
  // Nor is an earlier version's stamp damage. This version reads the
  // engine's unstamped files and its own stamp only: no layout is known for
  // another.
  if (isOlderStamp(creator, application, version))
    showAndRaise(QCoreApplication::translate("CxfIO", "The file \"%1\" was written by an earlier version of the "
                                                      "program (%2) and cannot be read by this one (%3).")
                     .arg(QFileInfo(path).fileName(), version.left(40), QLatin1String(kApplicationVersion)));
  // A damaged stamp is no older file: read as one, the program's readings
  // would be lost without a word.
  if (const QString damage = stampDamage(creator, application, version); !damage.isEmpty())
    showAndRaise(QCoreApplication::translate("CxfIO", "The file \"%1\" is damaged and was not read:\n%2")
                     .arg(QFileInfo(path).fileName(), damage));
  // What comes this far is 1.1, 1.0, or a file of another creator without a stamp. That last one
  // is returned as kVersionUnknown and does not raise.
  return versionFromStrings(creator, application, version);
}

// Unlike `fileVersion`, this shows and raises nothing itself: text that cannot be read and a
// later, earlier or damaged stamp all come back as kVersionUnknown.
int Cxf3PatchSetFile::fileVersionOfText(const QString& cxfText) {
  QString creator, application, version;
  if (!getFileVersionFromText(cxfText, creator, application, version))
    return kVersionUnknown;
  return versionFromStrings(creator, application, version);
}

// The caller owns the document. An unknown version gives nullptr with `version` still set, and the
// exceptions of `fileVersion` pass through. The document only has its path at this point; its
// content is parsed by `loadPatchSet`.
Cxf3PatchSetFile* Cxf3PatchSetFile::open(const QString& path, int& version) {
  LogStream* log = KvCT::ColorToolsLogger::getStream(0);
  version = fileVersion(path);
  Cxf3PatchSetFile* document = nullptr;
  if (version == kVersion1_1)
    document = new Cxf3PatchSetFile1_1(log);
  else if (version == kVersion1_0)
    document = new Cxf3PatchSetFile(log);
  if (document)
    document->setPath(path);
  return document;
}

// The copy shields the caller's chart only: `patches_` and `customAttributesMap_` may already hold
// the new file's data when this returns false.
bool Cxf3PatchSetFile::loadPatchSet(TestChartInfo& chart) {
  if (!parse())
    return false;
  // Read into a copy: a file refused in its attributes (a count that is no
  // number) leaves the caller's chart as it was.
  TestChartInfo read(chart);
  if (!loadTargets(read) || !loadAttributes(read))
    return false;
  commitReadChart(chart, read);
  return true;
}

// The ink limit is compared again after the assignment and set through its setter if it did not
// come across. The signals are sent last and from the caller's chart, so listeners find the new
// patches and attributes in place.
void Cxf3PatchSetFile::commitReadChart(TestChartInfo& chart, const TestChartInfo& read) {
  chart = read;
  if (chart.getInkLimit() != read.getInkLimit())
    chart.setInkLimit(read.getInkLimit());
  emit chart.sgGrayChartTypeUpdated(TestChartInfo::grayChartTypeForDevice(chart.measurementDeviceCode()));
  emit chart.sgTestChartUpdated(QStringLiteral("All"));
}

bool Cxf3PatchSetFile::readTargets(QList<KvCT::Patch>& patches) { return readTargetsOf(QStringLiteral("Target"), patches); }

bool Cxf3PatchSetFile::readTargetsOf(const QString& objectType, QList<KvCT::Patch>& patches) {
  const int64_t* colors = nullptr;
  int32_t count = 0;
  int64_t err = 0;
  {
    // Asks first for the placeholder that `addUndefinedTarget` writes. A file that has it counts
    // as read with no targets: `patches` is left alone and the result is true, so the black
    // placeholder patch does not reach the chart.
    UniStringHolder undefined(QStringLiteral("TargetNotYetDefined"));
    const bool placeholder = patchSetEngine().call(VDT_FN(KvCxf3GetColors), stream_, undefined.handle(), &colors, &count, &err);
    if (placeholder && err == 0) {
      cxfhandles::releaseColors(colors, count);
      return true;
    }
  }
  // The first query may have written to these, so they are cleared before they are used again.
  colors = nullptr;
  count = 0;
  err = 0;
  UniStringHolder target(objectType);
  const bool read = patchSetEngine().call(VDT_FN(KvCxf3GetColors), stream_, target.handle(), &colors, &count, &err);
  if (!read || err != 0) {
    reportError(PATCHSET_LOCATION, QString("Error getting target colors. targetID=%1, error=%2.").arg(objectType).arg(err));
    return false;
  }
  // The patches keep copies of the colours; the engine's are ours to release.
  std::vector<int64_t> owned(colors, colors + count);
  // Each target is its patch by its name or tag, wherever the document holds it.
  // A group that the document's counts say is short or long is told so by
  // the readers' count check, which names what is missing: its numbers are
  // then not held to its own size here.
  const int places = targetCountFirst(objectType, int(owned.size())).isEmpty()
                         ? std::max(int(owned.size()), cxflinks::objectCount(stream_, objectType))
                         : std::numeric_limits<int>::max();
  // From here on the handles are released through `owned` and no longer through `colors`, since
  // `owned` is the list the placing works on.
  if (const QString damage = cxflinks::placeByLinks(owned, objectType, places); !damage.isEmpty()) {
    cxfhandles::releaseColors(owned.data(), int32_t(owned.size()));
    reportDamage(PATCHSET_LOCATION, damage);
    return false;
  }
  KvCT::PatchVec vec(patches);
  const bool added = vec.kvAddTargets(reinterpret_cast<_KvColor* const*>(owned.data()), int(owned.size()));
  // Released before the result is looked at, so success and failure both give the handles back
  // exactly once.
  cxfhandles::releaseColors(owned.data(), int32_t(owned.size()));
  if (!added) {
    reportError(PATCHSET_LOCATION, QString("kvAddTargets() failed."));
    return false;
  }
  return true;
}

// This class has no complaint about the count, so `readTargetsOf` holds the targets' numbers to
// the size of the group: 24 colours read where the document counts 30 objects give 30 places. An
// override that returns a text lifts that limit to the largest int.
QString Cxf3PatchSetFile::targetCountFirst(const QString&, int) { return QString(); }

bool Cxf3PatchSetFile::loadTargets(TestChartInfo& chart) {
  if (!readTargets(patches_))
    return false;
  chart.setPatches(patches_, QStringLiteral("All"));
  return true;
}

// The map is checked before the chart is touched, so a damaged count leaves `chart` without the
// new attributes. `customAttributesMap_` has been replaced by then.
bool Cxf3PatchSetFile::loadAttributes(TestChartInfo& chart) {
  if (!readCustomAttributes(customAttributesMap_))
    return false;
  // A count that is no number would read as 0 patches, without a word.
  if (const QString damage = TestChartInfo::attributeDamage(customAttributesMap_); !damage.isEmpty()) {
    reportDamage(PATCHSET_LOCATION, damage);
    return false;
  }
  // The chart gets a copy, so `customAttributesMap_` stays as it was read from the file.
  chart.setAttributes(QMap<QString, QString>(customAttributesMap_), session_.kind, Step::PatchSet);
  return true;
}

// `attributes` is assigned only after the engine has filled its map, so on failure the caller's
// map is unchanged. The engine map is released on each path once it has been created.
bool Cxf3PatchSetFile::readCustomAttributes(QMap<QString, QString>& attributes) {
  int64_t err = 0;
  const int64_t map = patchSetEngine().call(VDT_FN(KvNameValueMapCreate), &err);
  if (err != 0 || map == 0) {
    reportError(PATCHSET_LOCATION, QString("KvNameValueMapCreate() failed. Error = %1.").arg(err));
    return false;
  }
  if (!patchSetEngine().call(VDT_FN(KvCxf3GetCustomAttributes), stream_, map, &err) ||
      err != 0) {
    reportError(PATCHSET_LOCATION, QString("KvCxf3GetCustomAttributes() failed. Error = %1.").arg(err));
    releasePatchSetMap(map);
    return false;
  }
  attributes = VantorUtilities::fromNameValueMap(map);
  releasePatchSetMap(map);
  return true;
}

// Gives the attributes of the last read without asking the engine; before a read the map is empty
// and the result is still true.
bool Cxf3PatchSetFile::customAttributes(QMap<QString, QString>& attributes) {
  attributes = customAttributesMap_;
  return true;
}

bool Cxf3PatchSetFile::getCustomAttributes(int64_t map) { return CxfIO::getCustomAttributes(map); }

bool Cxf3PatchSetFile::save() {
  if (log_)
    log_->message(QStringLiteral("Cxf3PatchSetFile::save(): [NYI]."));
  return false;
}

bool Cxf3PatchSetFile::addCustomAttributes(const QMap<QString, QString>& attributes) {
  int64_t err = 0;
  const int64_t map = patchSetEngine().call(VDT_FN(KvNameValueMapCreate), &err);
  if (err != 0 || map == 0) {
    reportError(PATCHSET_LOCATION,
                QString("%1 -> Cxf3PatchSetFile1_1::addCustomAttributes(): KvNameValueMapCreate() failed. Error code: %2")
                    .arg(PATCHSET_LOCATION)
                    .arg(err));
    return false;
  }
  VantorUtilities::toNameValueMap(map, attributes);
  const bool added =
      patchSetEngine().call(VDT_FN(KvCxf3AddCustomAttributes), stream_, map, &err);
  // Released ahead of the error check, so both outcomes share the one release.
  releasePatchSetMap(map);
  if (!added || err != 0) {
    reportError(PATCHSET_LOCATION,
                QString("%1 -> Cxf3PatchSetFile1_1::addCustomAttributes(): KvCxf3AddCustomAttributes() failed. Error code: %2")
                    .arg(PATCHSET_LOCATION)
                    .arg(err));
    return false;
  }
  return true;
}

// False means that the key is missing, and `value` is then untouched; a key with an empty text
// gives true.
bool Cxf3PatchSetFile::customAttribute(const QString& key, QString& value) {
  const auto it = customAttributesMap_.constFind(key);
  if (it == customAttributesMap_.constEnd())
    return false;
  value = it.value();
  return true;
}

// Only the first patch is asked, so a list whose first patch has no target counts as having none.
// The test for an empty list must come first, as `first()` needs an element.
bool Cxf3PatchSetFile::hasTargets() { return !patches_.isEmpty() && patches_.first().targetCount() > 0; }

// Stamps the document before adding colours, so a failed stamp raises Exception here and does not
// return false. All targets are converted to `colorSpace`.
bool Cxf3PatchSetFile::addTargets(int64_t objectType, int colorSpace, QList<KvCT::Patch>& patches) {
  addCurrentVersionInfo();
  std::vector<_KvColor*> colors;
  KvCT::PatchVec vec(patches);
  if (!vec.kvTargets(KvCT::KvColorSpace(colorSpace), colors))
    return false;
  int64_t message = 0;
  int64_t err = 0;
  // The 0 stands where `addPatches` passes its printer-profile parameters: targets are added
  // without any.
  patchSetEngine().call(VDT_FN(KvCxf3AddColors), stream_, objectType, reinterpret_cast<const int64_t*>(colors.data()), int32_t(colors.size()),
      int64_t(0), &message, &err);
  // The message is taken before the error is checked, so it is collected on success as well.
  const QString text = cxfhandles::takeText(message);
  if (err != 0) {
    reportError(PATCHSET_LOCATION, QString("KvCxf3AddColors() failed. Error = %1, Msg=%2.").arg(err).arg(text));
    return false;
  }
  return true;
}

// Writes a single black RGB patch under a type name of its own, so that a document without targets
// still has a colour object. `readTargetsOf` looks for this name and reads it back as no targets,
// so the name must be the same in both places.
bool Cxf3PatchSetFile::addUndefinedTarget() {
  QList<KvCT::Patch> patches;
  patches.append(KvCT::Patch());
  KvCT::ColorValue* black = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_RGB);
  if (!black)
    return false;
  black->setCoordinates({0.0, 0.0, 0.0});
  if (!patches.first().addTargetColor(black))
    return false;
  UniStringHolder type(QStringLiteral("TargetNotYetDefined"));
  return addTargets(type.handle(), KvCT::KvCS_RGB, patches);
}

// Without a workflow model the result is false, although `customAttributesMap_` has been refreshed
// by then.
bool Cxf3PatchSetFile::loadWorkflowAttributes() {
  if (!readCustomAttributes(customAttributesMap_))
    return false;
  return workflowAttributesModel_ && workflowAttributesModel_->updateFromAttributeMap(customAttributesMap_);
}

// Raises on failure where the neighbouring methods return false, so callers that return bool let
// an exception through.
void Cxf3PatchSetFile::addCurrentVersionInfo() {
  UniStringHolder application(QString::fromLatin1(kApplicationName));
  UniStringHolder version(QString::fromLatin1(kApplicationVersion));
  int64_t err = 0;
  patchSetEngine().call(VDT_FN(KvCxf3SetAppVersion), stream_,
                        application.handle(), version.handle(), &err);
  if (err != 0)
    throw Exception(QString("[%1] addCurrentVersionInfo(): KvCxf3SetAppVersion failed. Error = %2.")
                        .arg(PATCHSET_LOCATION)
                        .arg(err));
}

// ---- Chart transfer -----------------------------------------------------------

namespace {

// The printer-profile parameters the chart transfer writes; released with
// the scope.
struct ChartTransferParams {
  // 0 means that nothing is held. The destructor covers the many early returns of
  // `addChartPatches`.
  int64_t handle = 0;
  ~ChartTransferParams() {
    if (handle)
      patchSetEngine().call(VDT_FN(KvProfilePrinterParamsRelease), handle);
  }
};

}  // namespace

// Adds the chart to the document in memory: the profile parameters first, then each patch group
// with its spot colour names, and the custom attributes last. It neither stamps the version, as
// `addTargets` does, nor writes the file. When a step fails, what was added before it stays in the
// document.
bool Cxf3PatchSetFile::addChartPatches(TestChartInfo& chart) {
  int colorSpaceIndex = chart.colorSpace;
  ChartTransferParams params;
  params.handle = VantorSDKWrapper::instance()->createPrinterProfileParamsForKind(colorSpaceIndex, chart.getPlusNColorInfo());
  if (!params.handle) {
    reportError(PATCHSET_LOCATION, QString("Error creating printer profile parameters for color space %1.")
                                       .arg(chart.colorSpace));
    return false;
  }
  // The extra colour names go into the parameters before these are added to the document; the same
  // handle then serves each patch group below.
  if (!CxfWrapper::instance()->setExtraColorNames(params.handle, chart))
    return false;
  int64_t err = 0;
  if (!patchSetEngine().call(VDT_FN(KvCxf3AddProfileParams), stream_, params.handle,
                             &err) ||
      err != 0) {
    reportError(PATCHSET_LOCATION, QString("KvCxf3AddProfileParams() failed. Error code: %1").arg(err));
    return false;
  }
  struct PatchList {
    int64_t objectType;
    QList<KvCT::Patch> patches;
  };
  // Pairs each engine type name with the chart's list for it. A chart with core patches only gets
  // a single group, "CorePatch".
  const PatchList lists[] = {{corePatchType_, chart.getCorePatches()},
                             {baseSpotPatchType_, chart.getSpotColors()},
                             {spotPatchType_, chart.getSpotPatches()},
                             {imagePatchType_, chart.getImagePatches()}};
  for (const PatchList& list : lists) {
    // A list the chart does not have is no group of the file.
    if (list.patches.isEmpty())
      continue;
    // `addPatches` takes a list it may change, and `lists` is constant, so it works on a copy.
    QList<KvCT::Patch> patches = list.patches;
    if (!addPatches(list.objectType, patches, params.handle))
      return false;
    // `err` is shared by the calls of this loop and is cleared so that no earlier value is taken
    // for this one's.
    err = 0;
    if (!patchSetEngine().call(VDT_FN(KvCxf3AddSpotColorNames), stream_,
                               list.objectType, params.handle, &err) ||
        err != 0) {
      reportError(PATCHSET_LOCATION, QString("KvCxf3AddSpotColorNames() failed. Error code: %1").arg(err));
      return false;
    }
  }
  return addCustomAttributes(chart.getAttributes());
}

// Failures inside the try block, exceptions of the called code included, end as a reported error
// and false, so `addChartPatches` can simply stop.
bool Cxf3PatchSetFile::addPatches(int64_t objectType, QList<KvCT::Patch>& patches, int64_t params) {
  const QString typeName = UniStringHolder(objectType).text();
  try {
    // Every patch's target in the space of the first patch's first target.
    std::vector<_KvColor*> colors;
    KvCT::PatchVec vec(patches);
    // The tests run from left to right and each protects the next: the list must have a patch
    // before `first()`, and the colour must exist before its space is asked for. An empty list
    // therefore ends in the exception. If the first target is CMYK, for instance, all patches of
    // the group are written as CMYK.
    KvCT::ColorValue* first = nullptr;
    if (patches.isEmpty() || !patches.first().targetColorByIndex(0, first) || !first ||
        !vec.kvTargets(first->colorSpace(), colors))
      throw Exception(QString("%1: Error converting '%2' Patches to KvColor Array").arg(PATCHSET_LOCATION, typeName));
    int64_t message = 0;
    int64_t err = 0;
    patchSetEngine().call(VDT_FN(KvCxf3AddColors), stream_, objectType, reinterpret_cast<const int64_t*>(colors.data()),
        int32_t(colors.size()), params, &message, &err);
    const QString text = cxfhandles::takeText(message);
    if (err != 0)
      throw Exception(QString("%1: %2. Error code = %3.").arg(PATCHSET_LOCATION, text).arg(err));
    return true;
  } catch (const Exception& caught) {
    reportError(PATCHSET_LOCATION, caught.message());
  } catch (...) {
    reportError(PATCHSET_LOCATION, QStringLiteral("Unexpected exception."));
  }
  return false;
}

// Replaces the chart's patches with those of the file that fit one device colour space. Groups and
// attributes are gathered in local variables, and the chart is changed only after the last step
// that can return false. `attributeLevel` is the caller's, where `loadAttributes` uses
// Step::PatchSet.
bool Cxf3PatchSetFile::readChartPatches(TestChartInfo& chart, Step attributeLevel, int chartColorSpace) {
  const int space = colorSpaceForDeviceColorSpace(chartColorSpace);
  QStringList types;
  if (!getObjectTypesForColorSpaces({space}, types) || types.isEmpty()) {
    reportError(PATCHSET_LOCATION, QStringLiteral("No patches in this CxF file match the current color space."));
    return false;
  }
  // Every group is read before the chart changes, so a failure leaves it.
  QMap<QString, QList<KvCT::Patch>> read;
  for (const QString& type : {QStringLiteral("CorePatch"), QStringLiteral("SpotPatch"), QStringLiteral("ImagePatch")}) {
    if (!types.contains(type))
      continue;
    const int64_t* colors = nullptr;
    int32_t count = 0;
    if (!getColorObjects(type, space, colors, count, false))
      return false;
    // A null array gives an empty vector, whatever the count says.
    const std::vector<int64_t> owned(colors, colors ? colors + count : colors);
    // This creates the entry even when the group turns out to hold no colours, so `read` records
    // which groups were found and not whether they have patches.
    QList<KvCT::Patch>& patches = read[type];
    KvCT::PatchVec vec(patches);
    const bool added = vec.kvAddTargets(reinterpret_cast<_KvColor* const*>(owned.data()), int(owned.size()));
    cxfhandles::releaseColors(owned.data(), int32_t(owned.size()));
    if (!added) {
      reportError(PATCHSET_LOCATION, QStringLiteral("kvAddTargets() failed."));
      return false;
    }
  }
  // Reached with no entry when the matching types are none of the three read above: a file with
  // only "BaseSpotPatch" in this space passes the first test and is refused here.
  if (read.isEmpty()) {
    reportError(PATCHSET_LOCATION, QStringLiteral("No patches in this CxF file match the current color space."));
    return false;
  }
  int64_t err = 0;
  const int64_t map = patchSetEngine().call(VDT_FN(KvNameValueMapCreate), &err);
  if (err != 0 || !map) {
    reportError(PATCHSET_LOCATION, QString("Error creating custom attributes object. Error code: %1").arg(err));
    return false;
  }
  if (!patchSetEngine().call(VDT_FN(KvCxf3GetCustomAttributes), stream_, map, &err) ||
      err != 0) {
    reportError(PATCHSET_LOCATION, QString("Error getting custom attributes. Error code: %1").arg(err));
    releasePatchSetMap(map);
    return false;
  }
  // The engine's map is turned into a Qt map and released at once. `customAttributesMap_` is not
  // updated by this path.
  const QMap<QString, QString> attributes = VantorUtilities::fromNameValueMap(map);
  releasePatchSetMap(map);

  // From here on the old patches are gone. A group the file lacks gives an empty list from
  // `value()`, so core, spot and image patches are all set anew.
  chart.clearPatches();
  chart.setPatches(read.value(QStringLiteral("CorePatch")), KvCT::kPatchKindCore);
  chart.setPatches(read.value(QStringLiteral("SpotPatch")), KvCT::kPatchKindSpot);
  chart.setImagePatches(read.value(QStringLiteral("ImagePatch")));
  chart.setAttributes(attributes, session_.kind, attributeLevel);
  return true;
}
