/*
 * Reads a tolerance set from XML, judges measured patches against it and writes it back.
 * readElement checks the tolerances, collects the patches' Deltas in values and then resolves the
 * ID lists into groups that point at those same objects, so values has to be filled first.
 * statistic reduces a group to one number by the rule in kRules, GetTestResult compares that
 * number with the tolerance of one level, and testVerdict and verdict walk the levels. The test
 * number is the shared key: kRules, testAttributes and listOf have to agree on it.
 */
#include "QC.h"

#include "ConfigurationUtilities.h"
#include "Errors.h"
#include "Extensions.h"
#include "FileNumbers.h"
#include "Localize.h"
#include "ToleranceFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace {

using vdt::shell::MissingObjectException;
using vdt::shell::OutOfRangeException;

const QString kDefaultPrimaries = QStringLiteral("A1,A6,A11,A21");
// Taken instead of kDefaultPrimaries when the enclosing file's name contains "Validation Print"
// and the element lists no primaries.
const QString kValidationPrintPrimaries = QStringLiteral("A1,A6,A11,B1,B6,B11");
const QString kDefaultPapers = QStringLiteral("C21");
const QString kDefaultComposedGreys = QStringLiteral("B16,B17,B18,B19,B20,B21");
const QString kDefaultBlackPoints = QStringLiteral("A21,A22,B22,C1,C22");
const QString kDefaultInGamut = QStringLiteral(
    "A16,A17,A18,A19,A20,A21,A23,A24,B16,B17,B18,B19,B20,B21,B23,B24,"
    "C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11,C12,C13,C14,C23,C24");

// The order in which getXML writes the sixteen tolerance attributes.
constexpr std::array<int, QC::kTestCount> kWriteOrder = {9, 12, 0, 15, 1, 13, 14, 3, 4, 2, 5, 6, 7, 8, 10, 11};

enum class Quantity { DeltaE, DeltaH, DeltaCh, Lightness };
enum class Statistic { Maximum, Mean, Quantile, BlackPoint };
enum class Group { Values, Papers, Primaries, ComposedGreys, BlackPoints, InGamut };

struct TestRule {
  Group group;
  Quantity quantity;
  Statistic statistic;
};

// Indexed by test number, so a row must stay at its place. Rows may be equal: tests 2 and 11 both
// take the largest ΔE of the papers and differ by their tolerance lists.
constexpr std::array<TestRule, QC::kTestCount> kRules = {{
    {Group::Values, Quantity::DeltaE, Statistic::Maximum},          // 0
    {Group::Values, Quantity::DeltaE, Statistic::Mean},             // 1
    {Group::Papers, Quantity::DeltaE, Statistic::Maximum},          // 2
    {Group::Primaries, Quantity::DeltaE, Statistic::Maximum},       // 3
    {Group::Primaries, Quantity::DeltaH, Statistic::Maximum},       // 4
    {Group::ComposedGreys, Quantity::DeltaH, Statistic::Maximum},   // 5
    {Group::ComposedGreys, Quantity::DeltaE, Statistic::Maximum},   // 6
    {Group::ComposedGreys, Quantity::DeltaCh, Statistic::Maximum},  // 7
    {Group::ComposedGreys, Quantity::DeltaCh, Statistic::Mean},     // 8
    {Group::Values, Quantity::DeltaE, Statistic::Quantile},         // 9
    {Group::BlackPoints, Quantity::Lightness, Statistic::BlackPoint},  // 10
    {Group::Papers, Quantity::DeltaE, Statistic::Maximum},          // 11
    {Group::InGamut, Quantity::DeltaE, Statistic::Quantile},        // 12
    {Group::InGamut, Quantity::DeltaE, Statistic::Mean},            // 13
    {Group::Values, Quantity::DeltaCh, Statistic::Mean},            // 14
    {Group::Values, Quantity::DeltaCh, Statistic::Maximum},         // 15
}};

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

