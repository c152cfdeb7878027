/*
 * Reads a CxF3 document through an engine stream and turns its colour groups into patches with
 * targets and measurements. Calls go in order: open() gets the file and the stream, parse() hands
 * the text to the engine, and the queries then ask that stream until close() or the destructor
 * gives it back. getMeasuredColors() is the longest path: it gathers a group's values, settles the
 * measurement condition, fills a copy of the patches, brings spectra onto the program's grid and
 * adds further conditions. Two members carry results between calls: converted_ holds spectra
 * changed by convertToKvGA(), which later spectral reads get in place of the document's own, and
 * damage_ holds the sentence explaining why data was refused.
 */
#include "formats/cxf3/CxfFile.h"
#include "ExportedFunctions.h"

#include "core/Product.h"
#include "formats/cxf3/CxfImportEngine.h"
#include "formats/cxf3/CxfImportQuestions.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/MeasurementConditionNames.h"
#include "core/OverrideCursor.h"
#include "core/Patch.h"
#include "core/PatchVec.h"
#include "core/SpectralColorValue.h"
#include "core/UniStringHolder.h"
#include "engine/VantorSDKWrapper.h"

#include "GuardedXml.h"
#include "SpectralGrid.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <vector>

using cxfimport::OwnedColors;
using cxfimport::OwnedString;
using cxfimport::OwnedStrings;
using cxfimport::colorSpaceOf;
using cxfimport::colorSpacesOf;
using cxfimport::coordinateCount;
using cxfimport::getColors;
using cxfimport::getColorsOfSpace;
using cxfimport::kMeasuredSpaces;
using cxfimport::setBeside;

