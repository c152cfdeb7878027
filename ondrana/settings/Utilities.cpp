#include "Utilities.h"

#include "Binder.h"
#include "ColorValueHelpers.h"
#include "Customization.h"
#include "DensityColorValue.h"
#include "FolderUtils.h"
#include "LabColorValue.h"
#include "MeasuredColor.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "SpectralColorValue.h"
#include "DeviceSDKWrapper.h"
#include "Logger.h"
#include "MessagePresenter.h"
#include "OverrideCursor.h"
#include "Settings.h"
#include "SettingsHooks.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTextCodec>
#include <QTextStream>

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <exception>

namespace {
int versionParts[4] = {1, 0, 0, 0};
} // namespace

void Utilities::setApplicationVersion(const QString& version) {
  const QStringList sections = version.split(QLatin1Char('.'));
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const int value = sections.value(i).toInt(&ok, 10);
    versionParts[i] = ok ? value : 0;
  }
}

void Utilities::setApplicationVersionNumbers(int major, int minor, int patch, int build) {
  versionParts[0] = major;
  versionParts[1] = minor;
  versionParts[2] = patch;
  versionParts[3] = build;
}

QString Utilities::applicationShortVersion() {
  return QStringLiteral("%1.%2.%3").arg(versionParts[0]).arg(versionParts[1]).arg(versionParts[2]);
}

QString Utilities::applicationVersion() {
  return QStringLiteral("%1.%2.%3.%4").arg(versionParts[0]).arg(versionParts[1]).arg(versionParts[2]).arg(versionParts[3]);
}

void Utilities::pumpDeviceEvents() {
  try {
    vdt::binder::korvelDevice().call<int64_t()>("KvDeviceCenterRunLoopOnce");
  } catch (const std::exception&) {
  }
}

// ---- Patch and measurement utilities ----

int Utilities::cxfMeasurementType(int illuminationMode) {
  if (illuminationMode >= 0 && illuminationMode <= 4)
    return 1;
  if (illuminationMode == 5 || illuminationMode == 6)
    return 0;
  return -1;
}

QString Utilities::primariesLogName(int primaries) {
  // "Cusyom_uv" is the name earlier logs carry; log readers match it.
  static const char* const names[] = {"AdobeRGB", "sRGB",      "Rec601", "Rec709", "DCIP3",    "SMPTEC",
                                      "Native",   "Custom_xy", "Cusyom_uv", "NTSC", "PAL-SECAM"};
  if (primaries < 0 || primaries > 10)
    return QStringLiteral("Unknown");
  return QString::fromLatin1(names[primaries]);
}

bool Utilities::isInsideCell(int index, int cellSize, double position) {
  if (index == 0)
    return true;
  const int centre = index * cellSize;
  const int half = cellSize / 2;
  return position > centre - half + 8 && position < centre + half - 8;
}

bool Utilities::isDigits(const QByteArray& text) {
  if (text.isEmpty())
    return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || c == '-'))
      return false;
  }
  return true;
}

QString Utilities::spotInstrumentName(int instrumentKind) {
  return DeviceSDKWrapper::spotInstrumentNames().value(static_cast<MeasurementDevice>(instrumentKind));
}

bool Utilities::isSpotInstrumentName(const QByteArray& name) {
  const QString text = QString::fromUtf8(name);
  const auto names = DeviceSDKWrapper::spotInstrumentNames();
  for (const QString& known : names) {
    if (known == text)
      return true;
  }
  return false;
}

QString Utilities::measurementDeviceAttribute(const QMap<QString, QString>& attributes) {
  const auto it = attributes.constFind(QStringLiteral("MeasurementDevice"));
  return it == attributes.constEnd() ? QString() : it.value();
}

QString Utilities::instrumentNameFromMap(const QMap<QString, QString>& attributes) {
  const QString name = measurementDeviceAttribute(attributes);
  return isSpotInstrumentName(name.toUtf8()) ? name : QString();
}

