#pragma once
// The "Edit Profile List" dialog of the ICC profile page: up to four extra
// profiles whose gamuts the page shows beside its own, each shown or hidden
// and deleted here. The rows list the used slots in slot order; a new
// profile takes the lowest free slot. The gamuts belong to the page; every
// change takes effect at once, OK and Cancel only close the dialog.

#include <QDialog>
#include <QVector>

class IccProfileView;
class QCheckBox;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QPalette;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace Ui {
class EditProfileListForm {
 public:
  QVBoxLayout* verticalLayout = nullptr;
  QTableWidget* tableWidget = nullptr;
  QLabel* label = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QPushButton* _btnAddGamut = nullptr;
  QPushButton* _btnDeleteGamut = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};
} // namespace Ui

class EditProfileList : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kSlots = 4;

  EditProfileList(IccProfileView* page, QWidget* parent = nullptr);
  ~EditProfileList() override;

  void reset();
  void removeAllRows();
  int firstFreeSlot() const;
  void addRow(int slot, const QString& name, bool shown);
  int slotForRow(int row) const;
  int usedSlotsBefore(int n) const;

  Ui::EditProfileListForm ui;
  QVector<bool> _slotFree;
  QVector<QCheckBox*> _showCheckBoxes;
  QVector<QLabel*> _nameLabels;
  QVector<QHBoxLayout*> _cellLayouts;
  QVector<QWidget*> _cellWidgets;
  QVector<QPalette*> _checkBoxPalettes;

 public slots:
  void on_displayCheckBox_clicked(bool checked);
  void on__btnDeleteGamut_clicked();
  void on__btnAddGamut_clicked();

 private:
  void initSlots();
  void releaseAll();
  void setupTable();
  void releaseSlotWidgets(int slot);

  IccProfileView* _page;
};
