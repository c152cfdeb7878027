#pragma once
// The contrast clip test's model: white, grey 242, white, grey, white, grey,
// one reading each; the last pair decides whether the grey stays below white
// and the result goes into the display options.

#include "core/PatchList.h"

#include <QColor>
#include <QObject>

class DisplayProfileOptionsInfo;
class PreCalContrastModel;

namespace KvCT {
class MeasuredColorValue;
}

class DisplayContrastClipTestModel : public QObject {
  Q_OBJECT
 public:
  DisplayContrastClipTestModel(DisplayProfileOptionsInfo* options, PreCalContrastModel* preCal,
                               QObject* parent = nullptr);

  // The monitor is adjusted in this run (over DDC or by hand) and its
  // contrast is among the controls to adjust.
  bool shouldRun() const;
  int displayIndex() const;
  PreCalContrastModel* preCalModel() const { return preCal_; }
  // Works over another pre-calibration model from now on (not owned).
  void setPreCalModel(PreCalContrastModel* preCal) { preCal_ = preCal; }
  int index() const { return index_; }
  QColor currentPatchColor() const;
  const KvCT::PatchList_t& patches() const { return patches_; }
  // True while another patch is to be measured.
  bool addMeasurement(const KvCT::MeasuredColorValue& reading);

 public slots:
  virtual void onPageShown();

 signals:
  void sgClipTestComplete();

 private:
  DisplayProfileOptionsInfo* options_;
  PreCalContrastModel* preCal_;
  KvCT::PatchList_t patches_;
  int index_ = 0;
};
