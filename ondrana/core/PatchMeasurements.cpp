#include "core/PatchMeasurements.h"

#include "core/ColorValueHelpers.h"
#include "core/DensityColorValue.h"
#include "core/FolderUtils.h"
#include "core/IlluminationModeList.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/Settings.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"

#include <QFile>
#include <QLocale>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace PatchMeasurements {

bool findWhitePatch(KvCT::Patch& white, const QList<KvCT::Patch>& patches) {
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

bool densityOfPatch(const KvCT::Patch& patch, int illuminationMode, KvCT::DensityColorValue& density) {
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!patch.measuredColor(static_cast<eIlluminationMode>(illuminationMode), measured) || !measured)
    return false;
  KvCT::ColorValue* value = nullptr;
  KvCT::SpectralColorValue* spectral = nullptr;
  if (!measured->colorValue(KvCT::KvCS_Spectral, value) || !value->toSpectral(spectral))
    return false;
  return spectral->convertTo(density);
}

QList<KvCT::Patch> corePatchesByRow(TestChartInfo& chart, WorkflowSession session) {
  const int rows = chart.getNumberPatchRows();
  const int columns = chart.getNumberPatchColumns();
  QList<KvCT::Patch>& core = chart.getPatches(QStringLiteral("Core"), session);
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

void writeMeasurementLog(const QList<KvCT::Patch>& patches, QString& fileName, bool withSpectral,
                         int deviceColorSpace) {
  fileName = FolderUtils::instance()->logFolder() + QStringLiteral("Logger/") + fileName;
  const int colorSpace = colorSpaceForDeviceColorSpace(deviceColorSpace);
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

KvCT::ColorValue* firstSpectrum(QList<KvCT::Patch>& patches) {
  if (patches.isEmpty())
    return nullptr;
  KvCT::MeasuredColorValue* value = nullptr;
  if (!findMeasuredColorValueOfTypes(&patches.first(), {KvCT::KvCS_Spectral}, value) || !value)
    return nullptr;
  KvCT::ColorValue* spectral = nullptr;
  return value->colorValue(KvCT::KvCS_Spectral, spectral) ? spectral : nullptr;
}

KvCT::ColorValue* lightBoxWhite(TestChartInfo& chart) {
  if (KvCT::ColorValue* spot = firstSpectrum(chart.getEmissiveSpotPatches()))
    return spot;
  return firstSpectrum(chart.getLightTablePatches());
}

bool addLabAgainstWhite(KvCT::MeasuredColorValue& reading, KvCT::ColorValue& white) {
  KvCT::ColorValue* value = nullptr;
  KvCT::SpectralColorValue* spectral = nullptr;
  if (!reading.colorValue(KvCT::KvCS_Spectral, value) || !value || !value->toSpectral(spectral) || !spectral)
    return false;
  spectral->setEmissive(true);
  auto lab = std::make_unique<KvCT::LabColorValue>();
  std::vector<double> work;
  if (!spectral->convertToD50(*lab, white, work))
    return false;
  lab->setEmissive(true);
  return reading.addColorValue(lab.release());
}

}  // namespace PatchMeasurements