// The position is the test number and the text is the key in stored files, so changing a text
// leaves the values in existing files unread. What a test computes comes from kRules, not from
// this text: "PaperDeltaH" is test 2, which evaluates ΔE.
const std::array<const char*, QC::kTestCount>& QC::testAttributes() {
  static const std::array<const char*, kTestCount> names = {
      "MaximumDeltaE",          "AverageDeltaE",      "PaperDeltaH",       "PrimaryDeltaE",
      "PrimaryDeltaH",          "ComposedGreyDeltaH", "ComposedGreyDeltaE", "ComposedGreyMaxDeltaCh",
      "ComposedGreyAveDeltaCh", "AllPatchesQuantile", "BlackPointDiff",    "WhitePointDiff",
      "InGamutPatchesQuantile", "InGamutAverageDeltaE", "AverageDeltaCh",  "MaximumDeltaCh"};
  return names;
}

// Built once, on the first call. The list repeats the sequence of setAttribute calls in getXML, so
// an attribute added there needs its place here too.
const QStringList& QC::attributeOrder() {
  static const QStringList order = [] {
    QStringList names{QStringLiteral("Name"), QStringLiteral("ChartFormat"), QStringLiteral("RoundingDeltaE"),
                      QStringLiteral("DeltaEMethod"), QStringLiteral("ToleranceSetNames")};
    for (int test : kWriteOrder)
      names << QLatin1String(testAttributes()[test]);
    names << QStringLiteral("PaperIDs") << QStringLiteral("PrimaryIDs") << QStringLiteral("ComposedGreyIDs")
          << QStringLiteral("BlackPointIDs") << QStringLiteral("InGamutIDs");
    return names;
  }();
  return order;
}

QVector<double>& QC::listOf(int64_t test) {
  return const_cast<QVector<double>&>(static_cast<const QC*>(this)->listOf(test));
}

// Gives a reference to the member itself, which lets the non-const overload be assigned to. A
// number outside 0 to 15 throws, so callers holding an unchecked number test the range first.
const QVector<double>& QC::listOf(int64_t test) const {
  switch (test) {
    case 0: return ToleranceMaxDeltaE;
    case 1: return ToleranceAverageDeltaE;
    case 2: return TolerancePaperDeltaE;
    case 3: return TolerancePrimaryDeltaE;
    case 4: return TolerancePrimaryDeltaH;
    case 5: return ToleranceComposedGreyDeltaH;
    case 6: return ToleranceComposedGreyDeltaE;
    case 7: return ToleranceComposedGreyMaxDeltaCh;
    case 8: return ToleranceComposedGreyAveDeltaCh;
    case 9: return ToleranceAllPatchesQuantile;
    case 10: return ToleranceBlackPointDiff;
    case 11: return ToleranceWhitePointDiff;
    case 12: return ToleranceInGamutPatchesQuantile;
    case 13: return ToleranceInGamutAverageDeltaE;
    case 14: return ToleranceAverageDeltaCh;
    case 15: return ToleranceMaxDeltaCh;
    default: throw OutOfRangeException("QC: no test " + std::to_string(test));
  }
}

QVector<double> QC::toleranceList(int64_t test) const {
  return test >= 0 && test < kTestCount ? listOf(test) : QVector<double>();
}

// ---- Constructors ------------------------------------------------------------

QC::QC(const QString& file, const QVector<kvMeasuredPatchPtr>& patches, Vantor::KvInstrumentLayoutTypes layoutType) {
  // Failures end here because a constructor that throws leaves no object. Tolerances are checked
  // before readElement writes any member: a refused list leaves the set at its defaults, while a
  // missing patch leaves the values gathered before it.
  try {
    const auto document = ToleranceFile::readDocument(file);
    if (!document)
      return;
    const QDomNode node = Extensions::getChildWithName(*document, QStringLiteral("QCDescription"));
    if (node.isNull() || !node.isElement())
      return;
    readElement(node.toElement(), patches, layoutType, QString(), QString());
  } catch (...) {
    // A file that cannot be read as a set leaves what was read so far.
  }
}

