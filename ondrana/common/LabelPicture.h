#pragma once
// A picture shown in a label: an empty picture clears the label, so that
// nothing of what it showed before stays.

#include <QLabel>
#include <QPixmap>

inline void showLabelPicture(QLabel* label, const QPixmap& picture) {
  if (picture.isNull())
    label->clear();
  else
    label->setPixmap(picture);
}
