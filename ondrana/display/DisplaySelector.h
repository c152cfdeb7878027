#pragma once
// Which display the display pages work on. The display picker fills the list
// of display identifiers and selects one; the colorimeter asks it for the
// correction matrix remembered for that display.

#include <QString>
#include <QStringList>

class DisplaySelector {
 public:
  // The process-wide selector, made on first use with no display selected.
  static DisplaySelector* instance();

  void setDisplayIds(const QStringList& ids);
  QStringList displayIds() const { return ids_; }
  // -1 selects none.
  void setSelectedIndex(int index) { selected_ = index; }
  int selectedIndex() const { return selected_; }

  // The correction-matrix key stored for the selected display under
  // "CalibrationMatrix"; empty when none is selected or the index is out of
  // range.
  QString selectedDisplayName() const;

 private:
  DisplaySelector() = default;
  QStringList ids_;
  int selected_ = -1;
};
