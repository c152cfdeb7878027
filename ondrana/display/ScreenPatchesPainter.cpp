/*
 * Wraps the native patch view in a borderless full-screen widget and forwards colour and painting
 * state to it, while messages are merely remembered.
 */
#include "display/ScreenPatchesPainter.h"

#include "widgets/NativePainterView.h"

#include <QVBoxLayout>

ScreenPatchesPainter::ScreenPatchesPainter(QWidget* parent) : QWidget(parent), view_(new NativePainterView(this)) {
  auto* layout = new QVBoxLayout(this);
  // Without zero margins a frame of the widget's own background would surround the patch colour.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_);
  view_->setNpcSupported(false);
  setWindowState(Qt::WindowFullScreen);
}

ScreenPatchesPainter::~ScreenPatchesPainter() = default;

void ScreenPatchesPainter::setColorToDraw(const QColor& color) { view_->setColorToDraw(color); }

void ScreenPatchesPainter::setStartPainting(bool start) {
  // The view is switched first; painting_ merely mirrors it for isPainting().
  view_->setStartPainting(start);
  painting_ = start;
}

void ScreenPatchesPainter::showMessage(const QString& message) {
  message_ = message;
  messageShown_ = true;
}

void ScreenPatchesPainter::paintPatch(QWidget*, const QColor&, int, bool) {}
