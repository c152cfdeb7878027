#pragma once
// The handheld's instructions page before measuring: how the chart and the
// instrument lie, with a reflection below, and a paragraph of instructions.
// Picture and text follow the chart's measurement device.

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

  struct Form {
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* mainWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QWidget* widget_5 = nullptr;
    QVBoxLayout* verticalLayout_23 = nullptr;
    ReflectionContainerWidget* ZaDavMeasureReflWidget = nullptr;
    QLabel* secondDisplayInstructionsLabel = nullptr;
  };
  const Form& form() const { return ui_; }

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
  Form ui_;
  MeasurementModel* model_ = nullptr;
  QPixmap picture_;
  QPixmap scaledPicture_;
  QLabel* pictureLabel_ = nullptr;
  QPixmap scannerPicture_;
  QPixmap secondGenerationPicture_;
  QPixmap thirdGenerationPicture_;
};
