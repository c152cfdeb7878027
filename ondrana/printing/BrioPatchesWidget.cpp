/*
 * Draws a chart as columns of interlocking chevrons. The chart widget deals its colours out to
 * columns, each column stacks its patches closer than they are tall, and each patch paints one
 * polygon on a translucent background so that its neighbour's peak shows in the notch. Sizes and
 * positions are fixed in the constructors without layouts; colours and states can change later.
 */
#include "printing/BrioPatchesWidget.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>

#include <algorithm>

// ---- One patch

PatchWidget::PatchWidget(int width, int bodyHeight, int peakDepth, QWidget* parent)
    : QWidget(parent), w_(width), p_(bodyHeight), d_(peakDepth) {
  setFixedSize(w_, p_ + d_);
  // The notch shows what lies below: the patch above's peak.
  setAttribute(Qt::WA_TranslucentBackground);
}

QPolygon PatchWidget::outline() const {
  // With width 54, body 26 and peak 10 the corners are (1,10), (27,0), (53,10), (53,36), (27,26)
  // and (1,36). The next patch starts 26 lower, so its peak lands exactly on the notch at (27,26).
  return QPolygon({QPoint(1, d_), QPoint(w_ / 2, 0), QPoint(w_ - 1, d_), QPoint(w_ - 1, d_ + p_),
                   QPoint(w_ / 2, p_), QPoint(1, d_ + p_)});
}

void PatchWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  QColor brush = color_;
  if (state_ != 1) brush.setAlpha(100);
  painter.setBrush(brush);
  painter.drawPolygon(outline(), Qt::OddEvenFill);
}

// ---- A column

PatchColumnWidget::PatchColumnWidget(int patches, int width, int bodyHeight, int peakDepth, int margin, int shift,
                                     bool shifted, const QString& label, QWidget* parent)
    : QWidget(parent), shifted_(shifted) {
  const int top = shifted ? margin + shift : margin;
  for (int i = 0; i < patches; ++i) {
    auto* patch = new PatchWidget(width, bodyHeight, peakDepth, this);
    patch->move(margin, top + i * bodyHeight);
    patches_ << patch;
  }
  label_ = new QLabel(label, this);
  label_->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
  int labelHeight = 0;
  if (label.isEmpty())
    label_->hide();
  else
    labelHeight = label_->sizeHint().height() + 2;
  const int columnWidth = width + 2 * margin;
  // The shift is counted in for unshifted columns too, so shifted and unshifted ones are equally
  // tall and their labels line up at the bottom.
  const int columnHeight = shift + peakDepth + 2 * margin + patches * bodyHeight + labelHeight;
  setFixedSize(columnWidth, columnHeight);
  label_->resize(columnWidth, label_->sizeHint().height());
  label_->move(0, columnHeight - label_->height());
}

void PatchColumnWidget::setPatchColor(int index, const QColor& color) {
  if (index >= 0 && index < patches_.size()) patches_[index]->setColor(color);
}

void PatchColumnWidget::setPatchState(int index, int state) {
  if (index >= 0 && index < patches_.size()) patches_[index]->setState(state);
}

void PatchColumnWidget::setColumnState(int state) {
  columnState_ = state;
  const int patchState = state >= 0 && state <= 2 ? 0 : state == 3 ? 1 : -1;
  if (patchState >= 0)
    for (PatchWidget* patch : patches_) patch->setState(patchState);
  update();
  for (PatchWidget* patch : patches_) patch->update();
}

// ---- The chart

BrioPatchesWidget::BrioPatchesWidget(int patchesPerColumn, const QList<QColor>& colors, bool unnumbered,
                                     QWidget* parent)
    : QWidget(parent), unnumbered_(unnumbered) {
  constexpr int kWidth = 54, kBody = 26, kPeak = 10, kShift = 10;
  // Raised to at least 1, because the loop divides by it.
  const int n = std::max(1, patchesPerColumn);
  const int margin = unnumbered ? 2 : 0;
  const int step = unnumbered ? 0 : 2;
  PatchColumnWidget* column = nullptr;
  for (int k = 0; k < colors.size(); ++k) {
    // Every n colours a new column begins: with n = 10, colour 23 is patch 3 of column 2, both
    // counted from 0. A last column with fewer colours left still gets n patches.
    if (k % n == 0) {
      const int j = k / n;
      column = new PatchColumnWidget(n, kWidth, kBody, kPeak, margin, kShift, j % 2 == 0,
                                     unnumbered ? QString() : QString::number(j + 1), this);
      const int w = column->width();
      // Numbered columns are 54 wide and 55 apart, so the third one (j = 2) sits at x = 120 and
      // widens the chart to 185, including a border of 10 on each side.
      setFixedWidth((j + 1) * (w - 1 + step) + 20);
      column->move(j * (w - 1 + step) + 10, 10);
      if (j == 0) setFixedHeight(column->height() + 20);
      columns_ << column;
    }
    column->setPatchColor(k % n, colors[k]);
  }
  if (parentWidget() && parentWidget()->layout()) parentWidget()->layout()->invalidate();
}