namespace {

// Callers fill the placeholders after this returns, since the translation is looked up by the text
// with its %1 still in it.
QString readerText(const char* text) { return QCoreApplication::translate("CxfFile", text); }

QString colorSpaceName(int colorSpace) { return VantorSDKWrapper::instance()->colorSpaceNameForCode(colorSpace); }

// The engine's answer for a group that holds no value of the space asked for.
constexpr int64_t kNoDataOfSpace = 94;

// Decides which groups getTargetColors() accepts. The range includes both ends, so 13 and 16 pass
// while 12 and 17 do not.
bool isDeviceColorSpace(int colorSpace) {
  return colorSpace == 5 || colorSpace == 9 || (colorSpace >= 13 && colorSpace <= 16);
}

// The user and the log get the same wording, so the text passed in is already translated and
// complete.
void reportToUser(const QString& location, const QString& text) {
  logError(location, text);
  CxfImportQuestions::current().critical(Product::applicationName(), text);
}

// A file that names no condition for its measurements: the user says which
// one they hold. M3 is read as M2, as the program's other CxF3 readers do.
eIlluminationMode askCondition(const QString& objectType) {
  logInfo(QStringLiteral("CxF3: ObjectType '%1' gives no measurement condition; the user is asked.").arg(objectType));
  int chosen = 0;
  {
    // The arrow cursor lasts only as long as this block, so the earlier cursor is back before the
    // import goes on.
    OverrideCursor cursor(Qt::ArrowCursor);
    chosen = CxfImportQuestions::current().measurementCondition();
  }
  // A negative answer ends up as M2 as well, not only M3 and above.
  if (chosen < 0 || chosen >= eIlluminationM2)
    return eIlluminationM2;
  return eIlluminationMode(chosen);
}

// Spectra of other programs' files may lie on another grid (spectral points
// 20 nm apart, say): brought onto 380 to 730 nm by 10 nm by Sprague's
// interpolation, as every reader of spectra brings them, and held at the
// nearest reading beyond them, since the program reads every spectrum on
// that grid. A spectrum wholly outside the grid holds no value of it (one
// from 800 nm would be its last reading held flat): the first such one is
// the damage returned, in the words of the measurement files' reader, and
// nothing is brought onto the grid.
// A spectrum of a single value gives no spectral data (one wavelength, one
// reading): the object's reading goes without it, as the main program reads
// it, its other values (L*a*b*) kept; with none left the patch has no
// reading under the condition.
void dropSpectrumOfOneValue(KvCT::Patch& patch, KvCT::MeasuredColorValue* measured,
                            const KvCT::ColorValue* spectrum) {
  // The spectrum is recognised by its address, so the object's other values are kept whatever they
  // hold.
  KvCT::Color kept;
  for (const KvCT::ColorValue* value : measured->color().colorValues())
    if (value != spectrum)
      kept = value;
  logInfo(QStringLiteral("CxF3: a spectrum of a single value gives no spectral data; read without it."));
  // Clearing is limited to a patch with this one reading, because it would also take readings made
  // under other conditions. A patch with several readings gets the reduced colour under this
  // condition only.
  if (kept.colorValues().empty() && patch.measuredColorCount() == 1)
    patch.clearMeasurements();
  else
    measured->color() = kept;
}

// Works in two passes: the first checks every spectrum and collects those to treat, the second
// interpolates. An empty result means success. The first pass may already have dropped single
// values when it finds a damage, so callers pass a working copy that they discard on failure.
QString bringSpectraOntoGrid(QList<KvCT::Patch>& patches, eIlluminationMode condition, const QString& group) {
  const KvCT::SpectralRange grid;
  QList<KvCT::SpectralColorValue*> spectra;
  for (int i = 0; i < patches.size(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    // A patch with no reading under this condition, or with a reading that has no spectrum, is
    // passed over and is no damage.
    if (!patches[i].measuredColor(condition, measured) || !measured->colorValue(KvCT::KvCS_Spectral, value))
      continue;
    auto* spectrum = dynamic_cast<KvCT::SpectralColorValue*>(value);
    if (!spectrum)
      continue;
    // This comes before the range test, so a lone reading at 800 nm costs the patch its spectrum
    // but does not refuse the whole group.
    if (spectrum->coordinates().size() < 2) {
      dropSpectrumOfOneValue(patches[i], measured, spectrum);
      continue;
    }
    const KvCT::SpectralRange& range = spectrum->range();
    if (vdt::engine::spectrumOutsideGrid(range.start, range.end))
      return QStringLiteral("The spectrum of patch %1 in %2, %3 to %4 nm, lies outside the chart's range "
                            "(%5 to %6 nm).")
          .arg(i + 1)
          .arg(group)
          .arg(range.start)
          .arg(range.end)
          .arg(vdt::engine::kEngineGridFirst)
          .arg(vdt::engine::kEngineGridLast);
    spectra.append(spectrum);
  }
  for (KvCT::SpectralColorValue* spectrum : spectra) {
    const KvCT::SpectralRange& range = spectrum->range();
    // The start is measured in grid steps. With a grid from 380 by 10, a spectrum from 400 by 10
    // gives 2.0 and stays as it is. One from 385 gives 0.5 and is interpolated, as is any spectrum
    // with a step other than 10.
    const double offset = (range.start - grid.start) / grid.step;
    if (range.step == grid.step && offset == double(int(offset)))
      continue;
    spectrum->interpolateOnto(grid, KvCT::SpectralColorValue::Interpolation::Sprague);
  }
  return QString();
}

}  // namespace

CxfFile::CxfFile() = default;

// Does the work of close() for a reader still open. After close() the stream is 0 and the
// converted list is empty, so nothing is released twice.
CxfFile::~CxfFile() {
  releaseConverted();
  if (stream_) {
    int64_t err = 0;
    cxfimport::engine().call(VDT_FN(KvCxf3CloseStream), stream_, &err);
  }
}

// On success the file stays open until parse() has read it. On failure no stream is kept, and the
// stored path still serves later log messages.
bool CxfFile::open(const QString& path) {
  path_ = path;
  file_.setFileName(path);
  if (!file_.open(QIODevice::ReadOnly | QIODevice::Text)) {
    logError(LOG_LOCATION, QStringLiteral("CxF3 file open failed.\nfile: %1").arg(path));
    return false;
  }
  int64_t err = 0;
  const int64_t stream = cxfimport::engine().call(VDT_FN(KvCxf3OpenStream), &err);
  if (err != 0 || !stream) {
    logError(LOG_LOCATION, QStringLiteral("CxF3 stream open failed.\nfile: %1\nerror:%2").arg(path).arg(err));
    // The reader is not used after this; the file need not stay open.
    file_.close();
    return false;
  }
  // Stored only after both checks, because isOpen(), close() and the destructor take any non-zero
  // value as a usable stream.
  stream_ = stream;
  return true;
}

// Looks at the file on its own, without the engine stream, going from the coarse fault to the
// fine: cannot be opened, empty, broken XML, wrong root element. The first that applies is
// returned. An empty result means only that none of these was found, not that the engine will
// accept the document.
QString CxfFile::unreadableReason(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return readerText("the file cannot be opened (%1)").arg(file.errorString());
  const QByteArray bytes = file.readAll();
  // A file of nothing but white space counts as empty, so the user is told that and not of an XML
  // error.
  if (bytes.trimmed().isEmpty())
    return readerText("the file is empty");
  QString xmlError;
  if (!vdt::desktop::checkXml(bytes, QFileInfo(path).fileName(), &xmlError)) {
    // A reason is a clause of the caller's sentence.
    if (xmlError.endsWith(QLatin1Char('.')))
      xmlError.chop(1);
    return xmlError;
  }
  QXmlStreamReader xml(bytes);
  // Only the local name of the root is compared, so a prefixed root such as "x:CxF" passes too.
  // The namespace is not looked at.
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("CxF"))
    return readerText("the file is XML but no CxF3 document");
  return QString();
}

