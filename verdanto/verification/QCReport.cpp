// A tolerance set as the data source of the verification label, report and
// CSV export. Every value is computed when asked for.
#include "QC.h"

#include "Errors.h"
#include "Extensions.h"
#include "GraphicsLibrary.h"
#include "KvDeviceHelper.h"
#include "Localize.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QLocale>

#include <cmath>

namespace {

// The bytes of a JPEG file of the picture at full quality.
QByteArray jpegBytes(const QImage& picture) {
  // Tells a missing picture apart from one the encoder rejects, which raises a runtime_error
  // below.
  if (picture.isNull())
    throw vdt::shell::MissingObjectException("QC: no picture to encode");
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "JPG", 100))
    throw std::runtime_error("QC: the picture cannot be encoded as JPEG");
  return bytes;
}

// Halves go away from zero: 2.5 gives "3" and -2.5 gives "-3".
QString wholeNumber(double value) { return QString::number(std::llround(value)); }

// A result or a difference keeps its leading zero ("0.4", not ".4"), so the
// figures of a column line up.
QString oneDecimal(double value) { return Extensions::FormatNumber(value, QStringLiteral("-0.0")); }

// Links a field name the report asks for with the number of its test. Tests 9 and 12 have no row
// in the tolerance table, because their lists end in a percentage and tableField splits their
// names itself.
struct NamedTest {
  const char* name;
  int test;
};

// Table of the plain tolerance fields.
constexpr NamedTest kToleranceFields[] = {
    {"MaxDETolerance", 0},
    {"AvgDeltaETolerance", 1},
    {"MaxDChTolerance", 15},
    {"AvgDeltaChTolerance", 14},
    {"PaperDeltaETolerance", 2},
    {"PrimaryDeltaETolerance", 3},
    {"PrimaryDeltaHTolerance", 4},
    {"ComposedGreyDeltaHTolerance", 5},
    {"ComposedGreyDeltaETolerance", 6},
    {"ComposedGreyMaxDeltaChTolerance", 7},
    {"ComposedGreyAveDeltaChTolerance", 8},
    {"InGamutAverageDeltaETolerance", 13},
    {"BlackPointDiffTolerance", 10},
    {"WhitePointDiffTolerance", 11},
};

struct ActualField {
  const char* name;
  int test;
};

// Read both ways: tableField goes from name to test, actualNameOf from test to name. Tests 0 to 15
// appear once each; a further test needs a row here and in kStatusFields.
constexpr ActualField kActualFields[] = {
    {"MaxDeltaEActual", 0},
    {"AvgDeltaEActual", 1},
    {"MaxDeltaChActual", 15},
    {"AvgDeltaChActual", 14},
    {"PaperDeltaEActual", 2},
    {"PrimaryDeltaEActual", 3},
    {"PrimaryDeltaHActual", 4},
    {"ComposedDeltaHActual", 5},
    {"ComposedDeltaEActual", 6},
    {"ComposedGreyMaxDeltaChActual", 7},
    {"ComposedGreyAveDeltaChActual", 8},
    {"AllPatchesQuantileActual", 9},
    {"InGamutPatchesQuantileActual", 12},
    {"InGamutAverageDeltaEActual", 13},
    {"BlackPointDiffActual", 10},
    {"WhitePointDiffActual", 11},
};

// Names are compared exactly, capitals included, so the first must be asked for as
// "MaximuMDeltaEStatus".
constexpr NamedTest kStatusFields[] = {
    {"MaximuMDeltaEStatus", 0},
    {"AvgDeltaEStatus", 1},
    {"MaximumDeltaChStatus", 15},
    {"AvgDeltaChStatus", 14},
    {"PaperDeltaEStatus", 2},
    {"PrimaryDeltaEStatus", 3},
    {"PrimaryDeltaHStatus", 4},
    {"ComposedDeltaHStatus", 5},
    {"ComposedDeltaEStatus", 6},
    {"ComposedGreyMaxDeltaChStatus", 7},
    {"ComposedGreyAveDeltaChStatus", 8},
    {"AllPatchesQuantileStatus", 9},
    {"InGamutPatchesQuantileStatus", 12},
    {"InGamutAverageDeltaEStatus", 13},
    {"BlackPointDiffStatus", 10},
    {"WhitePointDiffStatus", 11},
};

