/*
 * Reads a plain text table of ink values, one patch per line, into a test chart, and maps chart
 * image formats to file filters. The reader takes the width of the first line as the layout of the
 * whole file, records it in the dialog's options, replaces the chart's patches and spreads them
 * over one nearly square page. The filter functions use the same colour space index as the reader,
 * where the index plus 3 is the number of ink channels.
 */
#include "TabDelimitedFileDialog.h"

#include "CGATSFile.h"
#include "Customization.h"
#include "DeviceColorValues.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "SelectMeasurementConditionDialog.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextStream>

#include <cmath>
#include <vector>

namespace {

Logger* tabDelimitedLog() {
  return Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"));
}

QStringList tabDelimitedItems(const QString& line) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  // Runs of blanks count as one separator, so an empty cell between two tabs yields no item and
  // makes the line shorter.
  return line.split(blanks, Qt::SkipEmptyParts);
}

}  // namespace

TabDelimitedFileDialog::TabDelimitedFileDialog(TestChartInfo* chart, TabDelimitedInfo* options, QWidget* parent)
    : QDialog(parent), chart_(chart) {
  if (options) options_ = *options;
  setObjectName(QStringLiteral("TabDelimitedFileForm"));
  setWindowTitle(tr("CGATS file format options"));
}

TabDelimitedFileDialog::~TabDelimitedFileDialog() = default;

// Returns 0 on success and 2 on failure. Failures up to the width check leave the chart and the
// options as they were.
int TabDelimitedFileDialog::readTabDelimitedData(const QString& path, TestChartInfo* chart, bool askCondition) {
  if (!chart) return 2;
  QString readPath = path;
  {
    QFile file(path);
    // Raw bytes: text mode would hide the carriage returns.
    if (!file.open(QIODevice::ReadOnly)) {
      tabDelimitedLog()->error(LOG_LOCATION, QStringLiteral("Unable to load file: %1").arg(path));
      return 2;
    }
    // A file without line feeds ends its lines in carriage returns alone:
    // read a converted copy instead, converting only once.
    const QByteArray bytes = file.readAll();
    if (!bytes.contains('\n') && bytes.contains('\r')) {
      readPath = CGATSFile::copyWithUnixLineEnds(path);
      if (readPath.isEmpty()) return 2;
    }
  }
  // The converted copy goes once it has been read, after the file closes.
  const auto removeCopy = qScopeGuard([&readPath, &path] {
    // The guard is declared before the file and so runs after its destructor. The comparison keeps
    // the user's own file from being removed.
    if (readPath != path) QFile::remove(readPath);
  });
  QFile file(readPath);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    tabDelimitedLog()->error(LOG_LOCATION, QStringLiteral("Unable to load file: %1").arg(readPath));
    return 2;
  }
  QTextStream stream(&file);
  const QString first = stream.readLine();
  const int m = tabDelimitedItems(first).size();
  // Four inks (index 1) allow 4 items, 7 with L*a*b*, 40 with a spectrum of 36 values, or 43 with
  // both, L*a*b* first.
  const int n = chart->colorSpace + 3;
  bool lab = false, spectrum = false;
  if (m == n) {
  } else if (m == n + 3) {
    lab = true;
  } else if (m == n + 36) {
    spectrum = true;
  } else if (m == n + 39) {
    lab = spectrum = true;
  } else {
    return 2;
  }
  options_.writeInkColors = true;
  options_.writeLab = lab;
  options_.writeSpectrum = spectrum;
  options_.colorSpaceIndex = chart->colorSpace;
  chart->clearPatches();
  if (askCondition) {
    SelectMeasurementConditionDialog dialog;
    dialog.exec();
    chart->setSelectedMeasurementCondition(dialog.selectedCondition);
  }
  // Read only after the question above, so the readings are filed under the condition just chosen.
  const auto condition = static_cast<eIlluminationMode>(chart->getSelectedMeasurementCondition());
  QList<KvCT::Patch> patches;
  int result = 0;
  // Starts with the line already taken for the width. Only the end of the file gives a null line;
  // a blank line has no items and ends the loop with 2.
  for (QString line = first; !line.isNull(); line = stream.readLine()) {
    const QStringList items = tabDelimitedItems(line);
    if (items.size() != m) {
      result = 2;
      break;
    }
    int at = 0;
    // Items that are no numbers read as 0.
    const auto next = [&items, &at]() { return items.at(at++).toDouble(); };
    std::vector<double> inks;
    for (int i = 0; i < n; ++i) inks.push_back(next());
    KvCT::ColorValue* ink =
        (chart->colorSpace >= 0 && chart->colorSpace <= 5) ? KvCT::deviceColorValueForChannels(inks) : nullptr;
    if (!ink) {
      result = 2;
      break;
    }
    KvCT::Patch patch;
    patch.setTargetColor(ink);
    delete ink;
    if (lab) {
      // Declarators are evaluated left to right, which keeps the items in order; calls to next()
      // as function arguments would have no fixed order.
      const double L = next(), a = next(), b = next();
      patch.addMeasuredColor(condition, new KvCT::LabColorValue(L, a, b, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
    }
    if (spectrum) {
      std::vector<double> values;
      for (int i = 0; i < 36; ++i) values.push_back(next());
      patch.addMeasuredColor(condition, new KvCT::SpectralColorValue(values, kCalibrationStandardKvGA));
    }
    patches.append(patch);
  }
  // Lay the patches out on one page, row by row.
  const int count = patches.size();
  // Ten patches give 4 columns and 3 rows, the last patch at row 2, column 1, both counted from 0.
  // At least one column avoids a division by zero below.
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(double(count)))));
  for (int i = 0; i < count; ++i) {
    KvCT::PatchLocation& location = patches[i].location();
    location.setPage(1);
    location.setRow(i / columns);
    location.setColumn(i % columns);
    patches[i].setPatchIndex(i);
  }
  chart->setCorePatches(patches);
  if (result != 0) return result;
  chart->setNumberPatchRows((count + columns - 1) / columns);
  chart->setNumberPatchColumns(columns);
  chart->setNumberPatchPages(1);
  return 0;
}

QMap<int, QString> TabDelimitedInfo::chartImageFilters() {
  return {{0, TabDelimitedFileDialog::tr("TIFF Files (*.tif)")},
          {1, TabDelimitedFileDialog::tr("Adobe PDF Files (*.pdf)")},
          {2, TabDelimitedFileDialog::tr("EPS Files (*.eps)")}};
}

QStringList TabDelimitedInfo::getChartImageFilters(int testChartColorSpace) {
  const QMap<int, QString> filters = chartImageFilters();
  // Three and four channels offer all formats, five to eight EPS before TIFF, any other index EPS
  // alone.
  if (testChartColorSpace == 0 || testChartColorSpace == 1) return {filters[0], filters[1], filters[2]};
  if (testChartColorSpace >= 2 && testChartColorSpace <= 5) return {filters[2], filters[0]};
  return {filters[2]};
}

int TabDelimitedInfo::engineImageFileType(int format) { return format >= 0 && format <= 2 ? format : -1; }