QString Utilities::anchorMeasurementDevice(const QString& profilePath) {
  // Reading a profile's embedded data needs no workflow of its own, so the
  // current one (and whatever the user has not saved in it) stays.
  std::unique_ptr<SettingsHooks::ProfileMeasurementFile> file;
  int status = 0;
  if (SettingsHooks::openMeasurementFileFromProfile)
    file = SettingsHooks::openMeasurementFileFromProfile(profilePath, status);
  if (!file) {
    // The box is the workflow's error box: the arrow cursor while it is open.
    OverrideCursor arrow(Qt::ArrowCursor);
    MessagePresenter::show(MessagePresenter::Kind::Critical, nullptr, Customization::instance()->applicationName(),
                           QCoreApplication::translate("QObject", "Error opening profile file: \n'%1'.").arg(profilePath));
    return QString();
  }
  TestChartInfo chart;
  if (!file->loadTestChartInfo(chart)) {
    logError(QStringLiteral("Utilities:1846"), QStringLiteral("Error loading anchor CxF data from profile '%1'.").arg(profilePath));
    return QString();
  }
  QMap<QString, QString> attributes;
  file->attributeMap(attributes);
  return measurementDeviceAttribute(attributes);
}

bool Utilities::checkMeasurementColorSpace(const TestChartInfo& chart) {
  const int current = WorkflowModel::testChartColorSpace();
  if (chart.colorSpace == current)
    return true;
  const QString text = QCoreApplication::translate("Utilities",
                                                   "Measurement color space (%1) does not match the workflow color space (%2).")
                           .arg(Settings::deviceColorSpaceChoices.value(chart.colorSpace),
                                Settings::deviceColorSpaceChoices.value(current));
  MessagePresenter::warning(QApplication::activeWindow(), Customization::instance()->applicationName(), text);
  return false;
}

bool Utilities::findWhitePatch(KvCT::Patch& white, const QList<KvCT::Patch>& patches) {
  if (patches.isEmpty())
    return false;
  for (const KvCT::Patch& patch : patches) {
    KvCT::ColorValue* target = nullptr;
    if (!patch.targetColor(target) || !target)
      break;
    const std::vector<double>& c = target->coordinates();
    bool isWhite = false;
    if (c.size() >= 4 && c.size() <= 8)
      isWhite = std::all_of(c.begin(), c.end(), [](double v) { return v <= 1e-9; });
    else if (c.size() == 3)
      isWhite = std::all_of(c.begin(), c.end(), [](double v) { return v > 254.9999; });
    if (isWhite) {
      white = patch;
      return true;
    }
  }
  // No white target: the lightest measured patch; on equal L* the earlier.
  double bestL = 0;
  int best = -1;
  for (int i = 0; i < patches.size(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    // The lookup only reads the patch.
    if (!findMeasuredColorValueOfTypes(const_cast<KvCT::Patch*>(&patches[i]), colorSpaceList(KvCT::KvCS_Spectral),
                                       measured))
      continue;
    KvCT::ColorValue* value = nullptr;
    KvCT::SpectralColorValue* spectral = nullptr;
    if (!measured->colorValue(KvCT::KvCS_Spectral, value) || !value->toSpectral(spectral))
      continue;
    KvCT::LabColorValue lab;
    if (!spectral->convertTo(lab, 1, 0))
      continue;
    if (lab.L() > bestL) {
      bestL = lab.L();
      best = i;
    }
  }
  if (best < 0)
    return false;
  white = patches[best];
  return true;
}

bool Utilities::densityOfPatch(const KvCT::Patch& patch, int illuminationMode, KvCT::DensityColorValue& density) {
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!patch.measuredColor(static_cast<eIlluminationMode>(illuminationMode), measured) || !measured)
    return false;
  KvCT::ColorValue* value = nullptr;
  KvCT::SpectralColorValue* spectral = nullptr;
  if (!measured->colorValue(KvCT::KvCS_Spectral, value) || !value->toSpectral(spectral))
    return false;
  return spectral->convertTo(density);
}