const char* toleranceNameOf(int64_t test) {
  if (test == 9)
    return "AllPatchesQuantileTolerance";
  if (test == 12)
    return "InGamutPatchesQuantileTolerance";
  for (const auto& f : kToleranceFields)
    if (f.test == test)
      return f.name;
  return "";
}

const char* actualNameOf(int64_t test) {
  for (const auto& f : kActualFields)
    if (f.test == test)
      return f.name;
  return "";
}

// The text is passed by value, so the caller's string stays unchanged. With five blanks "3,5"
// becomes "3     5"; that gap has to match QCLabel::tolPad, by which the label finds the runs to
// close up.
QString spaced(QString text, int blanks) { return text.replace(QLatin1Char(','), QString(blanks, QLatin1Char(' '))); }

} // namespace

// ---- Cursor ----------------------------------------------------------------------

bool QC::Eof() { return isLabel ? ReportCurrentRecord == 1 : ReportCurrentRecord > values.size() - 1; }

// Values are served by name; a lookup by number gives an empty text.
QVariant QC::Field(int) { return QString(); }

// The result says nothing about the end of the data: it is false on every call, and Eof tells when
// to stop.
bool QC::NextRecord() {
  ++ReportCurrentRecord;
  return false;
}

// Has to come before the fields are read: it puts the cursor on the first record, fills
// valuesSorted for the patch fields and, for a label, collects the tests behind the numbered rows.
// isLabel must be set by then.
void QC::Run() {
  ReportCurrentRecord = 0;
  valuesSorted.clear();
  // Eof counts values while currentPatch reads valuesSorted, so the two must be equally long. With
  // a shorter sorted list currentPatch would raise before Eof turns true.
  valuesSorted = SortToRow(values);
  if (isLabel)
    CollectTestsInUse();
}

int QC::Type(const QString&) { return 0; }

// Trimming turns a name of blanks into an empty one, which the Printer field then leaves out.
void QC::SetCustomFields(const QString& customer, const QString& printer, const QString& serialNumber) {
  CustomerName = customer.trimmed();
  PrinterName = printer.trimmed();
  PrinterSerialNumber = serialNumber.trimmed();
}

DeltasPtr QC::currentPatch() const {
  // Reached with an empty set or a cursor past the last patch. The patch fields raise then,
  // whereas an unknown field name just gives an empty text.
  if (ReportCurrentRecord < 0 || ReportCurrentRecord >= valuesSorted.size())
    throw vdt::shell::OutOfRangeException("QC: no patch at the report's current record");
  return valuesSorted[int(ReportCurrentRecord)];
}

// ---- Fields ----------------------------------------------------------------------

QVariant QC::Field(const QString& name) {
  // A flag tells whether the name was known, since a header field such as Customer may well be
  // empty. The header must be tried first: "ToleranceGroup" and "ToleranceTitle" begin with
  // "Tolerance" and would otherwise be taken for rows of the label.
  bool found = false;
  const QVariant header = headerField(name, found);
  if (found)
    return header;
  if (isLabel) {
    const int64_t row = Extensions::LeadingInteger(name.right(2));
    // Rows without a test stay blank: with four tests in use, rows 0 to 3 are filled and 4 to 10
    // print nothing.
    if (row < 0 || row > TestsInUse.size() - 1)
      return QString();
    const int64_t test = TestsInUse[int(row)];
    if (name.startsWith(QLatin1String("Title")))
      return GetLabelTitle(test);
    if (name.startsWith(QLatin1String("DeltaType")))
      return GetLabelDeltaType(test);
    if (name.startsWith(QLatin1String("Tolerance")))
      return GetLabelTolerance(test);
    if (name.startsWith(QLatin1String("Actual")))
      return GetLabelActual(test);
    // The row's verdict, by which the label marks a failed result.
    if (name.startsWith(QLatin1String("Status")))
      return statusText(test);
  }
  return tableField(name);
}

