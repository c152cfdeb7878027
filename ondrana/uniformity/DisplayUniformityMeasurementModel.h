#pragma once
// The uniformity measurement page's model: the process-wide access point to
// the shared uniformity settings.

#include "core/Patch.h"
#include "formats/cxf3/UniformityMeasurementSet.h"
#include "display/DisplayUniformityInfo.h"

#include <QList>
#include <QObject>

class DisplayUniformityMeasurementModel : public QObject, public UniformityMeasurementSet {
  Q_OBJECT
 public:
  // The settings are not owned.
  explicit DisplayUniformityMeasurementModel(DisplayUniformityInfo* info, QObject* parent = nullptr);

  DisplayUniformityInfo* info() const { return info_; }
  int displayIndex() const { return info_->displayIndex; }
  QList<QMap<int, KvCT::Patch>>& measurements() override { return info_->measurements; }
  // A set read from an older uniformity file: one white measurement per cell
  // of the current grid, else an error line in the main log.
  bool checkMeasurementSet(const QList<KvCT::Patch*>& patches) const override;
  // Puts a checked older set into the list as the white measurements, cell
  // by cell; the plan becomes white only, as such files hold.
  void placeWhiteMeasurements(const QList<KvCT::Patch>& patches) override;
  // For the uniformity documents: the grey levels of the settings, the
  // grid's file folder and name start, the display's name.
  QList<int> grayLevelOrder() const override { return DisplayUniformityInfo::grayLevels().keys(); }
  QString assetFilePrefix() const override;
  QString displayName() const override { return info_->displayName; }
  // The main frame calls it by name when a display workflow starts.
  Q_INVOKABLE void reset() { info_->reset(); }

 public slots:
  // A run that ended well hands the settings on.
  void onMeasurementsDone(bool success) {
    if (success)
      emit sgDisplayUniformityMeasurements(info_);
  }

 signals:
  void sgUpdateView();
  void sgDisplayUniformityMeasurements(DisplayUniformityInfo* info);

 private:
  DisplayUniformityInfo* info_;
};
