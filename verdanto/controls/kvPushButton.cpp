/*
 * Draws a button from a picture cut into three slices and fits the caption between the two caps.
 * The pictures, colours and cap width are static and loaded by the first construction, while
 * caption, face, size and style belong to each button. Open() loads the default font and then
 * emits Initialization, where a page can apply its own settings. Paint() and wholeCaptionWidth()
 * share captionFont(), so the measured and the drawn widths agree.
 */
#include "kvPushButton.h"

#include "GlobalAccess.h"

#include "GraphicsLibrary.h"
#include "Preferences.h"

#include <QFontMetrics>
#include <QPainter>

bool kvPushButton::HasSetup = false;
QImage kvPushButton::StandardImage;
QImage kvPushButton::HoverImage;
QImage kvPushButton::PushedImage;
QImage kvPushButton::DisabledImage;
QColor kvPushButton::FontColor = QColor(0, 0, 0);
QColor kvPushButton::DisabledFontColor = QColor(0, 0, 0);
int kvPushButton::Inset = 0;

kvPushButton::kvPushButton(QWidget* parent) : kvPressableCanvas(parent) {
  if (!HasSetup)
    Setup();
  redraw();
}

void kvPushButton::Setup() {
  const QString group = QStringLiteral("pushbutton");
  StandardImage = GraphicsLibrary::NamedImage(QStringLiteral("normal"), group);
  // Hovering keeps the standard look.
  HoverImage = GraphicsLibrary::NamedImage(QStringLiteral("normal"), group);
  PushedImage = GraphicsLibrary::NamedImage(QStringLiteral("down"), group);
  DisabledImage = GraphicsLibrary::NamedImage(QStringLiteral("disabled"), group);
  DisabledFontColor = Preferences::gui().ColorValue(QStringLiteral("PushButtonDisabledTextColor"));
  FontColor = Preferences::gui().ColorValue(QStringLiteral("pushButtonTextColor"));
  Inset = 13;
  HasSetup = true;
}

void kvPushButton::setCaption(const QString& caption) {
  text_ = caption;
  redraw();
}
void kvPushButton::setBold(bool value) {
  bold_ = value;
  redraw();
}
void kvPushButton::setItalic(bool value) {
  italic_ = value;
  redraw();
}
void kvPushButton::setUnderline(bool value) {
  underline_ = value;
  redraw();
}
void kvPushButton::setTextFont(const QString& face) {
  textFont_ = face;
  redraw();
}
void kvPushButton::setTextSize(qint64 size) {
  textSize_ = size;
  redraw();
}

// Overwrites face, size, bold and italic, so values set earlier are lost. Initialization goes out
// last, which lets its handlers change these defaults.
void kvPushButton::Open() {
  setTransparent(true);
  bold_ = false;
  italic_ = false;
  textFont_ = Preferences::gui().StringValue(QStringLiteral("UITextFont"));
  textSize_ = Preferences::gui().IntegerValue(QStringLiteral("UITextSize"));
  emit Initialization();
}

QImage kvPushButton::statePicture() const {
  return pictureForState(StandardImage, HoverImage, PushedImage, DisabledImage);
}

// An empty face or a size of 0 or less, such as the initial -1, keeps what the painter's font had.
QFont kvPushButton::captionFont(QFont font) const {
  if (!textFont_.isEmpty())
    font.setFamily(textFont_);
  if (textSize_ > 0)
    font.setPointSize(int(textSize_));
  font.setBold(bold_);
  font.setItalic(italic_);
  font.setUnderline(underline_);
  return font;
}

int kvPushButton::wholeCaptionWidth() const {
  // Measured as Paint draws it: on a picture of the button's size.
  QImage surface = kvTransparentPicture(qMax(1, width()), qMax(1, height()));
  QPainter p(&surface);
  const QFont font = captionFont(p.font());
  // A caption 80 wide with caps of 13 gives 106; at that width Paint() has exactly 80 left and
  // draws it whole.
  return QFontMetrics(font, &surface).horizontalAdvance(text_) + 2 * Inset;
}

void kvPushButton::Paint(QPainter& g) {
  QImage P = transparentPictureFor(g);
  const QImage S = statePicture();
  if (S.isNull())
    return;  // nothing at all, caption included
  QPainter p(&P);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The caption is drawn in the button's face and size (the skin's defaults).
  p.setFont(captionFont(p.font()));
  const double W = P.width(), H = P.height();
  const int i = Inset, w = S.width(), h = S.height();
  // The caps keep their width and only the middle stretches sideways: with caps of 13, a picture
  // 40 wide on a button 100 wide has its middle 14 pixels drawn over 74, and the right cap starts
  // at 87.
  p.drawImage(QRectF(0, 0, i, H), S, QRectF(0, 0, i, h));
  if (w - 2 * i > 0 && W - 2 * i > 0)
    p.drawImage(QRectF(i, 0, W - 2 * i, H), S, QRectF(i, 0, w - 2 * i, h));
  p.drawImage(QRectF(W - i, 0, i, H), S, QRectF(w - i, 0, i, h));

  if (!text_.trimmed().isEmpty()) {
    p.setPen(isEnabled() ? FontColor : DisabledFontColor);
    const QFontMetrics fm(p.font(), &P);
    const int m = fm.horizontalAdvance(text_);
    const int a = width() - 2 * i;
    // Qt reports a point size of -1 for a font sized in pixels, hence the fallback.
    const double s = p.font().pointSizeF() > 0 ? p.font().pointSizeF() : p.font().pixelSize();
    const double y = 0.4 * s + H / 2;
    // With 74 pixels free, a caption of 50 on a button 100 wide starts at 25; one of 90 starts at
    // the left cap's edge, 13, and is elided to 74.
    if (m <= a) {
      lastCaptionX_ = W / 2 - m / 2.0;
      lastCaptionElided_ = false;
      p.drawText(QPointF(lastCaptionX_, y), text_);
    } else {
      lastCaptionX_ = i;
      lastCaptionElided_ = true;
      p.drawText(QPointF(i, y), fm.elidedText(text_, Qt::ElideRight, qMax(a, 0)));
    }
  }
  p.end();
  g.drawImage(0, 0, P);
}


// Must be called before Open() emits the signal. The function is copied, but whatever it refers to
// has to live until then.
void kvPushButton::captionOnInitialization(const std::function<QString()>& caption) {
  connect(this, &kvPushButton::Initialization, this, [this, caption] {
    setBackgroundColor(GlobalAccess::workflowBackgroundColour());
    setCaption(caption());
  });
}
