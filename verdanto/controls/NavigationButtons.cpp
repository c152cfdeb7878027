/*
 * Implements the picture buttons of the navigation: both load their pictures in Open, track a
 * press in isDown_ and emit Action when the release falls inside. They differ in how a state
 * reaches the screen. homebutton stores the chosen picture in shown_ and paints that, while
 * LeftRightButton works out its picture anew at each paint.
 */
#include "NavigationButtons.h"

#include "GraphicsLibrary.h"

#include <QPainter>

namespace {
const QString kGroup = QStringLiteral("navigation");
}

homebutton::homebutton(QWidget* parent) : kvCanvas(parent) {}

void homebutton::Open() {
  setTransparent(true);
  backgroundColour_ = getBackgrounColour ? getBackgrounColour() : QColor(0, 0, 0);
  homePicture = GraphicsLibrary::NamedImage(QStringLiteral("Btn_Home_normal"), kGroup);
  homePictureDisabled = GraphicsLibrary::NamedImage(QStringLiteral("Btn_Home_disabled"), kGroup);
  homePictureDown = GraphicsLibrary::NamedImage(QStringLiteral("Btn_Home_down"), kGroup);
  DoPaint();
}

// Paint draws nothing but shown_, so a change of state becomes visible only through this method.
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
  // A press outside leaves the state alone but is still accepted.
  if (inside(x, y)) {
    isDown_ = true;
    showPicture(homePictureDown);
  }
  return true;  // the release always comes back here
}

void homebutton::MouseUp(int x, int y) {
  isDown_ = false;
  showPicture(homePicture);
  // Dragging out before letting go cancels the click: the button comes up without Action.
  if (inside(x, y))
    emit Action();
}

LeftRightButton::LeftRightButton(QWidget* parent) : kvCanvas(parent) {}

void LeftRightButton::Open() {
  setTransparent(true);
  // Without a callback the direction is 0, which loads the Back pictures; any other answer loads
  // Next.
  const int direction = getDirection ? getDirection() : 0;
  backgroundColour_ = getBackgroundColour ? getBackgroundColour() : QColor(0, 0, 0);
  const QString name = direction == 0 ? QStringLiteral("Back") : QStringLiteral("Next");
  disabledIMG = GraphicsLibrary::NamedImage(QStringLiteral("Btn_%1_disabled").arg(name), kGroup);
  enabledIMG = GraphicsLibrary::NamedImage(QStringLiteral("Btn_%1_normal").arg(name), kGroup);
  downIMG = GraphicsLibrary::NamedImage(QStringLiteral("Btn_%1_down").arg(name), kGroup);
  redraw();
}

void LeftRightButton::toggleEnabled(bool enabled) {
  setEnabled(enabled);
  redraw();
}

QImage LeftRightButton::statePicture() const {
  if (!isEnabled())
    return disabledIMG;
  if (isDown_)
    return downIMG;
  return enabledIMG;
}

void LeftRightButton::Paint(QPainter& g) {
  const QImage picture = statePicture();
  if (!picture.isNull())
    g.drawImage(0, 0, picture);
}

bool LeftRightButton::MouseDown(int x, int y) {
  // Unlike homebutton, a press outside is declined here.
  if (!inside(x, y))
    return false;
  isDown_ = true;
  redraw();
  return true;
}

void LeftRightButton::MouseUp(int x, int y) {
  isDown_ = false;
  redraw();
  if (inside(x, y))
    emit Action();
}
