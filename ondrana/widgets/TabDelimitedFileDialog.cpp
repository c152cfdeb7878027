/*
 * Writes a chart's patches as lines of numbers and reads such lines back into a chart, with a
 * dialog for choosing the fields to write. Writing first works out from the first patch which
 * fields exist, lets the user narrow them when there is a choice, then formats patch after patch.
 * Reading goes the other way: the item count of the first line, compared with the chart's colour
 * space, decides which fields the file holds. Both directions share options_, which the check
 * boxes also change through slots connected by object name.
 */
#include "widgets/TabDelimitedFileDialog.h"

#include "formats/cgats/CGATSFile.h"
#include "core/Product.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Logger.h"
#include "widgets/SelectMeasurementConditionDialog.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextStream>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace {

Logger* tabDelimitedLog() {
  return Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"));
}

// Splits at runs of white space, not at single tabs, so the padding and the closing tab written by
// tabDelimitedNumber() yield no empty items. An empty field between two tabs is therefore not seen
// as an item either.
QStringList tabDelimitedItems(const QString& line) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return line.split(blanks, Qt::SkipEmptyParts);
}

// Fixed width, two or four decimals, always with a point whatever the
// user's locale.
QString tabDelimitedNumber(double value, int width, int decimals) {
  // 12.5 with width 8 and 2 decimals becomes three spaces, "12.50" and a tab. The width is a
  // minimum: a longer number is written in full. "%1" formats in the C locale, where "%L1" would
  // use the default one.
  return QStringLiteral("%1\t").arg(value, width, 'f', decimals, QLatin1Char(' '));
}

// A failure of the export with its text (%1: where it was found).
struct TabDelimitedFailure {
  QString text;
};

// The patch's L*a*b* under the condition: the stored one, else its spectrum
// converted. Null when it has neither or the conversion fails.
bool measuredLab(const KvCT::Patch& patch, int condition, KvCT::LabColorValue& out, QString* failure) {
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!patch.measuredColor(static_cast<eIlluminationMode>(condition), measured) || !measured) {
    if (failure) *failure = QStringLiteral("%1 -> writeTabDelimitedData() : did not find spectrals or labs.");
    return false;
  }
  KvCT::ColorValue* value = nullptr;
  KvCT::LabColorValue* lab = nullptr;
  if (measured->colorValue(KvCT::KvCS_Lab, value) && value && value->toLab(lab) && lab) {
    out = *lab;
    return true;
  }
  KvCT::SpectralColorValue* spectral = nullptr;
  if (measured->colorValue(KvCT::KvCS_Spectral, value) && value && value->toSpectral(spectral) && spectral) {
    if (spectral->convertTo(out, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver)) return true;
    if (failure) *failure = QStringLiteral("%1 -> writeTabDelimitedData() : error converting to Lab");
    return false;
  }
  if (failure) *failure = QStringLiteral("%1 -> writeTabDelimitedData() : did not find spectrals or labs.");
  return false;
}

// Returns the stored spectrum or null; unlike measuredLab() it converts nothing, since a spectrum
// cannot be derived from L*a*b*. The caller gets a bare pointer and does not delete it.
const KvCT::SpectralColorValue* measuredSpectrum(const KvCT::Patch& patch, int condition) {
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!patch.measuredColor(static_cast<eIlluminationMode>(condition), measured) || !measured) return nullptr;
  KvCT::ColorValue* value = nullptr;
  KvCT::SpectralColorValue* spectral = nullptr;
  if (measured->colorValue(KvCT::KvCS_Spectral, value) && value && value->toSpectral(spectral)) return spectral;
  return nullptr;
}

QFrame* tabDelimitedLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setFixedHeight(1);
  return line;
}

}  // namespace

TabDelimitedFileDialog::TabDelimitedFileDialog(TestChartInfo* chart, TabDelimitedInfo* options, QWidget* parent)
    : QDialog(parent), chart_(chart) {
  // Without options the defaults of TabDelimitedInfo hold, which means CMYK. The copy has to be in
  // place before the combo box below is set from it.
  if (options) options_ = *options;
  setupForm();
  _inkColorSpaceComboBox->setCurrentIndex(options_.colorSpaceIndex);
}

TabDelimitedFileDialog::~TabDelimitedFileDialog() = default;

