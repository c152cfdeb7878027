/*
 * Works out which patch an engine colour belongs to from the type, name, Id and location tags of
 * the object it was read from. sourceOf turns a colour into a Source record, and the placing
 * functions keep these records in the order of the colours, so one index serves for both.
 * placeByLinks reorders the colours themselves, while placesBySampleIds and placesByTargetNames
 * return patch indexes and leave the readings alone. Without damage text, an empty list from those
 * two means that the links decide nothing; with it, that they contradict each other.
 * groupObjectsDamage checks the document's text instead of colour handles.
 */
#include "formats/cxf3/CxfObjectLinks.h"

#include "formats/cxf3/CxfEngineHandles.h"

#include "core/PatchLocation.h"
#include "core/UniStringHolder.h"

#include "ObjectLinks.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>
#include <optional>

namespace cxflinks {

namespace {

struct Source {
  QString type, name, id;
  KvCT::PatchLocation location;
};

std::optional<Source> sourceOf(int64_t color) {
  int64_t type = 0, name = 0, id = 0;
  int64_t err = 0;
  const bool read = cxfhandles::engine().call(VDT_FN(KvCxf3GetColorObject), color, &type, &name, &id, &err);
  // The three texts are taken before the outcome is checked, so strings set by a call that then
  // fails go through takeText as well.
  Source s{cxfhandles::takeText(type), cxfhandles::takeText(name), cxfhandles::takeText(id), {}};
  if (!read || err != 0)
    return std::nullopt;
  s.location.read(reinterpret_cast<_KvColor*>(color));
  return s;
}

// The number of an object named "<group><number>", or none. A number that
// names no patch (0 among them) is still the object's number: the file is
// refused for it, not read as one that numbers its objects otherwise.
std::optional<qint64> numberIn(const QString& name, const QString& group) {
  return vdt::engine::numberAfterGroup(name, group);
}

// The patch an object's SampleID tag names, or none.
std::optional<qint64> sampleOf(const Source& s) {
  // 0 or less counts as untagged, the same limit placesBySampleIds sets for the patches.
  return s.location.sampleId() > 0 ? std::optional<qint64>(s.location.sampleId()) : std::nullopt;
}

// Name and Id come from the file and may have any length, so both are cut to keep the message
// short.
QString named(const Source& s) { return QStringLiteral("\"%1\" (Id \"%2\")").arg(s.name.left(60), s.id.left(40)); }

}  // namespace

// All checks run on copies of the links, and `colors` is changed by the swap at the end alone: on
// damage, or when nothing is linked, the caller still has the order of the document.
QString placeByLinks(std::vector<int64_t>& colors, const QString& group, int places) {
  std::vector<Source> sources;
  sources.reserve(colors.size());
  for (int64_t color : colors) {
    std::optional<Source> s = sourceOf(color);
    if (!s)
      return QString();  // colours of no document: nothing to place
    sources.push_back(*s);
  }
  QHash<QString, int> ofId;
  // With no colours both "every" flags stay true, but anyLinked stays false and the function
  // returns before they are used.
  bool everyNamed = true, everyTagged = true, anyLinked = false;
  for (int i = 0; i < int(sources.size()); ++i) {
    const Source& s = sources[i];
    // A place tag that is no number would put the patch at 0.
    if (!s.location.unreadNumber().isEmpty())
      return QStringLiteral("The object %1 of \"%2\" is tagged with %3 (\"Location\"), which is no whole number: "
                            "its place is not known.")
          .arg(named(s), group, s.location.unreadNumber());
    if (s.type != group)
      return QStringLiteral("The object %1 of \"%2\" is read as one of \"%3\": its values name another "
                            "measurement condition than its own.")
          .arg(named(s), s.type.left(60), group);
    // A file of another writer may leave its Ids out.
    const auto same = s.id.isEmpty() ? ofId.constEnd() : ofId.constFind(s.id);
    // One Id under two names means two objects claim it. The same Id with the same name means one
    // object gave two colours, which the next check reports.
    if (same != ofId.constEnd() && sources[*same].name != s.name)
      return QStringLiteral("The objects %1 and %2 share one Id.").arg(named(sources[*same]), named(s));
    if (same != ofId.constEnd())
      return QStringLiteral("The object %1 of \"%2\" is there twice, or holds two readings of one condition.")
          .arg(named(s), group);
    if (!s.id.isEmpty())
      ofId.insert(s.id, i);
    const bool isNamed = numberIn(s.name, group).has_value(), isTagged = sampleOf(s).has_value();
    everyNamed = everyNamed && isNamed;
    everyTagged = everyTagged && isTagged;
    anyLinked = anyLinked || isNamed || isTagged;
  }
  // One linked object is enough to demand a place for all from here on.
  if (!anyLinked)
    return QString();
  // The writers' own names first; a file of another writer, which names its
  // objects otherwise, places them by their tags.
  std::vector<std::pair<qint64, int>> numbers;
  for (int i = 0; i < int(sources.size()); ++i) {
    // Names and tags are never mixed within a group. With "Target1", "Target2" and "Gray", none of
    // them tagged, everyNamed is false, so tags are asked for and "Target1" is the first to be
    // refused.
    const std::optional<qint64> n = everyNamed ? numberIn(sources[i].name, group) : sampleOf(sources[i]);
    if (!n)
      return QStringLiteral("The object %1 of \"%2\" is neither named as its others are (\"%2\" and its number) "
                            "nor tagged with its SampleID: its place is not known.")
          .arg(named(sources[i]), group);
    numbers.emplace_back(*n, i);
  }
  // The suite's own numbers name the group's patches; another writer's
  // SampleIDs are its own and only order the objects.
  std::vector<qint64> linked;
  for (const auto& [number, index] : numbers)
    linked.push_back(number);
  // Named objects are held to `places`, or to the number of colours when it is negative: three
  // colours then allow the numbers 1 to 3. Tags get the largest qint64, which in effect sets no
  // upper limit.
  const vdt::engine::LinkFault fault =
      vdt::engine::linkFault(linked, everyNamed ? (places < 0 ? qint64(colors.size()) : qint64(places))
                                                : std::numeric_limits<qint64>::max());
  // The fault's indexes count positions in `linked`, which match `numbers` only while that is
  // unsorted; the second half of the pair then leads to the source. The sort must therefore stay
  // below these messages.
  if (fault && fault.other >= 0)
    return QStringLiteral("The objects %1 and %2 of \"%3\" claim one place: %4.")
        .arg(named(sources[size_t(numbers[size_t(fault.other)].second)]),
             named(sources[size_t(numbers[size_t(fault.object)].second)]), group,
             everyNamed ? QStringLiteral("both are numbered %1").arg(linked[size_t(fault.object)])
                        : QStringLiteral("both are tagged with SampleID %1").arg(linked[size_t(fault.object)]));
  if (fault)
    return QStringLiteral("The object %1 of \"%2\" %3.")
        .arg(named(sources[size_t(numbers[size_t(fault.object)].second)]), group, fault.reason);
  // Pairs sort by number first. Colours named "Target3", "Target1", "Target2" give (3,0), (1,1),
  // (2,2), sorted (1,1), (2,2), (3,0), so the colours at 1, 2 and 0 are placed in that order.
  std::sort(numbers.begin(), numbers.end());
  std::vector<int64_t> placed;
  placed.reserve(colors.size());
  for (const auto& [number, index] : numbers)
    placed.push_back(colors[index]);
  colors.swap(placed);
  return QString();
}

// Entry i of the result is the index of the patch reading i lies on. Patches tagged 5, 7, 9 and
// readings tagged 9, 5 give 2, 0; a patch without a reading is no damage. `damage` is written on a
// contradiction and not cleared otherwise, so it should come in empty.
QList<int> placesBySampleIds(const std::vector<int64_t>& readings, const QList<KvCT::Patch>& patches,
                             const QString& group, QString& damage) {
  QHash<int, int> patchOf;
  for (int i = 0; i < patches.size(); ++i) {
    const int sample = patches.at(i).location().sampleId();
    // An untagged patch or a shared tag ends the attempt without damage, as the SampleIDs then
    // cannot tell the patches apart.
    if (sample < 1 || patchOf.contains(sample))
      return {};
    patchOf.insert(sample, i);
  }
  std::vector<Source> sources;
  sources.reserve(readings.size());
  for (int64_t color : readings) {
    std::optional<Source> s = sourceOf(color);
    // Readings are all collected before the first is matched, so a partly tagged group is declined
    // here and not reported as damaged.
    if (!s || !sampleOf(*s))
      return {};
    sources.push_back(*s);
  }
  QList<int> places;
  QHash<int, int> readingOf;
  for (int i = 0; i < int(sources.size()); ++i) {
    const Source& s = sources[i];
    const int sample = s.location.sampleId();
    const auto patch = patchOf.constFind(sample);
    if (patch == patchOf.constEnd()) {
      damage = QStringLiteral("The reading %1 of \"%2\" is of patch %3 (its SampleID), which the file holds no "
                              "target of.")
                   .arg(named(s), group)
                   .arg(sample);
      return {};
    }
    if (readingOf.contains(sample)) {
      damage = QStringLiteral("The readings %1 and %2 of \"%3\" are both of patch %4 (their SampleID).")
                   .arg(named(sources[readingOf.value(sample)]), named(s), group)
                   .arg(sample);
      return {};
    }
    readingOf.insert(sample, i);
    // Where both carry a place on the chart, they are one.
    const KvCT::PatchLocation& at = patches.at(*patch).location();
    const KvCT::PatchLocation& tagged = s.location;
    // A coordinate counts when both sides have it, a negative one standing for none: row 3 against
    // -1 passes, row 3 against row 4 differs.
    const auto differs = [](int a, int b) { return a >= 0 && b >= 0 && a != b; };
    if (differs(at.page(), tagged.page()) || differs(at.row(), tagged.row()) ||
        differs(at.column(), tagged.column())) {
      damage = QStringLiteral("The reading %1 of \"%2\" lies at page %3, row %4, column %5, not at its target's "
                              "place (page %6, row %7, column %8).")
                   .arg(named(s), group)
                   .arg(tagged.page())
                   .arg(tagged.row())
                   .arg(tagged.column())
                   .arg(at.page())
                   .arg(at.row())
                   .arg(at.column());
      return {};
    }
    places.append(*patch);
  }
  return places;
}

// A failed call gives 0 too, so the caller cannot tell it from a group without objects.
int objectCount(int64_t stream, const QString& group) {
  UniStringHolder type(group);
  int32_t count = 0;
  int64_t err = 0;
  return cxfhandles::engine().call(VDT_FN(KvCxf3GetObjectCount), stream, type.handle(), &count, &err) && err == 0
             ? int(count)
             : 0;
}

// Reads the text in one pass and returns at the first damage found. The flags say where the reader
// stands, and name() gives element names without their prefix, so the file's choice of namespace
// prefix does not matter. A parse error also ends the loop, and the answer then rests on what was
// read up to there.
QString groupObjectsDamage(const QString& text, const QString& group, const QStringList& readings) {
  struct Held {
    QString name, id;
  };
  const QSet<QString> read(readings.begin(), readings.end());
  QHash<QString, Held> onPatch;
  QXmlStreamReader reader(text);
  Held object;
  bool inGroup = false, inLocation = false, inValues = false, holdsValues = false;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::EndElement) {
      // Judged at the object's end tag, once all its values have been seen, and before inGroup is
      // cleared below.
      if (reader.name() == QLatin1String("Object") && inGroup && holdsValues && !read.contains(object.name))
        return QStringLiteral("The object \"%1\" (Id \"%2\") of \"%3\" holds colour values that are no reading of "
                              "its condition: they name another condition's specification, or none.")
            .arg(object.name.left(60), object.id.left(40), group);
      if (reader.name() == QLatin1String("Object"))
        inGroup = false;
      else if (reader.name() == QLatin1String("TagCollection"))
        inLocation = false;
      else if (reader.name() == QLatin1String("ColorValues"))
        inValues = false;
      continue;
    }
    if (token != QXmlStreamReader::StartElement)
      continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    if (reader.name() == QLatin1String("Object")) {
      inGroup = attributes.value(QStringLiteral("ObjectType")) == group;
      // Reset for each object, so that values or tags of the one before do not count for it.
      inLocation = inValues = holdsValues = false;
      object = {attributes.value(QStringLiteral("Name")).toString(), attributes.value(QStringLiteral("Id")).toString()};
    } else if (!inGroup) {
      continue;
    } else if (inValues) {
      // An element of any name inside ColorValues counts as a value. An empty ColorValues leaves
      // the flag false, so a blank patch is not taken for an unread one.
      holdsValues = true;
    } else if (reader.name() == QLatin1String("ColorValues")) {
      inValues = true;
    } else if (reader.name() == QLatin1String("TagCollection")) {
      // Set anew for each collection, so a SampleID in a collection of another name is passed
      // over.
      inLocation = attributes.value(QStringLiteral("Name")) == QLatin1String("Location");
    } else if (inLocation && reader.name() == QLatin1String("Tag") &&
               attributes.value(QStringLiteral("Name")) == QLatin1String("SampleID")) {
      const QString sample = attributes.value(QStringLiteral("Value")).toString();
      if (sample.isEmpty())
        continue;
      if (const auto other = onPatch.constFind(sample); other != onPatch.constEnd())
        return QStringLiteral("The objects \"%1\" (Id \"%2\") and \"%3\" (Id \"%4\") of \"%5\" both lie on patch %6 "
                              "(their SampleID): a reading stands on a patch that holds its own object.")
            .arg(other->name.left(60), other->id.left(40), object.name.left(60), object.id.left(40), group,
                 sample.left(20));
      onPatch.insert(sample, object);
    }
  }
  return QString();
}

