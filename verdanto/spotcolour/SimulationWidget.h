#pragma once
// The page of the spot-colour conversion workflow, in three steps: pick a
// colour book from the covers (and remove a custom one), simulate it on a
// CMYK printer profile with a ΔE method and tolerance and read the
// statistics, then export the simulated colours.

#include "BridgeStats.h"
#include "ExportSpotColours.h"
#include "FandeckCoverSelector.h"
#include "ProfilePopup.h"
#include "RefreshingPanel.h"
#include "SimulationExport.h"
#include "Wallpaper.h"
#include "WizardStep.h"
#include "kvCheckButton.h"
#include "kvContainerControl.h"
#include "kvPopupMenu.h"
#include "kvSmallButton.h"

#include <QLabel>
#include <QLineEdit>

#include <functional>

class SimulationWidget : public kvContainerControl, public WizardStep, public Notification {
  Q_OBJECT
 public:
  explicit SimulationWidget(QWidget* parent = nullptr);
  ~SimulationWidget() override;

  static constexpr int kDesignWidth = 669;
  static constexpr int kDesignHeight = 313;

  // The page's questions and messages, and the exports' save dialog and
  // message box; tests replace them.
  std::function<bool(const QString& message)> confirm;
  std::function<void(const QString& message)> showMessage;
  std::shared_ptr<SimulationExportDialogs> exportDialogs;

  RefreshingPanel* subStepPanel() const { return subStepPanel_; }
  FandeckCoverSelector* fandeckSelection() const { return fandeckSelection_; }
  BridgeStats* theBridgeStats() const { return theBridgeStats_; }
  Wallpaper* Wallpaper1() const { return Wallpaper1_; }
  Wallpaper* Wallpaper4() const { return Wallpaper4_; }
  ExportSpotColours* ExportSpotColours1() const { return ExportSpotColours1_; }
  QLineEdit* TheTolerance() const { return TheTolerance_; }
  QLabel* StaticText9() const { return StaticText9_; }
  kvPopupMenu* BuildPreferences() const { return BuildPreferences_; }
  ProfilePopup* CMYKProfileSelection() const { return CMYKProfileSelection_; }
  kvCheckButton* printSafe() const { return printSafe_; }
  QLabel* StaticText10() const { return StaticText10_; }
  kvSmallButton* removeCustomLibrary() const { return removeCustomLibrary_; }
  // Under the export options: where the last export of this review went.
  QLabel* exportedTo() const { return exportedTo_; }

  // ---- handlers
  void subStepPanel_Change() { Notify(); }
  void fandeckSelection_Change();
  QColor Wallpaper1_backgroundColour() const;
  QColor Wallpaper4_backgroundColour() const;
  void ExportSpotColours1_doExportAdobeSwatchExchange(qint64 dataType);
  void ExportSpotColours1_doExportNCP(qint64 dataType, Vantor::KvICCProfileVersion version);
  void TheTolerance_Open();
  void TheTolerance_Close();
  void TheTolerance_TextChange();
  void BuildPreferences_Open();
  void BuildPreferences_Close();
  void BuildPreferences_Change();
  void CMYKProfileSelection_Open();
  void CMYKProfileSelection_ProfileSelected();
  bool CMYKProfileSelection_repress() const { return !isActive; }
  void printSafe_Action();
  void removeCustomLibrary_Action();
  void removeCustomLibrary_Open();

  // ---- WizardStep
  bool canStepBack() override { return getSubStepIndex() > 0; }
  bool canStepBeginning() override { return getSubStepIndex() != 0; }
  bool canStepEnd() override { return getSubStepIndex() < lastStep(); }
  bool canStepForward() override;
  qint64 getSubStepIndex() override { return subStepPanel_->Value(); }
  void setSubStepIndex(qint64 index) override;
  void setVisible(bool visible) override { QWidget::setVisible(visible); }
  void setWorkflowActiveState(bool active) override { isActive = active; }

  // ---- Notification
  void Notify() override;

  // Hands the chosen book, profile, method and tolerance to the statistics,
  // which has the book simulated; navigation is locked meanwhile and always
  // unlocked again, also when the simulation fails.
  void UpdateBridge();

  // The tolerance field's text as a number: trimmed, its leading number, 0
  // when it does not begin with one.
  double toleranceValue() const;

  bool isActive = false;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  qint64 lastStep() const { return subStepPanel_->count() - 1; }
  void storeTolerance() const;
  void storeMethod() const;
  void showExported(const QString& file);

  RefreshingPanel* subStepPanel_;
  FandeckCoverSelector* fandeckSelection_;
  Wallpaper* Wallpaper1_;
  kvSmallButton* removeCustomLibrary_;
  BridgeStats* theBridgeStats_;
  QLineEdit* TheTolerance_;
  QLabel* StaticText9_;
  kvPopupMenu* BuildPreferences_;
  ProfilePopup* CMYKProfileSelection_;
  kvCheckButton* printSafe_;
  QLabel* StaticText10_;
  Wallpaper* Wallpaper4_;
  ExportSpotColours* ExportSpotColours1_;
  QLabel* exportedTo_;
  bool closed_ = false;
};