// Goes back through Field with the long name; test 0 becomes "MaxDETolerance". No name in the
// tables starts with one of the five row prefixes, so the second pass goes on to tableField
// instead of coming back here. A new table name must keep to that.
QVariant QC::GetLabelTolerance(int64_t test) { return Field(QLatin1String(toleranceNameOf(test))); }

QVariant QC::GetLabelActual(int64_t test) { return Field(QLatin1String(actualNameOf(test))); }

QVariant QC::headerField(const QString& name, bool& found) {
  // Set up front and cleared only at the very end, so a branch that knows the name can simply
  // return.
  found = true;
  if (name == QLatin1String("PassFail"))
    return verdictText(verdict(), SetPassed);
  if (name == QLatin1String("Printer")) {
    // Empty parts are dropped before joining, so a printer without a serial number shows no stray
    // dash.
    QStringList parts;
    for (const QString& p : {PrinterName, PrinterSerialNumber})
      if (!p.isEmpty())
        parts << p;
    return parts.join(QStringLiteral(" - "));
  }
  if (name == QLatin1String("ChartFormat"))
    return getChartFormat();
  if (name == QLatin1String("PrintDateStamp")) {
    // Taken once, so that date and time belong to the same moment even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale system = QLocale::system();
    return system.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" - ") +
           system.toString(now.time(), QLocale::ShortFormat);
  }
  if (name == QLatin1String("Logo"))
    return jpegBytes(GraphicsLibrary::NamedImage(QStringLiteral("VerdantoLogo"), QStringLiteral("verification")));
  if (name == QLatin1String("TargetName"))
    return displayName;
  if (name == QLatin1String("MeasurementDevice")) {
    // Two devices share format 3, and LastUsedZaDav tells them apart; a value other than 1 there
    // gives "ZaDav 2".
    if (DeviceFormat == 3)
      return KvDeviceHelper::LastUsedZaDav == 1 ? QStringLiteral("ZaDav") : QStringLiteral("ZaDav 2");
    return Vantor::StringValue(DeviceFormat);
  }
  if (name == QLatin1String("Customer"))
    return CustomerName;
  if (name == QLatin1String("ToleranceGroup"))
    return groupName;
  if (name == QLatin1String("ToleranceTitle")) {
    const QString joined = SetNames.join(QLatin1Char(','));
    // Set names stand nine blanks apart, against five between the tolerance values. Without names
    // the column is simply headed "Tolerance".
    return joined.isEmpty() ? QStringLiteral("Tolerance") : spaced(joined, 9);
  }
  if (name == QLatin1String("TheDeltaEMethod")) {
    static const char* const methods[] = {"Delta E 76", "Delta E CMC", "Delta E 94", "Delta E 2000"};
    // A method outside 0 to 3 has no name and leaves the text empty; the note on rounding is added
    // in either case.
    QString text = deltaEMethod >= 0 && deltaEMethod <= 3 ? QString::fromLatin1(methods[deltaEMethod]) : QString();
    if (deltaErounded)
      text += QStringLiteral(" (Results rounded to closest whole number)");
    return text;
  }
  found = false;
  return QVariant();
}

QString QC::actualText(int64_t test) {
  const TestVerdict v = testVerdict(test);
  // A test that does not apply prints "NA" whatever number its verdict carries.
  if (v.result == kNotApplicable)
    return QStringLiteral("NA");
  // A value the set rounded is a whole number: a decimal would only add ".0".
  return v.rounded ? wholeNumber(v.actual) : oneDecimal(v.actual);
}

QString QC::statusText(int64_t test) {
  // A level without a tolerance for the test neither passes nor fails it.
  const TestVerdict v = testVerdict(test);
  switch (v.result) {
    case kPassed:
      // The verdict's level picks the name, so it must be a valid index whenever SetNames is not
      // empty.
      return Localize::klSuccessful() + QLatin1Char(' ') + (SetNames.isEmpty() ? QString() : SetNames[int(v.level)]);
    // This must stay the bare word: LabelActualField compares the whole text with it, and an added
    // level name would cost the label its red results.
    case kFailed: return Localize::klUnsuccessful();
    default: break;
  }
  return QStringLiteral("NA");
}

