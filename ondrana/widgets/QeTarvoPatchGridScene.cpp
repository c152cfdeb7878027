#include "widgets/QeTarvoPatchGridScene.h"

#include "core/Patch.h"
#include "core/TestChartInfo.h"
#include "widgets/PatchControlItem.h"
#include "widgets/TarvoIndicatorItem.h"
#include "settings/Utilities.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPixmap>

#include <algorithm>
#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initTarvoImages() { Q_INIT_RESOURCE(TarvoImages); }

namespace {

void tarvoRegisterImages() {
  static std::once_flag once;
  std::call_once(once, initTarvoImages);
}

const char* const kTarvoTopLeftPicture = ":/Qeg2style/Devices/QeTarvo-Positioning-helper-topleft-8x.png";
const char* const kTarvoBottomLeftPicture = ":/Qeg2style/Devices/QeTarvo-Positioning-helper-bottomleft-8x.png";
const char* const kTarvoBottomRightPicture = ":/Qeg2style/Devices/QeTarvo-Positioning-helper-bottomright-8x.png";

// Offsets are tuned for the full-size pictures; scaled pictures shift by a
// factor a little off the scale itself.
double tarvoFactor(double scale, double shift) { return scale == 1.0 ? 1.0 : scale + shift; }

}  // namespace

QeTarvoPatchGridScene::QeTarvoPatchGridScene(QObject* parent) : PatchGridScene(parent) { tarvoRegisterImages(); }

void QeTarvoPatchGridScene::clearScene() {
  PatchGridScene::clearScene();
  drawnColumns_ = 0;
  veil_ = nullptr;
  topLeftMarker_ = nullptr;
  bottomLeftMarker_ = nullptr;
  bottomRightMarker_ = nullptr;
}

double QeTarvoPatchGridScene::markerScaleFor(int gridWidth, int pictureWidth) {
  if (pictureWidth <= 0 || gridWidth >= pictureWidth)
    return 1.0;
  const int target = gridWidth >= 500 ? gridWidth : 500;
  return double(target) / double(pictureWidth);
}

void QeTarvoPatchGridScene::removeMarkerItems() {
  // A page drawn over an earlier one must not keep that page's veil and
  // markers (possibly shown) under the new ones.
  delete veil_;
  delete topLeftMarker_;
  delete bottomLeftMarker_;
  delete bottomRightMarker_;
  veil_ = nullptr;
  topLeftMarker_ = nullptr;
  bottomLeftMarker_ = nullptr;
  bottomRightMarker_ = nullptr;
}

void QeTarvoPatchGridScene::drawPage(TestChartInfo* chart, int page, const QString& collection, bool measuredOnly) {
  if (!chart)
    return;
  removeMarkerItems();
  PatchGridScene::drawPage(chart, page, collection, measuredOnly);

  // The columns the drawn list's patches take on its pages: the chart's
  // count can be another list's (the film pages share their record with
  // the light box's template), and the veil and the corners belong to the
  // patches drawn. Counts stay -1 when the chart gives no layout; the veil
  // is empty then.
  int columns = std::max(0, columnCount());
  const int rows = std::max(0, rowCount());
  int lastColumn = -1;
  for (const KvCT::Patch& patch : chart->getCollectionPatches(collection))
    lastColumn = std::max(lastColumn, patch.location().column());
  if (lastColumn >= 0)
    columns = std::min(columns, lastColumn + 1);
  drawnColumns_ = columns;
  veil_ = new QGraphicsRectItem(90, 90, columns * 100, rows * 100);
  veil_->setBrush(QBrush(Qt::white, Qt::SolidPattern));
  veil_->setOpacity(0.5);
  veil_->setVisible(false);
  addItem(veil_);

  const QString text = tr("Target the cross hairs on the QeTarvo arm\nto this patch and press the measure\nbutton of the "
                          "ZaDav device.\n");

  markerScale_ = 1.0;
  QPixmap topLeft(QString::fromLatin1(kTarvoTopLeftPicture));
  QPixmap bottomLeft(QString::fromLatin1(kTarvoBottomLeftPicture));
  QPixmap bottomRight(QString::fromLatin1(kTarvoBottomRightPicture));
  const int gridWidth = columns * 100;
  if (gridWidth < topLeft.width()) {
    const int target = gridWidth >= 500 ? gridWidth : 500;
    markerScale_ = markerScaleFor(gridWidth, topLeft.width());
    topLeft = topLeft.scaledToWidth(target, Qt::FastTransformation);
    if (!bottomLeft.isNull())
      bottomLeft = bottomLeft.scaledToWidth(target, Qt::FastTransformation);
    if (!bottomRight.isNull())
      bottomRight = bottomRight.scaledToWidth(target, Qt::FastTransformation);
  }

  topLeftMarker_ = new TarvoIndicatorItem(topLeft, text, 0, markerScale_);
  bottomLeftMarker_ = new TarvoIndicatorItem(bottomLeft, text, 2, markerScale_);
  bottomRightMarker_ = new TarvoIndicatorItem(bottomRight, text, 1, markerScale_);
  for (TarvoIndicatorItem* marker : {topLeftMarker_, bottomLeftMarker_, bottomRightMarker_}) {
    marker->setVisible(false);
    addItem(marker);
  }
}

