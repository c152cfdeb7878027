#pragma once
// The "Build" page of the printer-profiling workflow: the separation values
// (ICC version, black curve, total ink, black start, black limit, GCR), the
// separation presets, the preview of a sample picture, the build start with
// its save dialog, and the progress page on which the build runs. It holds the measured patches the workflow hands over and can be
// filled from a stored profiling session to build again.

#include "ImageHolder.h"
#include "KvPreviewProfileTransform.h"
#include "KvProfilePrinterParams.h"
#include "KvProfileRef.h"
#include "ProfileBuildingProgressWidget.h"
#include "RefreshingPanel.h"
#include "kvContainerControl.h"
#include "kvMeasuredPatch.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"
#include "kvSessionData.h"
#include "kvSmallButton.h"
#include "PresetSeparation.h"
#include "PreviewCanvas.h"

#include <QFrame>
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
  // The folder a new profile's save dialog starts in: the user's profile
  // folder, made when missing; empty when there is none to be had.
  static QString profileSaveFolder();
  // A yes/no question; the confirmation dialog when not replaced.
  static std::function<bool(const QString& message)> confirm;
  // The name prompt of a preset save: the proposal in, the name out (empty:
  // the user cancelled).
  static std::function<QString(QWidget* window, const QString& proposal)> askPresetName;
  // The sample-picture chooser: the number in use in, the chosen number out.
  static std::function<int64_t(QWidget* window, int64_t current)> chooseSampleImage;

  // ---- Build and hand-over
  void setMeasurementData(const QVector<kvMeasuredPatchPtr>& patches);
  void ClearMeasurementData() { measurementData.clear(); }
  bool getProfileHasBeenBuilt() const { return BuildingProgress->HasBeenBuilt(); }
  // The profile of the last build that succeeded; none while a build runs,
  // after a failed or cancelled one and after Reset.
  KvProfileRefPtr getBuiltProfile() const { return builtProfile_; }
  kvSessionDataPtr getSession() const;
  void setSession(const kvSessionDataPtr& session);
  void Reset();
  // A new parameter set from the values on the page, for a build or the
  // preview; the black generation it was made with is handed out when asked
  // for (the preview needs its curve).
  std::shared_ptr<KvProfilePrinterParams> makePrinterParams(
      std::shared_ptr<KvBlackGenerationRef>* blackGeneration = nullptr) const;
  const QVector<kvMeasuredPatchPtr>& getMeasurementData() const { return measurementData; }

  // ---- Separation values and presets
  // Back to "Custom" after an edit, only from a built-in preset; nothing while
  // a preset is being written into the controls.
  void SetCustomPreset();
  bool changing = false;
  // The saved preset last chosen in the list; empty when none is chosen.
  QString settingsName;
  // The folder of the user's saved presets, created when missing; raises
  // when it cannot be made.
  static QString savedPresetsFolder();
  // The preset of a row of the list; none for "Custom" and the separator.
  std::shared_ptr<PresetSeparation> presetAt(qint64 row) const;

  // ---- Preview
  // Restarts the preview's delay.
  void UpdatePreview();
  void DoUpdatePreview();
  void UpdatePreviewBaseObject();
  void ShowSelectedSeparation(int index);
  // The sample folder of the preview and the chooser.
  static QString sampleFolder();
  // The number a sample file's name gives (0 when it starts with none).
  static int64_t sampleNumber(const QString& fileName);
  // One transform for every page, replaced with each new sample picture.
  static std::shared_ptr<KvPreviewProfileTransform>& preview();
  int previewImageNumber = 0;
  QVector<int64_t> separationImageNames;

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
  void SeparationPresetList_Open();
  void SeparationPresetList_Change();
  void SaveSettings_Action();
  void deleteSaved_Action();
  void previewImage_Open();
  void Timer2_Action() { DoUpdatePreview(); }
  void separation_Action(int index) { ShowSelectedSeparation(index); }
  void SelectSampleImage_Action();

  // ---- Controls
  RefreshingPanel* profileBuildingStep;
  ProfileBuildingProgressWidget* BuildingProgress;
  QLabel *StaticText1, *StaticText2, *StaticText3, *StaticText4, *StaticText5, *StaticText6, *StaticText7,
      *StaticText8, *StaticText9, *StaticText10;
  QLineEdit *tac, *blackStart, *blackLimit, *gcrAmount;
  kvPopupMenu *blackCurveType, *profileVersion;
  kvPushButton* BuildProfile;
  QLabel* StaticText11;
  kvPopupMenu* SeparationPresetList;
  kvSmallButton* deleteSaved;
  kvPushButton* SaveSettings;
  kvPushButton* SelectSampleImage;
  PreviewCanvas* previewImage;
  QFrame* Rectangle1;
  ImageHolder* separation[5];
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
  // Reads the presets of one group, ordered by file name.
  static QVector<std::shared_ptr<PresetSeparation>> readPresets(const QString& folder, const QString& extension,
                                                                bool userSaved);
  // The file of a saved preset's name in the folder: one of that name in any
  // letter case when there is one; empty for a name that is no plain file
  // name.
  static QString savedPresetFile(const QString& folder, const QString& name);
  // The row of the saved preset with that name (letter case ignored); -1.
  qint64 savedRowNamed(const QString& name) const;

  QVector<kvMeasuredPatchPtr> measurementData;
  KvProfileRefPtr builtProfile_;
};
