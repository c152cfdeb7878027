// What the canvas shows and how the mouse acts on it: the page with the
// reference and measured colours, the veil over what is still to measure,
// the selected row's glow, and the result panels of a validated
// verification chart.
#include "MeasurementChart.h"

#include "App.h"
#include "GlobalAccess.h"
#include "Localize.h"
#include "QC.h"
#include "kvCanvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QTextLayout>

#include <cmath>

namespace {

// Page margin on every side.
constexpr int kMargin = 10;
// Gap between result panels and below the lowest one.
constexpr int kPanelGap = 15;

// The outline of (x, y, w, h) drawn inside the rectangle with a square pen of
// the given size: exactly the pixels of the rectangle's rim.
void outlineInside(QPainter& p, int x, int y, int w, int h, const QColor& colour, int pen) {
  if (w <= 0 || h <= 0)
    return;
  const int across = std::min(pen, w), down = std::min(pen, h);
  p.fillRect(x, y, w, down, colour);
  p.fillRect(x, y + h - down, w, down, colour);
  p.fillRect(x, y, across, h, colour);
  p.fillRect(x + w - across, y, across, h, colour);
}

// Word-wrapped text whose first line has its baseline at (x, baseline).
void drawWrapped(QPainter& p, const QString& text, const QFont& font, int x, int baseline, int wrapWidth) {
  QTextLayout layout(text, font, p.device());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal top = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max(wrapWidth, 1));
    line.setPosition(QPointF(0, top));
    top += line.height();
  }
  layout.endLayout();
  const qreal ascent = layout.lineCount() > 0 ? layout.lineAt(0).ascent() : 0;
  layout.draw(&p, QPointF(x, baseline - ascent));
}

QFont arial(int size, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(size);
  font.setBold(bold);
  return font;
}

// The font made smaller until the text fits the room on the device: a
// verdict or group name longer than the panel is written whole.
QFont fitted(QFont font, const QString& text, int room, QPaintDevice* device) {
  while (font.pointSize() > 6 && QFontMetrics(font, device).horizontalAdvance(text) > room)
    font.setPointSize(font.pointSize() - 1);
  return font;
}

} // namespace

void MeasurementChart::Paint(QPainter& g) { doDraw(&g); }

void MeasurementChart::doDraw(QPainter* g) {
  pageHasData = false;
  if (!g || !g->device())
    return;
  const int gw = g->device()->width(), gh = g->device()->height();
  if (offScreen.isNull() || offScreen.width() != gw || offScreen.height() != gh)
    offScreen = QImage(std::max(gw, 1), std::max(gh, 1), QImage::Format_ARGB32_Premultiplied);
  {
    QPainter o(&offScreen);
    o.fillRect(offScreen.rect(), backgroundColor);
    if (!backGroundImage.isNull())
      o.drawImage(QPoint(0, 0), backGroundImage);
    if (!Grid || !currentPage)
      return;

    // The page keeps the chart's patch proportions and fills the canvas less
    // the margins in the tighter direction. A page without rows or columns
    // has no patch size: nothing of it is drawn and the mouse finds no patch.
    const double across = double(patchWidth * columns), down = double(patchHeight * rows);
    if (across <= 0 || down <= 0) {
      sPatchWidth = 0;
      sPatchHeight = 0;
    } else {
      const double scale = std::min((width() - 2 * kMargin) / across, (height() - 2 * kMargin) / down);
      sPatchWidth = int64_t(std::trunc(double(patchWidth) * scale));
      sPatchHeight = int64_t(std::trunc(double(patchHeight) * scale));
    }
    const int sw = int(sPatchWidth), sh = int(sPatchHeight);

    bool haveCorner = false;
    QPoint corner;
    const QColor cellRim(127, 127, 127);
    if (sw > 0 && sh > 0) {
      for (int64_t j = 0; j < columns; ++j) {
        for (int64_t k = 0; k < rows; ++k) {
          const int x = kMargin + int(j) * sw, y = kMargin + int(k) * sh;
          const auto p = currentPage->getPatchAtGridPosition(k, j);
          if (!p || p->getIsBlank()) {
            o.fillRect(x, y, sw, sh, Qt::white);
          } else {
            o.fillRect(x, y, sw, sh, p->GetAnticipatedReferenceRGB());
            if (p->getHasMeasuredValue(QStringLiteral("lab"))) {
              pageHasData = true;
              // Below the diagonal from bottom left to top right the
              // measurement, above it the reference.
              const QPoint triangle[3] = {QPoint(x, y + sh), QPoint(x + sw, y), QPoint(x + sw, y + sh)};
              o.setPen(Qt::NoPen);
              o.setBrush(p->getMeasurementRGB());
              o.drawPolygon(triangle, 3);
              o.setBrush(Qt::NoBrush);
            } else if (sw > 2 && sh > 2) {
              o.drawImage(QRect(x + 1, y + 1, sw - 2, sh - 2), screenedImage);
            }
          }
          if (p && p->getIndex() == selectedPatchIndex) {
            haveCorner = true;
            corner = QPoint(x, y);
          }
          outlineInside(o, x, y, sw, sh, cellRim, 1);
        }
      }
      const QColor gridLine(200, 200, 200);
      for (int64_t i = 0; i < columns; ++i)
        outlineInside(o, kMargin + int(i) * sw, kMargin, sw, int(rows) * sh, gridLine, 1);
      for (int64_t k = 0; k < rows; ++k)
        outlineInside(o, kMargin, kMargin + int(k) * sh, int(columns) * sw, sh, gridLine, 1);
    }

    if (getSelectedRow() != -1) {
      // No glow around a row that has no size.
      if (sw > 0 && sh > 0)
        drawSelection(o);
      if (haveCorner && selectedPatchIndex >= 0)
        outlineInside(o, corner.x(), corner.y(), sw, sh, GlobalAccess::highlightColour(), 2);
      if (ValidationResultsShowing)
        drawValidationResults(o);
    }
  }
  g->drawImage(QPoint(0, 0), offScreen);
}

