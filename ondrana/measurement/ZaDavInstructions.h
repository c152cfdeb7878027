#pragma once
// The handheld's instructions page before measuring: how the chart and the
// instrument lie, with a reflection below, and a paragraph of instructions.
// Picture and text follow the chart's measurement device.

#include "measurement/ZaDavCalibration.h"

#include <QPixmap>
#include <QWidget>

class MeasurementModel;
class QLabel;
class QVBoxLayout;
class ReflectionContainerWidget;

class ZaDavInstructions : public QWidget {
  Q_OBJECT
 public:
  explicit ZaDavInstructions(MeasurementModel* model, QWidget* parent = nullptr);

  // The form: "widget_5" holds "ZaDavMeasureReflWidget" in
  // "verticalLayout_23".
  const handheldpages::PictureForm& form() const { return ui_; }

  void setModel(MeasurementModel* model) { model_ = model; }
  void setInstructionsText(const QString& deviceName);

  const QPixmap& picture() const { return picture_; }
  const QPixmap& scaledPicture() const { return scaledPicture_; }
  const QPixmap& scannerPicture() const { return scannerPicture_; }
  const QPixmap& secondGenerationPicture() const { return secondGenerationPicture_; }
  const QPixmap& thirdGenerationPicture() const { return thirdGenerationPicture_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  handheldpages::PictureForm ui_;
  MeasurementModel* model_ = nullptr;
  QPixmap picture_;
  QPixmap scaledPicture_;
  QLabel* pictureLabel_ = nullptr;
  QPixmap scannerPicture_;
  QPixmap secondGenerationPicture_;
  QPixmap thirdGenerationPicture_;
};
