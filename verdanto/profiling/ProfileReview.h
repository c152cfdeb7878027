#pragma once
// The review page of a printer profile: its name; page 0 shows paper and the
// seven solids (C, M, Y, K, R, G, B) as the profile predicts them, as Lab
// text and as swatches, beside the black-generation plot; page 1 predicts how
// a verification reference printed through the profile (optionally as a
// proof of a simulated condition) would verify. Embedded by the profiling
// and optimisation workflow pages (577 x 420) and the profile information
// window (617 x 702); designed at 600 x 423 and stretched with its host.

#include "KvColorRef.h"
#include "KvProfileRef.h"
#include "ProfilePopup.h"
#include "ReviewSwatch.h"
#include "VerificationResults.h"
#include "blackGenerationPlot.h"
#include "kvChartMeasurementGrid.h"
#include "kvCheckButton.h"
#include "kvContainerControl.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"
#include "verificationList.h"

#include <QLabel>
#include <QStackedWidget>

#include <array>
#include <functional>

class ProfileReview : public kvContainerControl {
  Q_OBJECT
 public:
  explicit ProfileReview(QWidget* parent = nullptr);
  ~ProfileReview() override;

  static constexpr int kDesignWidth = 600;
  static constexpr int kDesignHeight = 423;

  // Shows the profile. A profile that is not CMYK is refused with a message
  // and nothing on the page changes. An engine conversion that fails raises
  // the missing-object error at that colour.
  void SetProfile(const KvProfileRefPtr& profile);
  void HideGamutButton();
  void HideTestSelector();

  // Where the page's messages go; a message box when not set.
  static std::function<void(const QString&)> messageHandler;

  KvProfileRefPtr LoadedICCProfile;
  // The eight predicted Lab values of the last SetProfile, paper first.
  QVector<KvColorRefPtr> reviewColours;

  // The eight review colours, in the order paper, C, M, Y, K, R, G, B.
  static const std::array<std::array<double, 4>, 8>& reviewCmyk();

  QLabel *S_ICCProfile, *S_ProfileName, *S_Information;
  kvPopupMenu* PM_TheTest;
  kvPushButton* PB_OpenInViewer;
  QStackedWidget* ReviewTypePanel;
  std::array<QLabel*, 8> captions{};
  std::array<ReviewSwatch*, 8> swatches{};
  std::array<QLabel*, 8> labTexts{};
  blackGenerationPlot* BG_Settings;
  VerificationResults* vResults;
  QLabel *S_Proofing, *S_Target, *S_Directions;
  ProfilePopup* PM_SimulationProfile;
  kvCheckButton* CB_Proofing;
  verificationList* PM_VerificationTarget;

  // Rebuilds the reference list, keeping the selected row by its text;
  // raises no selection change.
  void updateReferenceList();

 protected:
  void Open() override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void UpdateVerificationResults();
  // Evaluates the chart's current measurements against every set of its
  // tolerance group and shows them; no chart, or no group, shows the empty
  // report.
  void showResults(const std::shared_ptr<kvChartMeasurementGrid>& chart);
  void PM_TheTest_Change();
  void PM_VerificationTarget_selectionChanged();
  void CB_Proofing_Action();
  void PM_SimulationProfile_ProfileSelected();
  void PB_OpenInViewer_Action();
  void showMessage(const QString& text);

  bool gamutHidden_ = false;
};
