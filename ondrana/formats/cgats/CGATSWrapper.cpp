/*
 * Chooses the CGATS dialect for a load or an export, makes the matching file object and hands it
 * the work, and keeps the export options in an INI store. A load takes the dialect from the file's
 * first line, an export from the file type's name; both then go through createForOptions, which
 * accepts only codes 0 to 4. The object stays in m_file until the next load or export replaces it.
 * One table of flags drives both loading and saving of the options, so their keys cannot drift
 * apart.
 */
#include "formats/cgats/CGATSWrapper.h"

#include "formats/cgats/CGATSFile.h"
#include "core/BaseSettings.h"
#include "core/Product.h"
#include "core/Logger.h"

#include <QFile>
#include <QSettings>

#include <memory>

namespace {

// A stored boolean field with its key and its default when missing.
struct StoredFlag {
  const char* key;
  // A pointer to member, so one loop can reach each flag of whatever record it is given.
  bool CGATSOptionsInfo::*field;
  // These repeat the defaults of CGATSOptionsInfo; a change there needs the same change in the
  // table.
  bool fallback;
};

// In the order they are written.
const StoredFlag kStoredFlags[] = {
    {"Use0_1Scale", &CGATSOptionsInfo::use0_1Scale, true},
    {"Use380_730Range", &CGATSOptionsInfo::use380_730Range, true},
    {"UsePeriodSeparator", &CGATSOptionsInfo::usePeriodSeparator, true},
    {"WriteSampleID", &CGATSOptionsInfo::writeSampleID, true},
    {"WriteInkColorValues", &CGATSOptionsInfo::writeInkColorValues, true},
    {"WriteLab", &CGATSOptionsInfo::writeLab, false},
    {"WriteLch", &CGATSOptionsInfo::writeLch, false},
    {"WriteSAMPLE_NAME", &CGATSOptionsInfo::writeSAMPLE_NAME, true},
    {"WriteSAMPLE_NAMELocationCode", &CGATSOptionsInfo::writeSAMPLE_NAMELocationCode, true},
    {"WriteSpectrum", &CGATSOptionsInfo::writeSpectrum, true},
    {"WritexyY", &CGATSOptionsInfo::writexyY, false},
    {"WriteXYZ", &CGATSOptionsInfo::writeXYZ, false},
    {"WriteDensity", &CGATSOptionsInfo::writeDensity, false},
    {"WriteMinusPaper", &CGATSOptionsInfo::writeMinusPaper, false},
};

Logger* wrapperLog() {
  return Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"));
}

std::unique_ptr<QSettings> optionsStore() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     Product::applicationName(), QStringLiteral("CGATS_OPTIONS"));
}

// A store that does not read whole is set aside before the options are
// read from it or written over it.
std::unique_ptr<QSettings> openOptionsFile() {
  // This has to come first: QSettings reads the file when it is constructed, and a later save
  // would write over the damaged one.
  CGATSWrapper::keepOptionsAsideWhenUnreadable();
  return optionsStore();
}

}  // namespace

void CGATSWrapper::keepOptionsAsideWhenUnreadable() {
  // The store is built here only to learn the path of its file.
  BaseSettings::keepAsideWhenUnreadable(optionsStore()->fileName());
}

void CGATSWrapper::loadOptions(CGATSOptionsInfo& options) {
  const std::unique_ptr<QSettings> settings = openOptionsFile();
  // With no stored key the version becomes 2 (own custom), although a fresh record starts at 0.
  options.selectedCGATSVersion = settings->value(QStringLiteral("SelectedCGATSVersion"), 2).toInt();
  options.selectedMeasurementCondition = settings->value(QStringLiteral("SelectedMeasurementCondition"), -1).toInt();
  for (const StoredFlag& flag : kStoredFlags)
    options.*flag.field = settings->value(QLatin1String(flag.key), flag.fallback).toBool();
}

void CGATSWrapper::saveOptions(const CGATSOptionsInfo& options) {
  // The values reach the disk at the latest when this object is destroyed at the end of the
  // function.
  const std::unique_ptr<QSettings> settings = openOptionsFile();
  settings->setValue(QStringLiteral("SelectedCGATSVersion"), options.selectedCGATSVersion);
  settings->setValue(QStringLiteral("SelectedMeasurementCondition"), options.selectedMeasurementCondition);
  for (const StoredFlag& flag : kStoredFlags) settings->setValue(QLatin1String(flag.key), options.*flag.field);
}

