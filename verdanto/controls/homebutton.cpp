#include "homebutton.h"

#include "GraphicsLibrary.h"

#include <QPainter>

namespace {
const QString kHomeGroup = QStringLiteral("navigation");
}

homebutton::homebutton(QWidget* parent) : kvCanvas(parent) {}

void homebutton::Open() {
  setTransparent(true);
  backgroundColour_ = getBackgrounColour ? getBackgrounColour() : QColor(0, 0, 0);
  homePicture = GraphicsLibrary::NamedImage(QStringLiteral("Btn_Home_normal"), kHomeGroup);
  homePictureDisabled = GraphicsLibrary::NamedImage(QStringLiteral("Btn_Home_disabled"), kHomeGroup);
  homePictureDown = GraphicsLibrary::NamedImage(QStringLiteral("Btn_Home_down"), kHomeGroup);
  DoPaint();
}

void homebutton::showPicture(const QImage& picture) {
  shown_ = picture;
  update();  // the backdrop changed
}

void homebutton::DoPaint() {
  if (!isEnabled())
    showPicture(homePictureDisabled);
  else if (isDown_)
    showPicture(homePictureDown);
  else
    showPicture(homePicture);
}

void homebutton::toggleEnabled(bool enabled) {
  setEnabled(enabled);
  showPicture(enabled ? homePicture : homePictureDisabled);
}

void homebutton::Paint(QPainter& g) {
  if (!shown_.isNull())
    g.drawImage(0, 0, shown_);
}

bool homebutton::MouseDown(int x, int y) {
  if (inside(x, y)) {
    isDown_ = true;
    showPicture(homePictureDown);
  }
  return true;  // the release always comes back here
}

void homebutton::MouseUp(int x, int y) {
  isDown_ = false;
  showPicture(homePicture);
  if (inside(x, y))
    emit Action();
}
