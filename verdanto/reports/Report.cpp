/*
 * Lays bands out from top to bottom and records each page as a picture. Run walks the data's
 * cursor, placeRecord decides which groups close and open, and placeBand turns the page through
 * endPage and startPage when a band needs it. They share one RunState, which lives for a single
 * run. A page joins the document only in endPage, so each startPage needs its endPage.
 */
#include "Report.h"

#include "Dataset.h"
#include "PrinterSetup.h"
#include "ReportControl.h"
#include "ReportSection.h"

#include <QPainter>

#include <new>
#include <stdexcept>
#include <vector>

namespace Reports {

namespace {
// Lengths that differ by less than this (in dots) count as equal, so a band
// that ends exactly on the page footer's top still fits.
constexpr double kFitTolerance = 1e-6;
} // namespace

struct Report::RunState {
  Dataset* data = nullptr;
  double dpi = 72;
  double scale = 1;
  QSizeF page;
  // Members are destroyed in reverse order, so when an exception abandons a page, the ink goes
  // before its painter and the painter before the picture it records into.
  std::unique_ptr<QPicture> picture;
  std::unique_ptr<QPainter> painter;
  std::unique_ptr<Ink> ink;
  int pageNumber = 0;
  double y = 0;
  // Whether a band other than the page header stands on the page.
  bool pageHasBands = false;
  bool newPagePending = false;
  QHash<QByteArray, QImage> images;

  double footerHeight = 0;
  double footerTop() const { return page.height() - footerHeight; }
};

Report::Report(Unit unit) : unit_(unit) {}

Report::~Report() { Close(); }

void Report::Close() { document_ = Reports::Document(); }

// At 300 dpi a length of 10 mm becomes 118.1 dots. Pixels count as dots, so their printed size
// depends on the resolution.
double Report::dotsPerUnit(double dpi) const {
  switch (unit_) {
    case Unit::Inches:
      return dpi;
    case Unit::Millimetres:
      return dpi / 25.4;
    case Unit::Pixels:
      break;
  }
  return 1;
}

void Report::printBandAt(RunState& s, ReportSection* band, double top, double clipBottom) {
  s.ink->setClipRect(QRectF(0, 0, s.page.width(), std::max(0.0, clipBottom)));
  PrintContext context{*s.ink, QPointF(0, top), s.scale, s.dpi, s.data, s.pageNumber, &s.images};
  band->Print(context);
}

void Report::startPage(RunState& s) {
  s.picture = std::make_unique<QPicture>();
  s.picture->setBoundingRect(QRect(QPoint(0, 0), s.page.toSize()));
  s.painter = std::make_unique<QPainter>(s.picture.get());
  s.painter->setRenderHint(QPainter::Antialiasing, false);
  // Made anew for each page, because the styles an ink remembers hold for one painter only.
  s.ink = std::make_unique<Ink>(*s.painter);
  ++s.pageNumber;
  s.y = 0;
  s.pageHasBands = false;
  if (pageHeader_) {
    printBandAt(s, pageHeader_, 0, s.footerTop());
    s.y = pageHeader_->Height * s.scale;
  }
}

void Report::endPage(RunState& s) {
  if (pageFooter_)
    printBandAt(s, pageFooter_, s.footerTop(), s.page.height());
  s.ink.reset();
  // Recording must end before the picture is handed to the document.
  s.painter->end();
  s.painter.reset();
  document_.AddPage(*s.picture);
  s.picture.reset();
}

void Report::placeBand(RunState& s, ReportSection* band) {
  if (!band)
    return;
  const double height = band->Height * s.scale;
  // A band without height takes no room, so it never starts a page.
  if (height > 0) {
    // With a page of 3000 dots and a footer of 150, a band of 100 still fits at 2750 but not at
    // 2751.
    const bool fits = s.y + height <= s.footerTop() + kFitTolerance;
    // Without the test of pageHasBands, a band taller than the page would leave an empty page
    // before it.
    if (s.pageHasBands && (!fits || s.newPagePending)) {
      endPage(s);
      startPage(s);
    }
    s.newPagePending = false;
  }
  // On a page of its own a band that does not fit is drawn once, cut at the
  // page footer, rather than pushed on page after page.
  printBandAt(s, band, s.y, s.footerTop());
  s.y += height;
  if (height > 0)
    s.pageHasBands = true;
}

void Report::closeGroup(RunState& s, ReportGroup* group) {
  placeBand(s, group->Footer());
  group->started_ = false;
  // The break waits for the next band with height, so none follows the last group as a blank page.
  // An outer group's footer is such a band and moves to the new page.
  if (group->StartNewPageAtEndOfGroup)
    s.newPagePending = true;
}

void Report::placeRecord(RunState& s) {
  std::vector<ReportGroup*> chain;
  for (ReportGroup* g = group_.get(); g; g = g->SubGroup())
    chain.push_back(g);
  bool restart = false;
  // Say the outer group keeps 1 and the inner one x. A record with 2 and x closes inner, then
  // outer, and opens both again, the inner one because restart is set although its value is
  // unchanged. A record with 2 and y then closes and opens the inner group alone.
  for (size_t i = 0; i < chain.size(); ++i) {
    ReportGroup* g = chain[i];
    const QVariant value = s.data->Field(g->BreakOnChangeOf);
    if (g->started_ && !restart && value != g->kept_) {
      for (size_t j = chain.size(); j-- > i;)
        if (chain[j]->started_)
          closeGroup(s, chain[j]);
      restart = true;
    }
    if (!g->started_ || restart) {
      g->started_ = true;
      g->kept_ = value;
      placeBand(s, g->Header());
      restart = true;
    }
  }
  for (ReportGroup* g : chain)
    placeBand(s, g->Detail());
}

bool Report::Run(Dataset* data, PrinterSetup* setup) {
  if (!setup)
    throw std::invalid_argument("Report: no printer set-up to run on");
  RunState s;
  s.data = data;
  s.dpi = setup->HorizontalResolution();
  s.scale = dotsPerUnit(s.dpi);
  s.page = setup->PrintableDots();
  s.footerHeight = pageFooter_ ? pageFooter_->Height * s.scale : 0;
  document_ = Reports::Document(s.dpi, s.page);
  // The break state lives in the groups and outlasts a run, so it is cleared here; otherwise the
  // first record would be compared with the previous run's values.
  for (ReportGroup* g = group_.get(); g; g = g->SubGroup()) {
    g->started_ = false;
    g->kept_ = QVariant();
  }
  if (!data)
    return true;
  try {
    data->Run();
    startPage(s);
    while (!data->Eof()) {
      placeRecord(s);
      data->NextRecord();
    }
    std::vector<ReportGroup*> chain;
    for (ReportGroup* g = group_.get(); g; g = g->SubGroup())
      chain.push_back(g);
    // Every group is closed whether started or not, so data without records still gives one page
    // with the group footers.
    for (size_t j = chain.size(); j-- > 0;)
      closeGroup(s, chain[j]);
    s.newPagePending = false;
    endPage(s);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

} // namespace Reports