// Builds the form in code. The object names are part of the logic: connectSlotsByName() pairs a
// child named X with a slot named on_X_signal, so renaming a box or its slot on one side alone
// cuts the link without a compile error.
void TabDelimitedFileDialog::setupForm() {
  setObjectName(QStringLiteral("TabDelimitedFileForm"));
  setWindowTitle(tr("CGATS file format options"));
  setWindowModality(Qt::ApplicationModal);
  resize(466, 255);
  auto* outer = new QVBoxLayout(this);
  auto* headline = new QLabel(tr("Export Options"), this);
  headline->setObjectName(QStringLiteral("label_11"));
  headline->setStyleSheet(QStringLiteral("headline"));
  headline->setFixedHeight(26);
  outer->addWidget(headline);

  auto* fields = new QHBoxLayout;
  auto* fieldsLabel = new QLabel(tr("Data fields:"), this);
  fieldsLabel->setObjectName(QStringLiteral("label_12"));
  fieldsLabel->setStyleSheet(QStringLiteral("font:bold 11px;\ncolor: rgb(255, 255, 255);"));
  fieldsLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
  fieldsLabel->setMargin(7);
  fieldsLabel->setFixedHeight(24);
  fields->addWidget(fieldsLabel, 0, Qt::AlignTop);

  auto* grid = new QGridLayout;
  grid->addWidget(tabDelimitedLine(this), 0, 0, 1, 2);
  auto checkBox = [this](const char* name) {
    auto* box = new QCheckBox(this);
    box->setObjectName(QLatin1String(name));
    // Set before the slots are connected, so this initial tick does not reach options_, where
    // L*a*b* and spectrum start as false.
    box->setChecked(true);
    box->setMaximumSize(17, 24);
    return box;
  };
  _inkColorsCheckBox = checkBox("_inkColorsCheckBox");
  _inkColorSpaceComboBox = new QComboBox(this);
  _inkColorSpaceComboBox->setObjectName(QStringLiteral("_inkColorSpaceComboBox"));
  // The position in this list is the value of colorSpaceIndex, so the order must stay: index 0
  // stands for 3 inks, index 1 for 4, up to index 5 for 8.
  _inkColorSpaceComboBox->addItems({tr("RGB"), tr("CMYK"), tr("5 Color"), tr("6 Color"), tr("7 Color"), tr("8 Color")});
  _LabCheckBox = checkBox("_LabCheckBox");
  _LabLabel = new QLabel(tr("L*a*b*"), this);
  _LabLabel->setObjectName(QStringLiteral("_LabLabel"));
  _spectrumCheckBox = checkBox("_spectrumCheckBox");
  _spectrumLabel = new QLabel(tr("Reflectance Spectrum"), this);
  _spectrumLabel->setObjectName(QStringLiteral("_spectrumLabel"));
  grid->addWidget(_inkColorsCheckBox, 1, 0);
  grid->addWidget(_inkColorSpaceComboBox, 1, 1);
  grid->addWidget(_LabCheckBox, 2, 0);
  grid->addWidget(_LabLabel, 2, 1);
  grid->addWidget(_spectrumCheckBox, 3, 0);
  grid->addWidget(_spectrumLabel, 3, 1);
  grid->addWidget(tabDelimitedLine(this), 4, 0, 1, 2);
  fields->addLayout(grid, 1);
  outer->addLayout(fields);
  outer->addStretch(1);

  _buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  _buttonBox->setObjectName(QStringLiteral("_buttonBox"));
  _buttonBox->setStyleSheet(QStringLiteral("setuppage"));
  outer->addWidget(_buttonBox);
  connect(_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Has to come after the widgets are created and named, because it searches the children that
  // exist at this moment.
  QMetaObject::connectSlotsByName(this);
}

void TabDelimitedFileDialog::showEvent(QShowEvent* event) {
  // Callers set a wait cursor before they open the dialog.
  QApplication::restoreOverrideCursor();
  QDialog::showEvent(event);
}

void TabDelimitedFileDialog::on__inkColorsCheckBox_stateChanged(int state) {
  options_.writeInkColors = state == Qt::Checked;
}

void TabDelimitedFileDialog::on__LabCheckBox_stateChanged(int state) { options_.writeLab = state == Qt::Checked; }

void TabDelimitedFileDialog::on__spectrumCheckBox_stateChanged(int state) {
  options_.writeSpectrum = state == Qt::Checked;
}

// activated is sent for a choice by the user, not for setCurrentIndex(), so setting the box from
// options_ does not come back here.
void TabDelimitedFileDialog::on__inkColorSpaceComboBox_activated(int index) { options_.colorSpaceIndex = index; }

// Judges by the first patch alone. Its ink count must fit the chosen colour space: with index 1 it
// has to have 1 + 3 = 4 coordinates, and a 3-ink patch counts as not available.
bool TabDelimitedFileDialog::inkColorsAvailable() const {
  if (!chart_ || chart_->getCorePatches().isEmpty()) return false;
  KvCT::ColorValue* target = nullptr;
  return chart_->getCorePatches().first().targetColor(target) && target &&
         int(target->coordinates().size()) == options_.colorSpaceIndex + 3;
}

// Also true for a chart that has just spectra, because measuredLab() converts them. No failure
// text is asked for, as a missing value is a normal answer here.
bool TabDelimitedFileDialog::labAvailable() const {
  if (!chart_ || chart_->getCorePatches().isEmpty()) return false;
  KvCT::LabColorValue lab;
  return measuredLab(chart_->getCorePatches().first(), chart_->getSelectedMeasurementCondition(), lab, nullptr) &&
         lab.coordinates().size() == 3;
}

bool TabDelimitedFileDialog::spectrumAvailable() const {
  if (!chart_ || chart_->getCorePatches().isEmpty()) return false;
  const KvCT::SpectralColorValue* spectral =
      measuredSpectrum(chart_->getCorePatches().first(), chart_->getSelectedMeasurementCondition());
  // 36 values span 380 to 730 nm in steps of 10 nm: 350 / 10 = 35 steps and one more for the
  // start. The reader expects the same number.
  return spectral && spectral->coordinates().size() == 36;
}

// The field flags given to the constructor do not count here: they are replaced by what the chart
// holds, and only colorSpaceIndex is kept. setChecked() may fire the slots, which then store the
// same value again, so options_ and the boxes agree before the user sees them.
bool TabDelimitedFileDialog::writeTabDelimitedFile(const QString& path) {
  cancelled_ = false;
  options_.writeInkColors = inkColorsAvailable();
  options_.writeLab = labAvailable();
  options_.writeSpectrum = spectrumAvailable();
  _inkColorsCheckBox->setChecked(options_.writeInkColors);
  // Ink values are not up for choice: when present they are written, and the boxes for them just
  // show the state.
  _inkColorsCheckBox->setEnabled(false);
  _inkColorSpaceComboBox->setEnabled(false);
  _LabCheckBox->setChecked(options_.writeLab);
  _LabCheckBox->setEnabled(options_.writeLab);
  _LabLabel->setEnabled(options_.writeLab);
  _spectrumCheckBox->setChecked(options_.writeSpectrum);
  _spectrumCheckBox->setEnabled(options_.writeSpectrum);
  _spectrumLabel->setEnabled(options_.writeSpectrum);
  // With ink values alone, or measurements alone, there is nothing to choose, and the file is
  // written without a dialog.
  if (options_.writeInkColors && (options_.writeLab || options_.writeSpectrum)) {
    QApplication::restoreOverrideCursor();
    cancelled_ = exec() != QDialog::Accepted;
    if (cancelled_) return true;
  }
  QFile file(path);
  // Opened after the dialog, because Truncate empties an existing file at once; a cancelled export
  // thus leaves it untouched.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
  QTextStream stream(&file);
  return writeTabDelimitedData(stream);
}

// Builds a patch's line completely before it goes to the stream, so a failure leaves whole lines
// and no partial one. The field order of inks, L*a*b*, spectrum is the one readTabDelimitedData()
// takes for granted. Failures of the data are thrown as TabDelimitedFailure, logged below and
// turned into false; no exception leaves the method.
bool TabDelimitedFileDialog::writeTabDelimitedData(QTextStream& stream) {
  try {
    if (!chart_ || chart_->getCorePatches().isEmpty())
      throw TabDelimitedFailure{QStringLiteral("%1 -> Error: getTestChartPatches() <= 0 in writeTabDelimitedData()")};
    const int condition = chart_->getSelectedMeasurementCondition();
    for (const KvCT::Patch& patch : chart_->getCorePatches()) {
      QString line;
      if (options_.writeInkColors) {
        KvCT::ColorValue* target = nullptr;
        // A missing ink value ends the export without a log entry, unlike the failures that are
        // thrown.
        if (!patch.targetColor(target) || !target) {
          stream.flush();
          return false;
        }
        for (double v : target->coordinates()) line += tabDelimitedNumber(v, 8, 2);
      }
      if (options_.writeLab) {
        KvCT::LabColorValue lab;
        QString failure;
        // The availability check saw the first patch only, so a later one without a measurement is
        // found here.
        if (!measuredLab(patch, condition, lab, &failure)) throw TabDelimitedFailure{failure};
        if (lab.coordinates().size() == 3)
          for (double v : lab.coordinates()) line += tabDelimitedNumber(v, 8, 2);
      }
      if (options_.writeSpectrum) {
        const KvCT::SpectralColorValue* spectral = measuredSpectrum(patch, condition);
        if (!spectral)
          throw TabDelimitedFailure{
              QStringLiteral("%1 -> writeTabDelimitedData() : did not find spectral measured color.")};
        for (double v : spectral->coordinates()) line += tabDelimitedNumber(v, 10, 4);
      }
      stream << line << '\n';
    }
    stream.flush();
    return true;
  } catch (const TabDelimitedFailure& failure) {
    stream.flush();
    tabDelimitedLog()->info(failure.text.arg(LOG_LOCATION));
  } catch (...) {
    stream.flush();
    tabDelimitedLog()->error(LOG_LOCATION, QStringLiteral("Unknown error in writeTabDelimitedData("));
  }
  return false;
}

// Works in two stages. Up to clearPatches() a failure returns 2 with the chart unchanged; after it
// the old patches are gone, and a failure leaves the chart with those read before the bad line.
// The colour space comes from the chart, not from the file, so it must be set beforehand.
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
    // Files with line feeds, alone or after carriage returns, are read as they are.
    if (!bytes.contains('\n') && bytes.contains('\r')) {
      readPath = CGATSFile::copyWithUnixLineEnds(path);
      if (readPath.isEmpty()) return 2;
    }
  }
  // The converted copy goes once it has been read, after the file closes.
  const auto removeCopy = qScopeGuard([&readPath, &path] {
    if (readPath != path) QFile::remove(readPath);
  });
  // Declared after the guard and so destroyed before it: the file is closed by the time the copy
  // is removed.
  QFile file(readPath);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    tabDelimitedLog()->error(LOG_LOCATION, QStringLiteral("Unable to load file: %1").arg(readPath));
    return 2;
  }
  QTextStream stream(&file);
  const QString first = stream.readLine();
  const int m = tabDelimitedItems(first).size();
  // The chart's colour space gives the ink count n, and the rest of the line tells the fields. For
  // CMYK n is 4, so 4 items are inks alone, 7 add L*a*b*, 40 add the spectrum and 43 add both. The
  // same 7 items would be inks alone for a chart with colour space 4.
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
    // An empty file also ends here, as its first line has no items.
    return 2;
  }
  options_.writeInkColors = true;
  options_.writeLab = lab;
  options_.writeSpectrum = spectrum;
  options_.colorSpaceIndex = chart->colorSpace;
  // Unasked, the readings are of the condition the chart shows, which
  // clearing its patches forgets.
  const int shown = chart->getSelectedMeasurementCondition();
  chart->clearPatches();
  if (askCondition) {
    SelectMeasurementConditionDialog dialog;
    dialog.exec();
    chart->setSelectedMeasurementCondition(dialog.selectedCondition);
  } else {
    chart->setSelectedMeasurementCondition(shown);
  }
  const auto condition = static_cast<eIlluminationMode>(chart->getSelectedMeasurementCondition());
  QList<KvCT::Patch> patches;
  int result = 0;
  // The first line is already taken from the stream, so the loop starts with it. readLine()
  // returns a null string at the end, whereas a blank line is empty but not null.
  for (QString line = first; !line.isNull(); line = stream.readLine()) {
    const QStringList items = tabDelimitedItems(line);
    // Each line must match the first; this also keeps next() within the list. A blank line has 0
    // items and stops the reading too.
    if (items.size() != m) {
      result = 2;
      break;
    }
    int at = 0;
    // Items that are no numbers read as 0.
    const auto next = [&items, &at]() { return items.at(at++).toDouble(); };
    std::vector<double> inks;
    for (int i = 0; i < n; ++i) inks.push_back(next());
    // The range is checked first, so a colour space outside 0 to 5 stops at the first line with a
    // null ink.
    KvCT::ColorValue* ink =
        (chart->colorSpace >= 0 && chart->colorSpace <= 5) ? KvCT::deviceColorValueForChannels(inks) : nullptr;
    if (!ink) {
      result = 2;
      break;
    }
    KvCT::Patch patch;
    patch.setTargetColor(ink);
    // The ink object is deleted here once the patch has been given it, whereas the measured values
    // below are handed over without a delete.
    delete ink;
    if (lab) {
      // Read into variables first: the initialisers run from left to right, while the order in
      // which function arguments are evaluated is not fixed and could swap the three items.
      const double L = next(), a = next(), b = next();
      patch.addMeasuredColor(condition, new KvCT::LabColorValue(L, a, b, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver));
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
  // The smallest column count whose square holds all patches: 10 patches give a root of 3.16 and
  // so 4 columns. The minimum of 1 keeps the divisions below from dividing by zero when no patch
  // was read.
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(double(count)))));
  for (int i = 0; i < count; ++i) {
    KvCT::PatchLocation& location = patches[i].location();
    // The page counts from 1, while row, column and index count from 0. With 4 columns, patch 9
    // lies in row 9 / 4 = 2 and column 9 % 4 = 1.
    location.setPage(1);
    location.setRow(i / columns);
    location.setColumn(i % columns);
    patches[i].setPatchIndex(i);
  }
  // Stored before the result is looked at, so that the patches read before a failure stay in the
  // chart; the row, column and page counts are then not set.
  chart->setCorePatches(patches);
  if (result != 0) return result;
  // Division rounded up: 10 patches in 4 columns give 13 / 4 = 3 rows, the last one partly filled.
  chart->setNumberPatchRows((count + columns - 1) / columns);
  chart->setNumberPatchColumns(columns);
  chart->setNumberPatchPages(1);
  return 0;
}

