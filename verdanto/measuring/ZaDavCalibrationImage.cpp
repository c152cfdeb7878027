#include "ZaDavCalibrationImage.h"

#include "GraphicsLibrary.h"
#include "KvDeviceHelper.h"

#include <QPainter>

#include <algorithm>

std::vector<ZaDavCalibrationImage*> ZaDavCalibrationImage::ZaDavCalibrationImages;

ZaDavCalibrationImage::ZaDavCalibrationImage(QWidget* parent) : kvCanvas(parent) { setTransparent(true); }

ZaDavCalibrationImage::~ZaDavCalibrationImage() {
  // Gone without its close event: the shared list must not keep a dead picture.
  leaveList();
}

QString ZaDavCalibrationImage::pictureNameFor(int64_t model) {
  switch (model) {
    case 0:  // no handheld seen yet: the current generation's cradle
    case 2: return QStringLiteral("Qe2Calibration");
    case 1: return QStringLiteral("QeCalibration");
    case 3: return QStringLiteral("Qe3Calibration");
    default: return QString();
  }
}

void ZaDavCalibrationImage::getImage() {
  const QString name = pictureNameFor(KvDeviceHelper::LastUsedZaDav);
  if (name == lastImage)
    return;
  lastImage = name;
  backdrop_ = name.isEmpty() ? QImage() : GraphicsLibrary::NamedImage(name, QStringLiteral("measurement display"));
  redraw();
}

void ZaDavCalibrationImage::updateImages() {
  // By index: a picture's refresh never opens or closes another, but the list
  // is read afresh at each step all the same.
  for (size_t i = 0; i < ZaDavCalibrationImages.size(); ++i)
    ZaDavCalibrationImages[i]->getImage();
}

void ZaDavCalibrationImage::Open() {
  getImage();
  ZaDavCalibrationImages.push_back(this);
}

void ZaDavCalibrationImage::Close() { leaveList(); }

void ZaDavCalibrationImage::leaveList() {
  auto& list = ZaDavCalibrationImages;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void ZaDavCalibrationImage::Paint(QPainter& g) {
  if (!backdrop_.isNull())
    g.drawImage(0, 0, backdrop_);
}
