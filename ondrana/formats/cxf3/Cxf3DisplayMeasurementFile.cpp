/*
 * Writes a display run's patches, emissive readings, flare series and profile settings into a CxF3
 * document, and reads them back from a file, a profile or plain text. The save paths meet in
 * writeDisplayData(), which gathers colour groups and passes them to saveDisplayDataToCxf3(),
 * before the result goes to a file or a string. The load paths parse first and meet in
 * readDisplayData(), where the step decides how strictly the document is checked. Custom
 * attributes travel inside the parameter record in both directions. A load changes the caller's
 * options and measurements only at its end.
 */
#include "formats/cxf3/Cxf3DisplayMeasurementFile.h"
#include "ExportedFunctions.h"

#include "formats/cxf3/CxfEngineHandles.h"
#include "formats/cxf3/CxfObjectLinks.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "engine/DisplayEngineParams.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/PatchVec.h"
#include "core/UniStringHolder.h"
#include "core/WorkflowNames.h"
#include "engine/VantorUtilities.h"

#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#define DISPLAYFILE_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

namespace cxd = cxfhandles;

namespace {

// Roles run from 0 to 3 and index both tables below, so the tables must keep the same order: role
// 2 pairs "SpotColorTarget" with "SpotColorMeasurement". A changed name would no longer match the
// groups of documents already written.
constexpr int kRoleCount = 4;

const std::array<const char*, kRoleCount> kTargetTypes = {"Target", "OptTarget", "SpotColorTarget",
                                                          "ImageExtractedTarget"};
const std::array<const char*, kRoleCount> kReadingTypes = {"Measurement", "OptMeasurement", "SpotColorMeasurement",
                                                           "ImageExtractedMeasurement"};

const QString kLabSuffix = QStringLiteral("Lab");
const QString kSpectralSuffix = QStringLiteral("Spectral");

// The workflow step has to be in here: readDisplayData() compares the readings it fetched with the
// objects in the text, and readings not fetched would count as 0 read and refuse the file.
bool readsMeasurements(Step step) {
  return step == Cxf3DisplayMeasurementFile::kMeasurementStep || step == Cxf3DisplayMeasurementFile::kWorkflowStep;
}

QMap<QString, QString> attributesOf(int64_t params) {
  int64_t err = 0;
  cxd::NameValueMap map(
      cxd::engine().call(VDT_FN(KvProfileDisplayParamsGetCustomAttributes), params, &err));
  if (err != 0 || !map)
    return {};
  return VantorUtilities::fromNameValueMap(map.get());
}

// Targets and emissive XYZ readings of one display set; false names the
// step that failed.
bool displaySetColors(QList<KvCT::Patch>& patches, bool withMeasurements, std::vector<_KvColor*>& targets,
                      std::vector<_KvColor*>& emissive, bool& targetsFailed) {
  KvCT::PatchVec vec(patches);
  // Targets go first, and the flag is set before the readings are tried, so a false result with
  // targetsFailed false means the readings.
  targetsFailed = !vec.kvTargets(targets);
  if (targetsFailed)
    return false;
  return !withMeasurements || vec.kvMeasurements(eIlluminationEmissive, KvCT::KvCS_XYZ, emissive);
}

// The objects of a document as its text holds them, per colour group, and
// what is wrong with them: the writer gives them the Ids "c1" onwards, so an
// Id the count leaves out is an object dropped. The order of the objects in
// the document is no link: each is placed by its name (placeByLinks). Empty
// `damage` when every object is there once.
struct DocumentObjects {
  QMap<QString, int> perGroup;
  QString damage;
};

DocumentObjects objectsOf(const QString& text) {
  DocumentObjects out;
  QXmlStreamReader reader(text);
  QSet<QString> ids;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("Object"))
      continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString type = attributes.value(QStringLiteral("ObjectType")).toString();
    const QString id = attributes.value(QStringLiteral("Id")).toString();
    // Lab and Spectral groups are accepted for each role here, although writeDisplayData() gives
    // Lab groups to roles 2 and 3 only and a Spectral group to role 2.
    bool known = type == QLatin1String(Cxf3DisplayMeasurementFile::kFlareObjectType);
    for (int role = 0; role < kRoleCount && !known; ++role) {
      const QString target = Cxf3DisplayMeasurementFile::targetObjectType(role);
      known = type == target || type == Cxf3DisplayMeasurementFile::readingsObjectType(role) ||
              type == target + kLabSuffix || type == target + kSpectralSuffix;
    }
    // Only the first damage is kept, while the loop goes on so that perGroup counts each object.
    if (!known && out.damage.isEmpty())
      out.damage = QStringLiteral("The object \"%1\" is of no kind a display run holds (\"%2\").").arg(id, type);
    if (ids.contains(id) && out.damage.isEmpty())
      out.damage = QStringLiteral("The Id \"%1\" is that of two objects.").arg(id.left(40));
    ids.insert(id);
    ++out.perGroup[type];
  }
  // With the Ids c1, c2 and c4 the set holds 3, so k runs from 1 to 3 and c3 is found missing.
  // Repeated Ids shrink the set, but they have set the damage by then and the loop does not run.
  for (int k = 1; k <= ids.size() && out.damage.isEmpty(); ++k)
    if (!ids.contains(QStringLiteral("c%1").arg(k)))
      out.damage = QStringLiteral("Of its %1 objects, none has the Id \"c%2\": an object is missing, or has "
                                  "another's Id.")
                       .arg(ids.size())
                       .arg(k);
  // A run without patches is written without objects or their
  // specifications; specifications without objects lost them.
  if (out.damage.isEmpty() && out.perGroup.isEmpty() && text.contains(QLatin1String("ColorSpecificationCollection")))
    out.damage = QStringLiteral("Its colour specifications name objects it does not hold (\"ObjectCollection\").");
  return out;
}

