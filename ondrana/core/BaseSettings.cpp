#include "core/BaseSettings.h"

#include "FileActions.h"
#include "Folders.h"
#include "core/FolderUtils.h"
#include "core/Logger.h"
#include "core/OptionTable.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtDebug>

namespace {

QStringList& setAsideNotices() {
  static QStringList notices;
  return notices;
}

// What of a settings file reads: its lines that the store writes or a user
// types (blank, a comment, a section or a key with its value, plain text
// without control characters), each with its line feed, and how many of
// them are keys. Not whole when another line does not read (another
// encoding: a text editor's UTF-16 puts a NUL beside every letter; or
// damage, or a file cut short within a section name or a key).
struct ReadableLines {
  QByteArray kept;
  int keys = 0;
  bool whole = true;
};

// A value that cannot be the start of a longer one: a word of true or false, a
// quoted text with its closing quote, or the store's "@Type(...)" with its
// closing parenthesis. A number or a plain text may always have been cut
// ("Lightness=72" cut after its 7 reads "Lightness=7").
bool completeValue(const QByteArray& value) {
  const QByteArray v = value.trimmed();
  if (v.compare("true", Qt::CaseInsensitive) == 0 || v.compare("false", Qt::CaseInsensitive) == 0)
    return true;
  if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"') && !v.endsWith("\\\""))
    return true;
  return v.startsWith('@') && v.endsWith(')');
}

ReadableLines readableLines(const QByteArray& bytes) {
  ReadableLines out;
  QByteArray text = bytes;
  const QByteArray bom("\xef\xbb\xbf");
  if (text.startsWith(bom))
    text.remove(0, bom.size());
  QList<QByteArray> lines = text.split('\n');
  // A last line without its line feed (a text editor may leave it off)
  // reads as a line when it reads whole: one that does not (a cut section
  // name, key, other text, or a value that may have been cut) makes the
  // file not whole.
  const bool lastLineFed = lines.last().isEmpty();
  if (lastLineFed)
    lines.removeLast();
  for (int i = 0; i < lines.size(); ++i) {
    QByteArray line = lines[i];
    if (line.endsWith('\r'))
      line.chop(1);
    bool plain = true;
    for (const char c : line)
      plain = plain && (uchar(c) >= 0x20 || c == '\t');
    const QByteArray trimmed = line.trimmed();
    const bool comment = trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#');
    const bool section = trimmed.startsWith('[') && trimmed.endsWith(']');
    bool key = !trimmed.startsWith('[') && trimmed.contains('=');
    if (key && !comment && !lastLineFed && i == lines.size() - 1)
      key = completeValue(trimmed.mid(trimmed.indexOf('=') + 1));
    if (plain && (comment || section || key)) {
      out.kept += lines[i] + '\n';
      out.keys += key && !comment ? 1 : 0;
    } else {
      out.whole = false;
    }
  }
  return out;
}

} // namespace

// Keeps a settings file that does not read whole from being read in part
// and written over: it is moved aside as it is, and a new one holds what of
// it did read.
void BaseSettings::keepAsideWhenUnreadable(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return;
  const QByteArray bytes = file.readAll();
  file.close();
  const ReadableLines read = readableLines(bytes);
  if (read.whole)
    return;
  const QString shown = QDir::toNativeSeparators(path);
  const QString aside = vdt::desktop::moveAside(path);
  if (aside.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("The settings file %1 could not be read whole and cannot be moved aside; "
                                          "it is read as it stands.")
                               .arg(shown));
    return;
  }
  QSaveFile fresh(path);
  const bool written = read.kept.isEmpty() || (fresh.open(QIODevice::WriteOnly) &&
                                               fresh.write(read.kept) == read.kept.size() && fresh.commit());
  QString notice = QStringLiteral("The settings file %1 could not be read whole: it is in another encoding, "
                                  "damaged or cut short. It was kept unchanged as %2. ")
                       .arg(shown, QDir::toNativeSeparators(aside));
  notice += read.keys > 0 && written
                ? QStringLiteral("The program starts with the %1 settings of it that did read and the default "
                                 "settings for the rest.")
                      .arg(read.keys)
                : QStringLiteral("The program starts with its default settings.");
  logError(LOG_LOCATION, notice);
  setAsideNotices() << notice;
}

