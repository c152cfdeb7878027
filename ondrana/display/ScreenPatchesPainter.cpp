#include "ScreenPatchesPainter.h"

#include "NativePainterView.h"

#include <QVBoxLayout>

ScreenPatchesPainter::ScreenPatchesPainter(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new NativePainterView(this);
  view_->setNpcSupported(false);
  layout->addWidget(view_);
}

ScreenPatchesPainter::~ScreenPatchesPainter() = default;

void ScreenPatchesPainter::setColorToDraw(const QColor& color) { view_->setColorToDraw(color); }

void ScreenPatchesPainter::setStartPainting(bool start) {
  painting_ = start;
  view_->setStartPainting(start);
}