QString CxfFile::refusalWithReason(const QString& refusal, const QString& path) {
  const QString why = unreadableReason(path);
  // "Cannot read chart" with the reason "the file is empty" becomes "Cannot read chart: the file
  // is empty." Both texts go in with a single arg() call, so a "%2" inside the refusal is not
  // filled by mistake.
  return why.isEmpty() ? refusal : QStringLiteral("%1: %2.").arg(refusal, why);
}

// True means the file was refused and the reason told, so the caller stops. The callback is called
// without a test and must hold a function.
bool CxfFile::refuseUnreadable(const QString& path, const std::function<void(const QString& reason)>& tell) {
  const QString why = unreadableReason(path);
  if (why.isEmpty())
    return false;
  tell(why);
  return true;
}

// Reads the file to its end and closes it, so each parse() needs an open() before it. The stream
// stays open whatever the result, since the queries need it and close() is still due after a
// failure.
bool CxfFile::parse() {
  if (!isOpen())
    return false;
  QByteArray bytes = file_.readAll();
  file_.close();
  // The engine is given a pointer and no length, so the text has to end at the first NUL: "abc",
  // NUL, "def" is passed on as "abc".
  const int nul = bytes.indexOf('\0');
  if (nul >= 0)
    bytes.truncate(nul);
  int64_t err = 0;
  // Cleared before the engine call, so that a plain parse failure does not show the reason of an
  // earlier refusal.
  damage_.clear();
  if (cxfimport::engine().call(VDT_FN(KvCxf3ReadStream), stream_, bytes.constData(), &err)) {
    // What the engine refused (a range that is no range, a value far out of
    // range) refuses the document: read without it, readings would stand on
    // other wavelengths or be missing with no word.
    OwnedString refused;
    if (cxfimport::engine().call(VDT_FN(KvCxf3GetRefusedValues), stream_, &refused.handle, &err) && err == 0 &&
        !refused.text().isEmpty()) {
      // Keeps the engine's words for the refusal. parsed_ is not set on this path, although the
      // engine did read the text.
      damage_ = refused.text();
      logError(LOG_LOCATION, QStringLiteral("CxF3 file refused.\nfile: %1\n%2").arg(path_, damage_));
      return false;
    }
    parsed_ = true;
    return true;
  }
  logError(LOG_LOCATION, QStringLiteral("CxF3 parse failed.\nfile: %1\nerror: %2").arg(path_).arg(err));
  return false;
}

// False means either that there was no stream or that the engine reported an error while closing.
bool CxfFile::close() {
  if (!stream_)
    return false;
  int64_t err = 0;
  cxfimport::engine().call(VDT_FN(KvCxf3CloseStream), stream_, &err);
  // The stream is forgotten even when closing failed, so neither a second close() nor the
  // destructor hands it to the engine again.
  stream_ = 0;
  parsed_ = false;
  releaseConverted();
  return err == 0;
}

// converted_ owns its colour handles, and this is where they all go back to the engine. Emptying
// the map afterwards makes a repeated call harmless.
void CxfFile::releaseConverted() {
  for (const QVector<int64_t>& colors : qAsConst(converted_))
    if (!colors.isEmpty())
      cxfimport::engine().call(VDT_FN(KvReleaseChart), colors.constData(), int32_t(colors.size()));
  converted_.clear();
}

bool CxfFile::readGroup(const QString& objectType, OwnedColors& colors, int64_t& err) {
  err = 0;
  return getColors(stream_, objectType, colors, err);
}

// For spectra, a group that convertToKvGA() has changed is answered from converted_. Any other
// space or group is read from the stream. The iterator is set to the end for non-spectral spaces,
// so L*a*b* values are taken from the document even for a converted group.
bool CxfFile::readSpace(const QString& objectType, int32_t colorSpace, OwnedColors& colors, int64_t& err) {
  err = 0;
  const auto it = colorSpace == KvCT::KvCS_Spectral ? converted_.constFind(objectType) : converted_.constEnd();
  if (it == converted_.constEnd())
    return getColorsOfSpace(stream_, objectType, colorSpace, colors, err);
  // Copies go out, because converted_ keeps its own handles and releases them later.
  return copyConverted(*it, colors, err);
}

// All or nothing: if the third of five copies fails, the two already made are released and the
// caller's list is not touched. The originals stay in place either way.
bool CxfFile::copyConverted(const QVector<int64_t>& converted, OwnedColors& colors, int64_t& err) {
  std::vector<int64_t> copies;
  for (int64_t color : converted) {
    const int64_t copy = cxfimport::engine().call(VDT_FN(KvColorCopy), color, &err);
    if (err != 0 || !copy) {
      if (!copies.empty())
        cxfimport::engine().call(VDT_FN(KvReleaseChart), copies.data(), int32_t(copies.size()));
      return false;
    }
    copies.push_back(copy);
  }
  colors.take(copies.data(), int32_t(copies.size()));
  return true;
}