QString BaseSettings::nativeSettingsFile(const QString& organization, const QString& application) {
  return vdt::desktop::preferencesFolder() + QLatin1Char('/') + organization + QLatin1Char('/') + application +
         QStringLiteral(".conf");
}

BaseSettings::BaseSettings() = default;

BaseSettings::~BaseSettings() = default;

void BaseSettings::openSettingsFile() {
  const QString folder = FolderUtils::instance()->productDataFolder();
  store_.reset();
  // The store makes the file when it first writes back, but not its folder.
  FolderUtils::instance()->ensureFolder(folder);
  keepAsideWhenUnreadable(folder + fileName_);
  store_ = std::make_unique<QSettings>(folder + fileName_, QSettings::IniFormat);
  qDebug() << "open settings file" << store_->fileName();
}

QStringList BaseSettings::takeSetAsideNotices() {
  QStringList notices;
  notices.swap(setAsideNotices());
  return notices;
}

void BaseSettings::writeDefault(const QString& key, const QVariant& value) {
  if (!store_->contains(key))
    store_->setValue(key, value);
}

int BaseSettings::validBlackGenerationType(int code) { return OptionTable::inRange(code, 0, 8) ? code : -1; }

int BaseSettings::blackTypeForIndex(int position) { return OptionTable::inRange(position, 0, 2) ? 2 - position : 3; }

int BaseSettings::indexForBlackType(int engineCode) {
  return OptionTable::inRange(engineCode, 0, 2) ? 2 - engineCode : -1;
}

const QMap<int, QString>& BaseSettings::chromaticAdaptationNames() {
  static QMap<int, QString> names;
  if (names.isEmpty()) {
    QMap<int, QString> built;
    built.insert(0, OptionTable::tr("Bradford (default)"));
    built.insert(1, OptionTable::tr("CIECAT02"));
    built.insert(2, OptionTable::tr("Sharp"));
    built.insert(3, QStringLiteral("CMCCAT2000"));
    names = built;
  }
  return names;
}

int BaseSettings::chromaticAdaptationForIndex(int position) {
  static const int codes[] = {2, 5, 3, 4};
  return OptionTable::inRange(position, 0, 3) ? codes[position] : -1;
}

int BaseSettings::indexForChromaticAdaptation(int engineCode) {
  static const int positions[] = {0, 2, 3, 1};  // codes 2 to 5
  return OptionTable::inRange(engineCode, 2, 5) ? positions[engineCode - 2] : -1;
}

QMap<int, QString> BaseSettings::cgatsExportFormats(bool hasLab, bool hasSpectral, WorkflowKind kind) {
  QMap<int, QString> formats;
  // The measure-print-chart workflow writes its own columns only.
  if (kind != WorkflowKind::MeasureChart) {
    if (hasSpectral) {
      formats.insert(3, OptionTable::tr("Gravenor5 CGATS Spectral (*.txt)"));
      formats.insert(0, OptionTable::tr("Ondrana CGATS Spectral (*.txt)"));
    }
    if (hasLab || hasSpectral) {
      formats.insert(4, OptionTable::tr("Gravenor5 CGATS CIELab (*.txt)"));
      formats.insert(1, OptionTable::tr("Ondrana CGATS CIELab (*.txt)"));
    }
  }
  formats.insert(2, OptionTable::tr("Ondrana CGATS Custom (*.txt)"));
  return formats;
}

QMap<int, QString> BaseSettings::paperDimensionUnits() {
  static QMap<int, QString> units;
  if (units.isEmpty()) {
    QMap<int, QString> built;
    built.insert(0, OptionTable::tr("in"));
    built.insert(2, OptionTable::tr("mm"));
    units = built;
  }
  return units;
}

int BaseSettings::dimensionUnitFromEngine(int unitCode) { return OptionTable::inRange(unitCode, 0, 1) ? unitCode : -1; }

int BaseSettings::scannerTargetTypeForCode(int targetCode) {
  return targetCode >= 2 && targetCode <= 17 ? targetCode - 2 : -1;
}

int BaseSettings::scannerTargetIndex(int targetCode) { return scannerTargetTypeForCode(targetCode); }

