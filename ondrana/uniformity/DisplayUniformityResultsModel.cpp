/*
 * Answers queries about one cell at one grey level by looking the reading up in the shared
 * measurement list each time, with nothing cached. emissiveOf does the lookup for the other
 * methods; the value is then read or converted to u'v'. A cell without a reading fails silently,
 * while a reading that cannot be converted is also logged.
 */
#include "uniformity/DisplayUniformityResultsModel.h"

#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <cmath>

namespace uniformityresults {
// u'v' of a reading's XYZ value; false when either is missing.
bool uvOf(KvCT::MeasuredColorValue* measured, double& u, double& v) {
  KvCT::ColorValue* value = nullptr;
  if (!measured->colorValue(KvCT::KvCS_XYZ, value) || !value)
    return false;
  // The value comes back as the base type, and the conversion to u'v' is called on the XYZ class.
  auto* xyz = dynamic_cast<KvCT::XYZColorValue*>(value);
  if (!xyz)
    return false;
  KvCT::UVPrimeColorValue uv;
  if (!xyz->convertTo(uv))
    return false;
  u = uv.u();
  v = uv.v();
  return true;
}
}  // namespace uniformityresults

// The object gets no Qt parent, so its creator has to delete it. info must be valid and outlive
// it, as the queries read through the pointer.
DisplayUniformityResultsModel::DisplayUniformityResultsModel(DisplayUniformityInfo* info)
    : QObject(nullptr), uniformityInfo_(info) {}

bool DisplayUniformityResultsModel::emissiveOf(int index, int greyLevel, KvCT::MeasuredColorValue*& out) const {
  const QList<QMap<int, KvCT::Patch>>& cells = uniformityInfo_->measurements;
  if (index < 0 || index >= cells.size())
    return false;
  // at() and constFind() read without detaching the shared containers or inserting an entry for a
  // missing grey level.
  const QMap<int, KvCT::Patch>& cell = cells.at(index);
  auto it = cell.constFind(greyLevel);
  if (it == cell.constEnd())
    return false;
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!it->measuredColor(eIlluminationEmissive, measured) || !measured)
    return false;
  out = measured;
  return true;
}

bool DisplayUniformityResultsModel::luminance(int index, int greyLevel, double& out) const {
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!emissiveOf(index, greyLevel, measured)) {
    out = 0;
    return false;
  }
  KvCT::ColorValue* value = nullptr;
  // A null value passes through the cast as null, so the one check below covers a failed call, a
  // missing value and a different type. out keeps its old content in that case.
  auto* xyz = measured->colorValue(KvCT::KvCS_XYZ, value) ? dynamic_cast<KvCT::XYZColorValue*>(value) : nullptr;
  if (!xyz) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to get XYZ from emissive measurement"));
    return false;
  }
  out = xyz->Y();
  return true;
}

bool DisplayUniformityResultsModel::colorTemperature(int index, int greyLevel, double& out) const {
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!emissiveOf(index, greyLevel, measured)) {
    out = 0;
    return false;
  }
  double temperature = 0;
  if (!measured->colorTemperature(temperature)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to get color temperature"));
    return false;
  }
  out = temperature;
  return true;
}

bool DisplayUniformityResultsModel::deltaUV(int index, int greyLevel, double& out) const {
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!emissiveOf(index, greyLevel, measured)) {
    out = 0;
    return false;
  }
  double u = 0, v = 0;
  if (!uniformityresults::uvOf(measured, u, v)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to get UV from emissive measurement"));
    return false;
  }
  // The centre is looked up anew for each call, so a new centre reading takes effect at once.
  double base[2] = {0, 0};
  if (!baseUV(greyLevel, base)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to get UV from base patch"));
    return false;
  }
  // Euclidean distance: differences of 0.003 in u' and 0.004 in v' give 0.005. The centre cell
  // itself gives 0.
  out = std::sqrt((u - base[0]) * (u - base[0]) + (v - base[1]) * (v - base[1]));
  return true;
}

bool DisplayUniformityResultsModel::measuredColor(int index, int greyLevel, KvCT::MeasuredColorValue*& out) const {
  return emissiveOf(index, greyLevel, out);
}

bool DisplayUniformityResultsModel::baseUV(int greyLevel, double out[2]) const {
  // Nine cells give index 4, the middle of a 3 x 3 grid. For an empty list (0 - 1) / 2 is 0 in
  // integer division, which emissiveOf rejects as outside the list.
  const int centre = (static_cast<int>(uniformityInfo_->measurements.size()) - 1) / 2;
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!emissiveOf(centre, greyLevel, measured))
    return false;
  double u = 0, v = 0;
  if (!uniformityresults::uvOf(measured, u, v))
    return false;
  // Written once both steps have succeeded, so out is unchanged on false.
  out[0] = u;
  out[1] = v;
  return true;
}
