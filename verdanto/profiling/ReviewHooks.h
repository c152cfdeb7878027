#pragma once
// What the review page needs of neighbours that register later.
//
// verification: the verification workflow's results view and tolerance sets
// and the verification labels' list of reference charts. Their registration
// fills all of it; while it is empty the reference list holds only "None",
// the predictions are still made into the chosen chart's patches, and the
// results area is a blank panel.
//
// showProfileInGamutViewer: the gamut viewer's ShowProfile (bring the open
// viewer to the front, or open one, and add the profile). Empty, the review
// page's gamut button does nothing.

#include "KvProfileRef.h"
#include "kvChartMeasurementGrid.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

namespace ReviewHooks {

struct ReferenceChart {
  QString rowText;  // chart name, " - ", chart-format text of tolerance set 0
  std::shared_ptr<kvChartMeasurementGrid> chart;
};

struct Verification {
  // The results view (VerificationResults) made on the parent; it asks
  // whether its host's workflow is the active one through the function.
  std::function<QWidget*(QWidget* parent, std::function<bool()> myWorkflowActive)> createResultsView;
  // The reference charts of the configuration folder, then of the support
  // folder (the rows after "None" of verificationList.updateList).
  std::function<QVector<ReferenceChart>()> listReferences;
  // Evaluates the chart's current measurements: its tolerance group
  // (getQCGroup), Run of every tolerance set, then SetTargetGroup on the
  // view. A null chart shows the empty report.
  std::function<void(QWidget* view, const std::shared_ptr<kvChartMeasurementGrid>& chart)> showResults;
};

extern Verification verification;
extern std::function<void(const KvProfileRefPtr& profile)> showProfileInGamutViewer;

} // namespace ReviewHooks
