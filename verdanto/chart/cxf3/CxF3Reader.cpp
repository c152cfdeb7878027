// The CxF3 reader: file check and choice of the measurement condition, the
// chart attributes, the measurement objects, and the chart they fill.
//
// Elements are matched by namespace and local name, so files that bind the
// CxF3 core namespace to any prefix, or make it the default namespace, load
// alike. Values from the file are compared, never spliced into a query.
#include "CxF3.h"

#include "Binder.h"
#include "ChartSupport.h"
#include "DefaultLocalization.h"
#include "Errors.h"
#include "GuardedXml.h"
#include "KvProfileRef.h"
#include "KvTestChartGeneratorRef.h"
#include "KvTransformRef.h"
#include "Lab2SRGBTransformer.h"
#include "Localize.h"
#include "ObjectLinks.h"
#include "SpectralGrid.h"
#include "ValueRanges.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QObject>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

namespace Utilities {

namespace {

const QString kCoreNs = QString::fromLatin1(kCxF3CoreNamespace);

// A file that breaks the format: the import ends with the reader's failure
// message and the reason.
class CxF3FormatError : public std::runtime_error {
 public:
  explicit CxF3FormatError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// An import that ends on the user's answer.
struct ImportEnded {};

// A file of a kind the chart cannot take: the message says what it holds.
struct CannotRead {
  QString message;
};

// No spectrum we know of has more values than this; a larger count is a
// hostile or broken file.
constexpr int kMaxSpectralValues = 10000;

QString localNameOf(const QDomElement& e) { return e.localName().isEmpty() ? e.tagName() : e.localName(); }

bool isCore(const QDomElement& e, const QString& name) {
  return e.namespaceURI() == kCoreNs && localNameOf(e) == name;
}

// The element after e in document order among those below top: its first
// child, else the next sibling of e or of its nearest ancestor below top.
// The walk follows the tree's links, so nesting costs no stack.
QDomElement nextBelow(const QDomElement& e, const QDomNode& top) {
  const QDomElement child = e.firstChildElement();
  if (!child.isNull())
    return child;
  for (QDomNode n = e; !n.isNull() && n != top; n = n.parentNode()) {
    const QDomElement sibling = n.nextSiblingElement();
    if (!sibling.isNull())
      return sibling;
  }
  return QDomElement();
}

// Every core element of that local name at any depth below node, in document order.
void collect(const QDomNode& node, const QString& name, QVector<QDomElement>& out, int limit = -1) {
  for (QDomElement e = node.firstChildElement(); !e.isNull(); e = nextBelow(e, node)) {
    if (limit >= 0 && out.size() >= limit)
      return;
    if (isCore(e, name))
      out.append(e);
  }
}

QDomElement first(const QDomNode& node, const QString& name) {
  QVector<QDomElement> found;
  collect(node, name, found, 1);
  return found.isEmpty() ? QDomElement() : found.first();
}

// The first core element of that name whose attribute has the value.
QDomElement firstWith(const QDomNode& node, const QString& name, const QString& attribute, const QString& value) {
  QVector<QDomElement> found;
  collect(node, name, found);
  for (const QDomElement& e : found)
    if (e.attribute(attribute) == value)
      return e;
  return QDomElement();
}

// The chart's attributes: in our own namespace, or, as files of earlier
// versions wrote them, in none or in the core's.
QDomElement firstCustomAttributes(const QDomNode& node) {
  for (QDomElement e = node.firstChildElement(); !e.isNull(); e = nextBelow(e, node)) {
    const QString ns = e.namespaceURI();
    if (localNameOf(e) == QLatin1String("CustomAttributes") &&
        (ns == QLatin1String(kCxF3OwnNamespace) || ns.isEmpty() || ns == kCoreNs))
      return e;
  }
  return QDomElement();
}

QVector<QDomElement> childElements(const QDomElement& e) {
  QVector<QDomElement> out;
  for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
    out.append(c);
  return out;
}

// A number as the file writes it, independent of the user's locale.
double number(const QString& textValue, const char* what) {
  const QByteArray latin = textValue.trimmed().toLatin1();
  const char* begin = latin.constData();
  const char* end = begin + latin.size();
  if (begin != end && *begin == '+')
    ++begin;
  double value = 0;
  const auto result = std::from_chars(begin, end, value);
  if (latin.isEmpty() || result.ec != std::errc() || result.ptr != end) {
    // xs:double's own spellings of the infinities.
    if (latin == "INF")
      return std::numeric_limits<double>::infinity();
    if (latin == "-INF")
      return -std::numeric_limits<double>::infinity();
    throw CxF3FormatError(QStringLiteral("%1 \"%2\" is not a number.").arg(QLatin1String(what), textValue.left(40)));
  }
  return value;
}

int64_t integer(const QString& textValue, const char* what) {
  const double v = std::trunc(number(textValue, what));
  if (!std::isfinite(v) || std::fabs(v) > 9.0e15)
    throw CxF3FormatError(QStringLiteral("%1 \"%2\" is out of range.").arg(QLatin1String(what), textValue.left(40)));
  return int64_t(v);
}

// A reflectance factor or device value of the object `object` as the file
// writes it, within the range of its kind (ValueRanges.h, the rule the
// profiling program's readers follow too): a value outside is damage, never
// a reading or target to build on.
double measuredValue(const QString& textValue, const char* what, vdt::engine::ValueKind kind, const QString& object) {
  const double v = number(textValue, what);
  if (const char* why = vdt::engine::valueOutOfRange(v, kind))
    throw CxF3FormatError(QStringLiteral("%1 \"%2\" is %3. The object \"%4\" holds it.")
                              .arg(QLatin1String(what), textValue.left(40), QLatin1String(why), object.left(80)));
  return v;
}

// A number as the file writes it, or NaN for a text that is none.
double numberOrNaN(const QString& textValue) {
  try {
    return number(textValue, "");
  } catch (const CxF3FormatError&) {
    return std::numeric_limits<double>::quiet_NaN();
  }
}

// 0, 1 or 2 for a text naming M0, M1 or M2 (the last hit wins), else -1.
int conditionOf(const QString& textValue) {
  int code = -1;
  if (textValue.contains(QLatin1String("M0"), Qt::CaseInsensitive))
    code = 0;
  if (textValue.contains(QLatin1String("M1"), Qt::CaseInsensitive))
    code = 1;
  if (textValue.contains(QLatin1String("M2"), Qt::CaseInsensitive))
    code = 2;
  return code;
}

QString specificationIdOf(const QDomElement& deviceIllumination) {
  return deviceIllumination.parentNode().parentNode().parentNode().toElement().attribute(QStringLiteral("Id"));
}

QString nodeText(const QDomElement& e) {
  if (e.firstChild().isNull())
    throw CxF3FormatError(QStringLiteral("The element %1 is empty.").arg(localNameOf(e)));
  return e.text();
}

using Button = CxF3ImportDialogs::Button;

// The file a refusal is of, as the program's messages name files: after the
// catalogue's sentence, in a line of its own.
QString shownName(const QString& file) { return QStringLiteral("\n\"%1\"").arg(QFileInfo(file).fileName()); }

// A patch's place in a file of the program's own layout: page, row, column.
using Place = std::array<int64_t, 3>;

// The smallest page, row and column the places name.
Place firstPlace(const QMap<int64_t, Place>& places) {
  Place first{-1, -1, -1};
  for (const Place& p : places)
    for (int i = 0; i < 3; ++i)
      first[i] = first[i] < 0 ? p[i] : std::min(first[i], p[i]);
  return first;
}

// The rows the places span on the pages before the last of `pages`, which
// the file does not record (its row count is the last page's).
int64_t rowsBeforeLastPage(const QMap<int64_t, Place>& places, int64_t pages) {
  const Place first = firstPlace(places);
  int64_t rows = 0;
  for (const Place& p : places)
    if (p[0] - first[0] < pages - 1)
      rows = std::max(rows, p[1] - first[1] + 1);
  return rows;
}

class Reader {
 public:
  Reader(CxF3ImportDialogs& dialogs, kvChartMeasurementGridPtr& grid, const std::function<void()>& beforeFill)
      : dialogs(dialogs), grid(grid), beforeFill(beforeFill) {}
  // True when the file's measurements went into the chart.
  bool run(const QString& file, int64_t wanted);