QC::QC(const QString& displayName_, const QString& chartFormat_, const QVector<int64_t>& testNumbers,
       const QStringList& toleranceTexts, int64_t deltaEMethod_, bool rounded, const QStringList& paperIDs_,
       const QStringList& primaryIDs_, const QStringList& composedGreyIDs_, const QStringList& blackPointIDs_,
       const QStringList& inGamutIDs_, const QStringList& setNames)
    : displayName(displayName_),
      chartFormat(chartFormat_),
      deltaEMethod(deltaEMethod_),
      deltaErounded(rounded),
      SetNames(setNames) {
  // Pairs the two lists by position. The length check comes before the range check, so even a test
  // number that is then skipped needs its text; with a repeated number the last text wins.
  for (int i = 0; i < testNumbers.size(); ++i) {
    if (i >= toleranceTexts.size())
      throw OutOfRangeException("QC: fewer tolerance texts than test numbers");
    const int64_t test = testNumbers[i];
    if (test >= 0 && test < kTestCount)
      listOf(test) = Extensions::stringToDoubleArray(toleranceTexts[i]);
  }
  const auto fill = [](const QStringList& ids, QVector<DeltasPtr>& group, QStringList& kept) {
    for (const QString& id : ids) {
      group << std::make_shared<Deltas>(id);
      kept << id;
    }
  };
  fill(paperIDs_, papers, paperIDs);
  fill(primaryIDs_, Primaries, primaryIDs);
  fill(composedGreyIDs_, ComposedGreys, composedGreyIDs);
  fill(blackPointIDs_, BlackPoints, blackPointIDs);
  fill(inGamutIDs_, InGamut, inGamutIDs);
}

QC::QC(const QDomElement& element, const QVector<kvMeasuredPatchPtr>& patches,
       Vantor::KvInstrumentLayoutTypes layoutType, const QString& fileName, const QString& fileChartFormat) {
  readElement(element, patches, layoutType, fileName, fileChartFormat);
}

