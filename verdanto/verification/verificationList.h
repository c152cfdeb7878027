#pragma once
// The pop-up of verification references for the profile review: "None", then
// one row per ".reference" file of the configuration's and the user's
// "References/ZaDav" folders, each row tagged with its loaded chart.

#include "kvPopupMenu.h"

#include <QString>

class verificationList : public kvPopupMenu {
  Q_OBJECT
 public:
  explicit verificationList(QWidget* parent = nullptr);
  ~verificationList() override;

  // True only while updateList rebuilds the rows.
  bool busy() const { return busy_; }
  // Rebuilds the rows from the reference folders and selects the row of the
  // text selected before ("None" when it is gone), telling the host nothing.
  void updateList();

 signals:
  // The selection was assigned outside a rebuild.
  void selectionChanged();

 private:
  // Loads one reference file and appends its row; a file that gives no chart
  // or no first tolerance set adds no row.
  void addItemToList(const QString& file);
  void onChange();

  bool busy_ = false;
};