// Not a silent test: a reader without a stream writes an error to the log each time it is asked.
bool CxfFile::isOpen() {
  if (stream_)
    return true;
  logError(LOG_LOCATION, QStringLiteral("CxF3 file must be opened first.\nfile: %1").arg(path_));
  return false;
}

bool CxfFile::isParsed() { return parsed_; }

// Names are appended to the list, which is not cleared first.
bool CxfFile::objectTypes(QStringList& names) {
  const int64_t* array = nullptr;
  int32_t count = 0;
  int64_t err = 0;
  const uint8_t listed = cxfimport::engine().call(VDT_FN(KvCxf3GetVantorColorGroupNames), stream_, &array, &count, &err);
  if (!listed) {
    logError(LOG_LOCATION, QStringLiteral("CxF3 error getting object types.\nfile: %1\nerror: %2").arg(path_).arg(err));
    return false;
  }
  OwnedStrings groups;
  groups.take(array, count);
  for (int i = 0; i < groups.count(); ++i)
    names << groups.text(i);
  return true;
}

// Lists the groups that hold at least one of the wanted spaces, adding them to what the list
// already contains. A group whose spaces cannot be read is passed over without failing the call.
bool CxfFile::getColorGroups(const QList<int>& wantedColorSpaces, QStringList& groups) {
  QStringList names;
  {
    // The names are copied out completely before the loop below calls the engine again, because an
    // array from the engine is valid only until its next call.
    const int64_t* array = nullptr;
    int32_t count = 0;
    int64_t err = 0;
    const uint8_t listed = cxfimport::engine().call(VDT_FN(KvCxf3GetVantorColorGroupNames), stream_, &array, &count, &err);
    if (!listed) {
      logError(LOG_LOCATION,
               QStringLiteral("CxF3 error getting object types.\nfile: %1\nerror: %2").arg(path_).arg(err));
      return false;
    }
    OwnedStrings owned;
    owned.take(array, count);
    for (int i = 0; i < owned.count(); ++i)
      names << owned.text(i);
  }
  for (const QString& name : names) {
    UniStringHolder group(name);
    const int32_t* spaces = nullptr;
    int32_t count = 0;
    int64_t err = 0;
    cxfimport::engine().call(VDT_FN(KvCxf3GetColorSpacesForGroupID), stream_, group.handle(), &spaces, &count, &err);
    if (err != 0)
      continue;
    for (int wanted : wantedColorSpaces) {
      if (CxfWrapper::containsValue(spaces, count, wanted)) {
        // Guards against a name that the caller's list already contains or that the document gives
        // twice.
        if (!groups.contains(name))
          groups << name;
        logInfo(QStringLiteral("CxF3: found colorspace '%1' in ObjectType '%2'.").arg(colorSpaceName(wanted), name));
        // One match is enough. A group with both L*a*b* and spectra is logged under whichever
        // stands first in the wanted list.
        break;
      }
    }
  }
  if (!groups.isEmpty())
    return true;
  logError(LOG_LOCATION, QStringLiteral("CxF3: No L*a*b* or Spectral colors found.\n"));
  return false;
}

// The caller must release the colour handles but not the array, which belongs to this object and
// is overwritten by the next successful call. getTargetColors() therefore takes the handles over
// at once.
bool CxfFile::getColorObjects(const QString& objectType, int colorSpace, const int64_t*& colors, int& count) {
  // Each object's value in the space asked for, wherever the object lists it
  // among its values.
  OwnedColors owned;
  int64_t err = 0;
  // A missing space is no read error here. It falls through to the count test below, which names
  // the space in its message.
  if (!readSpace(objectType, colorSpace, owned, err) && err != kNoDataOfSpace) {
    logError(LOG_LOCATION, QStringLiteral("Error reading colors.\nObjectType: %1\nError: %2").arg(objectType).arg(err));
    return false;
  }
  if (owned.count() == 0) {
    logError(LOG_LOCATION,
             QStringLiteral("Error getting colorspace '%1'.\nObjectType: %2\nError: %3")
                 .arg(colorSpaceName(colorSpace), objectType)
                 .arg(err));
    return false;
  }
  // Handed over: the caller releases them.
  handedOut_ = owned.handOver();
  colors = handedOut_.data();
  count = int(handedOut_.size());
  return true;
}