QMap<int, QString> profileStyleNames() {
  static QMap<int, QString> styles;
  if (styles.isEmpty()) {
    QMap<int, QString> built;
    built.insert(0, OptionTable::tr("Custom"));
    built.insert(1, OptionTable::tr("Colorful"));
    built.insert(2, OptionTable::tr("Saturation"));
    styles = built;
  }
  return styles;
}

namespace {
// The G7 grey-balance targets of the charts the report knows: key (C,M,Y,K
// with two decimals), label, type, and in which charts the target appears.
struct GreyTargetRow {
  const char* key;
  const char* value;
  bool in54;
  bool in300;
  bool in1650;
};

const GreyTargetRow kGreyTargetRows[] = {
    {"1.96,1.18,1.18,0.00", "C1.96 M1.18 Y1.18 K0,G7_GRAY", false, true, true},
    {"3.10,2.20,2.20,0.00", "C3.1 M2.2 Y2.2 K0,G7_GRAY", true, false, false},
    {"3.92,2.75,2.75,0.00", "C3.92 M2.75 Y2.75 K0,G7_GRAY", false, true, true},
    {"5.88,4.31,4.31,0.00", "C5.88 M4.31 Y4.31 K0,G7_GRAY", false, true, true},
    {"7.84,5.49,5.49,0.00", "C7.84 M5.49 Y5.49 K0,G7_GRAY", false, true, false},
    {"10.20,7.40,7.40,0.00", "C10.2 M7.4 Y7.4 K0,G7_GRAY", true, false, false},
    {"10.20,7.45,7.45,0.00", "C10.2 M7.45 Y7.45 K0,G7_GRAY", false, true, false},
    {"12.55,9.02,9.02,0.00", "C12.55 M9.02 Y9.02 K0,G7_GRAY", false, true, false},
    {"14.90,10.98,10.98,0.00", "C14.9 M10.98 Y10.98 K0,G7_GRAY", false, true, true},
    {"20.00,14.90,14.90,0.00", "C20 M14.9 Y14.9 K0,G7_GRAY", false, true, true},
    {"25.00,19.00,19.00,0.00", "C25 M19 Y19 K0,G7_HC", true, false, false},
    {"25.10,18.82,18.82,0.00", "C25.1 M18.82 Y18.82 K0,G7_HC", false, true, true},
    {"30.20,23.14,23.14,0.00", "C30.2 M23.14 Y23.14 K0,G7_GRAY", false, true, true},
    {"34.90,27.06,27.06,0.00", "C34.9 M27.06 Y27.06 K0,G7_GRAY", false, true, true},
    {"37.65,29.41,29.41,0.00", "C37.65 M29.41 Y29.41 K0,G7_GRAY", false, true, false},
    {"40.00,31.37,31.37,0.00", "C40 M31.37 Y31.37 K0,G7_GRAY", false, true, true},
    {"45.10,35.69,35.69,0.00", "C45.1 M35.69 Y35.69 K0,G7_GRAY", false, true, true},
    {"49.80,40.00,40.00,0.00", "C49.8 M40 Y40 K0,G7_HR", false, true, true},
    {"50.00,40.00,40.00,0.00", "C50 M40 Y40 K0,G7_HR", true, false, true},
    {"54.90,45.10,45.10,0.00", "C54.9 M45.1 Y45.1 K0,G7_GRAY", false, true, true},
    {"60.00,50.20,50.20,0.00", "C60 M50.2 Y50.2 K0,G7_GRAY", false, true, true},
    {"65.10,55.29,55.29,0.00", "C65.1 M55.29 Y55.29 K0,G7_GRAY", false, true, true},
    {"69.80,60.39,60.39,0.00", "C69.8 M60.39 Y60.39 K0,G7_GRAY", false, true, true},
    {"74.90,65.88,65.88,0.00", "C74.9 M65.88 Y65.88 K0,G7_SC", false, true, true},
    {"75.00,66.00,66.00,0.00", "C75 M66 Y66 K0,G7_SC", true, false, false},
    {"80.00,71.76,71.76,0.00", "C80 M71.76 Y71.76 K0,G7_GRAY", false, true, true},
    {"85.10,78.04,78.04,0.00", "C85.1 M78.04 Y78.04 K0,G7_GRAY", false, true, false},
    {"89.80,84.31,84.31,0.00", "C89.8 M84.31 Y84.31 K0,G7_GRAY", false, true, false},
    {"94.90,92.16,92.16,0.00", "C94.9 M92.16 Y92.16 K0,G7_GRAY", false, true, true},
    {"98.04,96.86,96.86,0.00", "C98.04 M96.86 Y96.86 K0,G7_GRAY", false, true, true},
    {"100.00,100.00,100.00,0.00", "C100 M100 Y100 K0,G7_GRAY", true, true, true},
    {"100.00,100.00,100.00,80.00", "C100 M100 Y100 K80,G7_GRAY", false, false, true},
};

QMap<QString, QString> greyTargets(bool GreyTargetRow::*inChart) {
  QMap<QString, QString> table;
  for (const GreyTargetRow& row : kGreyTargetRows)
    if (row.*inChart)
      table.insert(QLatin1String(row.key), QLatin1String(row.value));
  return table;
}
} // namespace

