// The hardware uniformity correction of the grid page's model: the run's
// primaries and every cell's white reading handed to the selected display's
// controller, which computes the monitor's zone scaling and stores it.
#include "uniformity/DisplayUniformityPageModel.h"
#include "display/DisplayControllers.h"

#include "display/BaseDisplayController.h"
#include "core/ColorValue.h"
#include "display/DisplayMeasurementModel.h"
#include "display/DisplayUniformityInfo.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/OverrideCursor.h"

#include <QWidget>

#include <vector>

namespace uniformitycorrection {

[[noreturn]] void fail(const char* text) { throw Exception(QString::fromUtf8(text)); }

// The first emissive reading of the patch that holds an XYZ value.
KvCT::ColorValue* emissiveXyz(const KvCT::Patch& patch) {
  for (int i = 0; i < patch.measuredColorCount(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* xyz = nullptr;
    if (patch.measuredColorByIndex(i, measured) && measured &&
        measured->measurementCondition() == eIlluminationEmissive && measured->colorValue(KvCT::KvCS_XYZ, xyz) &&
        xyz)
      return xyz;
  }
  return nullptr;
}

}  // namespace uniformitycorrection

bool DisplayUniformityPageModel::gridSize(int& rows, int& columns) const {
  const int kind = uniformityInfo_ ? uniformityInfo_->gridKind() : -1;
  if (kind == -1)
    return false;
  if (kind != 0 && kind != 1) {
    logDisplayError(LOG_LOCATION, QStringLiteral("This should never happen."));
    return false;
  }
  rows = columns = uniformityInfo_->gridSize;
  return true;
}

bool DisplayUniformityPageModel::collectGridMeasurements(QVector<_KvColor*>& targets,
                                                         QVector<_KvColor*>& measurements) {
  using uniformitycorrection::fail;
  try {
    int rows = 0;
    int columns = 0;
    if (!gridSize(rows, columns))
      fail("gridSize failed.");
    QList<QMap<int, KvCT::Patch>>& cells = uniformityInfo_->measurements;
    // A list shorter than the grid has cells nobody measured: never read
    // past its end.
    if (cells.size() < rows * columns)
      throw Exception(QString("Uniformity grid measurements: expected %1 cells, got %2.")
                          .arg(rows * columns)
                          .arg(cells.size()));
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        QMap<int, KvCT::Patch>& cell = cells[r * columns + c];
        // Only the white patch goes to the monitor, also when the cells hold
        // three grey levels.
        auto white = cell.find(0);
        KvCT::ColorValue* target = nullptr;
        if (white == cell.end() || !white->targetColor(KvCT::KvCS_RGB, target) || !target)
          fail("Get uniformity grid target color failed.");
        KvCT::ColorValue* reading = uniformitycorrection::emissiveXyz(*white);
        if (!reading)
          fail("Get uniformity grid measurement color failed.");
        targets.append(static_cast<_KvColor*>(*target));
        measurements.append(static_cast<_KvColor*>(*reading));
      }
    }
    return true;
  } catch (const Exception& caught) {
    logDisplayError(LOG_LOCATION, caught.message());
    return false;
  }
}

bool DisplayUniformityPageModel::applyUniformityCorrection() {
  using uniformitycorrection::fail;
  OverrideCursor cursor(Qt::WaitCursor);
  BaseDisplayController* controller = DisplayControllers::forWindow(nullptr);
  std::vector<_KvColor*> primaryTargets;
  std::vector<_KvColor*> primaryMeasurements;
  QVector<_KvColor*> gridTargets;
  QVector<_KvColor*> gridMeasurements;
  // The test patches let the display go after their last patch, before the
  // grid was measured: the monitor is selected again for the correction
  // (selecting it drops what it was handed before) and let go afterwards.
  bool selected = false;
  struct Release {
    BaseDisplayController*& controller;
    bool& selected;
    ~Release() {
      if (selected)
        controller->closeCurrentDisplay();
    }
  } release{controller, selected};
  try {
    // Without a controller nothing can take the correction.
    if (!controller)
      fail("No display controller for uniformity correction.");
    int status = 0;
    selected = controller->setCurrentDisplay(status);
    if (!selected)
      throw Exception(QString("The display could not be selected for uniformity correction (%1).").arg(status));
    // A run without patches has no primaries either.
    if (!measurementModel_ || !measurementModel_->primaryMeasurements(primaryTargets, primaryMeasurements) ||
        primaryTargets.empty())
      fail("Could not get primary measurements for uniformity correction.");
    if (!controller->setUniformityPrimaryMeasurements(QVector<_KvColor*>(primaryTargets.begin(), primaryTargets.end()),
                                                      QVector<_KvColor*>(primaryMeasurements.begin(),
                                                                         primaryMeasurements.end())))
      fail("setUniformityPrimaryMeasurements() failed.");
    if (!collectGridMeasurements(gridTargets, gridMeasurements))
      fail("Could not get grid measurements for uniformity correction.");
    int rows = 0;
    int columns = 0;
    if (!gridSize(rows, columns))
      fail("Uniformity gridSize failed.");
    if (!controller->setUniformityGridMeasurements(rows, columns, gridTargets, gridMeasurements))
      fail("setUniformityGridMeasurements() failed.");
    if (!controller->applyUniformityCorrection())
      fail("applyUniformityCorrection() failed.");
  } catch (const Exception& caught) {
    logDisplayError(LOG_LOCATION, caught.message());
    emit sgUniformityComplete(false);
    return false;
  }
  // Emitted while the wait cursor is still up.
  emit sgUniformityComplete(true);
  return true;
}
