#pragma once
// The instrument banner of the measurement pages: a picture of the
// instrument state beside a bold status text.

#include <QString>
#include <QWidget>

class QLabel;

class TitleWidget : public QWidget {
  Q_OBJECT
 public:
  explicit TitleWidget(QWidget* parent = nullptr);

  // A missing picture leaves the picture label empty.
  void setDevice(const QString& picturePath, const QString& text);
  void setText(const QString& text);
  QString text() const;

  QLabel* pictureLabel() const { return picture_; }
  QLabel* textLabel() const { return text_; }

 private:
  QLabel* picture_ = nullptr;
  QLabel* text_ = nullptr;
};
