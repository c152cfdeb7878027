#pragma once
// One label of the scanning-table wizard's step list: the steps done and the
// current one are white, the ones to come black, and the current one bold.
// In the skin's font, as every label of the program's pages.

#include "kvLabel.h"

class theStep : public kvLabel {
  Q_OBJECT
 public:
  // An element of the wizard's step list; its index within the list is set
  // before the label is made.
  theStep(int index, QWidget* parent);
  // Element 0 on its own, "Place Page", in its place and colour, added to
  // the container under the control name "theStep".
  explicit theStep(QWidget* parent = nullptr);

  int Index() const { return index_; }
  // White for a step done or under way, black for one to come.
  void setReached(bool reached);
  // Bold for the step under way, so it stands out from the ones done.
  void setCurrent(bool current);
  bool isCurrent() const { return font().bold(); }
  QColor TextColor() const;

 private:
  void shape();
  int index_ = 0;
};