void QC::readElement(const QDomElement& element, const QVector<kvMeasuredPatchPtr>& patches,
                     Vantor::KvInstrumentLayoutTypes layoutType, const QString& fileName,
                     const QString& fileChartFormat) {
  if (element.isNull() || !sameName(element.tagName(), QStringLiteral("QCDescription")))
    return;
  // Every tolerance is a finite number, or the set is refused before any of
  // it is taken: NaN passes every test and infinity fails none.
  std::array<QVector<double>, kTestCount> tolerances;
  for (int test = 0; test < kTestCount; ++test) {
    const QString attribute = QLatin1String(testAttributes()[test]);
    QString error;
    const auto list = vdt::desktop::finiteNumberList(element.attribute(attribute), QLatin1Char(','), attribute, &error);
    if (!list) {
      qWarning("Tolerance set refused: %s", qPrintable(error));
      throw std::runtime_error(error.toStdString());
    }
    tolerances[size_t(test)] = *list;
  }
  // A set that names its levels holds one tolerance per level in each list
  // (the quantiles one fraction more). A longer list is a list misread, a
  // decimal comma most often ("2,5,3"): taken as it stands, each level would
  // be judged with another's tolerance. A set without names judges as many
  // levels as its lists hold.
  const QString levelNames = element.attribute(QStringLiteral("ToleranceSetNames"));
  const int levels = int(levelNames.split(QLatin1Char(',')).size());
  for (int test = 0; test < kTestCount && !levelNames.isEmpty(); ++test) {
    // Tests 9 and 12 carry their quantile fraction behind the level tolerances. With two level
    // names, "2,3,0.95" is accepted for test 9, while three values for test 0 are refused. Shorter
    // lists are accepted.
    const int most = levels + (test == 9 || test == 12 ? 1 : 0);
    const int held = int(tolerances[size_t(test)].size());
    if (held <= most)
      continue;
    const QString attribute = QLatin1String(testAttributes()[test]);
    const bool quantile = most > levels;
    const QString error = QStringLiteral("\"%1\" holds \"%2\": %3 values for %4 tolerance levels%5 (\"%6\")")
                              .arg(attribute, element.attribute(attribute).left(80))
                              .arg(held)
                              .arg(levels)
                              .arg(quantile ? QStringLiteral(" and the fraction") : QString())
                              .arg(levelNames);
    qWarning("Tolerance set refused: %s", qPrintable(error));
    throw std::runtime_error(error.toStdString());
  }
  DeviceFormat = layoutType;
  for (const auto& patch : patches) {
    if (!patch)
      throw MissingObjectException("QC: a chart patch is missing");
    // A blank position read from a chart file has no colour, no name and no
    // differences: no test can look at it, so it is no value of the set.
    if (patch->getIsBlank() && !patch->getHasDeltas())
      continue;
    values << patch->getDelta();
  }
  displayName = fileName.isEmpty() ? element.attribute(QStringLiteral("Name")) : fileName;
  chartFormat = fileChartFormat.isEmpty() ? element.attribute(QStringLiteral("ChartFormat")) : fileChartFormat;
  groupName = element.attribute(QStringLiteral("GroupName"));
  deltaErounded = sameName(element.attribute(QStringLiteral("RoundingDeltaE")), QStringLiteral("True"));
  deltaEMethod = Extensions::LeadingInteger(element.attribute(QStringLiteral("DeltaEMethod")));
  const QString names = element.attribute(QStringLiteral("ToleranceSetNames"));
  // An empty text split at the comma would give one empty name. The empty list instead marks a set
  // without named levels, which levelCount counts as one.
  SetNames = names.isEmpty() ? QStringList() : names.split(QLatin1Char(','));
  for (int test = 0; test < kTestCount; ++test)
    listOf(test) = tolerances[size_t(test)];

  const auto text = [&](const char* attribute, const QString& fallback) {
    const QString value = element.attribute(QLatin1String(attribute));
    return value.isEmpty() ? fallback : value;
  };
  // Looks at the enclosing file's name, not at displayName, so a set named by its own Name
  // attribute gets the ordinary primaries.
  const bool validationPrint = fileName.contains(QStringLiteral("Validation Print"), Qt::CaseInsensitive);
  // The groups are resolved against values, so these calls must follow the patch loop above;
  // before it every ID would resolve to null.
  fillGroup(text("PrimaryIDs", validationPrint ? kValidationPrintPrimaries : kDefaultPrimaries), Primaries,
            primaryIDs);
  fillGroup(text("PaperIDs", kDefaultPapers), papers, paperIDs);
  fillGroup(text("ComposedGreyIDs", kDefaultComposedGreys), ComposedGreys, composedGreyIDs);
  fillGroup(text("BlackPointIDs", kDefaultBlackPoints), BlackPoints, blackPointIDs);
  fillGroup(text("InGamutIDs", kDefaultInGamut), InGamut, inGamutIDs);
}

void QC::fillGroup(const QString& idText, QVector<DeltasPtr>& group, QStringList& ids) const {
  // Each part adds to both lists, found or not, so their indexes stay in step. The ID is kept as
  // written and trimmed for the lookup alone: "A1, A6" finds the patch A6 but keeps " A6".
  for (const QString& id : idText.split(QLatin1Char(','))) {
    group << getPatchWithName(id);
    ids << id;
  }
}

