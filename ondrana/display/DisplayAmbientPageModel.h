#pragma once
// The ambient-light page's model: stores the room's illuminance of a reading
// in the display options.

#include <QObject>

class DisplayProfileOptionsInfo;

namespace KvCT {
class MeasuredColorValue;
}

class DisplayAmbientPageModel : public QObject {
  Q_OBJECT
 public:
  explicit DisplayAmbientPageModel(DisplayProfileOptionsInfo* options, QObject* parent = nullptr);

  // False, options unchanged, when the reading carries no lux.
  bool setLux(const KvCT::MeasuredColorValue& reading);
  int displayIndex() const;

 private:
  DisplayProfileOptionsInfo* options_;
};