// The workflow's own attributes name a kind and a step of the program's
// tables; a name changed or emptied would open the workflow elsewhere.
QString workflowNameDamage(const QMap<QString, QString>& attributes) {
  // The name is turned into its kind and back, and only a text that returns unchanged passes. An
  // attribute that is absent is no damage.
  const auto type = attributes.constFind(QStringLiteral("WorkflowType"));
  if (type != attributes.constEnd() && WorkflowNames::typeName(WorkflowNames::typeForName(*type)) != *type)
    return QStringLiteral("Its \"WorkflowType\" holds \"%1\", which names no workflow.").arg(type->left(40));
  const auto step = attributes.constFind(QStringLiteral("WorkflowStep"));
  if (step != attributes.constEnd() && WorkflowNames::stepName(WorkflowNames::stepForName(*step)) != *step)
    return QStringLiteral("Its \"WorkflowStep\" holds \"%1\", which names no step of a workflow.").arg(step->left(40));
  return QString();
}

}  // namespace

// One colour group of a write: the handles stay the patches' colour values.
struct Cxf3DisplayMeasurementFile::ColorList {
  QString objectType;
  std::vector<_KvColor*> colors;
};

const char* const Cxf3DisplayMeasurementFile::kFlareObjectType = "FlareMeasurement";

Cxf3DisplayMeasurementFile::Cxf3DisplayMeasurementFile(LogStream* log) : Cxf3MeasurementFile(log) {}

Cxf3DisplayMeasurementFile::~Cxf3DisplayMeasurementFile() = default;

QString Cxf3DisplayMeasurementFile::targetObjectType(int role) {
  return role >= 0 && role < kRoleCount ? QString::fromLatin1(kTargetTypes[size_t(role)]) : QString();
}

QString Cxf3DisplayMeasurementFile::readingsObjectType(int role) {
  return role >= 0 && role < kRoleCount ? QString::fromLatin1(kReadingTypes[size_t(role)]) : QString();
}

// Used in both directions: saveBuilt() puts the caller's attributes into the parameters with it,
// readDisplayData() those of the document.
bool Cxf3DisplayMeasurementFile::setRecordAttributes(int64_t params, int64_t map) {
  int64_t err = 0;
  cxd::engine().call(VDT_FN(KvProfileDisplayParamsSetCustomAttributes), params, map,
                     &err);
  if (err != 0) {
    reportError(DISPLAYFILE_LOCATION,
                QStringLiteral("CxF3 error calling KvProfileDisplayParamsSetCustomAttributes. Error: %1").arg(err));
    return false;
  }
  return true;
}

// ---- Writing ----------------------------------------------------------------

bool Cxf3DisplayMeasurementFile::save(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& info,
                                      const QString& path, bool withMeasurements, WorkflowKind workflowType) {
  return saveBuilt(options, info, {}, path, withMeasurements, workflowType);
}

