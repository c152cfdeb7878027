#pragma once
// The "Build" page of the printer-profiling workflow: the separation values
// (ICC version, black curve, total ink, black start, black limit, GCR), the
// build start with its save dialog, and the progress page on which the build
// runs. It holds the measured patches the workflow hands over and can be
// filled from a stored profiling session to build again.

#include "KvProfilePrinterParams.h"
#include "KvProfileRef.h"
#include "ProfileBuildingProgressWidget.h"
#include "RefreshingPanel.h"
#include "kvContainerControl.h"
#include "kvMeasuredPatch.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"
#include "kvSessionData.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>

class ProfileConfiguration : public kvContainerControl {
  Q_OBJECT
 public:
  explicit ProfileConfiguration(QWidget* parent = nullptr);
  ~ProfileConfiguration() override;

  // ---- Events to the workflow page; each raised only when set
  std::function<void()> open;
  std::function<void(const KvProfileRefPtr&)> ProfileBuilt;
  std::function<void()> goHomeRequested;

  // ---- What the page asks of the desktop; tests replace these.
  // The save dialog: the chosen file, or empty when the user cancels.
  static std::function<QString(QWidget* window, const QString& folder, const QString& suggestedName,
                               const QString& filter)>
      chooseSaveFile;
  // Whether new files can be made in the folder.
  static std::function<bool(const QString& folder)> folderWritable;
  // Where the page's messages go; a message box when not set.
  static std::function<void(const QString&)> messageHandler;

  // ---- Build and hand-over
  void setMeasurementData(const QVector<kvMeasuredPatchPtr>& patches);
  void ClearMeasurementData() { measurementData.clear(); }
  bool getProfileHasBeenBuilt() const { return BuildingProgress->HasBeenBuilt(); }
  kvSessionDataPtr getSession() const;
  void setSession(const kvSessionDataPtr& session);
  void Reset();
  // A new parameter set from the values on the page, for a build or the
  // preview.
  std::shared_ptr<KvProfilePrinterParams> makePrinterParams() const;
  const QVector<kvMeasuredPatchPtr>& getMeasurementData() const { return measurementData; }

  // ---- Separation values
  // Nothing while a preset is being written into the controls.
  void SetCustomPreset();
  // Restarts the preview's delay.
  void UpdatePreview();
  bool changing = false;

  // The curve codes of the black-curve rows, by row position.
  static const QVector<int>& blackCurveCodes();

  // ---- Handlers
  void profileVersion_Open();
  void blackCurveType_Open();
  void blackCurveType_Change();
  void tac_TextChange() { boundField(tac, 0, 400); }
  void blackStart_TextChange() { boundField(blackStart, 1, 100); }
  void blackLimit_TextChange() { boundField(blackLimit, 0, 100); }
  void gcrAmount_TextChange() { boundField(gcrAmount, 0, 100); }
  void BuildProfile_Action() { build(); }
  void profileBuildingStep_Change();
  void Timer1_Action();

  // ---- Controls
  RefreshingPanel* profileBuildingStep;
  ProfileBuildingProgressWidget* BuildingProgress;
  QLabel *StaticText1, *StaticText2, *StaticText3, *StaticText4, *StaticText5, *StaticText6, *StaticText7,
      *StaticText8, *StaticText9, *StaticText10;
  QLineEdit *tac, *blackStart, *blackLimit, *gcrAmount;
  kvPopupMenu *blackCurveType, *profileVersion;
  kvPushButton* BuildProfile;
  QTimer* Timer1;  // the build start, 1000 ms after the progress page shows
  QTimer* Timer2;  // the preview's delay, 1500 ms after the last edit

 protected:
  void Open() override;

 private:
  void build();
  void boundField(QLineEdit* field, int lower, int upper);
  void showMessage(const QString& text);
  // The tag of the selected row of a pop-up as an integer; 0 without one.
  static int32_t selectedCode(const kvPopupMenu* popup);
  static void selectCode(kvPopupMenu* popup, int64_t code);

  QVector<kvMeasuredPatchPtr> measurementData;
};