 private:
  bool load(const QString& file);
  void checkReadingsHaveConditions() const;
  void checkObjectsAccountedFor();
  bool profilingFlavourChart() const;
  void checkPlaces(const QDomElement& custom, int64_t patches, const QMap<int64_t, QString>& targets,
                   const QMap<int64_t, std::array<int64_t, 3>>& targetPlaces,
                   const QMap<int64_t, std::array<int64_t, 3>>& measurementPlaces) const;
  void checkOwnChartAttributes(const QDomElement& custom) const;
  void chooseCondition(int64_t wanted);
  void readAttributes();
  void readObjects();
  CxF3FormatError noRange() const;
  void assemble();
  kvChartMeasurementGridPtr newGrid(const QVector<KvColorRefPtr>& references, const QVector<int64_t>& patchIndex);
  // Whether every colour's patch lies in the chart where the file's
  // location tags put it.
  bool placedAsTagged(const kvChartMeasurementGrid& chart, const QVector<int64_t>& patchIndex) const;
  // Whether every patch of a file of the program's own layout, measured or
  // not, lies in the chart at its target's place; patch i is the i-th of the
  // file's sample numbers.
  bool everyTargetInPlace(const kvChartMeasurementGrid& chart) const;

  CxF3ImportDialogs& dialogs;
  kvChartMeasurementGridPtr& grid;
  const std::function<void()>& beforeFill;
  QDomDocument document;
  QString chosenId;
  std::shared_ptr<Extensions::Dictionary> properties = std::make_shared<Extensions::Dictionary>();
  QString prefix;
  // The chosen specification's wavelength step and first wavelength; 0 when
  // the file gives no range.
  double increment = 0;
  double specificationStart = 0;
  // The chosen specification's range texts where they state no range: that
  // of the main program's earlier versions, read on the chart's grid, where
  // every spectrum's count of values shows it to be one (`rangeShown`).
  bool rangeWithoutEnd = false, rangeShown = false;
  QString rangeStartText, rangeStepText;
  // Whether the file is of the program's own layout (checkObjectsAccountedFor).
  bool ownLayout = false;
  // The grid the file declares: pages, columns and rows; 0 where it gives none.
  int64_t declaredPages = 0, declaredColumns = 0, declaredRows = 0;
  // A file of the program's own layout: each patch's place (page, row,
  // column) by its sample number, as its target gives it.
  QMap<int64_t, std::array<int64_t, 3>> ownPlaces;
  QVector<CxFImportedColorPtr> colours;
  // The device values of the target objects, by sample number: the patches
  // of pages measured under another condition than the chosen one.
  QMap<int64_t, QVector<double>> targets;
  // The sample numbers of objects without device values or a reading: with
  // no target among them, the chart's blank patches.
  QSet<int64_t> withoutValues;
};

bool Reader::load(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly))
    throw CxF3FormatError(QStringLiteral("it cannot be read (%1).").arg(in.errorString()));
  QString error;
  if (!vdt::desktop::readXmlDocument(in, file, document, &error, true)) {
    dialogs.showMessage(Localize::klBadCxF() + shownName(file) + QLatin1Char('\n') + error);
    return false;
  }
  const QDomElement root = document.documentElement();
  if (root.namespaceURI() != kCoreNs || localNameOf(root).compare(QLatin1String("CXF"), Qt::CaseInsensitive) != 0) {
    dialogs.showMessage(Localize::klBadCxF() + shownName(file));
    return false;
  }
  return true;
}

// Every reading names the colour specification, the condition, it was
// measured under. One that names a specification the file does not hold (its
// Id damaged, say) belongs to no condition: the file is damaged, and read
// without those readings it would load as a chart never measured.
void Reader::checkReadingsHaveConditions() const {
  QVector<QDomElement> specifications, objects;
  collect(document, QStringLiteral("ColorSpecification"), specifications);
  QSet<QString> ids;
  for (const QDomElement& e : specifications)
    ids.insert(e.attribute(QStringLiteral("Id")));
  collect(document, QStringLiteral("Object"), objects);
  for (const QDomElement& object : objects) {
    QVector<QDomElement> values, devices;
    collect(object, QStringLiteral("ColorValues"), values);
    collect(object, QStringLiteral("DeviceColorValues"), devices);
    // An object holds one set of colour values, and one value of a kind per
    // condition: a second is another object's reading moved in, which read
    // as this one's would leave the other's patch unmeasured with no word.
    // So with device values: the other's target would read as a blank patch.
    if (devices.size() > 1)
      throw CxF3FormatError(QStringLiteral("Object %1 holds device colour values twice: one is another object's.")
                                .arg(object.attribute(QStringLiteral("Name")).left(60)));
    QSet<QString> held;
    for (const QDomElement& holder : values)
      for (QDomElement reading = holder.firstChildElement(); !reading.isNull();
           reading = reading.nextSiblingElement()) {
        const QString kind = localNameOf(reading) + QLatin1Char(' ') +
                             reading.attribute(QStringLiteral("ColorSpecification"));
        if (values.size() > 1 || held.contains(kind))
          throw CxF3FormatError(QStringLiteral("Object %1 holds %2 of one condition twice: one is another "
                                               "object's.")
                                    .arg(object.attribute(QStringLiteral("Name")).left(60),
                                         values.size() > 1 ? QStringLiteral("colour values")
                                                           : localNameOf(reading)));
        held.insert(kind);
      }
    for (const QDomElement& holder : values)
      for (QDomElement reading = holder.firstChildElement(); !reading.isNull();
           reading = reading.nextSiblingElement()) {
        if (!reading.hasAttribute(QStringLiteral("ColorSpecification")))
          continue;
        const QString id = reading.attribute(QStringLiteral("ColorSpecification"));
        if (!ids.contains(id))
          throw CxF3FormatError(QStringLiteral("The %1 of object %2 belongs to no condition: the file holds no "
                                               "colour specification \"%3\".")
                                    .arg(localNameOf(reading), object.attribute(QStringLiteral("Name")).left(60),
                                         id.left(60)));
      }
  }
}

// A file of the program's own layout (its chart attributes count the
// patches) holds, for every patch, one measurement object and one target,
// each with its place. An object lost or made unreadable would otherwise
// leave its patch unmeasured or put the readings after it on other patches;
// such a file is refused, and the refusal names what is missing.
void Reader::checkObjectsAccountedFor() {
  const QDomElement custom = firstCustomAttributes(document);
  // Every file of the program's own flavour, of earlier versions too, holds
  // the chart's attributes; without them the chart would be laid out anew,
  // on no paper. (The profiling flavour names the engine as its creator, as
  // the engine's own files without them do.)
  // Nor does the engine write a chart of targets and measurements by
  // condition without them: only the profiling flavour does, with them.
  const QDomElement creator = first(first(document, QStringLiteral("FileInformation")), QStringLiteral("Creator"));
  if (custom.isNull() && (creator.text() == QLatin1String("Korvel - Verdanto") || profilingFlavourChart()))
    throw CxF3FormatError(QStringLiteral("The file holds no chart attributes (CustomAttributes)."));
  if (custom.isNull() || !custom.hasAttribute(QStringLiteral("NumberCorePatches")))
    return;
  const QString countText = custom.attribute(QStringLiteral("NumberCorePatches"));
  const int64_t patches = integer(countText, "NumberCorePatches");
  if (patches <= 0)
    throw CxF3FormatError(QStringLiteral("NumberCorePatches \"%1\" is no count of patches.").arg(countText.left(40)));
  ownLayout = true;
  checkOwnChartAttributes(custom);
  QVector<QDomElement> objects;
  collect(document, QStringLiteral("Object"), objects);
  QMap<int64_t, QString> measurements, targets;
  // Each patch's place (page, row, column), as its target gives it and as
  // its measurement does.
  QMap<int64_t, Place> targetPlaces, measurementPlaces;
  for (const QDomElement& object : objects) {
    const QString name = object.attribute(QStringLiteral("Name")).left(60);
    const QString type = object.attribute(QStringLiteral("ObjectType"));
    const bool target = type == QLatin1String("Target");
    if (!target && !type.endsWith(QLatin1String("_Measurement")))
      throw CxF3FormatError(
          QStringLiteral("Object %1 is of no kind this program writes (ObjectType \"%2\").").arg(name, type.left(40)));
    const QDomElement tags = firstWith(object, QStringLiteral("TagCollection"), QStringLiteral("Name"),
                                       QStringLiteral("Location"));
    QHash<QString, QString> location;
    for (const QDomElement& tag : childElements(tags))
      location.insert(tag.attribute(QStringLiteral("Name")), tag.attribute(QStringLiteral("Value")));
    for (const char* tagName : {"Page", "Row", "Column", "SampleID"}) {
      const QString value = location.value(QLatin1String(tagName));
      if (value.isEmpty())
        throw CxF3FormatError(QStringLiteral("Object %1 has no %2 in its location tags.").arg(name, QLatin1String(tagName)));
      integer(value, "A location tag");
    }
    const int64_t sample = integer(location.value(QStringLiteral("SampleID")), "The sample tag");
    (target ? targetPlaces : measurementPlaces)
        .insert(sample, Place{integer(location.value(QStringLiteral("Page")), "The page tag"),
                              integer(location.value(QStringLiteral("Row")), "The row tag"),
                              integer(location.value(QStringLiteral("Column")), "The column tag")});
    QMap<int64_t, QString>& ofKind = target ? targets : measurements;
    if (ofKind.contains(sample))
      throw CxF3FormatError(QStringLiteral("Objects %1 and %2 are both the %3 of patch %4.")
                                .arg(ofKind.value(sample), name, target ? QStringLiteral("target")
                                                                        : QStringLiteral("measurement"))
                                .arg(sample));
    ofKind.insert(sample, name);
    if (target)
      continue;
    // The program's own flavour writes every measurement object with its
    // colour values (the colour shown at least) beside its device values.
    const QDomElement values = first(object, QStringLiteral("ColorValues"));
    if (!values.isNull() ? values.firstChildElement().isNull()
                         : !first(object, QStringLiteral("DeviceColorValues")).isNull() &&
                               first(object, QStringLiteral("ColorSRGB")).isNull())
      throw CxF3FormatError(QStringLiteral("Object %1 holds no colour values.").arg(name));
    // A measurement's readings are of its own condition: one that names
    // another condition's specification would be read as that condition's,
    // and one that names the targets' ("Unknown") as no reading at all, its
    // patch unmeasured or left with the reading the chart on screen held.
    // Only the colour shown (ColorSRGB) stands under the targets'.
    const QString condition = type.left(type.size() - int(qstrlen("_Measurement")));
    for (const QDomElement& reading : childElements(values)) {
      const QString spec = reading.attribute(QStringLiteral("ColorSpecification"));
      const bool shown = localNameOf(reading) == QLatin1String("ColorSRGB");
      if ((shown ? spec.endsWith(QLatin1String("_Measurement_spec")) : !spec.isEmpty()) &&
          spec != condition + QLatin1String("_Measurement_spec"))
        throw CxF3FormatError(QStringLiteral("The %1 of object %2 (%3) names the specification \"%4\", not that of "
                                             "its condition.")
                                  .arg(localNameOf(reading), name, type.left(40), spec.left(60)));
    }
    for (const QDomElement& reading : childElements(values)) {
      const QString kind = localNameOf(reading);
      const int parts = kind == QLatin1String("ColorCIELab") ? 3 : kind == QLatin1String("ColorSRGB") ? 4 : -1;
      if ((parts > 0 && childElements(reading).size() != parts) ||
          (kind == QLatin1String("ReflectanceSpectrum") && reading.text().trimmed().isEmpty()))
        throw CxF3FormatError(QStringLiteral("The %1 of object %2 is incomplete.").arg(kind, name));
    }
  }
  for (const QDomElement& object : objects) {
    const QDomElement cmyk = first(object, QStringLiteral("ColorCMYK"));
    if (!cmyk.isNull() && childElements(cmyk).size() != 4)
      throw CxF3FormatError(QStringLiteral("The ColorCMYK of object %1 is incomplete.")
                                .arg(object.attribute(QStringLiteral("Name")).left(60)));
    // The writers leave out the device values of a blank patch whole; they
    // never write them empty.
    const QDomElement device = first(object, QStringLiteral("DeviceColorValues"));
    if (!device.isNull() && device.firstChildElement().isNull())
      throw CxF3FormatError(QStringLiteral("The DeviceColorValues of object %1 hold no values.")
                                .arg(object.attribute(QStringLiteral("Name")).left(60)));
  }
  if (measurements.size() != patches || targets.size() != patches)
    throw CxF3FormatError(QStringLiteral("The file holds %1 measurement objects and %2 targets for its %3 patches "
                                         "(NumberCorePatches).")
                              .arg(measurements.size())
                              .arg(targets.size())
                              .arg(patches));
  for (auto m = measurements.constBegin(); m != measurements.constEnd(); ++m)
    if (!targets.contains(m.key()))
      throw CxF3FormatError(QStringLiteral("Patch %1 (object %2) has no target.").arg(m.key()).arg(m.value()));
  checkPlaces(custom, patches, targets, targetPlaces, measurementPlaces);
  ownPlaces = targetPlaces;
}

// Whether the document is a chart the profiling flavour writes: targets
// beside measurements of conditions ("M0_Measurement"), placed by page and
// sample, under the engine's name.
bool Reader::profilingFlavourChart() const {
  const QDomElement creator = first(first(document, QStringLiteral("FileInformation")), QStringLiteral("Creator"));
  if (creator.text() != QLatin1String("Korvel - Vantor"))
    return false;
  static const QRegularExpression measurement(QStringLiteral("^M\\d_Measurement$"));
  QVector<QDomElement> objects;
  collect(document, QStringLiteral("Object"), objects);
  bool target = false, measured = false;
  for (const QDomElement& object : objects) {
    const QString type = object.attribute(QStringLiteral("ObjectType"));
    target = target || type == QLatin1String("Target");
    measured = measured || measurement.match(type).hasMatch();
  }
  return target && measured;
}

// The places of the program's own layout: each page of the chart's grid
// holding patches, each place held by one target, and each measurement on
// its target's place. The file's row and column counts are those of the
// chart's last page, which may be shorter (or, in a grid filled row by row,
// one row taller) than the pages before it; those pages' rows are the rows
// their targets span. A place tag or a count of the grid changed would
// otherwise lay the readings out on other places, or the chart out in
// another grid.
void Reader::checkPlaces(const QDomElement& custom, int64_t patches, const QMap<int64_t, QString>& targets,
                         const QMap<int64_t, std::array<int64_t, 3>>& targetPlaces,
                         const QMap<int64_t, std::array<int64_t, 3>>& measurementPlaces) const {
  const auto count = [&custom](const char* name) { return integer(custom.attribute(QLatin1String(name)), name); };
  const int64_t pages = count("NumberPatchPages"), rows = count("NumberPatchRows"), columns = count("NumberPatchColumns");
  const auto [firstPage, firstRow, firstColumn] = firstPlace(targetPlaces);
  const int64_t earlierRows = rowsBeforeLastPage(targetPlaces, pages);
  const QString grid = QStringLiteral("(NumberPatchPages %1, NumberPatchRows %2, NumberPatchColumns %3)")
                           .arg(pages)
                           .arg(rows)
                           .arg(columns);
  QMap<std::array<int64_t, 3>, int64_t> held;
  QMap<int64_t, int64_t> onPage;
  for (auto t = targetPlaces.constBegin(); t != targetPlaces.constEnd(); ++t) {
    const std::array<int64_t, 3>& p = t.value();
    const QString where = QStringLiteral("page %1, row %2, column %3").arg(p[0]).arg(p[1]).arg(p[2]);
    const int64_t page = p[0] - firstPage;
    if (page >= pages || p[1] - firstRow >= (page == pages - 1 ? rows : earlierRows) || p[2] - firstColumn >= columns)
      throw CxF3FormatError(
          QStringLiteral("Target %1 lies at %2, outside the chart's grid %3.").arg(targets.value(t.key()), where, grid));
    if (held.contains(p))
      throw CxF3FormatError(QStringLiteral("Targets %1 and %2 both lie at %3.")
                                .arg(targets.value(held.value(p)), targets.value(t.key()), where));
    held.insert(p, t.key());
    ++onPage[page];
  }
  // A chart takes a page more only for patches its other pages cannot hold.
  if (pages > 1 && (pages - 1) * earlierRows * columns >= patches)
    throw CxF3FormatError(QStringLiteral("The chart's grid %1 holds its %2 patches on fewer pages, of %3 rows.")
                              .arg(grid)
                              .arg(patches)
                              .arg(earlierRows));
  for (int64_t page = 0; page < pages; ++page)
    if (onPage.value(page) == 0)
      throw CxF3FormatError(QStringLiteral("Page %1 of the chart's grid %2 holds none of the %3 patches.")
                                .arg(page + firstPage)
                                .arg(grid)
                                .arg(patches));
  for (auto m = measurementPlaces.constBegin(); m != measurementPlaces.constEnd(); ++m)
    if (targetPlaces.value(m.key()) != m.value())
      throw CxF3FormatError(QStringLiteral("The measurement of patch %1 lies at page %2, row %3, column %4, "
                                           "not at its target's place.")
                                .arg(m.key())
                                .arg(m.value()[0])
                                .arg(m.value()[1])
                                .arg(m.value()[2]));
}

// The chart's attributes as the program writes them: a grid of whole
// numbers, a paper and orientation it knows, and the UV mode where one is
// given. Read otherwise, the chart would come back on another paper or in
// another grid, with no word.
void Reader::checkOwnChartAttributes(const QDomElement& custom) const {
  for (const char* name : {"NumberPatchPages", "NumberPatchColumns", "NumberPatchRows"}) {
    const QString value = custom.attribute(QLatin1String(name));
    if (integer(value, name) <= 0)
      throw CxF3FormatError(QStringLiteral("%1 \"%2\" is no count.").arg(QLatin1String(name), value.left(40)));
  }
  // The chart is laid out anew for the instrument layout it records.
  const QString layoutText = custom.attribute(QStringLiteral("DeviceLayout"));
  bool isNumber = false;
  const int layoutType = layoutText.toInt(&isNumber);
  if (!isNumber || (layoutType != -1 && Vantor::StringValue(Vantor::KvInstrumentLayoutTypes(layoutType)) ==
                                            QLatin1String("Unknown")))
    throw CxF3FormatError(QStringLiteral("DeviceLayout \"%1\" names no instrument layout.").arg(layoutText.left(40)));
  const QString paper = custom.attribute(QStringLiteral("PaperFormat"));
  if (Vantor::PaperFormatName(Vantor::LookupPaperFormat(paper)) != paper)
    throw CxF3FormatError(QStringLiteral("PaperFormat \"%1\" names no paper format.").arg(paper.left(40)));
  const QString orientation = custom.attribute(QStringLiteral("PaperOrientation"));
  if (Vantor::LookupPaperOrientation(orientation) < 0 && orientation != QLatin1String("Unknown"))
    throw CxF3FormatError(QStringLiteral("PaperOrientation \"%1\" names no orientation.").arg(orientation.left(40)));
  if (custom.hasAttribute(QStringLiteral("SelectedMeasurementCondition"))) {
    const QString selected = custom.attribute(QStringLiteral("SelectedMeasurementCondition"));
    if (!selected.startsWith(QLatin1String("UV Excluded [M")) && !selected.startsWith(QLatin1String("UV Included [M")))
      throw CxF3FormatError(
          QStringLiteral("SelectedMeasurementCondition \"%1\" names no UV mode.").arg(selected.left(40)));
  }
}

void Reader::chooseCondition(int64_t wanted) {
  QVector<QDomElement> all;
  collect(document, QStringLiteral("DeviceIllumination"), all);
  QVector<QDomElement> found;
  for (const QDomElement& e : all) {
    const QDomElement device = e.parentNode().toElement();
    const QDomElement spec = device.parentNode().toElement();
    const QDomElement colourSpec = spec.parentNode().toElement();
    if (isCore(device, QStringLiteral("Device")) && isCore(spec, QStringLiteral("MeasurementSpec")) &&
        isCore(colourSpec, QStringLiteral("ColorSpecification")))
      found.append(e);
  }
  QStringList offered;
  for (const QDomElement& e : found) {
    const QString t = nodeText(e);
    // A condition several specifications share (spectra and Lab under M1)
    // is offered once.
    if (!offered.contains(t, Qt::CaseInsensitive))
      offered.append(t);
    const int code = conditionOf(t);
    if (code >= 0 && code == wanted) {
      chosenId = specificationIdOf(e);
      break;
    }
  }
  if (wanted == -1 && found.size() == 1)
    chosenId = specificationIdOf(found.first());
  if (!chosenId.isEmpty())
    return;

  CxF3ImportDialogs::MessageDialog d;
  d.caution = true;
  d.alternateCaption = Localize::klUseIt();
  d.actionCaption = Localize::klAbort();
  d.message = Localize::klMCondtionNotFound() + QLatin1Char('\n');
  if (offered.isEmpty()) {
    d.message += Localize::klNoMConditionFound();
  } else if (offered.size() == 1) {
    QString entry = offered.first();
    d.message += Localize::klIsAvailable().replace(QLatin1String("%1"), entry.replace(QLatin1Char('_'), QLatin1Char(' ')));
    d.alternateVisible = true;
    d.defaultButton = Button::Alternate;
  } else {
    const QString joined = offered.join(QLatin1String("; ")).replace(QLatin1Char('_'), QLatin1Char(' '));
    d.message += Localize::klAreAvailable().replace(QLatin1String("%1"), joined) + QLatin1String(". ") +
                 Localize::klSelectMatchingMCondition();
  }
  const Button answer = dialogs.showDialog(d);
  if (answer != Button::Alternate || offered.size() != 1)
    throw ImportEnded();
  const QString entry = offered.first();
  for (const QDomElement& e : found) {
    if (e.text().compare(entry, Qt::CaseInsensitive) != 0)
      continue;
    // The first specification of the condition, as when it is wanted.
    chosenId = specificationIdOf(e);
    const int code = conditionOf(entry);
    dialogs.changeMeasurementCondition(code < 0 ? 0 : code);
    break;
  }
}

void Reader::readAttributes() {
  prefix = chosenId;
  prefix.remove(QStringLiteral("_spec"));
  properties->setValue(QStringLiteral("Profile"), QString());
  const QDomElement custom = firstCustomAttributes(document);
  if (!custom.isNull()) {
    properties->setValue(QStringLiteral("Profile"), custom.attribute(QStringLiteral("Profile")));
    properties->setValue(QStringLiteral("PaperOrientation"), custom.attribute(QStringLiteral("PaperOrientation")));
    properties->setValue(QStringLiteral("PaperFormat"), custom.attribute(QStringLiteral("PaperFormat")));
    properties->setValue(QStringLiteral("Device"), custom.attribute(QStringLiteral("MeasurementDevice")));
    const auto count = [&custom](const char* name) {
      bool ok = false;
      const qlonglong n = custom.attribute(QLatin1String(name)).toLongLong(&ok);
      return ok && n > 0 ? int64_t(n) : int64_t(0);
    };
    declaredPages = count("NumberPatchPages");
    declaredColumns = count("NumberPatchColumns");
    declaredRows = count("NumberPatchRows");
    // The UV mode the chart was measured with, which the writers keep in the
    // selected condition's text: read back so that a file loaded and written
    // again keeps it.
    const QString selected = custom.attribute(QStringLiteral("SelectedMeasurementCondition"));
    if (selected.startsWith(QLatin1String("UV Excluded"), Qt::CaseInsensitive))
      properties->setValue(QStringLiteral("UVMode"), QStringLiteral("0"));
    else if (selected.startsWith(QLatin1String("UV Included"), Qt::CaseInsensitive))
      properties->setValue(QStringLiteral("UVMode"), QStringLiteral("1"));
  }
  // Only the chosen specification's own elements count.
  const QDomElement spec = firstWith(document, QStringLiteral("ColorSpecification"), QStringLiteral("Id"), chosenId);
  if (spec.isNull())
    return;
  const QDomElement range = first(spec, QStringLiteral("WavelengthRange"));
  if (!range.isNull()) {
    // A range that is no range (a step of 0 or below, no number, a first
    // wavelength of 0) would put every spectrum of the condition at other
    // wavelengths: the file is refused, by the engine's own rule, unless the
    // spectra show it to be the range of an earlier version (readObjects).
    rangeStartText = range.attribute(QStringLiteral("StartWL"));
    rangeStepText = range.attribute(QStringLiteral("Increment"));
    const double start = numberOrNaN(rangeStartText), step = numberOrNaN(rangeStepText);
    if (vdt::engine::isFirstWavelength(start) && vdt::engine::isWavelengthStep(step)) {
      increment = step;
      specificationStart = start;
    } else {
      rangeWithoutEnd = true;
    }
  }
  for (const QString key : {QStringLiteral("Illuminant"), QStringLiteral("Observer")}) {
    const QDomElement e = first(spec, key);
    if (!e.isNull() && !e.firstChild().isNull())
      properties->setValue(key, e.text());
  }
  const QDomElement measurementAngle = first(spec, QStringLiteral("MeasurementAngle"));
  if (ownLayout) {
    // The program writes a single angle of two numbers, or an unknown geometry.
    const QDomElement illuminationAngle = first(spec, QStringLiteral("IlluminationAngle"));
    if (measurementAngle.isNull() != illuminationAngle.isNull() ||
        (measurementAngle.isNull() && first(spec, QStringLiteral("UnknownGeometry")).isNull()))
      throw CxF3FormatError(QStringLiteral("The geometry of %1 is incomplete.").arg(chosenId));
    if (!measurementAngle.isNull()) {
      number(measurementAngle.text(), "The measurement angle");
      number(illuminationAngle.text(), "The illumination angle");
    }
  }
  if (measurementAngle.isNull())
    return;
  QStringList angles{measurementAngle.text()};
  const QDomElement illuminationAngle = first(spec, QStringLiteral("IlluminationAngle"));
  if (!illuminationAngle.isNull())
    angles.append(illuminationAngle.text());
  properties->setValue(QStringLiteral("Geometry"), angles.join(QLatin1Char(':')));
  const QDomElement illumination = first(spec, QStringLiteral("DeviceIllumination"));
  if (!illumination.isNull() && !illumination.firstChild().isNull()) {
    const QString two = illumination.text().left(2);
    properties->setValue(QStringLiteral("Illumination"), two);
    properties->setValue(QStringLiteral("MMode"), QString(two).remove(QLatin1Char('M')));
  }
}

// The engine's exact values of an object, which the core cannot hold (a
// value beyond its bounds): kept under cc:CustomResources by the object's
// Id (`own`), or, in earlier files, under the object. Space codes: 1 Lab,
// 9 CMYK.
QStringList exactValue(const QHash<QString, QDomElement>& own, const QDomElement& object, int space,
                       const QString& spec) {
  const QString ownNs = QString::fromLatin1(kCxF3OwnNamespace);
  const auto search = [&](const QDomElement& holder) {
    for (QDomElement c = holder.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
      if (c.namespaceURI() == ownNs && localNameOf(c) == QLatin1String("Color") &&
          c.attribute(QStringLiteral("Space")) == QString::number(space) &&
          (spec.isEmpty() || c.attribute(QStringLiteral("ColorSpecification")) == spec))
        return c.text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return QStringList();
  };
  QStringList found = search(own.value(object.attribute(QStringLiteral("Id"))));
  for (QDomElement c = object.firstChildElement(); found.isEmpty() && !c.isNull(); c = c.nextSiblingElement())
    if (isCore(c, QStringLiteral("PrivateColorValues")))
      found = search(c);
  return found;
}

// The exact values under cc:CustomResources, by object Id.
QHash<QString, QDomElement> exactValuesByObject(const QDomDocument& document) {
  QHash<QString, QDomElement> out;
  const QDomElement custom = first(document, QStringLiteral("CustomResources"));
  for (QDomElement c = custom.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
    if (c.namespaceURI() == QLatin1String(kCxF3OwnNamespace) && localNameOf(c) == QLatin1String("PrivateColorValues"))
      out.insert(c.attribute(QStringLiteral("ObjectId")), c);
  return out;
}

KvColorRefPtr makeColour(const QVector<double>& values, Vantor::KvColorSpace space) {
  auto colour = std::make_shared<KvColorRef>(values, space);
  return Vantor::LastError == 0 ? colour : nullptr;
}

CxF3FormatError Reader::noRange() const {
  return CxF3FormatError(QStringLiteral("The wavelength range of %1 (StartWL \"%2\", Increment \"%3\") is no "
                                        "range: its first wavelength must lie from %4 to %5 nm and its step above "
                                        "0 and at most %6 nm.")
                             .arg(chosenId, rangeStartText.left(40), rangeStepText.left(40),
                                  CxF3RealText(vdt::engine::kLowestFirstWavelength),
                                  CxF3RealText(vdt::engine::kHighestFirstWavelength),
                                  CxF3RealText(vdt::engine::kLargestWavelengthStep)));
}

void Reader::readObjects() {
  QVector<QDomElement> objects;
  collect(document, QStringLiteral("Object"), objects);
  const QHash<QString, QDomElement> exact = exactValuesByObject(document);
  for (const QDomElement& object : objects) {
    bool hasColour = false;
    QStringList spectrumTexts, labTexts, cmykTexts;
    // A spectrum of spectral points: their wavelengths (none for a regular
    // spectrum, which takes them from its attribute and the specification).
    QVector<double> pointWavelengths;
    const QDomElement spectrum =
        firstWith(object, QStringLiteral("ReflectanceSpectrum"), QStringLiteral("ColorSpecification"), chosenId);
    if (!spectrum.isNull() && !spectrum.firstChild().isNull()) {
      // Values stand apart by any run of white space (xs:list).
      spectrumTexts = spectrum.text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
      if (spectrumTexts.size() > kMaxSpectralValues)
        throw CxF3FormatError(QStringLiteral("A spectrum holds %1 values.").arg(spectrumTexts.size()));
      hasColour = true;
    } else {
      const QDomElement custom =
          firstWith(object, QStringLiteral("CustomSpectrum"), QStringLiteral("ColorSpecification"), chosenId);
      QVector<QDomElement> points;
      if (!custom.isNull())
        collect(custom, QStringLiteral("SpectralPoint"), points, kMaxSpectralValues + 1);
      if (points.size() > kMaxSpectralValues)
        throw CxF3FormatError(QStringLiteral("A spectrum holds more than %1 values.").arg(kMaxSpectralValues));
      if (!points.isEmpty()) {
        // Points may stand at any wavelengths, in any order; they are
        // brought onto the chart's grid below.
        for (const QDomElement& point : points) {
          const QString text = point.attribute(QStringLiteral("WL"));
          const double wl = number(text, "A wavelength");
          if (!std::isfinite(wl) || wl <= 0)
            throw CxF3FormatError(QStringLiteral("A wavelength \"%1\" is not a positive number.").arg(text.left(40)));
          pointWavelengths.append(wl);
          spectrumTexts.append(nodeText(point));
        }
        hasColour = true;
      }
    }
    if (!hasColour &&
        !firstWith(object, QStringLiteral("TransmittanceSpectrum"), QStringLiteral("ColorSpecification"), chosenId)
             .isNull())
      throw CannotRead{QObject::tr("The file holds transmittance spectra (TransmittanceSpectrum). Only reflectance "
                                   "measurements can be imported into a chart.")};
    const QDomElement lab =
        firstWith(object, QStringLiteral("ColorCIELab"), QStringLiteral("ColorSpecification"), chosenId);
    if (!lab.isNull() && childElements(lab).size() == 3) {
      for (const QDomElement& c : childElements(lab))
        labTexts.append(nodeText(c));
      hasColour = true;
      if (const QStringList exactLab = exactValue(exact, object, 1, chosenId); exactLab.size() == 3)
        labTexts = exactLab;
    }
    const QDomElement cmyk = first(object, QStringLiteral("ColorCMYK"));
    if (!cmyk.isNull() && childElements(cmyk).size() == 4) {
      for (const QDomElement& c : childElements(cmyk))
        cmykTexts.append(nodeText(c));
      if (const QStringList exactCmyk =
              exactValue(exact, object, 9, cmyk.attribute(QStringLiteral("ColorSpecification")));
          exactCmyk.size() == 4)
        cmykTexts = exactCmyk;
    }
    // A new chart is made of CMYK device values only.
    const QDomElement plusN = first(object, QStringLiteral("ColorCMYKPlusN"));
    if (!grid && cmyk.isNull() && !plusN.isNull()) {
      QVector<QDomElement> spots;
      collect(plusN, QStringLiteral("SpotColor"), spots);
      throw CannotRead{QObject::tr("The file holds device values of CMYK and %1 extra inks (ColorCMYKPlusN). "
                                   "Only CMYK charts can be imported.")
                           .arg(spots.size())};
    }
    if (!hasColour) {
      const QDomElement location = firstWith(object, QStringLiteral("TagCollection"), QStringLiteral("Name"),
                                             QStringLiteral("Location"));
      for (const QDomElement& tag : childElements(location))
        if (tag.attribute(QStringLiteral("Name")) == QLatin1String("SampleID") &&
            !tag.attribute(QStringLiteral("Value")).isEmpty()) {
          const int64_t sample = integer(tag.attribute(QStringLiteral("Value")), "The sample tag");
          if (cmykTexts.size() != 4) {
            withoutValues.insert(sample);
            continue;
          }
          QVector<double> values;
          for (const QString& t : cmykTexts)
            values.append(measuredValue(t, "A CMYK value", vdt::engine::ValueKind::Device,
                                        object.attribute(QStringLiteral("Name"))));
          targets.insert(sample, values);
        }
      continue;
    }

    auto colour = std::make_shared<CxFImportedColor>();
    // A name that is not its group's with a number gives no patch number;
    // the tags may.
    if (const std::optional<qint64> number =
            vdt::engine::numberAfterGroup(object.attribute(QStringLiteral("Name")), prefix))
      colour->patchID = *number;
    if (!spectrumTexts.isEmpty()) {
      QVector<double> values;
      for (const QString& t : spectrumTexts)
        values.append(measuredValue(t, "A spectral value", vdt::engine::ValueKind::Factor,
                                    object.attribute(QStringLiteral("Name"))));
      // The chart holds spectra on its own grid; the page keeps the range
      // read, "first,last", so that the spectrum is written back over it.
      double first = 0, last = 0;
      QVector<double> onGrid;
      if (!pointWavelengths.isEmpty()) {
        QVector<int> order(values.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                  [&](int a, int b) { return pointWavelengths[a] < pointWavelengths[b]; });
        QVector<double> wavelengths, sorted;
        // Of points at one wavelength the first in the file is read (the
        // sort keeps the file's order among equals).
        int dropped = 0;
        for (int i : order) {
          if (!wavelengths.isEmpty() && pointWavelengths[i] == wavelengths.last()) {
            ++dropped;
            continue;
          }
          wavelengths.append(pointWavelengths[i]);
          sorted.append(values[i]);
        }
        if (dropped > 0)
          qInfo("CxF3 import: object %s has %d more spectral points at a wavelength already given; the first of "
                "each is read.",
                qPrintable(object.attribute(QStringLiteral("Name"))), dropped);
        if (wavelengths.size() >= 2) {
          onGrid = ChartSupport::pointsOnChartGrid(wavelengths, sorted);
          first = wavelengths.first();
          last = wavelengths.last();
        }
      } else if (values.size() >= 2) {
        // The spectrum's own first wavelength, else the specification's,
        // else the chart's, and the specification's step, else the chart's.
        // An earlier version's range gives the chart's step, and its text,
        // which the spectra repeat as their own, the first wavelength.
        std::optional<double> withoutEnd;
        if (rangeWithoutEnd) {
          withoutEnd = vdt::engine::firstWavelengthOfRangeWithoutEnd(
              rangeStartText.toStdString(), rangeStepText.toStdString(), size_t(values.size()));
          if (!withoutEnd)
            throw noRange();
          rangeShown = true;
        }
        if (spectrum.hasAttribute(QStringLiteral("StartWL"))) {
          const QString startText = spectrum.attribute(QStringLiteral("StartWL"));
          first = numberOrNaN(startText);
          if (withoutEnd && !vdt::engine::isFirstWavelength(first) && startText == rangeStartText)
            first = *withoutEnd;
          if (!vdt::engine::isFirstWavelength(first))
            throw CxF3FormatError(QStringLiteral("The spectrum of object %1 starts at \"%2\", which is no "
                                                 "wavelength from %3 to %4 nm.")
                                      .arg(object.attribute(QStringLiteral("Name")), startText.left(40),
                                           CxF3RealText(vdt::engine::kLowestFirstWavelength),
                                           CxF3RealText(vdt::engine::kHighestFirstWavelength)));
        } else {
          first = withoutEnd               ? *withoutEnd
                  : specificationStart > 0 ? specificationStart
                                           : ChartSupport::kChartFirstWavelength;
        }
        const double step = increment > 0 ? increment : ChartSupport::kChartWavelengthStep;
        last = first + (values.size() - 1) * step;
        // The program's own spectra lie on the chart's wavelengths.
        if (ownLayout && !vdt::engine::onChartWavelengths(first, step))
          throw CxF3FormatError(QStringLiteral("The spectrum of object %1, from %2 nm every %3 nm, lies off the "
                                               "chart's wavelengths (every %4 nm from %5 nm).")
                                    .arg(object.attribute(QStringLiteral("Name")), CxF3RealText(first),
                                         CxF3RealText(step), CxF3RealText(ChartSupport::kChartWavelengthStep),
                                         CxF3RealText(ChartSupport::kChartFirstWavelength)));
        onGrid = ChartSupport::onChartGrid(values, first, step);
      }
      // A spectrum that lies wholly outside the chart's range has no value
      // of it: taken to the grid it would be a flat copy of one end.
      const double chartLast = ChartSupport::kChartFirstWavelength +
                               (ChartSupport::kChartSpectralValues - 1) * ChartSupport::kChartWavelengthStep;
      if (!onGrid.isEmpty() &&
          vdt::engine::spectrumOutsideGrid(first, last, ChartSupport::kChartFirstWavelength,
                                           ChartSupport::kChartWavelengthStep, ChartSupport::kChartSpectralValues))
        throw CxF3FormatError(QStringLiteral("The spectrum of object %1, %2 to %3 nm, lies outside the chart's range "
                                             "(%4 to %5 nm).")
                                  .arg(object.attribute(QStringLiteral("Name")), CxF3RealText(first), CxF3RealText(last),
                                       CxF3RealText(ChartSupport::kChartFirstWavelength), CxF3RealText(chartLast)));
      if (!onGrid.isEmpty()) {
        colour->spectral = makeColour(onGrid, Vantor::kvColorSpaceSpectral);
        properties->setValue(QStringLiteral("Range"), CxF3RealText(first) + QLatin1Char(',') + CxF3RealText(last));
      } else {
        // A single value states no curve: the object gives no spectrum (its
        // L*a*b*, if any, is still read), and the range of the page stays
        // that of the real spectra beside it.
        qInfo("CxF3 import: object %s has a spectrum of a single value, which gives no spectral data.",
              qPrintable(object.attribute(QStringLiteral("Name"))));
      }
    }
    if (labTexts.size() == 3) {
      QVector<double> values;
      for (const QString& t : labTexts)
        values.append(number(t, "A Lab value"));
      colour->lab = makeColour(values, Vantor::kvColorSpaceLab);
    }
    if (cmykTexts.size() == 4) {
      QVector<double> values;
      for (const QString& t : cmykTexts)
        values.append(measuredValue(t, "A CMYK value", vdt::engine::ValueKind::Device,
                                    object.attribute(QStringLiteral("Name"))));
      colour->cmyk = makeColour(values, Vantor::kvColorSpaceCMYK);
    }
    const QDomElement tags = firstWith(object, QStringLiteral("TagCollection"), QStringLiteral("Name"),
                                       QStringLiteral("Location"));
    for (const QDomElement& tag : childElements(tags)) {
      const QString tagName = tag.attribute(QStringLiteral("Name"));
      const QString value = tag.attribute(QStringLiteral("Value"));
      if (value.isEmpty())
        continue;
      if (tagName == QLatin1String("Page"))
        colour->page = integer(value, "The page tag");
      else if (tagName == QLatin1String("Row"))
        colour->row = integer(value, "The row tag");
      else if (tagName == QLatin1String("Column"))
        colour->column = integer(value, "The column tag");
      else if (tagName == QLatin1String("SampleID"))
        colour->patchID = integer(value, "The sample tag");
    }
    colour->properties = properties;
    colours.append(colour);
  }
  // No spectrum shows that range to be an earlier version's.
  if (rangeWithoutEnd && !rangeShown)
    throw noRange();
}

bool Reader::placedAsTagged(const kvChartMeasurementGrid& chart, const QVector<int64_t>& patchIndex) const {
  int64_t firstPage = -1, firstRow = -1, firstColumn = -1;
  for (const CxFImportedColorPtr& c : colours) {
    if (c->row < 0 || c->column < 0)
      return false;
    firstRow = firstRow < 0 ? c->row : std::min(firstRow, c->row);
    firstColumn = firstColumn < 0 ? c->column : std::min(firstColumn, c->column);
    if (c->page >= 0)
      firstPage = firstPage < 0 ? c->page : std::min(firstPage, c->page);
  }
  for (int i = 0; i < colours.size(); ++i) {
    const CxFImportedColorPtr& c = colours.at(i);
    const kvMeasuredPatchPtr patch = chart.getOriginalPatch(patchIndex.value(i, -1));
    const kvPageGridPtr page = chart.getPageAtIndex(c->page < 0 || firstPage < 0 ? 0 : c->page - firstPage);
    if (!patch || !page || page->getPatchAtGridPosition(c->row - firstRow, c->column - firstColumn) != patch)
      return false;
  }
  return !colours.isEmpty();
}

bool Reader::everyTargetInPlace(const kvChartMeasurementGrid& chart) const {
  if (ownPlaces.isEmpty() || chart.getPatchCount() != ownPlaces.size())
    return false;
  const auto [firstPage, firstRow, firstColumn] = firstPlace(ownPlaces);
  int64_t index = 0;
  for (const std::array<int64_t, 3>& p : ownPlaces) {
    const kvMeasuredPatchPtr patch = chart.getOriginalPatch(index++);
    const kvPageGridPtr page = chart.getPageAtIndex(p[0] - firstPage);
    if (!patch || !page || page->getPatchAtGridPosition(p[1] - firstRow, p[2] - firstColumn) != patch)
      return false;
  }
  return true;
}

kvChartMeasurementGridPtr Reader::newGrid(const QVector<KvColorRefPtr>& references,
                                          const QVector<int64_t>& patchIndex) {
  auto entry = [this](const char* key) {
    return properties->hasKey(QLatin1String(key)) ? properties->value(QLatin1String(key)).toString()
                                                   : QStringLiteral("Unknown");
  };
  const Vantor::KvPaperFormats paper = Vantor::LookupPaperFormat(entry("PaperFormat"));
  const Vantor::KvPaperOrientations orientation = Vantor::LookupPaperOrientation(entry("PaperOrientation"));
  // The layout a file of the program's own layout records (checked on
  // reading), else the one of its instrument.
  const Vantor::KvInstrumentLayoutTypes layout =
      ownLayout ? Vantor::KvInstrumentLayoutTypes(
                      firstCustomAttributes(document).attribute(QStringLiteral("DeviceLayout")).toInt())
                : Vantor::LookupInstrumentLayoutType(entry("Device"));
  const QString name = entry("Profile");

  // The layout the file records in its location tags.
  int64_t lastColumn = 0, lastRow = 0, firstPage = -1, lastPage = -1;
  for (const CxFImportedColorPtr& c : colours) {
    lastColumn = std::max(lastColumn, c->column);
    lastRow = std::max(lastRow, c->row);
    if (c->page >= 0) {
      firstPage = firstPage < 0 ? c->page : std::min(firstPage, c->page);
      lastPage = std::max(lastPage, c->page);
    }
  }
  const int64_t ownColumns = std::min<int64_t>(lastColumn + 1, std::max<int64_t>(colours.size(), 1));
  const int64_t ownRows = std::min<int64_t>(lastRow + 1, std::max<int64_t>(colours.size(), 1));
  const int64_t ownPages =
      firstPage < 0 ? 1 : std::min<int64_t>(lastPage - firstPage + 1, std::max<int64_t>(colours.size(), 1));
  const int64_t ownCells = ownColumns * ownRows * ownPages;

  // The chart's reference colours are the device colours seen through the
  // program's generic CMYK profile.
  const QString cmykProfile =
      Extensions::GetResourceFolder() + QStringLiteral("/profiles/VDT Generic CMYK Profile.icc");
  auto cmykRef = std::make_shared<KvProfileRef>(cmykProfile);
  const KvProfileRefPtr labProfile = Vantor::getLabProfile();
  if (!cmykRef->isValid() || !labProfile)
    throw vdt::shell::MissingObjectException("CxF3 import: the generic CMYK or the Lab profile is missing");
  KvTransformRef toLab(QVector<KvProfileRefPtr>{cmykRef, labProfile}, QVector<Vantor::KvRenderingIntent>{0}, false);
  QVector<KvColorRefPtr> labs;
  QStringList names;
  for (const KvColorRefPtr& c : references) {
    // A blank patch has no colour.
    labs.append(c ? toLab.DoTransform(c) : nullptr);
    names.append(QString());
  }
  const auto make = [&](int64_t pages, int64_t columns, int64_t rows) {
    auto chart =
        std::make_shared<kvChartMeasurementGrid>(names, references, labs, pages, columns, rows, layout, false);
    chart->setPaperFormat(paper);
    chart->setPaperOrientation(orientation);
    chart->setTestChartFormat(name);
    chart->setTestChartName(name);
    return chart;
  };

  // A file of the program's own layout gives the rows of its last page; the
  // pages before it have the rows their targets span. The chart is laid out
  // so, where every patch then lies at its target's place.
  if (!ownPlaces.isEmpty() && ownPlaces.size() == references.size() && declaredPages > 0 && declaredColumns > 0) {
    const int64_t rows = declaredPages == 1 ? declaredRows : rowsBeforeLastPage(ownPlaces, declaredPages);
    constexpr int64_t kMostCells = 1000000;
    if (rows > 0 && declaredPages <= kMostCells && declaredColumns <= kMostCells && rows <= kMostCells &&
        declaredPages * declaredColumns * rows <= kMostCells) {
      kvChartMeasurementGridPtr chart = make(declaredPages, declaredColumns, rows);
      if (everyTargetInPlace(*chart))
        return chart;
    }
  }

  // The chart's own layout, where the file agrees on it: every colour in the
  // cell of its tags in a chart of the grid the file declares, else of the
  // grid its tags span. Laid out anew by the chart generator, a chart the
  // generator does not make itself (a handheld's strips of 3 × 24) would
  // come back in another grid (8 × 10), and a file written from it would
  // declare that grid. A grid must hold every patch, with less than a page
  // to spare.
  const struct {
    int64_t pages, columns, rows;
  } own[] = {{declaredPages, declaredColumns, declaredRows}, {ownPages, ownColumns, ownRows}};
  constexpr int64_t kLargest = 1000000;  // more positions than a chart can have
  for (const auto& layoutOwn : own) {
    if (layoutOwn.pages <= 0 || layoutOwn.columns <= 0 || layoutOwn.rows <= 0 || layoutOwn.pages > kLargest ||
        layoutOwn.columns > kLargest || layoutOwn.rows > kLargest)
      continue;
    const int64_t page = layoutOwn.columns * layoutOwn.rows, cells = page * layoutOwn.pages;
    if (cells > kLargest || cells < references.size() || cells - references.size() >= page)
      continue;
    kvChartMeasurementGridPtr chart = make(layoutOwn.pages, layoutOwn.columns, layoutOwn.rows);
    if (placedAsTagged(*chart, patchIndex))
      return chart;
  }

  int64_t columns = 0, rows = 0, pages = 0;
  try {
    KvTestChartGeneratorRef generator(&references);
    if (generator.isValid()) {
      generator.SetPaperFormat(paper);
      generator.SetPaperOrientation(orientation);
      generator.SetInstrumentLayoutType(layout);
      generator.SetTestChartName(name);
      columns = generator.GetNumberPatchColumns();
      rows = generator.GetNumberPatchRows();
      pages = generator.GetNumberOfPages();
    }
  } catch (const vdt::binder::FunctionNotFoundException&) {
    // An engine without the chart generator: the file's own layout below.
  }
  if (columns <= 0 || rows <= 0 || pages <= 0) {
    columns = ownColumns;
    rows = ownRows;
    pages = ownPages;
    if (ownCells < colours.size()) {
      columns = 1;
      rows = std::max<int64_t>(colours.size(), 1);
      pages = 1;
    }
  }
  return make(pages, columns, rows);
}

void Reader::assemble() {
  bool insufficient = false;
  int64_t smallestPage = 10000, smallestRow = 10000, smallestColumn = 10000;
  for (const CxFImportedColorPtr& c : colours) {
    if (!c->spectral || !c->lab || (!grid && !c->cmyk) || c->patchID == -1 || c->row == -1 || c->column == -1)
      insufficient = true;
    if (c->page >= 0 && c->page < smallestPage)
      smallestPage = c->page;
    if (c->row >= 0 && c->row < smallestRow)
      smallestRow = c->row;
    if (c->column >= 0 && c->column < smallestColumn)
      smallestColumn = c->column;
  }
  if (insufficient) {
    CxF3ImportDialogs::MessageDialog d;
    d.message = Localize::klInsufficientInformation();
    if (dialogs.releaseStage() == 3) {
      d.alternateCaption = Localize::klContinue();
      d.alternateVisible = true;
    }
    if (dialogs.showDialog(d) == Button::Action)
      throw ImportEnded();
  }

  // A new chart has one patch per colour, in patch-number order; colour i
  // then fills patch i, also where the file's numbers leave gaps.
  bool byPosition = false;
  QVector<int64_t> patchIndex;
  kvChartMeasurementGridPtr target = grid;
  if (!grid) {
    std::stable_sort(colours.begin(), colours.end(), [](const CxFImportedColorPtr& a, const CxFImportedColorPtr& b) {
      return CxFImportedColor::SortByPatchID(a.get(), b.get()) < 0;
    });
    // The chart keeps every patch the file holds: those measured under the
    // chosen condition and, where every colour has its number, the target
    // patches of the other conditions' pages. Colour i then fills the patch
    // at its number's place in that list, also where the numbers leave gaps.
    QVector<KvColorRefPtr> references;
    const bool allNumbered = std::all_of(colours.begin(), colours.end(),
                                         [](const CxFImportedColorPtr& c) { return c->patchID != -1; });
    // A file of the program's own layout holds its blank patches too, as
    // objects without device values: the chart keeps them in their places.
    const QSet<int64_t> blanks = ownLayout ? withoutValues : QSet<int64_t>();
    if (allNumbered && (!targets.isEmpty() || !blanks.isEmpty())) {
      QMap<int64_t, KvColorRefPtr> byNumber;
      QMap<int64_t, bool> measured;
      for (int64_t n : blanks)
        byNumber.insert(n, nullptr);
      for (auto t = targets.constBegin(); t != targets.constEnd(); ++t)
        byNumber.insert(t.key(), nullptr);
      for (const CxFImportedColorPtr& c : colours) {
        // A measurement without device values takes those of its target.
        byNumber.insert(c->patchID, c->cmyk);
        measured.insert(c->patchID, bool(c->cmyk));
      }
      const QList<int64_t> numbers = byNumber.keys();
      for (int64_t n : numbers) {
        if (!measured.value(n) && targets.contains(n))
          byNumber[n] = makeColour(targets.value(n), Vantor::kvColorSpaceCMYK);
        references.append(byNumber.value(n));
      }
      for (const CxFImportedColorPtr& c : colours)
        patchIndex.append(numbers.indexOf(c->patchID));
    } else {
      for (int i = 0; i < colours.size(); ++i) {
        references.append(colours.at(i)->cmyk);
        patchIndex.append(i);
      }
    }
    target = newGrid(references, patchIndex);
    byPosition = true;
  } else {
    const bool chartMismatch =
        grid->getTestChartFormat().compare(properties->value(QStringLiteral("Profile")).toString(),
                                           Qt::CaseInsensitive) != 0;
    // A file of this chart saved part-way holds every patch, those without
    // a reading as targets alone: its patch numbers are the chart's count.
    bool countMismatch = grid->getPatchCount() != colours.size();
    if (countMismatch && !chartMismatch &&
        std::all_of(colours.begin(), colours.end(), [](const CxFImportedColorPtr& c) { return c->patchID != -1; })) {
      QSet<int64_t> numbers = ownLayout ? withoutValues : QSet<int64_t>();
      for (auto t = targets.constBegin(); t != targets.constEnd(); ++t)
        numbers.insert(t.key());
      for (const CxFImportedColorPtr& c : colours)
        numbers.insert(c->patchID);
      countMismatch = grid->getPatchCount() != numbers.size();
    }
    if (chartMismatch || countMismatch) {
      CxF3ImportDialogs::MessageDialog d;
      d.cancelVisible = true;
      d.cancelCaption = DefaultLocalization::klCancel();
      d.actionCaption = Localize::klContinue();
      if (chartMismatch)
        d.message += Localize::klLoadedDataDoesNotMatchChart() + QLatin1Char('\n');
      if (countMismatch)
        d.message += Localize::klLoadedDataDoesNotMatchPatchCount() + QLatin1Char('\n');
      d.message += Localize::klContinueUnexpectedResults();
      if (dialogs.showDialog(d) == Button::Cancel)
        throw ImportEnded();
    }
  }

  if (beforeFill)
    beforeFill();
  target->setProperty(*properties);
  grid = target;
  const auto transformer = Vantor::getLab2SRGBTransform();
  QVector<kvPageGridPtr> pages;
  for (int64_t i = 0; i < target->getPageCount(); ++i)
    pages.append(target->getPageAtIndex(i));
  for (int i = 0; i < colours.size(); ++i) {
    const CxFImportedColorPtr& c = colours.at(i);
    kvMeasuredPatchPtr patch;
    if (byPosition) {
      patch = target->getOriginalPatch(patchIndex.value(i, -1));
    } else if (c->patchID != -1) {
      patch = target->getOriginalPatch(c->patchID - 1);
    } else {
      const int64_t pageIndex = c->page - smallestPage;
      if (pageIndex >= 0 && pageIndex < pages.size() && pages.at(pageIndex))
        patch = pages.at(pageIndex)->getPatchAtGridPosition(c->row - smallestRow, c->column - smallestColumn);
    }
    if (!patch)
      continue;
    const QColor display = c->lab ? transformer->doTransform(c->lab) : QColor(255, 255, 255);
    patch->setMeasuredValue(c->lab, display, c->spectral);
  }
}

bool Reader::run(const QString& file, int64_t wanted) {
  try {
    if (!load(file))
      return false;
    checkReadingsHaveConditions();
    checkObjectsAccountedFor();
    chooseCondition(wanted);
    readAttributes();
    readObjects();
    // A file of which nothing could be read is no chart of 0 patches, nor
    // one whose measurements, all without a value, would show none.
    const bool nothingMeasured = std::none_of(colours.begin(), colours.end(), [](const CxFImportedColorPtr& c) {
      return c->spectral || c->lab;
    });
    if (nothingMeasured && (!colours.isEmpty() || targets.isEmpty()))
      throw CannotRead{QObject::tr("The file holds no measurement this program can read (reflectance spectra "
                                   "or L*a*b* under the chosen condition).")};
    // Nothing of the grid changes before the whole file has been read.
    assemble();
    return true;
  } catch (const ImportEnded&) {
  } catch (const CannotRead& e) {
    dialogs.showMessage(e.message + shownName(file));
  } catch (const CxF3FormatError& e) {
    // The reason is known: it is said, not headed as an unknown error.
    dialogs.showMessage(QObject::tr("The file \"%1\" cannot be loaded: %2")
                            .arg(QFileInfo(file).fileName(), QString::fromStdString(e.what())));
  } catch (const std::exception& e) {
    qWarning("CxF3 import of %s failed: %s", qPrintable(file), e.what());
    dialogs.showMessage(Localize::klUnknownImportError() + shownName(file));
  }
  return false;
}

} // namespace

bool ImportCxF3(const QString& file, int64_t wantedCondition, kvChartMeasurementGridPtr& grid,
                CxF3ImportDialogs& dialogs, const std::function<void()>& beforeFill) {
  return Reader(dialogs, grid, beforeFill).run(file, wantedCondition);
}

bool ImportCxF3(const QString& file, int64_t wantedCondition, kvChartMeasurementGridPtr& grid) {
  CxF3QtDialogs dialogs;
  return ImportCxF3(file, wantedCondition, grid, dialogs);
}

} // namespace Utilities
