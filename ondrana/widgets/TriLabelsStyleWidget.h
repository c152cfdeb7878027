#pragma once
// A selectable tile of three labels (an icon, a text and a tick) used as a
// choice button. A press only reports itself; the owner of a group of tiles
// selects the pressed one and deselects the others.

#include <QFrame>

class QLabel;

class TriLabelsStyleWidget : public QFrame {
  Q_OBJECT
  Q_PROPERTY(bool selected READ selected WRITE setSelected)

 public:
  explicit TriLabelsStyleWidget(QWidget* parent = nullptr);

  bool selected() const { return selected_; }
  // Blue with the tick when selected, grey without it otherwise.
  void setSelected(bool selected);
  // The icon at the path and the text; the tick is cleared.
  void setContent(const QString& iconPath, const QString& text);
  void setPictureAndText(const QString& iconPath, const QString& text) { setContent(iconPath, text); }
  void setLeftIcon(const QString& path);
  void setCentralText(const QString& text);
  void setRightIcon(const QString& path);

  QLabel* leftLabel() const { return leftLabel_; }
  QLabel* centralLabel() const { return centralLabel_; }
  QLabel* rightLabel() const { return rightLabel_; }

 signals:
  void sgSelected(TriLabelsStyleWidget* tile);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  bool selected_ = false;
  QLabel* leftLabel_ = nullptr;
  QLabel* centralLabel_ = nullptr;
  QLabel* rightLabel_ = nullptr;
};
