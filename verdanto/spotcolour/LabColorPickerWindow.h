#pragma once
// A sheet for typing one colour as L*, a*, b*, with a sample that follows
// every change. The result is always a new Lab colour built from the three
// fields, never the caller's own object; Cancel leaves it empty.

#include "KvColorRef.h"

#include <QDialog>

class QPushButton;
class SelfValidating;
class QPainter;
class kvCanvas;

class LabColorPickerWindow : public QDialog {
  Q_OBJECT
 public:
  // The colour's first three coordinates are taken as L*, a*, b*.
  explicit LabColorPickerWindow(const KvColorRefPtr& start, QWidget* parent = nullptr);

  // Read after the window has closed.
  KvColorRefPtr resultColor;

  void UpdateFieldsFromColor(const KvColorRefPtr& colour);
  void UpdateColorFromFields();

  SelfValidating* lField = nullptr;
  SelfValidating* aField = nullptr;
  SelfValidating* bField = nullptr;
  kvCanvas* colorCanvas = nullptr;
  QPushButton* cancelButton = nullptr;
  QPushButton* okButton = nullptr;

  void okButton_Action();
  void cancelButton_Action();
  void reject() override;

  // Shown window-modal over parent; the picked colour, or none after Cancel.
  static KvColorRefPtr pick(QWidget* parent, const KvColorRefPtr& start);

  // The sample: the result's display colour inside a black frame, with a
  // one-point margin left clear.
  void paintSample(QPainter& g) const;
};