bool Cxf3DisplayMeasurementFile::saveWithAttributes(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& info,
                                                    const QMap<QString, QString>& attributes, const QString& path,
                                                    bool withMeasurements, WorkflowKind workflowType) {
  return saveBuilt(options, info, attributes, path, withMeasurements, workflowType);
}

bool Cxf3DisplayMeasurementFile::saveBuilt(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& info,
                                           const QMap<QString, QString>& attributes, const QString& path,
                                           bool withMeasurements, WorkflowKind workflowType) {
  cxd::DisplayParams params(DisplayEngineParams::createProfileParams(options, workflowType));
  if (!params) {
    reportError(DISPLAYFILE_LOCATION, QStringLiteral("Failed to build KvProfileParamsRef from DisplayProfileOptionsInfo"));
    return false;
  }
  if (!attributes.isEmpty()) {
    int64_t err = 0;
    // Starts from the map the parameters already hold, so that the options' own attributes go back
    // in together with the caller's.
    cxd::NameValueMap map(cxd::engine().call(VDT_FN(KvProfileDisplayParamsGetCustomAttributes),
                                             params.get(), &err));
    if (err != 0 || !map) {
      // Cleared so that a failure reported below carries the error of the creation, not of the
      // fetch.
      err = 0;
      map.reset(cxd::engine().call(VDT_FN(KvNameValueMapCreate), &err));
    }
    if (!map) {
      reportError(DISPLAYFILE_LOCATION, QStringLiteral("KvNameValueMapCreate() failed: Error %1").arg(err));
      return false;
    }
    VantorUtilities::toNameValueMap(map.get(), attributes);
    // The attributes reach the document only by way of the parameters: saveDisplayDataToCxf3()
    // takes them out again with attributesOf().
    if (!setRecordAttributes(params.get(), map.get()))
      return false;
  }
  return saveWithParams(info, params.get(), path, withMeasurements);
}

bool Cxf3DisplayMeasurementFile::saveWithParams(DisplayMeasurementInfo& info, int64_t params, const QString& path,
                                                bool withMeasurements) {
  if (!writeDisplayData(info, params, withMeasurements))
    return false;
  return writeFile(path);
}

bool Cxf3DisplayMeasurementFile::serializeDisplayData(DisplayMeasurementInfo& info, int64_t params, QString& text,
                                                      bool withMeasurements) {
  if (!writeDisplayData(info, params, withMeasurements))
    return false;
  text = toText();
  return !text.isEmpty();
}

bool Cxf3DisplayMeasurementFile::writeDisplayData(DisplayMeasurementInfo& info, int64_t params,
                                                  bool withMeasurements) {
  // All groups are gathered before one is added to the stream, so a bad flare reading can still
  // end the write with nothing added. The handles belong to the colours in info, which must stay
  // as they are until saveDisplayDataToCxf3() returns.
  std::vector<ColorList> lists;
  for (int role = 0; role < kRoleCount; ++role) {
    QList<KvCT::Patch>& patches = info.patches(role);
    if (patches.isEmpty())
      continue;
    KvCT::PatchVec vec(patches);
    ColorList targets{targetObjectType(role), {}};
    if (!vec.kvTargets(KvCT::KvCS_RGB, targets.colors)) {
      logError(DISPLAYFILE_LOCATION, QStringLiteral("Missing target colors from patch list"));
      continue;
    }
    lists.push_back(std::move(targets));
    if (withMeasurements && info.hasMeasurements(role)) {
      ColorList readings{readingsObjectType(role), {}};
      if (!vec.kvMeasurements(eIlluminationEmissive, KvCT::KvCS_XYZ, readings.colors)) {
        logError(DISPLAYFILE_LOCATION, QStringLiteral("Missing Measurement colors from patch list"));
        continue;
      }
      lists.push_back(std::move(readings));
    }
    // Spot colours keep their L*a*b* and spectral definitions, colours taken
    // from an image their L*a*b* values.
    std::vector<std::pair<KvCT::KvColorSpace, QString>> extra;
    // Role 2 gives "SpotColorTargetLab" and "SpotColorTargetSpectral", role 3 only
    // "ImageExtractedTargetLab"; roles 0 and 1 leave the list empty.
    if (role == 2 || role == 3)
      extra.emplace_back(KvCT::KvCS_Lab, kLabSuffix);
    if (role == 2)
      extra.emplace_back(KvCT::KvCS_Spectral, kSpectralSuffix);
    for (const auto& [space, suffix] : extra) {
      ColorList list{targetObjectType(role) + suffix, {}};
      if (!vec.kvTargets(space, list.colors)) {
        logError(DISPLAYFILE_LOCATION, QStringLiteral("Unable to add extra patches into display patches"));
        continue;
      }
      lists.push_back(std::move(list));
    }
  }

  if (withMeasurements && info.hasFlareMeasurements()) {
    ColorList flare{QString::fromLatin1(kFlareObjectType), {}};
    int index = 0;
    for (KvCT::MeasuredColorValue* reading : info.flareMeasurements()) {
      KvCT::ColorValue* xyz = nullptr;
      if (!reading || !reading->colorValue(KvCT::KvCS_XYZ, xyz) || !xyz) {
        // Nothing is added: a document without part of its flare series
        // would build a different profile than the run measured.
        logError(DISPLAYFILE_LOCATION, QStringLiteral("Flare reading %1 has no XYZ value").arg(index + 1));
        return false;
      }
      xyz->setEmissive(true);
      flare.colors.push_back(static_cast<_KvColor*>(*xyz));
      ++index;
    }
    lists.push_back(std::move(flare));
  }
  return saveDisplayDataToCxf3(lists, params);
}