// True for an empty list; a colour whose object cannot be read counts as untagged.
bool everyTagged(const std::vector<int64_t>& colors) {
  return std::all_of(colors.begin(), colors.end(), [](int64_t color) {
    const std::optional<Source> s = sourceOf(color);
    return s && sampleOf(*s);
  });
}

QStringList objectNames(const std::vector<int64_t>& colors) {
  QStringList names;
  for (int64_t color : colors) {
    const std::optional<Source> s = sourceOf(color);
    // An unreadable object still adds an empty name, so name i stays that of colour i.
    // placesByTargetNames declines a target list that holds such a gap.
    names << (s ? s->name : QString());
  }
  return names;
}

// Entry i of the result is the patch of reading i: targets "Red", "Green", "Blue" and readings
// "Blue", "Red" give 2, 0. As in placesBySampleIds, `damage` is left untouched unless there is a
// contradiction.
QList<int> placesByTargetNames(const std::vector<int64_t>& readings, const std::function<QStringList()>& targets,
                               const QString& group, QString& damage) {
  std::vector<Source> sources;
  sources.reserve(readings.size());
  for (int64_t color : readings) {
    std::optional<Source> s = sourceOf(color);
    // Readings the file numbers or tags are placed so.
    if (!s || numberIn(s->name, group) || sampleOf(*s))
      return {};
    sources.push_back(*s);
  }
  QHash<QString, int> patchOf;
  const QStringList names = sources.empty() ? QStringList() : targets();
  for (int i = 0; i < names.size(); ++i) {
    // An empty or repeated name cannot stand for one patch, so the names decide nothing and no
    // damage is reported.
    if (names.at(i).isEmpty() || patchOf.contains(names.at(i)))
      return {};
    patchOf.insert(names.at(i), i);
  }
  // When no reading bears a target's name, the names are not links at all. A single match turns
  // any unmatched reading into damage below. With no readings none_of is true, which ends the
  // function here as well.
  if (std::none_of(sources.begin(), sources.end(), [&](const Source& s) { return patchOf.contains(s.name); }))
    return {};
  QList<int> places;
  QHash<int, int> readingOf;
  for (int i = 0; i < int(sources.size()); ++i) {
    const Source& s = sources[i];
    const auto patch = patchOf.constFind(s.name);
    if (patch == patchOf.constEnd()) {
      damage = QStringLiteral("The reading %1 of \"%2\" is named as no target, unlike its others: its place is "
                              "not known.")
                   .arg(named(s), group);
      return {};
    }
    if (readingOf.contains(*patch)) {
      damage = QStringLiteral("The readings %1 and %2 of \"%3\" are both named as the target of one patch.")
                   .arg(named(sources[readingOf.value(*patch)]), named(s), group);
      return {};
    }
    readingOf.insert(*patch, i);
    places.append(*patch);
  }
  return places;
}

}  // namespace cxflinks