// The patches are replaced, not added to. They are cleared only once the colours have been read,
// so an earlier failure leaves the list alone, while a failure of kvAddTargets() does not bring
// the old patches back.
bool CxfFile::getTargetColors(const QString& objectType, int colorSpace, QList<KvCT::Patch>& patches) {
  if (!isDeviceColorSpace(colorSpace)) {
    logError(LOG_LOCATION, QStringLiteral("Unsupported colorspace '%1'.\nObjectType: %2")
                               .arg(colorSpaceName(colorSpace), objectType));
    return false;
  }
  const int64_t* array = nullptr;
  int count = 0;
  if (!getColorObjects(objectType, colorSpace, array, count)) {
    logError(LOG_LOCATION, QStringLiteral("CxfFile::getTargetColors(): getColorObjects() failed."));
    return false;
  }
  // Takes on the handles that getColorObjects() handed over, so that success and failure below
  // both release them.
  OwnedColors colors;
  colors.take(array, count);
  patches.clear();
  KvCT::PatchVec list(patches);
  if (!list.kvAddTargets(reinterpret_cast<_KvColor* const*>(colors.data()), colors.count())) {
    logError(LOG_LOCATION, QStringLiteral("CxfFile::getTargetColors(): kvAddTargets() failed."));
    return false;
  }
  return true;
}

// With an empty list each colour makes a new patch; otherwise the group must have exactly one
// value per patch, matched by position. The condition is the caller's if given, else the one the
// file implies, else the user's answer.
bool CxfFile::getMeasuredColors(const QString& objectType, QList<KvCT::Patch>& patches,
                                eIlluminationMode condition) {
  damage_.clear();
  // The first value of every object: the group's objects, and its colour
  // space when no measured space covers them all.
  OwnedColors firstValues;
  int64_t err = 0;
  if (!readGroup(objectType, firstValues, err) || firstValues.count() == 0) {
    logError(LOG_LOCATION,
             QStringLiteral("Error reading colors from CxF3 file.\nObjectType: %1\nError: %2").arg(objectType).arg(err));
    return false;
  }
  // The first object's space only serves the messages below, but failing to get it ends the read.
  const int32_t firstSpace = colorSpaceOf(firstValues[0], err);
  if (err != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error getting colorspace '%1'.\nObjectType: %2\nError: %3")
                               .arg(colorSpaceName(firstSpace), objectType)
                               .arg(err));
    return false;
  }
  std::vector<int32_t> held;
  if (!colorSpacesOf(stream_, objectType, held, err)) {
    logError(LOG_LOCATION,
             QStringLiteral("Error reading colors from CxF3 file.\nObjectType: %1\nError: %2").arg(objectType).arg(err));
    return false;
  }
  const auto holds = [&held](int32_t space) { return std::find(held.begin(), held.end(), space) != held.end(); };
  // Other measured spaces can stand beside L*a*b* or spectra but cannot carry a group alone.
  if (!holds(KvCT::KvCS_Lab) && !holds(KvCT::KvCS_Spectral)) {
    logError(LOG_LOCATION, QStringLiteral("Unsupported colorspace '%1'.\nObjectType: %2")
                               .arg(colorSpaceName(firstSpace), objectType));
    return false;
  }
  // Every measured space that each object of the group gives; a space only
  // some objects give cannot be matched to the patches and is passed over.
  const int objects = firstValues.count();
  std::vector<std::unique_ptr<OwnedColors>> values;
  for (int32_t space : kMeasuredSpaces) {
    if (!holds(space))
      continue;
    auto list = std::make_unique<OwnedColors>();
    if (!readSpace(objectType, space, *list, err)) {
      logError(LOG_LOCATION,
               QStringLiteral("Error reading colors from CxF3 file.\nObjectType: %1\nError: %2").arg(objectType).arg(err));
      return false;
    }
    // Values are matched to objects by position, so a gap would shift all that follow. With 24
    // objects, 24 spectra and 20 L*a*b* values, the spectra are kept and the L*a*b* values passed
    // over.
    if (list->count() != objects) {
      logInfo(QStringLiteral("CxF3: colorspace '%1' of ObjectType '%2' is given for %3 of %4 objects; passed over.")
                  .arg(colorSpaceName(space), objectType)
                  .arg(list->count())
                  .arg(objects));
      continue;
    }
    values.push_back(std::move(list));
  }
  // The order of kMeasuredSpaces decides which complete space comes first. This one creates the
  // readings, and the others are then added to them.
  const OwnedColors& primary = values.empty() ? firstValues : *values.front();

  QString id;
  // Needed twice: to find the condition, and to let readFurtherConditions() skip the measurement
  // already read.
  if (!getMeasurementID(objectType, id)) {
    logError(LOG_LOCATION, QStringLiteral("CxfFile::getMeasuredColors(): getMeasurementID failed."));
    return false;
  }
  if (condition == eIlluminationNone)
    condition = conditionOfMeasurement(id);
  if (condition == eIlluminationNone)
    condition = askCondition(objectType);
  auto* const* handles = reinterpret_cast<_KvColor* const*>(primary.data());
  const int n = patches.size();
  // Filled in a copy, so that a failure leaves the caller's patches as they were.
  QList<KvCT::Patch> filled = patches;
  KvCT::PatchVec list(filled);
  if (n == 0) {
    if (!list.kvAddMeasurements(condition, handles, primary.count())) {
      logError(LOG_LOCATION, QStringLiteral("CxfFile::getMeasuredColors(): kvAddMeasurements failed."));
      return false;
    }
  } else if (primary.count() == n) {
    if (!list.kvSetMeasurements(condition, handles, n)) {
      logError(LOG_LOCATION, QStringLiteral("CxfFile::getMeasuredColors(): kvSetMeasurements failed."));
      return false;
    }
  } else {
    logError(LOG_LOCATION, QStringLiteral("Cannot import measurements from ObjectType (%1).\nThe number of  "
                                          "measurements (%2) does not equal the current number of patches (%3).\n")
                               .arg(objectType)
                               .arg(primary.count())
                               .arg(n));
    return false;
  }
  // The object's other values stand beside the first under the same condition.
  for (size_t v = 1; v < values.size(); ++v) {
    // The count starts at 1 because the first list is already in place as the primary values.
    if (!setBeside(filled, condition, *values[v])) {
      logError(LOG_LOCATION, QStringLiteral("CxfFile::getMeasuredColors(): setMeasuredColor failed."));
      return false;
    }
  }
  // Runs after all values are set, so that a spectrum added beside L*a*b* is brought onto the grid
  // too.
  damage_ = bringSpectraOntoGrid(filled, condition, objectType);
  if (!damage_.isEmpty()) {
    logError(LOG_LOCATION, damage_);
    return false;
  }
  if (!readFurtherConditions(objectType, id, condition, filled))
    return false;
  patches.swap(filled);
  return true;
}

