#pragma once
// The handheld's calibration page: the instrument on its white plate with a
// reflection below and one instruction line. The third generation shows its
// own picture.

#include "measurement/DeviceBaseCalibration.h"

#include <QSizePolicy>

class QLabel;
class QVBoxLayout;
class ReflectionContainerWidget;

namespace handheldpages {
// The handheld pages' form: a picture with its reflection above a grey,
// centred, word-wrapped instruction label. The holder of the reflection and
// its layout carry each page's own object names.
struct PictureForm {
  QVBoxLayout* verticalLayout_2 = nullptr;
  QWidget* mainWidget = nullptr;
  QVBoxLayout* verticalLayout = nullptr;
  QVBoxLayout* verticalLayout_6 = nullptr;
  QWidget* holder = nullptr;
  QVBoxLayout* holderLayout = nullptr;
  ReflectionContainerWidget* reflection = nullptr;
  QLabel* secondDisplayInstructionsLabel = nullptr;
};
struct PictureFormNames {
  const char* holder;
  const char* holderLayout;
  const char* reflection;
  QSizePolicy::Policy spacerPolicy;
  // The instruction label's object name (the compact instrument's
  // calibration page names it differently).
  const char* label = "secondDisplayInstructionsLabel";
};
PictureForm buildPictureForm(QWidget* page, const PictureFormNames& names);
}  // namespace handheldpages

class ZaDavCalibration : public DeviceBaseCalibration {
 public:
  explicit ZaDavCalibration(QWidget* parent = nullptr);

  // The form: "widget" holds "ZaDavCalReflWidget" in "verticalLayout_3".
  const handheldpages::PictureForm& form() const { return ui_; }

  // The smallest area the picture is scaled for.
  static QSize minimumPictureSize() { return {350, 200}; }

 protected:
  void updateCalibrationView() override;
  // Loads the full-size picture for the connected instrument.
  virtual void updateCalibrationPicture();
  void resizeEvent(QResizeEvent* event) override;

 private:
  handheldpages::PictureForm ui_;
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
