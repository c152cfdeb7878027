#pragma once
// Which display the display pages work on. The display picker fills the list
// of display identifiers and selects one; the colorimeter asks it for the
// correction matrix remembered for that display.

#include "engine/VantorSDKWrapper.h"

#include <QList>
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

  // The connected displays as the picker delivered them; their names become
  // the display identifiers, and the device records learn which displays
  // are connected (also when the list is the one already held).
  void setDisplays(const QList<DisplayInfo>& displays);
  QList<DisplayInfo>& displays() { return displays_; }
  // The calibration matrix (display technology) of a listed display, kept
  // in its device record under "CalibrationMatrix"; an index off the list
  // or an empty name changes nothing.
  void setCalibrationMatrix(int index, const QString& matrixName);
  // Empty for an index off the list.
  QString calibrationMatrix(int index) const;
  QString selectedCalibrationMatrix() const { return calibrationMatrix(selected_); }
  void setTechnologyKey(int index, const QString& key) { setCalibrationMatrix(index, key); }
  QString technologyKey(int index) const { return calibrationMatrix(index); }
  QString selectedTechnologyKey() const { return selectedCalibrationMatrix(); }

 private:
  DisplaySelector() = default;
  QStringList ids_;
  QList<DisplayInfo> displays_;
  int selected_ = -1;
};
