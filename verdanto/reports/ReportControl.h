#pragma once
// The base of every item of a report band: its box in the report's unit,
// its report (never owned) and its one BeforePrinting hook.

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

namespace Reports {

class Dataset;
class Report;

// What an item needs while its band prints: the page's painter, the band's
// top left corner in dots, dots per report unit, dots per inch and the data.
struct PrintContext {
  QPainter& painter;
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
