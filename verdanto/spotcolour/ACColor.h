#pragma once
// One colour of the palette-file library: a colour space, its coordinates
// and a name. Coordinates inside the library run 0..1 per channel (Lab as
// L*/100, (a*+128)/255, (b*+128)/255); CopyCoordinates gives them times 100,
// SetCoordinates passes them unscaled. A wrapper without a library colour
// (handle 0) never reaches the library: it answers empty values.

#include "ACString.h"
#include "KvObject.h"
#include "SwatchformModule.h"

#include <QString>
#include <QVector>

#include <memory>

class ACColor : public KvObject {
 public:
  // A new colour; a space the library does not know gives handle 0.
  explicit ACColor(Swatchform::ACColorSpace space);
  // Adds a reference to a colour the library lends.
  explicit ACColor(int64_t handle);
  ~ACColor() override;

  QVector<double> CopyCoordinates() const;
  ACStringPtr CopyName() const;
  Swatchform::ACColorSpace GetColorSpace() const;
  int32_t GetCoordinateCount() const;
  void SetCoordinates(const QVector<double>& values);
  void SetName(const QString& name);

 protected:
  void cleanup() override;
};

using ACColorPtr = std::shared_ptr<ACColor>;