bool Cxf3DisplayMeasurementFile::saveDisplayDataToCxf3(const std::vector<ColorList>& lists, int64_t params) {
  // A params of 0 is allowed: the document then gets the colours and the version stamp, but no
  // attributes or settings.
  const QMap<QString, QString> attributes = params ? attributesOf(params) : QMap<QString, QString>();
  for (const ColorList& list : lists) {
    UniStringHolder objectType(list.objectType);
    cxd::String message;
    // Each group has its own error value, and the first failure ends the write. Groups added
    // before it are not taken out here, so a caller must not write or serialize the document after
    // a false.
    int64_t err = 0;
    cxd::engine().call(VDT_FN(KvCxf3AddColors), stream_, objectType.handle(), cxd::handles(list.colors), int32_t(list.colors.size()),
        params, message.out(), &err);
    if (err != 0) {
      logDisplayError(DISPLAYFILE_LOCATION,
                      QStringLiteral("Cxf3DisplayMeasurementFile::saveDisplayDataToCxf3() failed: Error %1 = %2")
                          .arg(err)
                          .arg(cxd::text(message.get())));
      return false;
    }
  }
  int64_t err = 0;
  if (!attributes.isEmpty()) {
    cxd::NameValueMap map(cxd::engine().call(VDT_FN(KvNameValueMapCreate), &err));
    if (map)
      VantorUtilities::toNameValueMap(map.get(), attributes);
    if (!map || !CxfIO::addCustomAttributes(map.get())) {
      reportError(DISPLAYFILE_LOCATION, QStringLiteral("KvCxf3AddCustomAttributes() failed: Error %1").arg(err));
      return false;
    }
  }
  // The program's stamp lets the workflow model tell the file's version.
  try {
    // Caught here so that a failed stamp ends the save with false like the other steps, instead of
    // passing an exception to the caller.
    addCurrentVersionInfo();
  } catch (const Exception& caught) {
    reportError(DISPLAYFILE_LOCATION, caught.message());
    return false;
  }
  if (!params)
    return true;
  err = 0;
  cxd::engine().call(VDT_FN(KvCxf3AddProfileParams), stream_, params, &err);
  if (err != 0) {
    reportError(DISPLAYFILE_LOCATION, QStringLiteral("KvCxf3AddProfileParams() failed: Error %1").arg(err));
    return false;
  }
  return true;
}

