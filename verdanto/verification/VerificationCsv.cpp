// The output panel's CSV export: one block per tolerance set, every value
// read from the set's report fields, then the copyright line.
#include "VerificationPrinter.h"

#include "Errors.h"
#include "Extensions.h"
#include "Localize.h"
#include "VerdantoVersion.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace {

const QString kComma = QStringLiteral(",");
// A value written with a decimal comma reaches the file with a point.
const QString kValueReplacement = QStringLiteral(".");

// The fifteen test rows: caption (a message, or a field when fieldCaption),
// then the tolerance, actual and status fields.
struct CsvTestRow {
  QString (*caption)(const QString&);
  const char* captionField;
  const char* tolerance;
  const char* actual;
  const char* status;
};

const CsvTestRow kCsvTestRows[] = {
    {&Localize::klMaxDeltaE, nullptr, "MaxDETolerance", "MaxDeltaEActual", "MaximuMDeltaEStatus"},
    {&Localize::klAvgDeltaE, nullptr, "AvgDeltaETolerance", "AvgDeltaEActual", "AvgDeltaEStatus"},
    {&Localize::klMaxDeltaCh, nullptr, "MaxDChTolerance", "MaxDeltaChActual", "MaximumDeltaChStatus"},
    {&Localize::klAvgDeltaCh, nullptr, "AvgDeltaChTolerance", "AvgDeltaChActual", "AvgDeltaChStatus"},
    {&Localize::klPaperDeltaE, nullptr, "PaperDeltaETolerance", "PaperDeltaEActual", "PaperDeltaEStatus"},
    {&Localize::klPrimaryDeltaE, nullptr, "PrimaryDeltaETolerance", "PrimaryDeltaEActual", "PrimaryDeltaEStatus"},
    {&Localize::klPrimaryDeltaH, nullptr, "PrimaryDeltaHTolerance", "PrimaryDeltaHActual", "PrimaryDeltaHStatus"},
    {&Localize::klComposedGreyDeltaH, nullptr, "ComposedGreyDeltaHTolerance", "ComposedDeltaHActual",
     "ComposedDeltaHStatus"},
    {&Localize::klComposedGreyMaxDeltaCh, nullptr, "ComposedGreyMaxDeltaChTolerance", "ComposedGreyMaxDeltaChActual",
     "ComposedGreyMaxDeltaChStatus"},
    {&Localize::klComposedGreyAveDeltaCh, nullptr, "ComposedGreyAveDeltaChTolerance", "ComposedGreyAveDeltaChActual",
     "ComposedGreyAveDeltaChStatus"},
    {nullptr, "AllPatchesQuantilePercent", "AllPatchesQuantileTolerance", "AllPatchesQuantileActual",
     "AllPatchesQuantileStatus"},
    {nullptr, "InGamutPatchesQuantilePercent", "InGamutPatchesQuantileTolerance", "InGamutPatchesQuantileActual",
     "InGamutPatchesQuantileStatus"},
    {&Localize::klSelectPatchesAvgDeltaE, nullptr, "InGamutAverageDeltaETolerance", "InGamutAverageDeltaEActual",
     "InGamutAverageDeltaEStatus"},
    {&Localize::klBlackPointDiff, nullptr, "BlackPointDiffTolerance", "BlackPointDiffActual", "BlackPointDiffStatus"},
    {&Localize::klWhitePointDiff, nullptr, "WhitePointDiffTolerance", "WhitePointDiffActual", "WhitePointDiffStatus"},
};

const char* const kCsvPatchFields[] = {"PatchName",   "TargetCMYK",  "TargetLab",   "MeasuredLab", "PatchDeltaE",
                                       "DeltaH",      "PatchDeltaL", "PatchDeltaA", "PatchDeltaB", "PatchType"};

