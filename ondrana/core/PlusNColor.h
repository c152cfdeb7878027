#pragma once
// One extra ink of a CMYK+N printer: its name, its L*a*b* colour and the
// settings the engine uses to generate it. Copying copies the seven fields,
// nothing of the QObject part.

#include "core/LabColorValue.h"

#include <QObject>
#include <QString>

class PlusNColor : public QObject {
 public:
  PlusNColor();
  PlusNColor(int channelNumber, const QString& name, double L, double a, double b);
  PlusNColor(int channelNumber, const QString& name, const KvCT::LabColorValue& lab);
  PlusNColor(const PlusNColor& other);
  PlusNColor& operator=(const PlusNColor& other);
  ~PlusNColor() override;

  QString getName() const { return name_; }
  void setName(const QString& name) { name_ = name; }
  int getChannelNumber() const { return channelNumber_; }
  void setChannelNumber(int channel) { channelNumber_ = channel; }

  // Illuminant 1, observer 0.
  KvCT::LabColorValue lab;
  // The ink's generation: neutral amount, hue likeness, which curve (0 to 3)
  // and whether the gamut is preserved.
  double neutralAmount = 50;
  double hueLikeness = 50;
  int separationsRange = 2;
  bool preserveGamut = true;

 private:
  QString name_;
  int channelNumber_ = -1;  // 1 to 4 once in a set
};
