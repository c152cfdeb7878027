#pragma once
// The printed verification label: a card 1.166 in tall with one tolerance
// set's tests, tolerances and results, its verdict and a box to sign. The
// set in label mode is the data source; its one record fills the one body
// band. 47 items are set smaller as they print (the table's texts to 5 pt,
// centred between the rules of its 0.08-inch rows, the line under the boxes
// to 7 pt), and the tolerance texts are closed up (runs of five blanks
// printed as three).

#include "Report.h"
#include "ReportControl.h"
#include "ReportSection.h"

#include <QString>

#include <memory>
#include <vector>

namespace Reports {
class ReportField;
class ReportLabel;
} // namespace Reports

class QCLabel : public Reports::Report {
 public:
  QCLabel();
  ~QCLabel() override;

  // The data source's gap between tolerance values, and the label's.
  static QString tolPad() { return QStringLiteral("     "); }
  static QString tolPadSmall() { return QStringLiteral("   "); }
  // Every run of five blanks, from the left, as three: n blanks become
  // 3·(n div 5) + n mod 5.
  static QString closeUpTolerances(const QString& text);

  // The item of that name, or none.
  Reports::ReportControl* item(const QString& name) const;
  // The items in drawing order.
  const std::vector<std::unique_ptr<Reports::ReportControl>>& items() const { return items_; }

  Reports::ReportSection PageHeader{QStringLiteral("PageHeader")};
  Reports::ReportSection Body{QStringLiteral("Body")};
  Reports::ReportSection PageFooter{QStringLiteral("PageFooter")};

  // The two families of print-time handlers.
  static void sizeHandler(Reports::ReportLabel& item);
  static void toleranceHandler(Reports::ReportLabel& item);

 private:
  std::vector<std::unique_ptr<Reports::ReportControl>> items_;
};
