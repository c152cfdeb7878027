/*
 * Stacks a content area over a strip that paints a faded, upside-down picture of a source widget.
 * Each paint of the strip renders the source into a pixmap, fades it by a gradient in an image,
 * then draws that image flipped. Content and source are set separately: placing a content widget
 * does not make it the source.
 */
#include "widgets/ReflectionContainerWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

ReflectionWidget::ReflectionWidget(QWidget* parent) : QWidget(parent) {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("ReflectionWidget"));
  setWindowTitle(tr("Form"));
}

void ReflectionWidget::setSourceWidget(QWidget* source) {
  source_ = source;
  repaint();
}

void ReflectionWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange)
    setWindowTitle(tr("Form"));
  QWidget::changeEvent(event);
}

void ReflectionWidget::paintEvent(QPaintEvent*) {
  if (!source_)
    return;
  const int w = source_->width();
  const int h = source_->height();
  if (w <= 0 || h <= 0)
    return;
  QPixmap pixmap(w, h);
  // A new pixmap has undefined content, and areas the source leaves unpainted must stay
  // transparent.
  pixmap.fill(Qt::transparent);
  source_->render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);

  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  QPainter fade(&image);
  // Source mode overwrites the uninitialised pixels; painting transparent colour in the default
  // mode would leave them as they are.
  fade.setCompositionMode(QPainter::CompositionMode_Source);
  fade.fillRect(image.rect(), Qt::transparent);
  fade.setCompositionMode(QPainter::CompositionMode_SourceOver);
  fade.drawPixmap(0, 0, pixmap);
  // Only the alpha of the stops matters: the top 60 % vanish, the rest
  // fades in up to half opacity at the bottom edge.
  QLinearGradient gradient(0, 0, 0, h - 1);
  // With h = 101 the alpha is 0 down to y = 60, about 64 at y = 80 and 128 at y = 100.
  gradient.setColorAt(0.6, QColor(0, 0, 0, 0));
  gradient.setColorAt(1.0, QColor(0, 0, 0, 128));
  // Keeps the picture's colours and multiplies its opacity by the gradient's alpha.
  fade.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  fade.fillRect(0, 0, w, h, gradient);
  fade.end();

  QPainter painter(this);
  // Together the two transforms map y to h - y, so the source's bottom edge, the most opaque part,
  // lies along the top of the strip.
  painter.scale(1, -1);
  painter.translate(0, -h);
  painter.drawImage(QRect(0, 0, w, h), image);
}

ReflectionContainerWidget::ReflectionContainerWidget(QWidget* parent) : QWidget(parent) {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("ReflectionContainerWidget"));
  setWindowTitle(tr("Form"));
  auto* layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("verticalLayout"));
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  mainWidget_ = new QWidget(this);
  mainWidget_->setObjectName(QStringLiteral("mainWidget"));
  // Keeps the content's size hint from influencing the frame; the stretch of 1 below gives this
  // area the spare height.
  mainWidget_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  reflection_ = new ReflectionWidget(this);
  reflection_->setObjectName(QStringLiteral("reflectionWidget"));
  layout->addWidget(mainWidget_, 1);
  layout->addWidget(reflection_, 0);
  contentLayout_ = new QHBoxLayout(mainWidget_);
  contentLayout_->setContentsMargins(0, 0, 0, 0);
}

void ReflectionContainerWidget::setContentWidget(QWidget* widget) {
  content_ = widget;
  // Without this the new widget would stand beside the earlier one in the row. The earlier widget
  // remains a child of mainWidget_.
  if (contentLayout_->count() > 0)
    delete contentLayout_->takeAt(0);  // the layout item only
  contentLayout_->addWidget(widget);
}

QSize ReflectionContainerWidget::contentSize() { return mainWidget_->size(); }

// The strip is rendered from the source only when it paints, so call this after the source's look
// has changed.
void ReflectionContainerWidget::updateReflection() { reflection_->repaint(); }

void ReflectionContainerWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange)
    setWindowTitle(tr("Form"));
  QWidget::changeEvent(event);
}
