#pragma once
// The base of every item of a report band: its box in the report's unit,
// its report (never owned) and its one BeforePrinting hook.

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

namespace Reports {

class Dataset;
class Report;

// The page's painter with the pen, brush, font and clip last set, so that a
// page of hundreds of items in few styles records only the changes.
class Ink {
 public:
  explicit Ink(QPainter& painter) : painter(painter) {}
  QPainter& painter;

  void setPen(const QPen& pen) {
    if (hasPen_ && pen == pen_)
      return;
    painter.setPen(pen);
    pen_ = pen;
    hasPen_ = true;
  }
  void setBrush(const QBrush& brush) {
    if (hasBrush_ && brush == brush_)
      return;
    painter.setBrush(brush);
    brush_ = brush;
    hasBrush_ = true;
  }
  void setFont(const QFont& font) {
    if (hasFont_ && font == font_)
      return;
    painter.setFont(font);
    font_ = font;
    hasFont_ = true;
  }
  void setClipRect(const QRectF& clip) {
    if (hasClip_ && clip == clip_)
      return;
    painter.setClipRect(clip);
    clip_ = clip;
    hasClip_ = true;
  }
  // A box filled with a colour, without outline.
  void fill(const QRectF& box, QRgb colour) {
    setPen(Qt::NoPen);
    setBrush(QColor(colour));
    painter.drawRect(box);
  }
  // To call after changing the painter's state behind the ink's back.
  void forget() { hasPen_ = hasBrush_ = hasFont_ = hasClip_ = false; }

 private:
  QPen pen_;
  QBrush brush_;
  QFont font_;
  QRectF clip_;
  bool hasPen_ = false, hasBrush_ = false, hasFont_ = false, hasClip_ = false;
};

// What an item needs while its band prints: the page's ink, the band's top
// left corner in dots, dots per report unit, dots per inch and the data.
struct PrintContext {
  Ink& ink;
  QPointF origin;
  double scale = 1;
  double dpi = 72;
  Dataset* data = nullptr;
  int pageNumber = 0;
  // Decoded pictures of one run, by their encoded bytes: equal swatches are
  // decoded once and the PDF writer stores them once.
  QHash<QByteArray, QImage>* images = nullptr;

  QRectF toDots(double left, double top, double width, double height) const {
    return QRectF(origin.x() + left * scale, origin.y() + top * scale, width * scale, height * scale);
  }
};

class ReportControl {
 public:
  explicit ReportControl(const QString& name);
  virtual ~ReportControl();
  ReportControl(const ReportControl&) = delete;
  ReportControl& operator=(const ReportControl&) = delete;

  QString Name() const { return name_; }

  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;

  // A back reference for handlers; the report owns its items, not the reverse.
  Report* Parent = nullptr;

  // Raised each time the item prints: for a field after it has taken its
  // text, for every item before it is drawn.
  std::function<void(ReportControl&)> BeforePrinting;

  // Takes what the item shows from the data, raises BeforePrinting, draws.
  void Print(PrintContext& context);

 protected:
  virtual void Prepare(PrintContext& context);
  virtual void Draw(PrintContext& context) = 0;

 private:
  QString name_;
};

// Binds a handler that takes the item's own kind.
template <class Control, class Handler>
void OnBeforePrinting(Control& control, Handler handler) {
  control.BeforePrinting = [handler](ReportControl& item) { handler(static_cast<Control&>(item)); };
}

} // namespace Reports
