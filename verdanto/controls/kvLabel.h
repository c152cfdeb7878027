#pragma once
// The label in the skin's font, with a free tag slot.

#include "kvTag.h"

#include <QLabel>

class kvLabel : public QLabel {
  Q_OBJECT
 public:
  explicit kvLabel(QWidget* parent = nullptr);
  explicit kvLabel(const QString& text, QWidget* parent = nullptr);

  // A line of white text on whatever lies behind it, greyed while disabled;
  // `bold` for headings. The skin's font is applied when the label opens.
  static kvLabel* white(const QString& text, QWidget* parent, const QRect& geometry = {}, bool bold = false);

  static void Setup();
  // `base` in the skin's face at its size, as labels draw their text; the
  // text fields the labels caption take it too.
  static QFont skinFont(QFont base);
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
