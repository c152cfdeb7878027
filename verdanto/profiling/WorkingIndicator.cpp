/*
 * Runs a frame animation from a timer that lives between Open and Close. Each tick calls ping,
 * which requests a repaint and advances the frame index; Paint then composes background, frame and
 * text into one reused image and draws it.
 */
#include "WorkingIndicator.h"

#include "Extensions.h"
#include "GraphicsLibrary.h"

#include <QPainter>

#include <cmath>

ProgressTimer::ProgressTimer(WorkingIndicator* indicator) : workingCanvas(indicator) {
  connect(this, &QTimer::timeout, this, &ProgressTimer::Action);
}

ProgressTimer::~ProgressTimer() { workingCanvas = nullptr; }

void ProgressTimer::start() {
  setInterval(100);
  setSingleShot(false);
  QTimer::start();
}

void ProgressTimer::Action() {
  if (workingCanvas)
    workingCanvas->ping();
}

WorkingIndicator::WorkingIndicator(QWidget* parent) : kvCanvas(parent) {}
WorkingIndicator::~WorkingIndicator() = default;

QString WorkingIndicator::progressText(int64_t progress) {
  return progress < 0 ? QStringLiteral("...") : QString::number(progress) + QLatin1Char('%');
}

void WorkingIndicator::Open() {
  offScreen = QImage(kSize, kSize, QImage::Format_ARGB32);
  backgroundColor = getBackgroundColor ? getBackgroundColor() : QColor(0, 0, 0);
  images.clear();
  for (int i = 1; i <= 13; ++i) {
    const QImage frame = GraphicsLibrary::NamedImage(QStringLiteral("progress%1").arg(i, 2, 10, QLatin1Char('0')),
                                                     QStringLiteral("progress"));
    // Frames that cannot be loaded are skipped, so the list may be shorter than 13 and the index
    // wraps at its real size.
    if (!frame.isNull())
      images << frame;
  }
  theTimer = std::make_unique<ProgressTimer>(this);
  theTimer->start();
}

void WorkingIndicator::Close() { theTimer.reset(); }

void WorkingIndicator::ping() {
  // While disabled the timer keeps ticking, but the picture stays on its current frame.
  if (!isEnabled())
    return;
  DoDraw();
  ++currentImage;
  if (currentImage > images.size() - 1)
    currentImage = 0;
}

QImage WorkingIndicator::compose() {
  // Covers painting before Open and a list without frames, where index 0 is already past the end.
  if (offScreen.isNull() || currentImage < 0 || currentImage > images.size() - 1)
    return QImage();
  QPainter p(&offScreen);
  // Source mode overwrites the previous frame, alpha included; blending a translucent background
  // would let old frames show through.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(0, 0, offScreen.width(), offScreen.height(), backgroundColor);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(0, 0, images.at(int(currentImage)));
  p.setPen(QColor(255, 255, 255));
  // Sizes of the skin are a point a pixel.
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(24);
  font.setBold(true);
  p.setFont(font);
  const QString text = progressText(theProgress);
  const int w = int(std::trunc(QFontMetricsF(p.font(), p.device()).horizontalAdvance(text)));
  const int y = Extensions::VerticalCenterPosition(&p, -1, -1);
  // Centres the text: a width of 51 gives 64 - 25.5 = 38.5, truncated to 38.
  const int x = int(std::trunc(kSize / 2.0 - w / 2.0));
  p.drawText(x, y, text);
  p.end();
  return offScreen;
}

void WorkingIndicator::Paint(QPainter& g) {
  const QImage picture = compose();
  if (!picture.isNull())
    g.drawImage(0, 0, picture);
}
