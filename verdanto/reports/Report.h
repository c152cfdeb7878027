#pragma once
// A report: a page header and a page footer band, an outermost group with
// its nested groups, and lengths in one unit. Run lays the bands out over a
// data source on the pages of a printer set-up; Document holds the pages.
//
// Layout: the page header opens every page; each record asks every group for
// its break value (a change closes the inner groups and this one with their
// footers and opens them again with their headers), then prints the detail
// bands; after the last record the groups' footers print from the innermost
// out, and the page footer closes every page at its bottom. A band never
// splits: one that would reach into the page footer goes whole to the next
// page; one taller than an empty page is placed once, clipped.

#include "Document.h"
#include "ReportGroup.h"

#include <memory>

namespace Reports {

class Dataset;
class PrinterSetup;
class ReportSection;

// The unit of positions, sizes and band heights.
enum class Unit { Pixels = 0, Inches = 1, Millimetres = 2 };

class Report {
 public:
  explicit Report(Unit unit);
  virtual ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // Bands are not owned; the group is.
  void AddHeader(ReportSection* pageHeader) { pageHeader_ = pageHeader; }
  void AddFooter(ReportSection* pageFooter) { pageFooter_ = pageFooter; }
  void AddGroup(std::unique_ptr<ReportGroup> group) { group_ = std::move(group); }
  ReportGroup* Group() const { return group_.get(); }

  Unit Units() const { return unit_; }

  // Lays the report out afresh. Without data the document has no pages and
  // the answer is true; running out of memory answers false and keeps the
  // pages finished until then. Other failures (of the data, a handler, the
  // painting) pass to the caller. A missing set-up raises invalid_argument.
  bool Run(Dataset* data, PrinterSetup* setup);

  // The pages of the last run.
  const Reports::Document& Document() const { return document_; }
  // Drops the pages.
  void Close();

 private:
  struct RunState;
  void startPage(RunState& s);
  void endPage(RunState& s);
  void placeBand(RunState& s, ReportSection* band);
  void printBandAt(RunState& s, ReportSection* band, double top, double clipBottom);
  void placeRecord(RunState& s);
  void closeGroup(RunState& s, ReportGroup* group);
  double dotsPerUnit(double dpi) const;

  Unit unit_;
  ReportSection* pageHeader_ = nullptr;
  ReportSection* pageFooter_ = nullptr;
  std::unique_ptr<ReportGroup> group_;
  Reports::Document document_;
};

} // namespace Reports