void MeasurementChart::drawSelection(QPainter& o) {
  const int64_t r = getSelectedRow();
  if (r < 1)
    return;
  const int sh = int(sPatchHeight);
  const int top = kMargin + int(r - 1) * sh, bottom = kMargin + int(r) * sh;
  const int span = int(columns * sPatchWidth), right = kMargin + span;
  const auto piece = [&o](const QImage& picture, int x, int y, int w, int h) {
    if (!picture.isNull() && w > 0 && h > 0)
      o.drawImage(QRect(x, y, w, h), picture);
  };
  piece(TopLeftGlow, kMargin - TopLeftGlow.width(), top - TopLeftGlow.height(), TopLeftGlow.width(),
        TopLeftGlow.height());
  piece(TopRightGlow, right, top - TopRightGlow.height(), TopRightGlow.width(), TopRightGlow.height());
  piece(TopGlow, kMargin, top - TopGlow.height(), span, TopGlow.height());
  piece(BottomLeftGlow, kMargin - BottomLeftGlow.width(), bottom, BottomLeftGlow.width(), BottomLeftGlow.height());
  piece(BottomRightGlow, right, bottom, BottomRightGlow.width(), BottomRightGlow.height());
  piece(BottomGlow, kMargin, bottom, span, BottomGlow.height());
  piece(LeftGlow, kMargin - LeftGlow.width(), top, LeftGlow.width(), sh);
  piece(RightGLow, right, top, RightGLow.width(), sh);
  outlineInside(o, kMargin, top, span, sh, GlobalAccess::highlightColour(), 1);
}

void MeasurementChart::drawValidationResults(QPainter& g) {
  const int W = ValidationStatus.width(), H = ValidationStatus.height();
  const int gw = g.device()->width(), gh = g.device()->height();
  const int mid = H / 2;
  const int tx = int(std::trunc(10 + 0.35 * W));
  const QString hint = Localize::klClickforreportsqualitycontrollabels() + QLatin1Char(' ') +
                       Localize::klAndMoreInformation();
  // The text height of the target's own font places the hint line.
  const int t = QFontMetrics(g.font(), g.device()).height();
  for (int i = 0; i < ValidationPassed.size(); ++i) {
    const int x0 = int(std::trunc(gw / 2.0 - W / 2.0));
    const int y0 = int(std::trunc(gh - double(H + kPanelGap) * (i + 1)));
    QImage panel = kvTransparentPicture(W, H);
    {
      QPainter p(&panel);
      p.drawImage(QPoint(0, 0), ValidationStatus);
      p.setPen(QColor(0, 0, 0));
      const int room = W - tx - 10;
      const QFont status = fitted(arial(42, true), ValidationVerdicts.value(i), room, &panel);
      p.setFont(status);
      p.drawText(QPoint(tx, mid), ValidationVerdicts.value(i));
      const QString groupName = ValidationQCGroup.value(i);
      const QFont group = fitted(arial(24, true), groupName, room, &panel);
      p.setFont(group);
      const int s = QFontMetrics(group, &panel)
                        .boundingRect(QRect(0, 0, std::max(W, 1), 1 << 20), Qt::TextWordWrap, groupName)
                        .height();
      p.drawText(QPoint(tx, mid - s - 10), groupName);
      p.setPen(QColor(100, 100, 100));
      drawWrapped(p, hint, arial(12, false), tx, int(std::trunc(1.75 * t + mid)), int(std::trunc(W - tx - 5.0)));
      // A set that judged nothing gets neither icon.
      const QImage& icon = ValidationPassed[i] ? PassIcon : FailIcon;
      if (!icon.isNull() && ValidationEvaluated.value(i, true))
        p.drawImage(QPoint(40, int(H / 2.0 - icon.height() / 2.0)), icon);
    }
    g.drawImage(QPoint(x0, y0), panel);
  }
  ValidationSetClicked = 0;
}

