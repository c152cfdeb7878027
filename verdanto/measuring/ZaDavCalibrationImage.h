#pragma once
// The picture beside the handheld's calibration instructions: the cradle of
// the generation used last. Every open picture is kept in one shared list so
// that all of them change when another generation turns up.

#include "kvCanvas.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

class ZaDavCalibrationImage : public kvCanvas {
  Q_OBJECT
 public:
  explicit ZaDavCalibrationImage(QWidget* parent = nullptr);
  ~ZaDavCalibrationImage() override;

  // Takes the picture of the current model code; loads only when its name changed.
  void getImage();
  // getImage on every open picture, first opened first.
  static void updateImages();
  // The picture's name for a model code of KvDeviceHelper::LastUsedZaDav;
  // empty (no picture) for a code the program does not know.
  static QString pictureNameFor(int64_t model);

  // The open pictures, in the order they opened.
  static std::vector<ZaDavCalibrationImage*> ZaDavCalibrationImages;

  QString lastImage;
  QImage backdrop() const { return backdrop_; }

 protected:
  void Open() override;
  void Close() override;
  void Paint(QPainter& g) override;

 private:
  void leaveList();
  QImage backdrop_;
};
