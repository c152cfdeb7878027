#pragma once
// The custom patch page: checks a dropped measurement file, hands it to its
// model and tells the user when the file is refused.

#include "widgets/GenericPatchSetView.h"

class CustomPatchSetModel;

class CustomPatchSetView : public GenericPatchSetView {
  Q_OBJECT
 public:
  // The model is not owned.
  explicit CustomPatchSetView(CustomPatchSetModel* model, QWidget* parent = nullptr);

  // True when the model accepted the file; otherwise a warning names why.
  bool loadDroppedMeasurement(const QString& path);

 private:
  CustomPatchSetModel* customModel_;
};
