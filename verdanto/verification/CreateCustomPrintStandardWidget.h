#pragma once
// The Standardize page of the verification workflow: turns the chart just
// measured and the tolerance sets of the print standard it was verified
// against into a custom print standard of the user's own, a tolerance file
// with the edited sets and a reference file with the measured chart as aim.
//
// The page keeps one record per tolerance set of the chart's group; the
// table shows one of them at a time and is read back into it when the user
// switches sets or saves. Records live from one SetTarget to the next.

#include "Dictionary.h"
#include "QCGroup.h"
#include "ToleranceTableEditor.h"
#include "kvChartMeasurementGrid.h"
#include "kvContainerControl.h"

#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class kvCheckButton;
class kvListBox;
class kvPopupMenu;
class kvPushButton;

class CreateCustomPrintStandardWidget : public kvContainerControl {
  Q_OBJECT
 public:
  explicit CreateCustomPrintStandardWidget(QWidget* parent = nullptr);
  ~CreateCustomPrintStandardWidget() override;

  // ---- Controls, in creation (and tab) order
  kvCheckButton* RoundDEs() const { return RoundDEs_; }
  QLabel* stRoundDeltaEValues() const { return stRoundDeltaEValues_; }
  kvListBox* standardSpecification() const { return standardSpecification_; }
  QLabel* stCriteria() const { return stCriteria_; }
  QLineEdit* newCustomname() const { return newCustomname_; }
  QLabel* stChartName() const { return stChartName_; }
  QLabel* StaticText5() const { return StaticText5_; }
  kvPushButton* SaveCustomStandardButton() const { return SaveCustomStandardButton_; }
  kvPopupMenu* theDeltaEMethod() const { return theDeltaEMethod_; }
  QLineEdit* customQCName() const { return customQCName_; }
  QLabel* stToleranceName() const { return stToleranceName_; }
  QComboBox* pmQCGroup() const { return pmQCGroup_; }
  QLabel* stTolerances() const { return stTolerances_; }
  QLabel* stDirections() const { return stDirections_; }
  ToleranceTableEditor* table() const { return table_; }

  // ---- Handlers of the page's own (the table's are the editor's)
  void SaveCustomStandardButton_Action();
  void pmQCGroup_Change();

  // Takes the measured chart: clears both names and the records, then loads
  // the chart's tolerance sets and shows the first. Nothing loads without a
  // chart; without a group the page stays empty and cannot save.
  void SetTarget(const kvChartMeasurementGridPtr& chart);

  // The page's state, read by the host's tests.
  int64_t currentQC() const { return currentQC_; }
  const QVector<Extensions::Dictionary>& customQC() const { return customQC_; }
  QCGroupPtr qg() const { return qg_; }
  kvChartMeasurementGridPtr theTarget() const { return theTarget_; }
  int64_t maxToleranceSets() const { return table_->maxToleranceSets(); }

  // How the page talks to its user; modal dialogs unless replaced (tests).
  std::function<void(const QString& message)> showMessage;
  // True only for OK.
  std::function<bool(const QString& message)> confirm;

 signals:
  // A save has written this reference file.
  void NewVerificationTargetAvailable(const QString& file);

 protected:
  void Open() override;

 private:
  void ShowSelectedQC(int64_t index);
  bool HoldSelectedQC(int64_t index);
  void SaveCustomXML();
  void message(const QString& text);
  bool canSave() const;

  kvCheckButton* RoundDEs_ = nullptr;
  QLabel* stRoundDeltaEValues_ = nullptr;
  kvListBox* standardSpecification_ = nullptr;
  QLabel* stCriteria_ = nullptr;
  QLineEdit* newCustomname_ = nullptr;
  QLabel* stChartName_ = nullptr;
  QLabel* StaticText5_ = nullptr;
  kvPushButton* SaveCustomStandardButton_ = nullptr;
  kvPopupMenu* theDeltaEMethod_ = nullptr;
  QLineEdit* customQCName_ = nullptr;
  QLabel* stToleranceName_ = nullptr;
  QComboBox* pmQCGroup_ = nullptr;
  QLabel* stTolerances_ = nullptr;
  QLabel* stDirections_ = nullptr;
  ToleranceTableEditor* table_ = nullptr;

  int64_t currentQC_ = 0;
  QVector<Extensions::Dictionary> customQC_;
  QCGroupPtr qg_;
  kvChartMeasurementGridPtr theTarget_;
};
