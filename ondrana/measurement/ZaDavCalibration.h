#pragma once
// The handheld's calibration page: the instrument on its white plate with a
// reflection below and one instruction line. The third generation shows its
// own picture.

#include "DeviceBaseCalibration.h"

class QLabel;
class QVBoxLayout;
class ReflectionContainerWidget;

class ZaDavCalibration : public DeviceBaseCalibration {
 public:
  explicit ZaDavCalibration(QWidget* parent = nullptr);

  // The form, built in code with the object names of the page.
  struct Form {
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* mainWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    ReflectionContainerWidget* ZaDavCalReflWidget = nullptr;
    QLabel* secondDisplayInstructionsLabel = nullptr;
  };
  const Form& form() const { return ui_; }

  // The smallest area the picture is scaled for.
  static QSize minimumPictureSize() { return {350, 200}; }

 protected:
  void updateCalibrationView() override;
  // Loads the full-size picture for the connected instrument.
  virtual void updateCalibrationPicture();
  void resizeEvent(QResizeEvent* event) override;

 private:
  Form ui_;
};

class ZaDav3Calibration : public ZaDavCalibration {
 public:
  using ZaDavCalibration::ZaDavCalibration;

 protected:
  void updateCalibrationPicture() override;
};

namespace handheldpages {
// The picture scaled into the container's content area, at least 350 x 200,
// keeping its aspect; shown in the label with the reflection repainted.
QPixmap showScaled(const QPixmap& picture, ReflectionContainerWidget* container, QLabel* label);
// Whether the first- and second-generation handheld connected is of the
// second generation (hardware revision E to Z).
bool secondGenerationHandheldConnected();
// The page pictures of the handhelds, once per process.
void registerHandheldImages();
}  // namespace handheldpages