// Only roles 0 and 1 go into this form. The engine builds the text from the handles directly, and
// the document's own stream takes no part. A failure caught below ends in an empty string.
QString Cxf3DisplayMeasurementFile::serializeDisplayMeasurementsToCxf(DisplayMeasurementInfo& measurements,
                                                               int64_t displayParams) {
  try {
    QList<KvCT::Patch>& first = measurements.patches(0);
    std::vector<_KvColor*> firstTargets;
    std::vector<_KvColor*> firstEmissive;
    bool targetsFailed = false;
    if (!displaySetColors(first, measurements.hasMeasurements(0), firstTargets, firstEmissive, targetsFailed))
      throw Exception(
          (targetsFailed ? QStringLiteral("%1 -> Error marshaling display first target data to cxf.")
                         : QStringLiteral("%1 -> Error marshaling display first emissive measurement data to cxf."))
              .arg(LOG_LOCATION));

    QList<KvCT::Patch>& second = measurements.patches(1);
    std::vector<_KvColor*> secondTargets;
    std::vector<_KvColor*> secondEmissive;
    if (!second.isEmpty() && measurements.hasMeasurements(1) &&
        !displaySetColors(second, true, secondTargets, secondEmissive, targetsFailed))
      throw Exception(
          (targetsFailed ? QStringLiteral("%1 -> Error marshaling display second target data to cxf.")
                         : QStringLiteral("%1 -> Error marshaling display second emissive measurement data to cxf."))
              .arg(LOG_LOCATION));

    cxd::String message;
    int64_t err = 0;
    cxd::String written(cxd::engine().call(VDT_FN(KvDisplayDataMarshalToCxf3), int32_t(first.size()), cxd::handles(firstEmissive), cxd::handles(firstTargets),
        int32_t(second.size()), cxd::handles(secondEmissive), cxd::handles(secondTargets), displayParams,
        message.out(), &err));
    if (!written || err != 0)
      throw Exception(QStringLiteral("%1 -> Error marshaling display measurement data to cxf.\n  Error code: %2\n  CxF error: %3")
                          .arg(LOG_LOCATION)
                          .arg(err)
                          .arg(cxd::text(message.get())));
    return cxd::text(written.get());
  } catch (const Exception& e) {
    logDisplayInfo(e.message());
  } catch (...) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Unexpected error marshaling display measurement data."));
  }
  return QString();
}

// ---- Reading ----------------------------------------------------------------

bool Cxf3DisplayMeasurementFile::open(const QString& path, DisplayProfileOptionsInfo& options,
                                      DisplayMeasurementInfo& info, Step step) {
  // A refusal names the file.
  setPath(path);
  return parseDocument(path, step) && readDisplayData(options, info, nullptr, step);
}

// Only the workflow and measurement steps add a reason to a failed parse; other steps get a plain
// false. At the measurement step a damage already noted is kept, and the engine's refusal is noted
// only where there is none.
bool Cxf3DisplayMeasurementFile::parseDocument(const QString& path, Step step) {
  if (parseFile(path))
    return true;
  // A workflow the engine does not read is refused with the engine's
  // reason; the measurement page names it in its own box.
  if (step == kWorkflowStep)
    reportUnreadText(DISPLAYFILE_LOCATION);
  else if (step == kMeasurementStep && refusedByEngine() && damage().isEmpty())
    noteDamage(DISPLAYFILE_LOCATION, unreadTextDamage());
  return false;
}

// The caller's map is replaced at the very end of a successful read, and only if the settings hold
// attributes; otherwise it keeps what it held.
bool Cxf3DisplayMeasurementFile::openWithAttributes(const QString& path, DisplayProfileOptionsInfo& options,
                                                    DisplayMeasurementInfo& info, QMap<QString, QString>& attributes,
                                                    Step step) {
  setPath(path);
  return parseDocument(path, step) && readDisplayData(options, info, &attributes, step);
}

bool Cxf3DisplayMeasurementFile::loadFromProfile(const QString& iccPath, DisplayProfileOptionsInfo& options,
                                                 DisplayMeasurementInfo& info, Step step) {
  UniStringHolder path(iccPath);
  int64_t err = 0;
  const int64_t buffer = cxd::engine().call(VDT_FN(KvProfileGetCxfDataBuffer), path.handle(), &err);
  if (!buffer || err != 0) {
    // The text is dropped here; the call is made so that a buffer returned along with an error is
    // still taken over.
    cxd::takeText(buffer);
    return false;
  }
  return loadFromText(cxd::takeText(buffer), options, info, step);
}

// Goes round parseDocument(), so a text that does not parse gets no damage noted or reported by
// this function, whatever the step.
bool Cxf3DisplayMeasurementFile::loadFromText(const QString& text, DisplayProfileOptionsInfo& options,
                                              DisplayMeasurementInfo& info, Step step) {
  return parseText(text) && readDisplayData(options, info, nullptr, step);
}