// The condition a measurement of the file stands for, from its illumination
// and filter; eIlluminationNone when the file does not say.
eIlluminationMode CxfFile::conditionOfMeasurement(const QString& id) {
  // -1 stands for unknown, and a failed query counts the same. The order of the tests settles
  // mixed answers: illumination 1 with filter 0 gives M0, illumination 1 with filter 1 gives M1,
  // and filter 1 with unknown illumination gives M2.
  int illumination = -1, filter = -1;
  if (!getDeviceIllumination(id, illumination))
    illumination = -1;
  if (!getDeviceFilterType(id, filter))
    filter = -1;
  if (illumination == 0 || filter == 0)
    return eIlluminationM0;
  if (illumination == 1)
    return eIlluminationM1;
  if (illumination == 2 || illumination == 3 || filter == 1)
    return eIlluminationM2;
  return eIlluminationNone;
}

// A group's objects measured under several conditions: the values of each
// further condition go to the same patches under that condition.
bool CxfFile::readFurtherConditions(const QString& objectType, const QString& firstId, eIlluminationMode first,
                                    QList<KvCT::Patch>& filled) {
  UniStringHolder group(objectType);
  const int64_t* idArray = nullptr;
  int32_t idCount = 0;
  int64_t err = 0;
  // Without a list of measurements the first condition stands alone, which is no failure.
  if (!cxfimport::engine().call(VDT_FN(KvCxf3GetMeasurementIDs), stream_, group.handle(), &idArray, &idCount, &err))
    return true;
  OwnedStrings ids;
  ids.take(idArray, idCount);
  QList<eIlluminationMode> used{first};
  for (int i = 0; i < ids.count(); ++i) {
    const QString id = ids.text(i);
    if (id == firstId)
      continue;
    const eIlluminationMode condition = conditionOfMeasurement(id);
    // The user is not asked here, and a condition is filled only once. With measurements A (M0), B
    // (M2) and C (M2), and A read first, B supplies M2 and C is passed over.
    if (condition == eIlluminationNone || used.contains(condition)) {
      logInfo(QStringLiteral("CxF3: measurement '%1' of ObjectType '%2' names no condition of its own; passed over.")
                  .arg(id, objectType));
      continue;
    }
    UniStringHolder measurement(id);
    // Tells whether this condition already has a reading on the patches. The first space that fits
    // creates it through kvSetMeasurements(), and later ones are set beside it.
    bool any = false;
    for (int32_t space : kMeasuredSpaces) {
      const int64_t* array = nullptr;
      int32_t count = 0;
      err = 0;
      cxfimport::engine().call(VDT_FN(KvCxf3GetGroupColorsByMeasurementID), stream_, group.handle(), measurement.handle(), space, &array, &count,
          &err);
      OwnedColors colors;
      if (err == 0)
        colors.take(array, count);
      // A space is skipped both on an engine error and when its values do not match the patches
      // one to one; only the mismatch is logged.
      if (err != 0 || colors.count() != filled.size()) {
        if (err == 0)
          logInfo(QStringLiteral("CxF3: colorspace '%1' of measurement '%2' is given for %3 of %4 objects; passed over.")
                      .arg(colorSpaceName(space), id)
                      .arg(colors.count())
                      .arg(filled.size()));
        continue;
      }
      const bool set = any ? setBeside(filled, condition, colors)
                           : KvCT::PatchVec(filled).kvSetMeasurements(
                                 condition, reinterpret_cast<_KvColor* const*>(colors.data()), colors.count());
      if (!set) {
        logError(LOG_LOCATION, QStringLiteral("CxfFile::getMeasuredColors(): measurements of '%1' not set.").arg(id));
        return false;
      }
      any = true;
    }
    if (any) {
      // Marked as used only when something was set, so a later measurement of the same condition
      // still gets its chance if this one gave no values.
      used.append(condition);
      damage_ = bringSpectraOntoGrid(filled, condition, objectType);
      if (!damage_.isEmpty()) {
        logError(LOG_LOCATION, damage_);
        return false;
      }
    }
  }
  return true;
}

