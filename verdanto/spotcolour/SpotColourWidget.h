#pragma once
// The spot-colour page of the library workflow: the user's collections on the
// left, the colours of the chosen one on the right, the buttons that add and
// remove both, and the instrument panel through which the handheld measures
// into the collection. Its second page calibrates the handheld.

#include "AddColour.h"
#include "ColourCollectionContents.h"
#include "ProfileSelector.h"
#include "QeCalibration.h"
#include "SpotColourCollection.h"
#include "TheDeviceSelection.h"
#include "Wallpaper.h"
#include "kvContainerControl.h"
#include "kvPushButton.h"
#include "kvSmallButton.h"

#include <QLabel>
#include <QStackedWidget>

#include <functional>

class SpotColourWidget : public kvContainerControl {
  Q_OBJECT
 public:
  explicit SpotColourWidget(QWidget* parent = nullptr);
  ~SpotColourWidget() override;

  static constexpr int kDesignWidth = 625;
  static constexpr int kDesignHeight = 291;

  QStackedWidget* spotPanel() const { return spotPanel_; }
  kvSmallButton* removeColour() const { return removeColour_; }
  kvSmallButton* addColourButton() const { return addColourButton_; }
  kvSmallButton* removeCollection() const { return removeCollection_; }
  kvSmallButton* addCollection() const { return addCollection_; }
  SpotColourCollection* Collections() const { return Collections_; }
  QeCalibration* QeCal() const { return QeCal_; }
  TheDeviceSelection* theDevSelection() const { return theDevSelection_; }
  Wallpaper* Wallpaper1() const { return Wallpaper1_; }
  kvPushButton* ExportButton() const { return ExportButton_; }
  kvPushButton* exportToLibrary() const { return exportToLibrary_; }
  kvPushButton* ImportButton() const { return ImportButton_; }
  kvPushButton* PickerButton() const { return PickerButton_; }
  ColourCollectionContents* Colours() const { return Colours_; }
  // The line over the empty contents list that says where readings go once
  // one came with no collection chosen; hidden while a collection is shown.
  QLabel* noCollectionLine() const { return noCollectionLine_; }

  // Asked of the host: whether its workflow is the active one (false when
  // the host does not answer).
  std::function<bool()> myWorkflowActive;
  // The page's questions and messages; tests replace them.
  std::function<bool(const QString& message)> confirm;
  std::function<void(const QString& message)> showMessage;
  // The file dialogs of the import and the export, with a Qt filter; an
  // empty answer is a cancel. Tests replace them.
  std::function<QString(const QString& filter)> chooseOpenFile;
  std::function<QString(const QString& proposedName, const QString& filter)> chooseSaveFile;
  // Shows the source-profile chooser modally; its choices are read after.
  std::function<void(ProfileSelector& chooser)> runProfileSelector;
  // Shows the colour entry dialog modally until OK or Cancel hides it.
  std::function<void(AddColour& dialog)> runAddColour;

  void AddMenuHandlers();
  bool _EditPaste_Action() { return true; }
  // The collection of the selected row; none without a selection.
  std::shared_ptr<ColourCollection> getColours() const;
  bool HasSelection() const { return Colours_->RowCount() > 0; }
  void SelectionChanged();
  void setMeasurementActive(bool active);

  // Handlers, reachable for the page's host and tests.
  void Collections_Change();
  void addCollection_Action();
  void removeCollection_Action();
  void addColourButton_Action();
  void PickerButton_Action();
  void removeColour_Action();
  void Colours_Change();
  void Colours_DeviceMessage(qint64 message);
  void theDevSelection_QeCalibrationCalled();
  void QeCal_cancelled();
  bool QeCal_getIsActive();
  void QeCal_Result(bool success);
  // Reads a palette file into a new collection named after the file.
  void ImportButton_Action();
  // Writes the selected collection as a swatch-exchange file of Lab colours.
  void ExportButton_Action();
  // Writes the selected collection as a new colour book of the user's own.
  void exportToLibrary_Action();

 protected:
  void Open() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutControls();

  QStackedWidget* spotPanel_;
  QWidget* libraryPage_;
  QWidget* calibrationPage_;
  kvSmallButton* removeColour_;
  kvSmallButton* addColourButton_;
  kvSmallButton* removeCollection_;
  kvSmallButton* addCollection_;
  SpotColourCollection* Collections_;
  QeCalibration* QeCal_;
  TheDeviceSelection* theDevSelection_;
  Wallpaper* Wallpaper1_;
  kvPushButton* ExportButton_;
  kvPushButton* exportToLibrary_;
  kvPushButton* ImportButton_;
  kvPushButton* PickerButton_;
  ColourCollectionContents* Colours_;
  QLabel* noCollectionLine_;
};