TarvoIndicatorItem* QeTarvoPatchGridScene::markerOfKind(int kind) const {
  switch (kind) {
    case 0:
      return topLeftMarker_;
    case 1:
      return bottomRightMarker_;
    case 2:
      return bottomLeftMarker_;
    default:
      return nullptr;
  }
}

void QeTarvoPatchGridScene::showCorner(TarvoIndicatorItem* shown, int row, int column, int kind) {
  // Before a page is drawn there is nothing to show; the run loop is still
  // pumped, as the table waits either way.
  if (veil_)
    veil_->setVisible(true);
  for (TarvoIndicatorItem* marker : {topLeftMarker_, bottomLeftMarker_, bottomRightMarker_}) {
    if (marker)
      marker->setVisible(marker == shown);
  }
  positionMarker(row, column, kind);
  Utilities::pumpDeviceEvents();
}

void QeTarvoPatchGridScene::showFirstCornerMarkers() { showCorner(topLeftMarker_, 1, 1, 0); }

void QeTarvoPatchGridScene::showSecondCornerMarkers() { showCorner(bottomLeftMarker_, rowCount(), 1, 2); }

void QeTarvoPatchGridScene::showThirdCornerMarkers() {
  showCorner(bottomRightMarker_, rowCount(), drawnColumns_, 1);
}

void QeTarvoPatchGridScene::hideMarkers() {
  if (veil_)
    veil_->setVisible(false);
  for (TarvoIndicatorItem* marker : {topLeftMarker_, bottomLeftMarker_, bottomRightMarker_}) {
    if (marker)
      marker->setVisible(false);
  }
}

void QeTarvoPatchGridScene::positionMarker(int row, int column, int kind) {
  TarvoIndicatorItem* marker = markerOfKind(kind);
  if (!marker)
    return;
  // Topmost first: later items lie on top, so on a full row the last column
  // is found, and on a short last row the column before it.
  PatchControlItem* match = nullptr;
  bool secondToLast = false;
  const QList<QGraphicsItem*> all = items(Qt::DescendingOrder);
  for (QGraphicsItem* item : all) {
    auto* patchItem = dynamic_cast<PatchControlItem*>(item);
    if (!patchItem || !patchItem->patch())
      continue;
    const KvCT::PatchLocation& location = patchItem->patch()->location();
    if (location.row() != row - 1)
      continue;
    if (location.column() == column - 1 || location.column() == column - 2) {
      match = patchItem;
      secondToLast = location.column() == column - 2;
      break;
    }
  }
  if (!match)
    return;

  const QPointF p = match->scenePos();
  const double s = markerScale_;
  if (kind == 0) {
    const double f = tarvoFactor(s, -0.3);
    marker->setPos(p + f * QPointF(-50, -120));
  } else if (kind == 2) {
    const double f = tarvoFactor(s, -0.1);
    marker->setPos(p + f * QPointF(-50, -310));
  } else {
    const double a = tarvoFactor(s, -0.1);
    const double b = tarvoFactor(s, 0.2);
    const double h = secondToLast ? -270 * b : -150 * b;
    marker->setPos(p.x() - (h + marker->picture().width()), p.y() - 310 * a);
  }
}