bool CxfFile::getMeasurementID(const QString& objectType, QString& id) {
  UniStringHolder group(objectType);
  OwnedString name;
  int64_t err = 0;
  cxfimport::engine().call(VDT_FN(KvCxf3GetMeasurementID), stream_, group.handle(),
                           &name.handle, &err);
  if (err != 0) {
    logError(LOG_LOCATION,
             QStringLiteral("CxfFile::getMeasurementID(): KvCxf3GetMeasurementID() failed. objectType=%1, Error=%2.")
                 .arg(objectType)
                 .arg(err));
    return false;
  }
  id = name.text();
  return true;
}

// True means the engine answered, not that the code is known: a code missing from the map gives
// true with -1.
bool CxfFile::getDeviceIllumination(const QString& id, int& illumination) {
  UniStringHolder measurement(id);
  int32_t code = -1;
  int64_t err = 0;
  if (!cxfimport::engine().call(VDT_FN(KvCxf3GetMeasurementIllumination), stream_,
                                measurement.handle(), &code, &err)) {
    logError(LOG_LOCATION,
             QStringLiteral("CxfFile::getDeviceIllumination(): KvCxf3GetMeasurementIllumination() failed. ID=%1, "
                            "Error=%2.")
                 .arg(id)
                 .arg(err));
    return false;
  }
  illumination = MeasurementConditionNames::instance()->deviceIlluminationMap().key(code, -1);
  return true;
}

bool CxfFile::getDeviceFilterType(const QString& id, int& filterType) {
  // Keys are the numbers conditionOfMeasurement() tests, values are the engine's codes. Engine
  // code 1 is thus looked up as 0 and leads to M0, and code 2 as 1; any other code gives -1.
  if (filterTypes_.isEmpty())
    filterTypes_ = {{0, 1}, {1, 2}};
  UniStringHolder measurement(id);
  int32_t code = -1;
  int64_t err = 0;
  if (!cxfimport::engine().call(VDT_FN(KvCxf3GetMeasurementFilterType), stream_,
                                measurement.handle(), &code, &err)) {
    logError(LOG_LOCATION,
             QStringLiteral("CxfFile::getDeviceFilterType(): KvCxf3GetMeasurementFilterType() failed. ID=%1, Error=%2.")
                 .arg(id)
                 .arg(err));
    return false;
  }
  filterType = filterTypes_.key(code, -1);
  return true;
}

// An engine error yields an empty text, so calibrationStandard() simply moves on to the next
// group.
QString CxfFile::calibrationStandardName(const QString& objectType) {
  UniStringHolder group(objectType);
  OwnedString name;
  int64_t err = 0;
  cxfimport::engine().call(VDT_FN(KvCxf3GetCalibrationStandard), stream_,
                           group.handle(), &name.handle, &err);
  return err == 0 ? name.text() : QString();
}

// The first group that names a known standard decides for the whole file, and the user is asked
// only when none does. If the user gives no answer, the result is false and the standard stays
// unknown.
bool CxfFile::calibrationStandard(const QString& prompt, eDeviceCalibrationStandard& standard) {
  standard = kCalibrationStandardUnknown;
  QStringList groups;
  if (objectTypes(groups)) {
    for (const QString& group : groups) {
      standard = CxfWrapper::calibrationStandardFromText(calibrationStandardName(group));
      if (standard != kCalibrationStandardUnknown)
        return true;
    }
  }
  CalibrationStandardNames standards;
  QMap<int, QString> choices = *standards.names(1);
  // The map is a copy, so entry 0 disappears from the question but not from the table of names.
  choices.remove(0);
  CxfImportQuestions::DeclareAndConvert question;
  question.message = prompt;
  question.choices = choices;
  std::optional<CxfImportQuestions::Declared> answer;
  {
    OverrideCursor cursor(Qt::ArrowCursor);
    answer = CxfImportQuestions::current().declareAndConvert(question);
  }
  if (!answer)
    return false;
  // The chosen key is cast as it is, so the keys offered must be values of the enumeration.
  standard = eDeviceCalibrationStandard(answer->selected);
  return true;
}