DeltasPtr QC::getPatchWithName(const QString& patchID) const {
  const QString wanted = patchID.trimmed();
  for (const auto& entry : values)
    if (entry && entry->getName().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
      return entry;
  return nullptr;
}

// A found patch answers with its own name, so an ID read as "a1" is written back as "A1" if the
// chart calls it that. For a null entry, value(i) gives the kept ID, or an empty string past the
// list's end.
QStringList QC::idsOf(const QVector<DeltasPtr>& group, const QStringList& ids) {
  QStringList out;
  for (int i = 0; i < group.size(); ++i)
    out << (group[i] ? group[i]->getName() : ids.value(i));
  return out;
}

// ---- Writing -------------------------------------------------------------------

void QC::getXML(QDomElement element) const {
  // QDomElement is a handle, so the attributes reach the caller's element though it is passed by
  // value; a null handle would drop them silently.
  if (element.isNull())
    throw MissingObjectException("QC.getXML: no element");
  element.setAttribute(QStringLiteral("Name"), name());
  element.setAttribute(QStringLiteral("ChartFormat"), getChartFormat());
  element.setAttribute(QStringLiteral("RoundingDeltaE"), getRoundingDeltaE() ? "True" : "False");
  element.setAttribute(QStringLiteral("DeltaEMethod"), QString::number(getDeltaEmethod()));
  element.setAttribute(QStringLiteral("ToleranceSetNames"), SetNames.join(QLatin1Char(',')));
  for (int test : kWriteOrder)
    element.setAttribute(QLatin1String(testAttributes()[test]),
                         Extensions::doubleArrayToString(listOf(test), QString(), QStringLiteral(",")));
  element.setAttribute(QStringLiteral("PaperIDs"), GetPapersByID().join(QLatin1Char(',')));
  element.setAttribute(QStringLiteral("PrimaryIDs"), GetPrimariesByID().join(QLatin1Char(',')));
  element.setAttribute(QStringLiteral("ComposedGreyIDs"), GetComposedGreyByID().join(QLatin1Char(',')));
  element.setAttribute(QStringLiteral("BlackPointIDs"), GetBlackPointsByID().join(QLatin1Char(',')));
  element.setAttribute(QStringLiteral("InGamutIDs"), GetInGamutByID().join(QLatin1Char(',')));
}

void QC::saveToFile(const QString& file) const {
  if (file.isEmpty())
    return;
  QDomDocument document;
  document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                            QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
  QDomElement root = document.createElement(QStringLiteral("QCDescription"));
  document.appendChild(root);
  getXML(root);
  // The attributes in their fixed order, which the DOM does not keep.
  ToleranceFile::saveDocument(document, file, {{QString(), this}});
}

// ---- Folders -------------------------------------------------------------------

QString QC::GetQCFolder(bool useConfiguration) {
  if (useConfiguration) {
    const QString configuration = ConfigurationUtilities::getConfigurationFolder();
    if (configuration.isEmpty())
      throw MissingObjectException("QC.GetQCFolder: no configuration folder");
    return configuration + QStringLiteral("/tolerances");
  }
  const QString support = Extensions::GetSupportFolder(QStringLiteral("VIZi3"));
  // The support folder itself is not created: without it the answer is empty, and GetQCFileByName
  // turns that into an exception.
  if (support.isEmpty() || !QFileInfo(support).isDir())
    return QString();
  const QString folder = support + QStringLiteral("/tolerances");
  if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
    throw vdt::shell::SaveFailedException("QC.GetQCFolder: cannot make " + folder.toStdString());
  return folder;
}

QString QC::GetQCFileByName(const QString& name, bool useConfiguration) {
  // Tries the chosen folder, then the other one. The second is asked for only when the first lacks
  // the file, so a failure to get it does not disturb a name already found.
  for (const bool configuration : {useConfiguration, !useConfiguration}) {
    const QString folder = GetQCFolder(configuration);
    if (folder.isEmpty())
      throw MissingObjectException("QC.GetQCFileByName: no tolerance folder");
    // The name comes from chart and reference files: one that would reach
    // outside the folder finds nothing.
    const QString file = Extensions::ChildFileByName(folder, name, QStringLiteral(".qet"));
    if (!file.isEmpty() && QFileInfo(file).exists())
      return file;
  }
  return QString();
}

// ---- Tests -----------------------------------------------------------------------

bool QC::statistic(int64_t test, double& value) const {
  // Indexes without a check: the caller has to hold test within 0 to 15, as GetTestResult does.
  const TestRule& rule = kRules[size_t(test)];
  const QVector<DeltasPtr>* group = nullptr;
  switch (rule.group) {
    case Group::Values: group = &values; break;
    case Group::Papers: group = &papers; break;
    case Group::Primaries: group = &Primaries; break;
    case Group::ComposedGreys: group = &ComposedGreys; break;
    case Group::BlackPoints: group = &BlackPoints; break;
    case Group::InGamut: group = &InGamut; break;
  }
  // The DeltaH, DeltaCh and Lightness rules take no method number, so they are judged even when it
  // is unknown.
  if (rule.quantity == Quantity::DeltaE && (deltaEMethod < 0 || deltaEMethod > 3))
    return false;  // an unknown method reads every ΔE as 0: nothing to judge

  // The lowest reference L and the lowest measured L are picked separately and may belong to
  // different patches. References 16 and 20 with measurements 18 and 17.5 give |16 - 17.5| = 1.5.
  if (rule.statistic == Statistic::BlackPoint) {
    QVector<double> reference, measured;
    for (const auto& entry : *group) {
      if (!entry)
        continue;
      reference << entry->getLabValue(QStringLiteral("reference"), QStringLiteral("L"));
      measured << entry->getLabValue(QStringLiteral("measured"), QStringLiteral("L"));
    }
    if (reference.isEmpty())
      return false;
    value = std::fabs(*std::min_element(reference.begin(), reference.end()) -
                      *std::min_element(measured.begin(), measured.end()));
    return true;
  }

  QVector<double> xs;
  xs.reserve(group->size());
  for (const auto& entry : *group) {
    if (!entry)
      continue;  // an ID that names no patch of the chart
    switch (rule.quantity) {
      case Quantity::DeltaE: xs << entry->getDeltaE(deltaEMethod); break;
      case Quantity::DeltaH: xs << entry->getDeltaH(); break;
      case Quantity::DeltaCh: xs << entry->getDeltaCh(); break;
      case Quantity::Lightness: break;
    }
  }
  // Without this check max_element would give the end iterator and the mean would divide by zero.
  if (xs.isEmpty())
    return false;
  switch (rule.statistic) {
    case Statistic::Maximum:
      value = *std::max_element(xs.begin(), xs.end());
      return true;
    case Statistic::Mean: {
      double sum = 0;
      for (double x : xs)
        sum += x;
      value = sum / xs.size();
      return true;
    }
    case Statistic::Quantile: {
      const QVector<double>& list = listOf(test);
      // The fraction is the list's last number. It is held within 0 to 1 because it sets an index
      // below; NaN is caught first, as clamp would let it through.
      double f = list.isEmpty() ? 0 : list.last();
      f = std::isnan(f) ? 0 : std::clamp(f, 0.0, 1.0);
      std::sort(xs.begin(), xs.end());
      // r is a position counted from 1, interpolated between neighbours. For the sorted values 1,
      // 2, 3, 4, 6 and a fraction of 0.95, r is 4 * 0.95 + 1 = 4.8, k is 4 and the result is 4 +
      // 0.8 * (6 - 4) = 5.6. With 0.5, r is 3 and the third value is taken as it is.
      const double r = double(xs.size() - 1) * f + 1;
      if (r == std::round(r)) {
        value = xs[int(r) - 1];
      } else {
        const int k = int(r);
        value = xs[k - 1] + (r - k) * (xs[k] - xs[k - 1]);
      }
      return true;
    }
    case Statistic::BlackPoint: break;
  }
  return false;
}

int QC::GetTestResult(int64_t test, double& actual, double& tolerance, bool& rounded, int64_t level) const {
  if (level < 0)
    level = 0;
  if (test < 0 || test >= kTestCount)
    return kNotApplicable;
  const QVector<double>& list = listOf(test);
  // Zero means no tolerance, not a limit of zero, and a list too short for the level counts the
  // same.
  if (level >= list.size() || list[int(level)] == 0)
    return kNotApplicable;
  double value = 0;
  // NaN has to stop here: the comparison at the end would be false for it and report a pass.
  if (!statistic(test, value) || std::isnan(value))
    return kNotApplicable;
  // The two DeltaH tests keep their decimals even in a rounding set; the other tests, the
  // lightness one included, are rounded.
  const bool round = deltaErounded && test != PrimaryDeltaHTest && test != ComposedGreyDeltaHTest;
  tolerance = list[int(level)];
  rounded = round;
  // Halves go up: 2.5 becomes 3. With a tolerance of 2, a value of 2.4 passes when rounded to 2
  // and fails unrounded; a value equal to the tolerance passes.
  actual = round ? std::floor(value + 0.5) : value;
  return actual > tolerance ? kFailed : kPassed;
}

QC::TestVerdict QC::testVerdict(int64_t test) const {
  TestVerdict v;
  const int64_t levels = levelCount();
  for (int64_t level = 0; level < levels; ++level) {
    double actual = 0, tolerance = 0;
    bool rounded = false;
    const int r = GetTestResult(test, actual, tolerance, rounded, level);
    // Recorded before the skip below, so that the index equals the level number. Results of -1, 0,
    // 2 over three levels give kPassed with level 2.
    v.levels << r;
    if (r == kNotApplicable)
      continue;
    v.result = r;
    v.level = level;
    v.actual = actual;
    v.rounded = rounded;
    if (r == kPassed)
      break;
  }
  return v;
}

// Returns at the first level that passes, so the stored order of the levels matters. SetPassed is
// written on a pass alone; read it after a Passed answer.
QC::Verdict QC::verdict() {
  const int64_t levels = levelCount();
  bool judged = false;
  for (int64_t level = 0; level < levels; ++level) {
    bool failed = false, judgedHere = false;
    // One failure decides the level, so the remaining tests are not run. That cannot lose
    // judgedHere, since a failure counts as judged.
    for (int test = 0; test < kTestCount && !failed; ++test) {
      double actual = 0, tolerance = 0;
      bool rounded = false;
      const int r = GetTestResult(test, actual, tolerance, rounded, level);
      failed = r == kFailed;
      judgedHere = judgedHere || r != kNotApplicable;
    }
    judged = judged || judgedHere;
    if (judgedHere && !failed) {
      // A set without names has one unnamed level, and indexing its empty name list would be out
      // of range.
      SetPassed = SetNames.isEmpty() ? QString() : SetNames[int(level)];
      return Verdict::Passed;
    }
  }
  return judged ? Verdict::Failed : Verdict::NotEvaluated;
}

QString QC::notEvaluatedText() {
  return Localize::lookup(QStringLiteral("QC.klNotEvaluated"), QStringLiteral("Not evaluated"));
}

QString QC::verdictText(Verdict verdict, const QString& passedLevel) {
  switch (verdict) {
    case Verdict::Passed: return Localize::klSuccessful() + QLatin1Char(' ') + passedLevel;
    case Verdict::Failed: return Localize::klUnsuccessful();
    case Verdict::NotEvaluated: break;
  }
  return notEvaluatedText();
}

// Looks at the tolerances alone, not at the patches, so a test in use can still come out as not
// applicable in GetTestResult.
bool QC::testInUse(int64_t test) const {
  if (test < 0 || test >= kTestCount)
    return false;
  const QVector<double>& list = listOf(test);
  // Stopping at levelCount keeps a quantile's fraction out: with two levels, "0,0,0.95" is not in
  // use although its last number is not zero.
  for (int64_t level = 0; level < levelCount() && level < list.size(); ++level)
    if (list[int(level)] != 0)
      return true;
  return false;
}

// The result is a snapshot: tolerances or SetNames changed later need another call. Clearing first
// keeps a second run from listing tests twice.
void QC::CollectTestsInUse() {
  TestsInUse.clear();
  for (int test = 0; test < kTestCount; ++test)
    if (testInUse(test))
      TestsInUse << test;
}