const QMap<int, QString> TabDelimitedInfo::chartImageExtensions = {
    {0, QStringLiteral("tif")}, {1, QStringLiteral("pdf")}, {2, QStringLiteral("eps")}};

QMap<int, QString> TabDelimitedInfo::chartImageFilterMap() {
  // Translated once, in the general context, when first needed.
  static QMap<int, QString> filters;
  if (filters.isEmpty())
    filters = {{0, QObject::tr("TIFF Files (*.tif)")},
               {1, QObject::tr("Adobe PDF Files (*.pdf)")},
               {2, QObject::tr("EPS Files (*.eps)")}};
  return filters;
}

// Only the part after the last dot counts: "a.b.eps" gives 2. "a.PDF" gives 1 when cs ignores
// case, but 0 with the default.
int TabDelimitedInfo::chartImageFormatForFileName(const QString& fileName, Qt::CaseSensitivity cs) {
  const QString suffix = QFileInfo(fileName).suffix();
  for (auto it = chartImageExtensions.cbegin(); it != chartImageExtensions.cend(); ++it)
    if (it.value().compare(suffix, cs) == 0) return it.key();
  return 0;
}

QStringList TabDelimitedInfo::getChartImageFilters(int testChartColorSpace) {
  const QMap<int, QString> filters = chartImageFilterMap();
  if (testChartColorSpace == 0 || testChartColorSpace == 1) return {filters[0], filters[1], filters[2]};
  if (testChartColorSpace >= 2 && testChartColorSpace <= 5) return {filters[2], filters[0]};
  return {filters[2]};
}

// Both numberings agree from 0 to 2, so converting is just a range check: 2 stays 2, 3 becomes -1.
int TabDelimitedInfo::toEngineImageFormat(int format) { return format >= 0 && format <= 2 ? format : -1; }

int TabDelimitedInfo::fromEngineImageFormat(int engineFormat) {
  return engineFormat >= 0 && engineFormat <= 2 ? engineFormat : -1;
}
