/*
 * Turns a requested patch colour into one scaling triple repeated for every zone of the monitor's
 * grid. mapColor() picks the colour to draw and the fractions to send, and sendColor() switches
 * uniformity off, programs and saves the scaling and switches it on again. The grid size lives in
 * the namespace, so all sources share the last one queried.
 */
#include "display/UniformityColorSource.h"

#include "core/Product.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "Temperon.h"

#include <cstdint>
#include <vector>

namespace uniformitysource {
// The monitor's uniformity grid, shared by every source.
int gridRows = 0;
int gridColumns = 0;

// Full scale is 8191 and the fraction is cut, not rounded: 1.0 gives 8191, 0.5 gives 4095.
uint16_t factorValue(float component) { return uint16_t(int32_t(component * 8191.0f)); }
// A signed offset from white, carried in unsigned bits: 1.0 gives 0, 0.5 gives -64 (sent as
// 65472), 0 gives -128 (sent as 65408).
uint16_t offsetValue(float component) { return uint16_t(int16_t(int32_t(0.0f - (1.0f - component) * 128.0f))); }
}  // namespace uniformitysource

int UniformityColorSource::gridRows() { return uniformitysource::gridRows; }
int UniformityColorSource::gridColumns() { return uniformitysource::gridColumns; }

bool UniformityColorSource::mapColor(const QColor& requested, QColor& toDraw) {
  // Black is drawn as black with neutral scaling, unless the product keeps its reference colour;
  // then it is white scaled by zero fractions like other colours.
  if (requested == QColor(Qt::black) && !Product::keepsUniformityReferenceColor()) {
    toDraw = QColor(Qt::black);
    return sendColor(1.0f, 1.0f, 1.0f);
  }
  toDraw = QColor(Qt::white);
  return sendColor(float(requested.redF()), float(requested.greenF()), float(requested.blueF()));
}

bool UniformityColorSource::sendColor(float red, float green, float blue) {
  logDisplayInfo(QString(120, QLatin1Char('=')));
  logDisplayInfo(QStringLiteral("Uniformity Color Sent is %0\t%1\t%2\n").arg(red).arg(green).arg(blue));
  ColorCalibrator* calibrator = ColorCalibrator::getInstance();
  if (!calibrator)
    throw Exception(QStringLiteral("ColorCalibrator failed to get instance."));
  // The function stays off while its table changes and comes back as the last step, so an
  // exception in between leaves it off.
  if (!calibrator->setUniformity(false))
    throw Exception(QStringLiteral("setUniformity(false) failed."));
  if (!started_) {
    if (!calibrator->uniformityStart())
      throw Exception(QStringLiteral("uniformityStart failed."));
    if (!calibrator->uniformitySetGridSize(1, 1))
      throw Exception(QStringLiteral("uniformitySetGridSize failed."));
    if (!calibrator->uniformityDeviceGridSize(uniformitysource::gridRows, uniformitysource::gridColumns))
      throw Exception(QStringLiteral("uniformityDeviceGridSize failed."));
  }
  // Needs the device grid queried above; a 5 by 5 grid yields 25 cells and 75 values.
  const int cells = uniformitysource::gridRows * uniformitysource::gridColumns;
  std::vector<uint16_t> scaling;
  scaling.reserve(size_t(cells > 0 ? cells : 0) * 3);
  const bool offsets = Product::scalesUniformityPatchColors();
  const auto value = offsets ? uniformitysource::offsetValue : uniformitysource::factorValue;
  for (int cell = 0; cell < cells; ++cell) {
    scaling.push_back(value(red));
    scaling.push_back(value(green));
    scaling.push_back(value(blue));
    // One log line is enough because the cells are identical.
    if (cell == 0 && !offsets)
      logDisplayInfo(QStringLiteral("Uniformity Color Value sent is %0\t%1\t%2\n")
                         .arg(scaling[0])
                         .arg(scaling[1])
                         .arg(scaling[2]));
  }
  if (!calibrator->uniformitySetScaling(scaling))
    throw Exception(QStringLiteral("uniformitySetScaling failed."));
  if (!calibrator->uniformitySave())
    throw Exception(QStringLiteral("uniformitySave failed."));
  if (!calibrator->setUniformity(true))
    throw Exception(QStringLiteral("setUniformity(true) failed."));
  return true;
}

bool UniformityColorSource::setUniformity(bool on) {
  // A missing calibrator counts as a refusal here, whereas sendColor() raises an exception for it.
  ColorCalibrator* calibrator = ColorCalibrator::getInstance();
  if (calibrator && calibrator->setUniformity(on))
    return true;
  logDisplayError(LOG_LOCATION, QStringLiteral("setUniformity(%1) failed.").arg(on ? 1 : 0));
  return false;
}
