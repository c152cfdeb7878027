#pragma once
// A group of a report: a header band, a footer band, an optional detail
// band printed once per record, and an optional inner group. The group
// breaks (footer, then header afresh) when the value of its break field
// changes from one record to the next.

#include <QString>
#include <QVariant>

#include <memory>

namespace Reports {

class ReportSection;

class ReportGroup {
 public:
  explicit ReportGroup(const QString& name);
  ~ReportGroup();

  QString Name() const { return name_; }
  QString BreakOnChangeOf;
  bool StartNewPageAtEndOfGroup = false;

  // Bands are not owned; the inner group is.
  void AddHeader(ReportSection* header) { header_ = header; }
  void AddFooter(ReportSection* footer) { footer_ = footer; }
  void AddDetail(ReportSection* detail) { detail_ = detail; }
  void AddSubGroup(std::unique_ptr<ReportGroup> group) { inner_ = std::move(group); }

  ReportSection* Header() const { return header_; }
  ReportSection* Footer() const { return footer_; }
  ReportSection* Detail() const { return detail_; }
  ReportGroup* SubGroup() const { return inner_.get(); }

 private:
  friend class Report;
  QString name_;
  ReportSection* header_ = nullptr;
  ReportSection* footer_ = nullptr;
  ReportSection* detail_ = nullptr;
  std::unique_ptr<ReportGroup> inner_;
  // State of a run.
  bool started_ = false;
  QVariant kept_;
};

} // namespace Reports