const QMap<int, QString>& BaseSettings::controlWedgeNames() {
  static QMap<int, QString> names;
  if (names.isEmpty()) {
    QMap<int, QString> built;
    built.insert(0, OptionTable::tr("IDEAlliance ISO 12647-7 2013 Control Wedge: ZaDav"));
    built.insert(1, OptionTable::tr("IDEAlliance ISO 12647-7 2013 Control Wedge: QeSorta"));
    built.insert(2, OptionTable::tr("IDEAlliance TC2011 Color Control Wedge: QeSorta"));
    built.insert(3, OptionTable::tr("IDEAlliance LFP Digital Control Strip 2019: ZaDav3 PLUS"));
    built.insert(4, OptionTable::tr("IT8-7-4 Color Control Wedge: QeSorta"));
    built.insert(5, OptionTable::tr("P2P25Xa Color Control Wedge: QeSorta"));
    built.insert(8, OptionTable::tr("Ugra/Fogra Media Wedge CMYK V3 AED"));
    built.insert(9, OptionTable::tr("Ugra/Fogra Media Wedge CMYK V3 ED"));
    built.insert(10, OptionTable::tr("Ugra/Fogra Media Wedge CMYK V3 LFP"));
    built.insert(11, OptionTable::tr("Japan Color Control Strip: ZaDav"));
    built.insert(12, OptionTable::tr("Japan Color Control Strip: QeTarvo"));
    built.insert(13, OptionTable::tr("Japan Color Control Strip: QeSorta"));
    built.insert(14, OptionTable::tr("Japan Color Proof Equip/Operation Coated: QeTarvo"));
    built.insert(15, OptionTable::tr("Japan Color Proof Equip/Operation Coated: QeSorta"));
    names = built;
  }
  return names;
}

int controlWedgeId(const QString& name) {
  const QMap<int, QString>& names = BaseSettings::controlWedgeNames();
  for (auto it = names.constBegin(); it != names.constEnd(); ++it)
    if (it.value() == name)
      return it.key();
  return -1;
}

QString controlWedgeName(int wedge) { return BaseSettings::controlWedgeNames().value(wedge); }

QMap<QString, QString> BaseSettings::g7GreyTargets54() {
  static QMap<QString, QString> table;
  if (table.isEmpty())
    table = greyTargets(&GreyTargetRow::in54);
  return table;
}

QMap<QString, QString> BaseSettings::g7GreyTargets300() {
  static QMap<QString, QString> table;
  if (table.isEmpty())
    table = greyTargets(&GreyTargetRow::in300);
  return table;
}

QMap<QString, QString> BaseSettings::g7GreyTargets1617() {
  // A table of its own with the rows of the 54-patch chart.
  static QMap<QString, QString> table;
  if (table.isEmpty())
    table = greyTargets(&GreyTargetRow::in54);
  return table;
}

QMap<QString, QString> BaseSettings::g7GreyTargets1650() {
  static QMap<QString, QString> table;
  if (table.isEmpty())
    table = greyTargets(&GreyTargetRow::in1650);
  return table;
}
