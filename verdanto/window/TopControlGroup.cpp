/*
 * Paints the workflow strip into an off-screen image and copies that to the widget in one go.
 * Opening loads the skin pieces, font and colours, which painting then reads. The window hands
 * over a workflow's names through setSteps and later moves only the highlight through
 * setCurrentStepNumber. Both store copies and ask for a redraw, so painting never touches the
 * workflow itself.
 */
#include "TopControlGroup.h"

#include "Extensions.h"
#include "GraphicsLibrary.h"
#include "WorkFlowTracker.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

TopControlGroup::TopControlGroup(QWidget* parent) : kvCanvas(parent) {}

void TopControlGroup::Open() {
  const QString group = QStringLiteral("background");
  LeftEdge = GraphicsLibrary::NamedImage(QStringLiteral("topleft"), group);
  RightEdge = GraphicsLibrary::NamedImage(QStringLiteral("topright"), group);
  Center = GraphicsLibrary::NamedImage(QStringLiteral("topcenter"), group);
  bottomLeftEdge = GraphicsLibrary::NamedImage(QStringLiteral("bottomleft"), group);
  bottomFill = GraphicsLibrary::NamedImage(QStringLiteral("bottomfill"), group);
  bottomRightEdge = GraphicsLibrary::NamedImage(QStringLiteral("bottomrightedge"), group);
  bottomedge = GraphicsLibrary::NamedImage(QStringLiteral("bottomedge"), group);
  bottomleftcorner = GraphicsLibrary::NamedImage(QStringLiteral("bottomleftcorner"), group);
  bottomrightcorner = GraphicsLibrary::NamedImage(QStringLiteral("bottomrightcorner"), group);
  theFont_ = QStringLiteral("Arial");
  theFontSize_ = 14;
  activeColour_ = QColor(240, 240, 240);
  inactiveColour_ = QColor(200, 200, 200);
}

// A null workflow empties the title and the step row but leaves current_ as it was; with no steps
// to compare it with, that value has no effect on the next paint.
void TopControlGroup::setSteps(const std::shared_ptr<WorkFlowTracker>& workflow) {
  steps_.clear();
  workflowName_.clear();
  if (!workflow) {
    redraw();
    return;
  }
  const QStringList names = workflow->getStepNames();
  const QString name = workflow->getName();
  const qint64 step = workflow->getSubStepIndex();
  steps_ = names;
  workflowName_ = name;
  current_ = step;
  redraw();
}

// An unchanged number costs no redraw. The number is not checked against steps_: -1, or one past
// the end, simply leaves every step in the small, inactive style.
void TopControlGroup::setCurrentStepNumber(qint64 step) {
  if (step == current_)
    return;
  current_ = step;
  redraw();
}

void TopControlGroup::Paint(QPainter& g) {
  const int W = g.device() ? g.device()->width() : width();
  const int H = g.device() ? g.device()->height() : height();
  // At least one pixel each way, because a QImage of zero width or height is null and cannot be
  // painted on.
  offScreen_ = QImage(qMax(W, 1), qMax(H, 1), QImage::Format_RGB32);
  // 72 dots an inch: a point is a pixel, as the strip's measures are.
  offScreen_.setDotsPerMeterX(2835);
  // 72 / 0.0254 is 2834.6, rounded to 2835. It must be set before any text is measured or drawn.
  offScreen_.setDotsPerMeterY(2835);
  offScreen_.fill(QColor(0, 0, 0));
  QPainter p(&offScreen_);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
  // A piece missing from the skin leaves its place unpainted; the rest of the
  // strip and its text still show.
  const auto at = [&p](const QImage& img, double x, double y, double w, double h) {
    // The size test also drops the side and fill pieces when the widget is lower than the top
    // band, where H - T turns negative.
    if (!img.isNull() && w > 0 && h > 0)
      p.drawImage(QRectF(x, y, w, h), img, QRectF(img.rect()));
  };
  // T is the height of the top band, taken from its left piece; everything below the band starts
  // there.
  const int T = LeftEdge.isNull() ? 0 : LeftEdge.height();
  // Later pieces cover earlier ones, so the centre may span the full width and have its ends
  // overpainted by the two edges.
  at(Center, 0, 0, W, Center.height());
  at(LeftEdge, 0, 0, LeftEdge.width(), LeftEdge.height());
  at(RightEdge, W - RightEdge.width(), 0, RightEdge.width(), RightEdge.height());
  at(bottomFill, 0, T, W, H - T);
  at(bottomLeftEdge, 0, T, bottomLeftEdge.width(), H - T);
  at(bottomedge, bottomRightEdge.width(), H - bottomedge.height(), W, bottomedge.height());
  at(bottomRightEdge, W - bottomRightEdge.width(), T, bottomRightEdge.width(), H - T);
  at(bottomleftcorner, 0, H - bottomleftcorner.height(), bottomleftcorner.width(), bottomleftcorner.height());
  at(bottomrightcorner, W - bottomrightcorner.width(), H - bottomrightcorner.height(), bottomrightcorner.width(),
     bottomrightcorner.height());

  QFont font(theFont_);
  font.setPointSizeF(18);
  p.setFont(font);
  p.setPen(QColor(255, 255, 255));
  p.drawText(QPointF(20, Extensions::VerticalCenterPosition(&p, 14, 40)), workflowName_);
  font.setBold(false);

  // Rebuilt on each paint, so stepX_ holds one entry per step of the last paint.
  stepX_.clear();
  int x = 20;
  for (int i = 0; i < steps_.size(); ++i) {
    QFont stepFont(theFont_);
    stepFont.setBold(false);
    stepFont.setItalic(false);
    if (i == current_) {
      // The current step is a fifth larger: 14 gives 16.8 points.
      stepFont.setPointSizeF(float(double(theFontSize_) * 1.2));
      p.setPen(activeColour_);
    } else {
      stepFont.setPointSizeF(double(theFontSize_));
      p.setPen(inactiveColour_);
    }
    p.setFont(stepFont);
    QString text = steps_[i];
    if (i != steps_.size() - 1)
      text += QStringLiteral("   \u2022   ");
    // The separator is measured along with its step, in that step's font. Fractions are cut: a
    // first step 80.7 wide counts as 80, so the second begins at 20 + 80 = 100.
    const int width = int(std::trunc(QFontMetricsF(stepFont, &offScreen_).horizontalAdvance(text)));
    const int baseline = Extensions::VerticalCenterPosition(&p, 40, 70);
    stepX_.append(x);
    p.drawText(QPointF(x, baseline), text);
    x += width;
  }
  // Painting on the image has to end before the image is drawn onto the widget.
  p.end();
  g.drawImage(0, 0, offScreen_);
}