void Utilities::markMeasurementEmissive(KvCT::MeasuredColor& measured, KvCT::ColorValue& referenceWhite) {
  KvCT::MeasuredColorValue* first = nullptr;
  if (!measured.measuredColorByIndex(0, first) || !first)
    return;
  KvCT::ColorValue* value = nullptr;
  KvCT::SpectralColorValue* spectral = nullptr;
  if (!first->colorValue(KvCT::KvCS_Spectral, value) || !value->toSpectral(spectral))
    return;
  spectral->setEmissive(true);
  auto lab = std::make_unique<KvCT::LabColorValue>();
  std::vector<double> work;
  if (!spectral->convertToD50(*lab, referenceWhite, work))
    return;
  lab->setEmissive(true);
  lab->setParentPatch(first->parentPatch());
  first->addColorValue(lab.release());
}

bool Utilities::selectMeasurementsByPosition(int patchCount, int patchSpacing, const std::vector<double>& positions,
                                             KvCT::ColorValue& referenceWhite,
                                             const std::vector<KvCT::MeasuredColor>& measurements,
                                             std::vector<KvCT::MeasuredColor>& selected) {
  if (positions.empty())
    return false;
  int picked = 0;
  // A position without its measurement ends the walk like a missing one.
  const size_t available = std::min(positions.size(), measurements.size());
  for (size_t j = 0; picked < patchCount; ++j) {
    if (j >= available)
      return false;
    const double millimetres = positions[j] * 1000.0;
    const int centre = picked * patchSpacing;
    const int half = patchSpacing / 2;
    if (picked == 0 || (millimetres > centre - half + 8 && millimetres < centre + half - 8)) {
      selected.push_back(measurements[j]);
      markMeasurementEmissive(selected.back(), referenceWhite);
      ++picked;
    }
  }
  return picked == patchCount;
}

int Utilities::patchCountOnRow(const QList<KvCT::Patch>& patches, int page, int row) {
  return int(std::count_if(patches.begin(), patches.end(), [page, row](const KvCT::Patch& patch) {
    return patch.location().page() == page && patch.location().row() == row;
  }));
}

QList<KvCT::Patch> Utilities::corePatchesByRow(TestChartInfo& chart) {
  const int rows = chart.getNumberPatchRows();
  const int columns = chart.getNumberPatchColumns();
  QList<KvCT::Patch>& core = chart.getPatches(QStringLiteral("Core"));
  const int count = core.size();
  std::vector<KvCT::Patch> ordered(size_t(std::max(count, 0)));
  // The collection runs column by column: row r, column c sits at r + c * rows.
  int shortRows = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const int out = r * columns + c - shortRows;
      if (out >= count)
        return QList<KvCT::Patch>(ordered.begin(), ordered.end());
      const int source = r + c * rows;
      if (source >= count) {
        ++shortRows;
        break;
      }
      // The record's patch is located too; the copy takes its location.
      KvCT::PatchLocation& location = core[source].location();
      location.setPage(1);
      location.setRow(r);
      location.setColumn(c);
      ordered[size_t(out)] = core[source];
    }
  }
  return QList<KvCT::Patch>(ordered.begin(), ordered.end());
}

namespace {
// A measurement log in "Logger/" of the log folder; not open when that
// folder is missing. Numbers as the C locale writes them, whatever the
// user's.
struct MeasurementLogFile {
  MeasurementLogFile(const QString& name, QIODevice::OpenMode mode)
      : file(FolderUtils::instance()->logFolder() + QStringLiteral("Logger/") + name) {
    if (file.open(mode | QIODevice::Text)) {
      stream.setDevice(&file);
      stream.setCodec("UTF-8");
      stream.setLocale(QLocale::c());
    }
  }
  bool isOpen() const { return file.isOpen(); }
  QFile file;
  QTextStream stream;
};

const KvCT::MeasuredColorValue* firstValue(const KvCT::MeasuredColor& measured) {
  KvCT::MeasuredColorValue* value = nullptr;
  return measured.measuredColorByIndex(0, value) ? value : nullptr;
}
} // namespace

void Utilities::writeLabAndSpectral(QTextStream& stream, const KvCT::MeasuredColorValue* value) {
  if (!value)
    return;
  KvCT::ColorValue* labValue = nullptr;
  KvCT::ColorValue* spectralValue = nullptr;
  KvCT::LabColorValue* lab = nullptr;
  KvCT::SpectralColorValue* spectral = nullptr;
  if (!value->colorValue(KvCT::KvCS_Lab, labValue) || !labValue->toLab(lab) ||
      !value->colorValue(KvCT::KvCS_Spectral, spectralValue) || !spectralValue->toSpectral(spectral))
    return;
  stream << lab->L() << ',' << lab->a() << ',' << lab->b() << ',';
  for (const double v : spectral->coordinates())
    stream << v << ',';
}