// Text that a spreadsheet would take for a formula, unless it is a number.
bool formulaLike(const QString& value) {
  static const QRegularExpression number(QStringLiteral("\\A[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\z"));
  if (value.isEmpty())
    return false;
  const QChar first = value.front();
  const bool lead = first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') ||
                    first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r');
  return lead && !number.match(value).hasMatch();
}

// A typed "/" must not turn the suggested name into a path.
QString fileNamePart(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('/'), QLatin1Char('-'));
  return out;
}

} // namespace

QString VerificationPrinter::copyrightNotice() {
  return QStringLiteral("Verdanto %1.%2 Copyright 2009-2026 Korvel. All rights reserved.")
      .arg(VERDANTO_VERSION_MAJOR)
      .arg(VERDANTO_VERSION_MINOR);
}

QString VerificationPrinter::csvCell(const QString& value) {
  QString cell = value;
  // Names come from typed fields and from reference files: none may run as
  // a formula when the file is opened in a spreadsheet.
  if (formulaLike(cell))
    cell.prepend(QLatin1Char('\''));
  if (cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('\n')) ||
      cell.contains(QLatin1Char('\r'))) {
    cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    cell = QLatin1Char('"') + cell + QLatin1Char('"');
  }
  return cell;
}

QString VerificationPrinter::qfield(const QString& name, const QString& replacement) const {
  if (!theQ)
    throw vdt::shell::MissingObjectException("VerificationPrinter.qfield: no tolerance set");
  QString value = theQ->Field(name).toString();
  value.replace(kComma, replacement);
  return value;
}

QString VerificationPrinter::suggestedCsvName() const {
  QString name = Localize::klVerificationPrint();
  for (const QLineEdit* field : {customerName_, deviceName_, deviceSerialNumber_}) {
    if (!field->text().isEmpty())
      name += QLatin1Char('_') + fileNamePart(field->text());
  }
  return name + QStringLiteral(".csv");
}

QString VerificationPrinter::csvTarget(const QString& chosen) {
  if (chosen.right(4).compare(QStringLiteral(".csv"), Qt::CaseInsensitive) == 0)
    return chosen;
  return chosen + QStringLiteral(".csv");
}

QCGroupPtr VerificationPrinter::groupOrMessage() {
  QCGroupPtr group = getQCGroup ? getQCGroup() : nullptr;
  if (!group)
    dialogs_->showMessage(Localize::lookup(
        QStringLiteral("VerificationPrinter.klNoVerificationResults"),
        QStringLiteral("There are no verification results. Measure a chart against a verification reference first.")));
  return group;
}

void VerificationPrinter::ExportReport_Action() {
  // Without results there is nothing to save: say so before any dialog.
  if (!groupOrMessage())
    return;
  const QString documents = Extensions::getDocumentsFolder();
  if (documents.isEmpty() || !QFileInfo(documents).isDir())
    return;
  const QString folder = QDir(documents).filePath(QStringLiteral("VerifyMeasurements"));
  QDir().mkpath(folder);

  VerificationDialogs::SaveRequest request;
  request.folder = folder;
  request.prompt = Localize::klSave() + QLatin1Char(' ') + Localize::klVerificationPrint();
  request.suggestedName = suggestedCsvName();
  request.title = Localize::klSave() + QStringLiteral(" CSV");
  request.filter = QStringLiteral("CSV (*.csv)");
  const QString chosen = dialogs_->chooseSaveFile(request);
  if (chosen.isEmpty())
    return;
  const QString target = csvTarget(chosen);
  // The dialog confirmed only the name as typed; a file reached by adding
  // the ending is replaced only when the user agrees.
  if (target != chosen && QFileInfo::exists(target) && !dialogs_->confirmReplace(target))
    return;
  ExportVerificationReportAsCSV(target);
}