// Changes the group's spectra in memory, not in the document, and keeps them for readSpace(). A
// second call for the same group therefore starts from the values already converted.
bool CxfFile::convertToKvGA(const QString& objectType, const QString& fromStandardName) {
  // The group's spectra, wherever each object lists its spectrum.
  OwnedColors colors;
  int64_t err = 0;
  if (!readSpace(objectType, KvCT::KvCS_Spectral, colors, err) && err != kNoDataOfSpace) {
    reportToUser(LOG_LOCATION,
                 readerText("Error reading CxF colors.\nObjectType: %1\nError: %2").arg(objectType).arg(err));
    return false;
  }
  // Clears the code for a missing space that the test above lets through, so it is not taken for
  // an error further down.
  err = 0;
  // A group without colours has nothing to convert and no colour space.
  if (colors.count() == 0) {
    reportToUser(LOG_LOCATION,
                 readerText("Cannot convert color data to KvGA: no reflectance data.\nObjectType: %1").arg(objectType));
    return false;
  }
  // Only the error matters here; the length is asked again for each colour in the loop.
  coordinateCount(colors[0], err);
  int64_t spaceErr = 0;
  const int32_t colorSpace = colorSpaceOf(colors[0], spaceErr);
  if (err != 0 || spaceErr != 0) {
    reportToUser(LOG_LOCATION, readerText("Error getting colorspace '%1'.\nObjectType: %2\nError: %3")
                                   .arg(colorSpaceName(colorSpace), objectType)
                                   .arg(err != 0 ? err : spaceErr));
    return false;
  }
  if (colorSpace != 12) {
    reportToUser(LOG_LOCATION,
                 readerText("Cannot convert color data to KvGA: no reflectance data.\nObjectType: %1").arg(objectType));
    return false;
  }
  int code = -1;
  if (fromStandardName == kFmDIStandardName)
    code = 1;
  else if (fromStandardName == kKvDIStandardName)
    code = 0;
  // Refused before any colour is changed, so an unknown standard leaves earlier conversions of the
  // group as they were.
  if (code < 0) {
    reportToUser(LOG_LOCATION, readerText("Unsupported transformation from '%1' to KvGA.\nObjectType: %2")
                                   .arg(fromStandardName, objectType));
    return false;
  }
  bool converted = true;
  for (int i = 0; i < colors.count() && converted; ++i) {
    // Each colour is read with its own length, so none is read past its end.
    int64_t countErr = 0;
    const int64_t ni = coordinateCount(colors[i], countErr);
    // A colour that cannot be read is left unchanged but keeps its place, so the list still
    // matches the group's objects by count and position.
    if (countErr != 0 || ni <= 0)
      continue;
    std::vector<double> buffer(size_t(ni), 0.0);
    int64_t readErr = 0;
    cxfimport::engine().call(VDT_FN(KvColorGetCoordinates), colors[i], buffer.data(), &readErr);
    if (readErr != 0)
      continue;
    // The buffer is both source and target, and is written back to the colour only after the
    // transform succeeded.
    converted = vdt::binder::korvelStandard().call(VDT_FN(KvCalTransform), buffer.data(), int32_t(ni), code, 2, 0, buffer.data()) != 0;
    if (!converted) {
      reportToUser(LOG_LOCATION,
                   readerText("Conversion to KvGA failed at color %1.\nObjectType: %2").arg(i).arg(objectType));
      break;
    }
    int64_t writeErr = 0;
    cxfimport::engine().call(VDT_FN(KvColorSetCoordinates), colors[i], buffer.data(),
                             &writeErr);
  }
  // The group reads as converted from now on, as far as it got.
  std::vector<int64_t> kept = colors.handOver();
  // The new colours are handles of their own, so the group's earlier ones can be released first.
  // If the transform fails at colour 5 of 10, colours 0 to 4 are kept converted, 5 to 9 as read,
  // and the result is false.
  auto previous = converted_.find(objectType);
  if (previous != converted_.end()) {
    cxfimport::engine().call(VDT_FN(KvReleaseChart), previous->constData(), int32_t(previous->size()));
    converted_.erase(previous);
  }
  // From here the map owns the handles until the next conversion of this group, close() or the
  // destructor.
  converted_.insert(objectType, QVector<int64_t>(kept.begin(), kept.end()));
  return converted;
}
