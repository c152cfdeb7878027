#pragma once
// The panel on which one tolerance set is specified for a chart built from
// pasted values, and saved with it as a custom print standard: the chart's
// and the set's names, the chart format, the instruments to save for, the
// tolerance table (ToleranceTableEditor) and five patch lists, one per patch
// group. The builder hands it every chart it builds (SetTarget).

#include "QC.h"
#include "kvChartMeasurementGrid.h"

#include <QWidget>

#include <functional>
#include <memory>

class AnchoredLayout;
class PatchList;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class ToleranceTableEditor;
class kvCheckButton;
class kvListBox;
class kvPopupMenu;
class kvPushButton;

class QCSpecs : public QWidget {
  Q_OBJECT
 public:
  explicit QCSpecs(QWidget* parent = nullptr);
  ~QCSpecs() override;

  // The chart the set is specified for; none before the first SetTarget.
  kvChartMeasurementGridPtr theTarget;

  kvCheckButton* RoundDEs = nullptr;
  QLabel* StaticText1 = nullptr;
  kvListBox* standardSpecification = nullptr;
  QLabel* StaticText2 = nullptr;
  QLineEdit* newCustomname = nullptr;
  QLabel* StaticText4 = nullptr;
  QLabel* StaticText5 = nullptr;
  kvPushButton* SaveCustomStandardButton = nullptr;
  kvPopupMenu* theDeltaEMethod = nullptr;
  QLineEdit* customQCName = nullptr;
  QLabel* StaticText6 = nullptr;
  QTabWidget* TabPanel1 = nullptr;
  PatchList* paperList = nullptr;
  PatchList* PrimaryList = nullptr;
  PatchList* GreyList = nullptr;
  PatchList* BlackList = nullptr;
  PatchList* InGamutList = nullptr;
  QCheckBox* theZaDav = nullptr;
  QCheckBox* theTarvo = nullptr;
  QCheckBox* theSorta = nullptr;
  QLineEdit* theformatting = nullptr;
  QLabel* StaticText61 = nullptr;

  ToleranceTableEditor* table() const { return table_; }

  // Makes the chart the one the set is specified for and lists its patches,
  // unticked, in all five lists; everything else stays.
  void SetTarget(const kvChartMeasurementGridPtr& chart);
  // The save rule of the table, and no save without a chart.
  void CheckCanSave();
  // The whole save: every check and question first, then the tolerance file
  // and the references together (all or none).
  void SaveCustomStandardButton_Action();

  // The set the save would write now (tests read it too).
  QCPtr specifiedSet() const;

  // The save's message boxes and its confirmation; tests answer them.
  static std::function<void(const QString& message, QWidget* parent)> showMessage;
  static std::function<bool(const QString& message, QWidget* parent)> confirm;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ToleranceTableEditor* table_ = nullptr;
  std::unique_ptr<AnchoredLayout> layout_;
};
