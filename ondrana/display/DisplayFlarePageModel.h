#pragma once
// The flare page's model: a series of black readings under the room light.
// Five are kept; the sixth completes the series, which then goes with the
// ambient lux to the engine's display profile object and into the run's
// measurement record.

#include <QObject>

#include <memory>
#include <vector>

class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;

namespace KvCT {
class MeasuredColorValue;
}

class DisplayFlarePageModel : public QObject {
  Q_OBJECT
 public:
  static constexpr int kWanted = 5;

  DisplayFlarePageModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* measurement,
                        QObject* parent = nullptr);
  ~DisplayFlarePageModel() override;

  // A new series; readings already handed to the measurement record stay there.
  void reset();
  // True while more readings are wanted.
  bool addFlareMeasurement(const KvCT::MeasuredColorValue& reading);
  int displayIndex() const;
  int count() const { return count_; }

 signals:
  void sgMeasureInProgress(int stored, int wanted);
  void sgFlareMeasurementCompleted(bool success);

 private:
  DisplayProfileOptionsInfo* options_;
  DisplayMeasurementInfo* measurement_;
  int count_ = 0;
  std::vector<std::unique_ptr<KvCT::MeasuredColorValue>> series_;
  // The completed series the measurement record points at: the record does
  // not own its flare readings.
  std::vector<std::unique_ptr<KvCT::MeasuredColorValue>> handed_;
};