QVariant QC::tableField(const QString& name) {
  // Tolerances.
  // A test without a tolerance is "NA", whether the set has no list for it
  // or, as a custom standard writes an unticked test, the list "0".
  const auto tolerances = [this](int64_t test) { return testInUse(test) ? getToleranceString(test) : QString(); };
  for (const auto& f : kToleranceFields)
    if (name == QLatin1String(f.name)) {
      const QString t = tolerances(f.test);
      return t.isEmpty() ? QStringLiteral("NA") : spaced(t, 5);
    }
  const bool all = name.startsWith(QLatin1String("AllPatchesQuantile"));
  const bool inGamut = name.startsWith(QLatin1String("InGamutPatchesQuantile"));
  // The Actual and Status names of these two tests have the same prefixes. They match no suffix in
  // this block and fall through to the tables further down.
  if (all || inGamut) {
    const int64_t test = all ? AllPatchesQuantileTest : InGamutPatchesQuantileTest;
    // 18 and 22 are the lengths of the two prefixes, so a changed prefix needs a changed number.
    const QString suffix = name.mid(all ? 18 : 22);
    // The last entry of the list is the percentage and those before it are the tolerances:
    // "3,5,95" gives the tolerance text "3     5" and takes the percentage from "95".
    const QString t = tolerances(test);
    const QString last = t.section(QLatin1Char(','), -1);
    const QString percent = t.isEmpty() ? QString() : percentText(Extensions::LeadingNumber(last)) + QLatin1Char('%');
    if (suffix == QLatin1String("Tolerance")) {
      if (t.isEmpty())
        return QStringLiteral("NA");
      return spaced(QString(t).remove(QLatin1Char(',') + last), 5);
    }
    if (suffix == QLatin1String("PercentOnly"))
      return percent;
    if (suffix == QLatin1String("Percent")) {
      const QString message = all ? Localize::klAllPatchesQuantile() : Localize::klSelectPatchesQuantileMax();
      // Without a tolerance the message shows a bare percent sign, while PercentOnly gives an
      // empty text.
      return QString(message).replace(QStringLiteral("%1"), t.isEmpty() ? QStringLiteral("%") : percent);
    }
  }
  // Actual values.
  for (const auto& f : kActualFields)
    if (name == QLatin1String(f.name))
      return actualText(f.test);
  // The patch at the cursor.
  if (name == QLatin1String("PatchName"))
    return currentPatch()->getName();
  if (name == QLatin1String("TargetCMYK"))
    return currentPatch()->getDisplayCMYKValues();
  if (name == QLatin1String("TargetLab"))
    return currentPatch()->getDisplayTargetLabValues();
  if (name == QLatin1String("MeasuredLab"))
    return currentPatch()->getDisplayMeasuredLabValues();
  // The five differences of a patch are figures of one kind: one decimal
  // each, or whole numbers each when the set rounds its results.
  const auto difference = [this](double value) { return deltaErounded ? wholeNumber(value) : oneDecimal(value); };
  // This figure depends on the set's deltaEMethod; the four differences below are asked for
  // without it.
  if (name == QLatin1String("PatchDeltaE"))
    return difference(currentPatch()->getDeltaE(deltaEMethod));
  if (name == QLatin1String("DeltaH"))
    return difference(currentPatch()->getDeltaH());
  if (name == QLatin1String("PatchDeltaL"))
    return difference(currentPatch()->getDeltaL());
  if (name == QLatin1String("PatchDeltaA"))
    return difference(currentPatch()->getDeltaa());
  if (name == QLatin1String("PatchDeltaB"))
    return difference(currentPatch()->getDeltaB());
  if (name == QLatin1String("PatchType"))
    return getPatchTypeDisplayName(currentPatch());
  if (name == QLatin1String("Simulation")) {
    // A plain square in the patch's simulated target colour. The format carries no alpha, which
    // JPEG could not store.
    QImage picture(128, 128, QImage::Format_RGB32);
    picture.fill(currentPatch()->GetTargetColourSimulation());
    return jpegBytes(picture);
  }
  // Statuses.
  for (const auto& f : kStatusFields)
    if (name == QLatin1String(f.name))
      return statusText(f.test);
  // An unknown or misspelt name ends here without raising, so it shows up only as a blank in the
  // output.
  return QString();
}
