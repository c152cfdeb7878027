#pragma once
// The measuring loop shared by the white point and brightness pages: red,
// green and blue once each, then white again and again. After blue the
// measured primaries go to the page's pre-calibration model and Next is
// offered; after every white reading the page's own evaluation runs.

#include "core/Patch.h"
#include "core/PatchList.h"

#include <QColor>
#include <QObject>
#include <QString>

class DisplayProfileOptionsInfo;
class PreCalBaseModel;

namespace KvCT {
class MeasuredColorValue;
class XYZColorValue;
}  // namespace KvCT

// The patch's RGB target as a screen colour; black without one.
QColor patchScreenColour(const KvCT::Patch& patch);
// Gives the patch a copy of the reading as its emissive measured colour,
// replacing an earlier one.
void setEmissiveReading(KvCT::Patch& patch, const KvCT::MeasuredColorValue& reading);
// The patch's emissive XYZ reading; null when it has none.
KvCT::XYZColorValue* emissiveXYZ(const KvCT::Patch& patch);

class DisplayPreCalLoopModel : public QObject {
  Q_OBJECT
 public:
  DisplayPreCalLoopModel(DisplayProfileOptionsInfo* options, PreCalBaseModel* preCal,
                         const KvCT::PatchList_t& primaries, QObject* parent = nullptr);

  int index() const { return index_; }
  int displayIndex() const;
  QColor currentPatchColour() const;
  // Stores the reading at the current place and advances; false stops the loop.
  bool processMeasurement(const KvCT::MeasuredColorValue& reading);
  const KvCT::PatchList_t& primariesPatches() const { return primaries_; }
  const KvCT::Patch& whitePatch() const { return white_; }
  DisplayProfileOptionsInfo* options() const { return options_; }
  // The pre-calibration model the loop hands the primaries to.
  PreCalBaseModel* preCalModel() const { return preCal_; }

 public slots:
  virtual void onPageShown();
  virtual bool onMeasurementThreadFinished();

 signals:
  void sgEnableNextButton(bool enable);

 protected:
  // After each white reading.
  virtual void evaluateWhite() = 0;
  // The heading of the primaries' log lines.
  virtual QString primariesHeading() const = 0;

  DisplayProfileOptionsInfo* options_;
  PreCalBaseModel* preCal_;
  KvCT::PatchList_t primaries_;
  KvCT::Patch white_;
  int index_ = 0;
  bool stopRequested_ = false;

 private:
  void logPrimaries() const;
};
