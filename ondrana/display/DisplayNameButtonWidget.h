#pragma once
// A button that shows a display's name above an inner push button; a press
// on the inner button acts as a press on the whole widget.

#include <QAbstractButton>
#include <QString>

class QLabel;
class QPushButton;

class DisplayNameButtonWidget : public QAbstractButton {
  Q_OBJECT
 public:
  explicit DisplayNameButtonWidget(QWidget* parent = nullptr);
  ~DisplayNameButtonWidget() override;

  QString displayName() const { return displayName_; }
  // Stores the name and repaints; the label shows it when painted.
  void setDisplayName(const QString& name);
  QLabel* displayNameLabel() const { return displayNameLabel_; }
  QPushButton* displayButton() const { return displayButton_; }

 public slots:
  void onClicked(bool isChecked);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* displayNameLabel_ = nullptr;
  QPushButton* displayButton_ = nullptr;
  QString displayName_;
};
