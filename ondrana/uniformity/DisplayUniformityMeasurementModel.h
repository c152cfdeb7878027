#pragma once
// The uniformity measurement page's model: the process-wide access point to
// the shared uniformity settings.

#include "DisplayUniformityInfo.h"
#include "Patch.h"

#include <QList>
#include <QObject>

class DisplayUniformityMeasurementModel : public QObject {
  Q_OBJECT
 public:
  // The settings are not owned.
  explicit DisplayUniformityMeasurementModel(DisplayUniformityInfo* info, QObject* parent = nullptr);

  DisplayUniformityInfo* info() const { return info_; }
  int displayIndex() const { return info_->displayIndex; }
  QList<QMap<int, KvCT::Patch>>& measurements() { return info_->measurements; }
  // A set read from an older uniformity file: exactly 9 measurements, else
  // an error line in the main log. The list is not stored.
  bool checkMeasurementSet(const QList<KvCT::Patch*>& patches) const;
  // The main frame calls it by name when a display workflow starts.
  Q_INVOKABLE void reset() { info_->reset(); }

 private:
  DisplayUniformityInfo* info_;
};