// Works in three stages: colours into locals, then the settings into a parameter record, and last
// the hand-over to options and info. A new check that can refuse the document belongs above
// applyProfileParams(), where nothing of the caller's has changed yet. The step sets the
// strictness: a workflow is also compared with the objects in its text, the measurement step
// refuses a role that does not read whole, and other steps may go on without it.
bool Cxf3DisplayMeasurementFile::readDisplayData(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& info,
                                                 QMap<QString, QString>* attributes, Step step) {
  setOptionalColors(true);
  const bool withReadings = readsMeasurements(step);
  QStringList groups;
  getObjectTypes(groups);

  // The colours of one group; an absent optional group gives none quietly.
  QString linkDamage;
  // Leaves colors empty when the group cannot be fetched; the counts below decide whether that
  // matters. The readings are passed as not optional, so the engine is asked for them even when
  // the group is absent.
  const auto readColors = [&](const QString& objectType, int colorSpace, bool optional, cxd::Colors& colors,
                               int places = -1) {
    colors.clear();
    if (optional && optionalColors_ && !groups.contains(objectType))
      return;
    const int64_t* handles = nullptr;
    int32_t count = 0;
    // The order the engine gives need not be that of the patches. Placing the handles afterwards
    // makes entry i of each list in a role belong to the same patch, which the later calls rely
    // on, as they get no names.
    if (getColorObjects(objectType, colorSpace, handles, count, false))
      colors.take(handles, count);
    // Each colour on its own patch by its object's name, wherever the
    // document holds it; a link that names no patch refuses the file.
    if (const QString damage = cxflinks::placeByLinks(colors.handles(), objectType, places);
        !damage.isEmpty() && linkDamage.isEmpty())
      linkDamage = damage;
  };

  // Everything is read into these first: a document refused half-way must
  // not leave the run's earlier data emptied or half replaced.
  // A workflow is the program's own document: each of its objects is read
  // into the run or the file is refused, never a list shorter or lost.
  const bool whole = step == kWorkflowStep;
  // The measurement step reads a role whole or refuses the file too, and
  // its page names the damage in its box.
  const bool measuring = step == kMeasurementStep;
  // Returns false in each case, so that a check can end with return refuse(...). Only the channel
  // differs: a workflow is reported, the measurement step notes the damage for its page, and other
  // steps log it.
  const auto refuse = [&](const QString& damage) {
    if (whole)
      reportDamage(DISPLAYFILE_LOCATION, damage);
    else if (measuring)
      noteDamage(DISPLAYFILE_LOCATION, damage);
    else
      logError(DISPLAYFILE_LOCATION, damage);
    return false;
  };
  DocumentObjects objects;
  if (whole) {
    objects = objectsOf(cxfText());
    if (!objects.damage.isEmpty()) {
      reportDamage(DISPLAYFILE_LOCATION, objects.damage);
      return false;
    }
  }
  // Every object of a group read, and each list as long as its targets.
  const auto groupDamage = [&](const QString& group, int read, int targets) -> QString {
    if (!whole)
      return QString();
    // With 24 objects in the text and 23 colours read, the first test refuses; with 20 readings,
    // all read, for 24 targets the second does. A group absent from the text passes both, so a run
    // not yet measured is no damage. A targets of -1 leaves out the second test.
    const int held = objects.perGroup.value(group);
    if (read != held)
      return QStringLiteral("Of its %1 objects \"%2\", %3 read.").arg(held).arg(group).arg(read);
    if (targets >= 0 && held > 0 && held != targets)
      return QStringLiteral("It holds %1 objects \"%2\" for %3 targets.").arg(held).arg(group).arg(targets);
    return QString();
  };
  std::array<QList<KvCT::Patch>, kRoleCount> read;
  for (int role = 0; role < kRoleCount; ++role) {
    // A role's lists are one patch each: their numbers name the patches of
    // the longest, a list short of it being told by the counts below.
    int places = 0;
    for (const QString& group : {targetObjectType(role), readingsObjectType(role), targetObjectType(role) + kLabSuffix,
                                 targetObjectType(role) + kSpectralSuffix})
      places = std::max(places, cxflinks::objectCount(stream_, group));
    cxd::Colors targets;
    // The four lists are read before the link test, and each gets the same places, since they
    // describe the same patches.
    readColors(targetObjectType(role), KvCT::KvCS_RGB, true, targets, places);
    cxd::Colors readings;
    if (withReadings)
      readColors(readingsObjectType(role), KvCT::KvCS_XYZ, false, readings, places);
    cxd::Colors lab;
    readColors(targetObjectType(role) + kLabSuffix, KvCT::KvCS_Lab, true, lab, places);
    cxd::Colors spectral;
    readColors(targetObjectType(role) + kSpectralSuffix, KvCT::KvCS_Spectral, true, spectral, places);
    if (!linkDamage.isEmpty())
      return refuse(linkDamage);
    const int count = int(targets.count());
    // The target count is the yardstick for the other three groups, so the targets themselves get
    // -1. Steps other than the workflow get four empty strings here.
    for (const QString damage : {groupDamage(targetObjectType(role), count, -1),
                                 groupDamage(readingsObjectType(role), int(readings.count()), count),
                                 groupDamage(targetObjectType(role) + kLabSuffix, int(lab.count()), count),
                                 groupDamage(targetObjectType(role) + kSpectralSuffix, int(spectral.count()), count)}) {
      if (!damage.isEmpty()) {
        reportDamage(DISPLAYFILE_LOCATION, damage);
        return false;
      }
    }
    // At the workflow step, readings or definitions without targets have been refused by now: 5
    // objects against 0 targets is a damage above.
    if (targets.count() == 0)
      continue;

    // A role that cannot be read whole is skipped alone only where the step
    // reads targets for a new patch set; the measurement step refuses it.
    const QString targetType = targetObjectType(role);
    // vec works on patches, so the targets added through it make up the list, and the readings and
    // extra definitions then go onto those same patches. Targets therefore have to come first.
    QList<KvCT::Patch> patches;
    KvCT::PatchVec vec(patches);
    if (!vec.kvAddTargets(targets.data(), targets.count())) {
      logError(DISPLAYFILE_LOCATION, QStringLiteral("Could not add target colors into display patches vec"));
      if (measuring)
        return refuse(QStringLiteral("Its targets \"%1\" do not read.").arg(targetType));
      continue;
    }
    // No readings at all is allowed and leaves a role with targets only. The counts are compared
    // first, so with 24 targets and 20 readings kvSetMeasurements() is not called.
    if (readings.count() > 0 &&
        (readings.count() != targets.count() ||
         !vec.kvSetMeasurements(eIlluminationEmissive, readings.data(), readings.count()))) {
      logError(DISPLAYFILE_LOCATION, QStringLiteral("Could not add Measure colors into display patches vec"));
      if (measuring)
        return refuse(QStringLiteral("It holds %1 readings \"%2\" for %3 targets \"%4\".")
                          .arg(readings.count())
                          .arg(readingsObjectType(role))
                          .arg(targets.count())
                          .arg(targetType));
      continue;
    }
    if (patches.size() != targets.count()) {
      if (measuring)
        return refuse(QStringLiteral("Of its %1 targets \"%2\", %3 read.").arg(targets.count()).arg(targetType).arg(patches.size()));
      continue;
    }

    // A continue inside the inner loop only goes to the next suffix, so this flag carries the
    // failure out and lets the role be dropped as a whole.
    bool extraRead = true;
    for (const auto& [extra, suffix] : {std::pair<cxd::Colors*, QString>{&lab, kLabSuffix}, {&spectral, kSpectralSuffix}}) {
      if (extra->count() == 0)
        continue;
      // Outside the measurement step a list of the wrong length costs only itself: the role keeps
      // its RGB targets and readings.
      if (extra->count() != patches.size()) {
        if (measuring)
          return refuse(QStringLiteral("It holds %1 targets \"%2\" for %3 targets \"%4\".")
                            .arg(extra->count())
                            .arg(targetType + suffix)
                            .arg(patches.size())
                            .arg(targetType));
        continue;
      }
      if (!vec.kvSetTargets(extra->data(), extra->count())) {
        logError(DISPLAYFILE_LOCATION, QStringLiteral("Could not add target colors (%1) into display patches vec")
                                           .arg(targetType + suffix));
        if (measuring)
          return refuse(QStringLiteral("Its targets \"%1\" do not read.").arg(targetType + suffix));
        extraRead = false;
        break;
      }
    }
    if (!extraRead)
      continue;
    // Stored last, so a role given up by one of the continues above leaves no half-filled list
    // behind.
    read[size_t(role)] = patches;
  }

  std::vector<std::unique_ptr<KvCT::MeasuredColorValue>> flare;
  if (withReadings) {
    cxd::Colors colors;
    // Optional, since a run need not have a flare series. No number of places is given, as these
    // readings belong to no patch, and for the same reason the count test below gets -1.
    readColors(QString::fromLatin1(kFlareObjectType), KvCT::KvCS_XYZ, true, colors);
    if (!linkDamage.isEmpty())
      return refuse(linkDamage);
    if (const QString damage = groupDamage(QString::fromLatin1(kFlareObjectType), int(colors.count()), -1);
        !damage.isEmpty()) {
      reportDamage(DISPLAYFILE_LOCATION, damage);
      return false;
    }
    for (int i = 0; i < colors.count(); ++i) {
      // value owns the colour until measured has accepted it, so a refusal frees it here. One bad
      // reading ends the load at any step, before options or info have changed.
      std::unique_ptr<KvCT::ColorValue> value(KvCT::ColorValue::colorValueFactory(colors.data()[i]));
      auto measured = std::make_unique<KvCT::MeasuredColorValue>(eIlluminationEmissive, nullptr);
      if (!value || !measured->addColorValue(value.get())) {
        logError(DISPLAYFILE_LOCATION, QStringLiteral("Could not add flare emissive measurement into measure color class"));
        return false;
      }
      // Given up only after addColorValue() succeeded, as measured owns the colour from then on;
      // without this it would be deleted twice.
      value.release();
      flare.push_back(std::move(measured));
    }
  }

  int64_t err = 0;
  cxd::DisplayParams params(cxd::engine().call(VDT_FN(KvProfileDisplayParamsCreate), &err));
  if (!params) {
    reportError(DISPLAYFILE_LOCATION,
                QStringLiteral("Error unmarshaling display profile params from CxF. Error code: %1").arg(err));
    return false;
  }
  int64_t handle = params.get();
  err = 0;
  cxd::engine().call(VDT_FN(KvCxf3GetDisplayProfileParams), stream_, &handle, &err);
  if (err != 0) {
    reportError(DISPLAYFILE_LOCATION, QStringLiteral("CxF3 error calling KvCxf3GetDisplayProfileParams. Error: %1").arg(err));
    // reportError() has told of the engine's error already; refuse() adds the damage for the two
    // strict steps, and its result is not needed as false follows.
    if (whole || measuring)
      refuse(QStringLiteral("Its display settings (\"kv:DisplayParams\") are missing or do not read (error %1).").arg(err));
    return false;
  }
  err = 0;
  cxd::NameValueMap map(cxd::engine().call(VDT_FN(KvNameValueMapCreate), &err));
  if (!map || !getCustomAttributes(map.get()))
    return false;
  if (whole) {
    // The program has always written the settings' attributes with the
    // document (its options give some whatever they hold), and each it reads
    // must be one of its values: the options would take a default for it.
    const QMap<QString, QString> given = VantorUtilities::fromNameValueMap(map.get());
    // The tests stop at the first damage: no attributes at all, then the settings' values, then
    // the workflow's names.
    QString damage = given.isEmpty() ? QStringLiteral("Its custom attributes (\"kv:CustomAttributes\") are missing.")
                                     : DisplayEngineParams::attributeDamage(given);
    if (damage.isEmpty())
      damage = workflowNameDamage(given);
    if (!damage.isEmpty())
      return refuse(damage);
  }
  // Has to come before applyProfileParams(), which gets only the parameters, and before
  // attributesOf() further down, which reads the same record.
  if (!setRecordAttributes(params.get(), map.get()))
    return false;
  // The options take the parameters over whole or not at all, so once they
  // have, nothing below can fail.
  if (!DisplayEngineParams::applyProfileParams(options, params.get(), step)) return false;

  // Cleared only once the options have been taken over. Roles not read therefore end up empty
  // instead of keeping patches of the earlier run.
  info.clearAll();
  for (int role = 0; role < kRoleCount; ++role)
    if (!read[size_t(role)].isEmpty())
      info.setPatches(role, read[size_t(role)]);
  if (!flare.empty())
    info.adoptFlareMeasurements(std::move(flare));

  if (attributes) {
    const QMap<QString, QString> pairs = attributesOf(params.get());
    if (!pairs.isEmpty())
      *attributes = pairs;
  }
  return true;
}
