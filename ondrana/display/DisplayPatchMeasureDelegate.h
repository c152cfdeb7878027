#pragma once
// What a settings page asks of an instrument measurement panel for one
// reading of a single patch: the texts and patch colour the panel shows, the
// kind of reading, whether a reading is acceptable, and the kept reading
// back through sgKeepMeasurement. The page owns its delegates.

#include <QObject>
#include <QString>

namespace KvCT {
class MeasuredColorValue;
class YxyColorValue;
}  // namespace KvCT

class DisplayPatchMeasureDelegate : public QObject {
  Q_OBJECT
 public:
  ~DisplayPatchMeasureDelegate() override;

  // Shown on the panel's patch-window button when not empty.
  QString patchButtonText() const { return patchButtonText_; }
  void setPatchButtonText(const QString& text) { patchButtonText_ = text; }
  // Shown as the panel's second-display instructions when not empty.
  QString instructions() const { return instructions_; }
  void setInstructions(const QString& text) { instructions_ = text; }
  // The patch window's colour in style-sheet form, e.g. "rgb(0, 0, 0)".
  QString patchColor() const { return patchColor_; }
  void setPatchColor(const QString& color) { patchColor_ = color; }
  // Whether the panel's Save As button may show.
  bool saveEnabled() const { return saveEnabled_; }
  void setSaveEnabled(bool enabled) { saveEnabled_ = enabled; }

  virtual bool isLuminanceMeasurement() const = 0;
  virtual bool isWhitePointMeasurement() const = 0;
  // Whether the reading is acceptable; luminance gets its Y.
  virtual bool acceptsMeasurement(const KvCT::YxyColorValue& value, double& luminance) const = 0;

  void emitKeepMeasurement(KvCT::MeasuredColorValue& measurement) { emit sgKeepMeasurement(measurement); }
  // The current workflow is Basic Display Profiling (type 3).
  static bool isWorkflowType3();

 signals:
  void sgKeepMeasurement(KvCT::MeasuredColorValue& mc);

 protected:
  DisplayPatchMeasureDelegate();

 private:
  QString patchButtonText_;
  QString instructions_;
  QString patchColor_;
  bool saveEnabled_ = true;
};

// The white point of a display: any reading with a chromaticity.
class WhitePatchMeasureDelegate : public DisplayPatchMeasureDelegate {
  Q_OBJECT
 public:
  WhitePatchMeasureDelegate() = default;
  bool isLuminanceMeasurement() const override { return false; }
  bool isWhitePointMeasurement() const override { return true; }
  bool acceptsMeasurement(const KvCT::YxyColorValue& value, double& luminance) const override;
};

// A display's black: a luminance below 10 cd/m2; never saved.
class BlackLuminanceMeasureDelegate : public DisplayPatchMeasureDelegate {
  Q_OBJECT
 public:
  BlackLuminanceMeasureDelegate();
  bool isLuminanceMeasurement() const override { return true; }
  bool isWhitePointMeasurement() const override { return false; }
  bool acceptsMeasurement(const KvCT::YxyColorValue& value, double& luminance) const override;
};

// A white or a backlight: a luminance above 10 cd/m2.
class WhiteLuminanceMeasureDelegate : public DisplayPatchMeasureDelegate {
  Q_OBJECT
 public:
  WhiteLuminanceMeasureDelegate() = default;
  bool isLuminanceMeasurement() const override { return true; }
  bool isWhitePointMeasurement() const override { return false; }
  bool acceptsMeasurement(const KvCT::YxyColorValue& value, double& luminance) const override;
};