void MeasurementChart::doValidate() {
  if (!Grid || Grid->getVerificationReferenceType() == 0 || !Grid->MeasurementComplete()) {
    ValidationResultsShowing = false;
    return;
  }
  ValidationPassed.clear();
  ValidationPassedSet.clear();
  ValidationVerdicts.clear();
  ValidationEvaluated.clear();
  ValidationQCGroup.clear();
  if (!Grid->getQC(0)) {
    ValidationResultsShowing = false;
    return;
  }
  for (int64_t n = 0;; ++n) {
    const auto q = Grid->getQC(n);
    if (!q)
      break;
    ValidationResultsShowing = true;
    // The verdict evaluates the set and names the level that passed.
    const QC::Verdict verdict = q->verdict();
    ValidationPassed.append(verdict == QC::Verdict::Passed);
    ValidationPassedSet.append(q->getSetPassed());
    ValidationVerdicts.append(QC::verdictText(verdict, q->getSetPassed()));
    ValidationEvaluated.append(verdict != QC::Verdict::NotEvaluated);
    ValidationQCGroup.append(q->getGroupName());
  }
  redraw();
}

int64_t MeasurementChart::resultBandAt(int y) const {
  const int C = height(), H = ValidationStatus.height();
  for (int k = 0; k < ValidationPassed.size(); ++k) {
    const int bottom = C - kPanelGap - k * (H + kPanelGap);
    if (y >= bottom - H && y <= bottom)
      return k;
  }
  return -1;
}

bool MeasurementChart::MouseDown(int x, int y) {
  if (ValidationResultsShowing && resultBandAt(y) >= 0)
    return true;
  if (currentPage && CanManuallySelectRow)
    return x >= kMargin && x <= kMargin + columns * sPatchWidth && y >= kMargin && y <= kMargin + rows * sPatchHeight;
  return false;
}

void MeasurementChart::MouseUp(int x, int y) {
  if (!currentPage)
    return;
  if (ValidationResultsShowing) {
    const int64_t band = resultBandAt(y);
    if (band >= 0) {
      ValidationSetClicked = band;
      // 7: a validation result was picked; the host moves on to the results.
      raiseDeviceMessage(KvDeviceHelper::kvMessage7);
      return;
    }
  }
  if (!CanManuallySelectRow)
    return;
  // Until a paint has sized the patches no row can be told.
  if (sPatchHeight <= 0)
    return;
  const double r = std::floor((y - kMargin) / double(sPatchHeight));
  if (r < 0 || r > double(rows - 1))
    return;
  const int64_t row = int64_t(r);
  // A click on a chart read whole asks for that row again, as the user's
  // own act; it is the one reading the chart then takes.
  const bool askedAgain = measurementComplete();
  rowAskedByUser_ = askedAgain;
  const bool sameRow = row + 1 == getSelectedRow();
  setSelectedRow(row + 1);
  if (askedAgain && sameRow)
    ZaDav2Updated();
  if (sPatchWidth > 0) {
    const int64_t c = int64_t(std::trunc((x - kMargin) / double(sPatchWidth)));
    if (c >= 0 && c < columns) {
      const auto p = currentPage->getPatchAtGridPosition(row, c);
      selectedPatchIndex = p ? p->getIndex() : -1;
      if (MeasuringAlerts::shiftKeyDown && MeasuringAlerts::shiftKeyDown()) {
        redraw();
        if (patchSelected)
          patchSelected(p);
        return;
      }
    }
  }
  if (getSelectedRow() < 0 || getSelectedRow() > rows)
    setSelectedRow(-1);
  redraw();
  if (App* app = App::instance())
    app->Event_EnableMenuItems();
}
