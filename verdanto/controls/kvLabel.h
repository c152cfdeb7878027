#pragma once
// The label in the skin's font, with a free tag slot, and the wallpaper that
// draws the skin's wallpaper picture at a page's top-left corner.

#include "kvCanvas.h"
#include "kvTag.h"

#include <QColor>
#include <QImage>
#include <QLabel>

#include <functional>

class kvLabel : public QLabel {
  Q_OBJECT
 public:
  explicit kvLabel(QWidget* parent = nullptr);
  explicit kvLabel(const QString& text, QWidget* parent = nullptr);

  static void Setup();
  static bool hasSetup;
  static QString Font;
  static qint64 Font_Size;

  // The toolkit's Open: once, at the first show unless called earlier.
  void Event_Open();

  bool hasTag() const { return bool(tagData_); }
  kvTag Tag() const { return tagData_; }
  void setTag(const kvTag& value) { tagData_ = value; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool opened_ = false;
  kvTag tagData_;
};

class Wallpaper : public kvCanvas {
  Q_OBJECT
 public:
  explicit Wallpaper(QWidget* parent = nullptr);

  // Asked once at Open; unanswered: black.
  std::function<QColor()> backgroundColour;

  static QImage pic;
  static bool hasLoaded;
  QColor fillColour() const { return fillColour_; }

 protected:
  void Open() override;
  void Paint(QPainter& g) override;

 private:
  QColor fillColour_ = QColor(0, 0, 0);
};
