/*
 * Builds a whole report in its constructor, so that a test chooses only four heights and can then
 * adjust the public controls. The bands are members handed over by address to the page lists and
 * to the group. The controls come from add, which keeps them alive in items and gives the bands
 * plain pointers. rowNames makes values that suit the Name field.
 */
#pragma once
// A small report for the engine's tests: a page header with a title, a page
// footer with the page number, one group whose header is a summary band and
// whose detail band shows the field "Name", all sizes in inches and
// adjustable per test.

#include "Report.h"
#include "ReportField.h"
#include "ReportLabel.h"
#include "ReportPageNumberLabel.h"
#include "ReportSection.h"

#include <memory>
#include <vector>

namespace reporttest {

class TableReport : public Reports::Report {
 public:
  TableReport(double headerHeight, double summaryHeight, double rowHeight, double footerHeight)
      : Report(Reports::Unit::Inches),
        PageHeader("PageHeader"),
        Summary("Summary"),
        Body("Body"),
        GroupFooter("GroupFooter"),
        PageFooter("PageFooter") {
    PageHeader.Height = headerHeight;
    Summary.Height = summaryHeight;
    Body.Height = rowHeight;
    PageFooter.Height = footerHeight;
    Title = add<Reports::ReportLabel>(PageHeader, "Title", 0.5, 0.1, 3, 0.3);
    Title->Text = "Title";
    SummaryCaption = add<Reports::ReportLabel>(Summary, "SummaryCaption", 0.5, 0.1, 3, 0.3);
    SummaryCaption->Text = "Summary";
    Name = add<Reports::ReportField>(Body, "Name", 0.5, 0, 3, rowHeight);
    Name->DataField = "Name";
    Name->Text = "Placeholder";
    // The label is no taller than its footer: a height of 0.2 gives 0.2, a height of 0.5 gives
    // 0.3.
    PageNumber = add<Reports::ReportPageNumberLabel>(PageFooter, "PageNumber", 6, 0, 1, std::min(0.3, footerHeight));
    PageNumber->TextAlign = 2;
    AddHeader(&PageHeader);
    AddFooter(&PageFooter);
    auto group = std::make_unique<Reports::ReportGroup>("Outer");
    group->AddHeader(&Summary);
    group->AddFooter(&GroupFooter);
    group->AddDetail(&Body);
    AddGroup(std::move(group));
  }

  template <class T>
  T* add(Reports::ReportSection& band, const QString& name, double left, double top, double width, double height) {
    auto item = std::make_unique<T>(name);
    item->Left = left;
    item->Top = top;
    item->Width = width;
    item->Height = height;
    item->Parent = this;
    // Taken before the move below, which leaves item empty.
    T* raw = item.get();
    band.AddControl(raw);
    items.push_back(std::move(item));
    return raw;
  }

  // Declared before the bands and so destroyed after them: the controls outlive the sections that
  // point to them.
  std::vector<std::unique_ptr<Reports::ReportControl>> items;
  Reports::ReportSection PageHeader, Summary, Body, GroupFooter, PageFooter;
  Reports::ReportLabel* Title = nullptr;
  Reports::ReportLabel* SummaryCaption = nullptr;
  Reports::ReportField* Name = nullptr;
  Reports::ReportPageNumberLabel* PageNumber = nullptr;
};

// Counts from 1: three gives Row1, Row2, Row3; zero or less gives an empty list.
inline QStringList rowNames(int count) {
  QStringList names;
  for (int i = 1; i <= count; ++i)
    names << QStringLiteral("Row%1").arg(i);
  return names;
}

} // namespace reporttest