void VerificationPrinter::writeBlock(QString& out) {
  auto line = [&out](const QStringList& parts) {
    QStringList cells;
    cells.reserve(parts.size());
    for (const QString& part : parts)
      cells << csvCell(part);
    out += cells.join(kComma);
    out += QLatin1Char('\n');
  };
  auto value = [this](const char* name) { return qfield(QString::fromLatin1(name), kValueReplacement); };
  // Names keep their commas: their cells are quoted.
  auto name = [this](const char* field) { return theQ->Field(QString::fromLatin1(field)).toString(); };

  line({Localize::klGeneralResults(), value("PrintDateStamp")});
  line({Localize::klReportSummary(), value("PassFail")});
  line({Localize::klVerificationTarget(), name("TargetName")});
  line({Localize::klChartFormat(), name("ChartFormat")});
  line({Localize::klMeasurementDevice(), name("MeasurementDevice")});
  line({Localize::klPrinter(), name("Printer")});
  line({Localize::klCustomer(), name("Customer")});
  // The set's group names its tolerance levels, as the report heads them:
  // over the levels' columns, a cell of its own.
  const QString group = name("ToleranceGroup");
  line(group.isEmpty() ? QStringList{} : QStringList{QString(), group});
  // One column per tolerance level, under the level's name: the report lines
  // the levels up with blanks, which a spreadsheet would read as one value.
  const QStringList levels = theQ->getSetNames();
  const int columns = std::max(1, int(levels.size()));
  QStringList heading{Localize::klTest()};
  if (levels.isEmpty())
    heading << value("ToleranceTitle");
  heading << levels;
  line(heading + QStringList{Localize::klActual(), Localize::klStatus()});
  for (const CsvTestRow& row : kCsvTestRows) {
    const QString caption = row.caption ? row.caption(QString()) : value(row.captionField);
    // The tolerances are numbers, so blanks only ever part two levels.
    QStringList tolerances = value(row.tolerance).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    while (tolerances.size() < columns)
      tolerances << QString();
    line(QStringList{caption} + tolerances.mid(0, std::max(columns, int(tolerances.size()))) +
         QStringList{value(row.actual), value(row.status)});
  }
  line({Localize::klDeltaEMethod(), value("TheDeltaEMethod")});
  line({});
  line({Localize::klPatchSpecificationsandMeasurementDetails()});
  out += QStringLiteral(" , ,Target,Measured,Delta\n");
  out += QStringLiteral("Patch,CMYK,L*a*b*,L*a*b*,E,H,L*,a*,b*,Patch Type\n");
  QStringList row;
  while (!theQ->Eof()) {
    row.clear();
    for (const char* field : kCsvPatchFields)
      row << value(field);
    line(row);
    theQ->NextRecord();
  }
  out += QStringLiteral("\n\n");
}

bool VerificationPrinter::ExportVerificationReportAsCSV(const QString& file) {
  const QCGroupPtr group = groupOrMessage();
  if (!group)
    return false;
  // The whole text first: a set that fails leaves the old file as it was.
  QString out;
  for (int64_t i = 0; i <= group->maxQCs(); ++i) {
    theQ = group->fetchQC(i);
    if (!theQ)
      throw vdt::shell::MissingObjectException("VerificationPrinter: the group has no set at an index it lists");
    theQ->SetCustomFields(customerName_->text(), deviceName_->text(), deviceSerialNumber_->text());
    theQ->setIsLabel(false);
    theQ->Run();
    writeBlock(out);
  }
  out += copyrightNotice();
  out += QLatin1Char('\n');

  const QByteArray bytes = out.toUtf8();
  QSaveFile save(file);
  // An explicit flush: a commit after a failed flush of the buffer would
  // still put the cut file in place.
  bool written = save.open(QIODevice::WriteOnly) && save.write(bytes) == bytes.size() && save.flush();
  if (written)
    written = save.commit();
  else
    save.cancelWriting();
  if (!written) {
    dialogs_->showMessage(Localize::lookup(QStringLiteral("VerificationPrinter.klCsvNotSaved"),
                                           QStringLiteral("The file \"%1\" could not be saved: %2"))
                              .arg(QFileInfo(file).fileName(), save.errorString()));
  }
  return written;
}
