#pragma once
// A patch set taken from a measurement file: the measured colours of the
// file's chart become the targets, converted into the device space of the
// target colour profile.

#include "widgets/BasePatchSetModel.h"

class CustomPatchSetModel : public BasePatchSetModel {
  Q_OBJECT
 public:
  CustomPatchSetModel() = default;

  // True when every patch of the file was converted; on any failure the model
  // keeps the list and name it had.
  bool loadMeasurementFile(const QString& path);
};
