#pragma once
// The filter window of the serial handheld instrument: every choice in its
// pop-up goes to the instrument at once; a refused one is taken back.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class OculaWindow : public QDialog {
  Q_OBJECT
 public:
  explicit OculaWindow(QWidget* parent = nullptr);

  // True while the window itself changes the pop-up's selection.
  bool isSettingUp = true;

  QComboBox* PopupMenu1() const { return popup_; }
  QLabel* StaticText1() const { return label_; }
  QPushButton* PushButton1() const { return ok_; }

  void PopupMenu1_Open();
  void PopupMenu1_Change();
  void PushButton1_Action();

 private:
  void selectCode(qint64 code);
  QComboBox* popup_;
  QLabel* label_;
  QPushButton* ok_;
};
