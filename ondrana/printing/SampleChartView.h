#pragma once
// The square sample scene of the print-QA pages and the view that shows it
// inside the page's reflection frame.

#include "widgets/BasePatchSetView.h"
#include "widgets/ColorChart.h"
#include "widgets/ColorChartView.h"
#include "widgets/ReflectionContainerWidget.h"

#include <QBrush>
#include <QColor>
#include <QPainter>

namespace printqa {

// The 0..10000 scene on a clear background; the view interactive, centred,
// frameless on black, antialiased, without scroll bars, as the frame's
// content.
inline void setUpSampleView(ColorChart* scene, ColorChartView* view, ReflectionContainerWidget* frame) {
  scene->setSceneRect(0, 0, BasePatchSetView::kSceneSize, BasePatchSetView::kSceneSize);
  scene->setBackgroundBrush(QBrush(QColor(0, 0, 0, 0)));
  view->setInteractive(true);
  view->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  view->setFrameStyle(QFrame::NoFrame);
  view->setBackgroundBrush(QBrush(Qt::black, Qt::SolidPattern));
  view->setRenderHints(QPainter::Antialiasing);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setScene(scene);
  frame->setContentWidget(view);
}

// The whole scene fitted into the view, keeping its aspect ratio.
inline void fitSampleScene(ColorChartView* view) {
  view->fitInView(QRectF(0, 0, BasePatchSetView::kSceneSize, BasePatchSetView::kSceneSize), Qt::KeepAspectRatio);
}

} // namespace printqa