void Utilities::writeMeasurementLog(const QList<KvCT::Patch>& patches, QString& fileName, bool withSpectral) {
  fileName = FolderUtils::instance()->logFolder() + QStringLiteral("Logger/") + fileName;
  const int colorSpace = colorSpaceForDeviceColorSpace(WorkflowModel::testChartColorSpace());
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    return;
  QTextStream out(&file);
  out.setCodec("UTF-8");
  out.setLocale(QLocale::c());
  out << (colorSpace == KvCT::KvCS_CMYK ? "C,M,Y,K," : "R,G,B,") << "Spectrals\n";
  for (const KvCT::Patch& patch : patches) {
    KvCT::ColorValue* target = nullptr;
    if (!patch.targetColor(static_cast<KvCT::KvColorSpace>(colorSpace), target) || !target)
      continue;
    for (const double v : target->coordinates())
      out << v << ',';
    KvCT::MeasuredColorValue* measured = nullptr;
    if (withSpectral && patch.measuredColorByIndex(0, measured) && measured) {
      out << ',';
      KvCT::ColorValue* value = nullptr;
      KvCT::SpectralColorValue* spectral = nullptr;
      if (measured->colorValue(KvCT::KvCS_Spectral, value) && value->toSpectral(spectral)) {
        for (const double v : spectral->coordinates())
          out << v << ',';
      }
    }
    out << '\n';
  }
  out.flush();
  file.close();
}

void Utilities::writeSingleMeasurementLog(const QString& baseName, const KvCT::MeasuredColor& measured) {
  MeasurementLogFile log(baseName + QStringLiteral(".csv"), QIODevice::WriteOnly | QIODevice::Truncate);
  if (!log.isOpen())
    return;
  log.stream << "row,position,L,a,b,spectrals\n,,";
  writeLabAndSpectral(log.stream, firstValue(measured));
  log.stream << '\n';
}

void Utilities::writeLightBoxLog(const std::vector<double>& positions, const std::vector<KvCT::MeasuredColor>& measured) {
  MeasurementLogFile log(QStringLiteral("LightBoxMeasurementsWithPositions.csv"),
                         QIODevice::WriteOnly | QIODevice::Truncate);
  if (!log.isOpen())
    return;
  log.stream << "row,position,L,a,b,spectrals\n";
  if (positions.size() != measured.size())
    return;
  for (size_t i = 0; i < measured.size(); ++i) {
    log.stream << int(i + 1) << ',' << positions[i] * 1000.0 << ',';
    writeLabAndSpectral(log.stream, firstValue(measured[i]));
    log.stream << '\n';
  }
}

void Utilities::writeRowLog(const QString& baseName, int row, const std::vector<KvCT::MeasuredColor>& measured) {
  MeasurementLogFile log(QStringLiteral("%1_Row_%2.csv").arg(baseName).arg(row), QIODevice::Append);
  if (!log.isOpen())
    return;
  log.stream << "\n\n,column,L,a,b,spectrals\n";
  for (size_t i = 0; i < measured.size(); ++i) {
    log.stream << ',' << int(i + 1) << ',';
    writeLabAndSpectral(log.stream, firstValue(measured[i]));
    log.stream << '\n';
  }
}

bool lightTemplateNumberOfColumnsAndRows(int templateCode, int& columns, int& rows) {
  switch (templateCode) {
  case 2:
    columns = 6;
    rows = 9;
    return true;
  case 3:
  case 4:
  case 5:
  case 6:
    columns = 9;
    rows = 12;
    return true;
  case 7:
    columns = 8;
    rows = 13;
    return true;
  case 15:
    columns = 7;
    rows = 8;
    return true;
  case 16:
    columns = 5;
    rows = 10;
    return true;
  default:
    return false;
  }
}