// Defined here rather than in the header because m_file's deleter needs the complete CGATSFile,
// which the header only declares.
CGATSWrapper::CGATSWrapper() = default;
CGATSWrapper::~CGATSWrapper() = default;

CGATSFile* CGATSWrapper::createForOptions(CGATSOptionsInfo& options) {
  // The reference dialects and "none chosen" are not made here.
  if (options.selectedCGATSVersion < 0 || options.selectedCGATSVersion > 4) {
    wrapperLog()->error(QStringLiteral("Sources/CGATS/CGATSWrapper:%1").arg(__LINE__),
                        QStringLiteral("Internal error: unknown CGATS version %1.").arg(options.selectedCGATSVersion));
    return nullptr;
  }
  return CGATSFile::createForDialect(options);
}

int CGATSWrapper::detectDialect(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    wrapperLog()->error(LOG_LOCATION, QStringLiteral("Unable to load file: %1").arg(path));
    return -1;
  }
  // readLine ends at a line feed, so in a file with carriage returns alone the whole text counts
  // as the first line and a keyword anywhere in it gives 3. An empty file gives 0.
  const QString first = QString::fromUtf8(file.readLine());
  for (const char* keyword : {"LOGO", "LGOROWLENGTH", "LGOMCCHANNEL"})
    if (first.contains(QLatin1String(keyword), Qt::CaseInsensitive)) return 3;
  return 0;
}

int CGATSWrapper::load(const QString& path, TestChartInfo& chart, WorkflowSession session,
                       const std::function<int()>& askCondition) {
  CGATSOptionsInfo options;
  wrapperLog()->info(QStringLiteral("loading CGATS file: %1").arg(path));
  // Dropped before detection, so a load that fails early leaves no object of an earlier file
  // behind.
  m_file.reset();
  const int dialect = detectDialect(path);
  if (dialect == -1) return 2;
  options.selectedCGATSVersion = dialect;
  m_file.reset(createForOptions(options));
  if (!m_file) return 2;
  int result = m_file->loadChart(path, chart, session, askCondition);
  // 4 leads to a second try through a copy with Unix line ends. The result is set to 2 first, so
  // that a copy that cannot be made counts as a failed load; otherwise the second try's code is
  // returned as it is, by the same object and into the same chart.
  if (result == 4) {
    result = 2;
    const QString copy = CGATSFile::copyWithUnixLineEnds(path);
    if (!copy.isEmpty() && QFile::exists(copy)) {
      result = m_file->loadChart(copy, chart, session, askCondition);
      QFile::remove(copy);
    }
  }
  return result;
}

bool CGATSWrapper::exportWithOptions(const QString& path, TestChartInfo& chart, WorkflowSession session,
                                     const QString& fileTypeName, const CustomOptionsChooser& chooseCustom) {
  m_file.reset();
  // Cleared at the start, so an earlier cancel is not reported for this export.
  m_cancelled = false;
  CGATSOptionsInfo options;
  // The order matters: a name holding both texts is taken as version 3. A name with neither keeps
  // the record's default, 0.
  if (fileTypeName.contains(QLatin1String("Gravenor5 CGATS"), Qt::CaseInsensitive)) {
    options.selectedCGATSVersion = 3;
  } else if (fileTypeName.contains(QLatin1String("Custom"), Qt::CaseInsensitive)) {
    options.selectedCGATSVersion = 2;
    // A missing chooser is a failure and not a cancel, so cancelled() stays false.
    if (!chooseCustom) return false;
    // Cancelled: nothing is written, so nothing was saved; the caller tells
    // it from a failure by cancelled().
    if (!chooseCustom(chart, options)) {
      m_cancelled = true;
      return false;
    }
  }
  // The chooser may have changed the version too; whatever it left is checked here, and 5, for
  // example, gives null and a failed export.
  m_file.reset(createForOptions(options));
  if (!m_file) return false;
  // save takes only the path and the chart, so the session must be set before it.
  m_file->setSession(session);
  return m_file->save(path, chart);
}
