#pragma once
// The contrast page's model: white and grey 242 in turn without end; after
// every pair the contrast level for the page's indicator.

#include "core/PatchList.h"

#include <QColor>
#include <QObject>

class DisplayProfileOptionsInfo;
class PreCalContrastModel;

namespace KvCT {
class MeasuredColorValue;
}

class DisplayMeasurePreCalContrastModel : public QObject {
  Q_OBJECT
 public:
  DisplayMeasurePreCalContrastModel(DisplayProfileOptionsInfo* options, PreCalContrastModel* preCal,
                                    QObject* parent = nullptr);

  // Hand or failed automatic adjustment, the clip test not passed, and a
  // contrast control on the display.
  bool isPageActive() const;
  int displayIndex() const;
  PreCalContrastModel* preCalModel() const { return preCal_; }
  // Works over another pre-calibration model from now on (not owned).
  void setPreCalModel(PreCalContrastModel* preCal) { preCal_ = preCal; }
  int index() const { return index_; }
  QColor currentPatchColour() const;
  bool processMeasurement(const KvCT::MeasuredColorValue& reading);

 public slots:
  virtual void onPageShown();

 signals:
  void sgUpdateContrastIndicator(double level);

 private:
  DisplayProfileOptionsInfo* options_;
  PreCalContrastModel* preCal_;
  int index_ = 0;
  KvCT::PatchList_t patches_;
};
