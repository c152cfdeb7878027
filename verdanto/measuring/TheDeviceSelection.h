#pragma once
// The instrument panel: a 524 x 62 strip with the picture and name of the
// instrument family the current chart needs and one page of controls per
// family (handheld: conditions, spot mode, calibration; scanning table: set-up
// and cancel; chart reader: conditions and cancel; none: empty).
//
// The class also owns the program's one measurement mode (condition M0, M1 or
// M2 and spot or strip reading). It is class-wide: it exists without any panel,
// every open panel mirrors it, and the shared operations send it to the
// connected handheld and chart reader once start-up is over.
//
// Everything runs on the user-interface thread. UIChangeOnly is the only guard:
// it is set while the program itself sets the panels' controls, so that the
// controls' handlers do not take those changes for the user's choices.

#include "KvDeviceObservers.h"
#include "kvContainerControl.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

class KvDeviceRef;
class QStackedWidget;
class kvCanvas;
class kvCheckButton;
class kvDeviceConnectionStatusButton;
class kvLabel;
class kvPushButton;
class kvRadioButton;

class TheDeviceSelection : public kvContainerControl, public KvDeviceObserver {
  Q_OBJECT
 public:
  explicit TheDeviceSelection(QWidget* parent = nullptr);
  ~TheDeviceSelection() override;

  // ---- The shared measurement mode ----------------------------------------
  // 0 M0, 1 M1, 2 M2.
  static qint64 CurrentMMode;
  // true: single spots; false: strip scanning.
  static bool IsSpotMode;
  static bool UIChangeOnly;
  // The open panels, in the order they opened.
  static QVector<TheDeviceSelection*> mTheDeviceSelections;

  // Store the value, mirror it on every open panel and, with send and once
  // start-up is over, send the resulting mode to the instruments. The value is
  // stored first and the guard cleared on every exit, also on a failure.
  static void ChangeMMode(qint64 condition, bool send);
  static void ChangeSpotMode(bool spot, bool send);
  // A page of a spot-measuring workflow: entering switches spot mode on and
  // gives back the mode found (1 on, 0 off); leaving restores a saved mode
  // (to the instrument too when send) and forgets it (-1). Nothing saved,
  // nothing restored.
  // While such a page is active it holds spot mode: a panel that opens meanwhile
  // shows it instead of switching it off, and a handheld that reports strip
  // scanning (one that attached late, say) is set to spot readings again.
  static qint64 EnterSpotMode();
  static void LeaveSpotMode(qint64& saved, bool send);
  static bool spotModeHeld() { return spotHeld_; }
  static qint64 GetCurrentMMode() { return CurrentMMode; }
  static bool GetCurrentSpotMode() { return IsSpotMode; }
  // Whether UV light is part of the condition, "1" or "0": the chart reader's
  // rule (true) or the handheld's (false).
  static QString GetCurrentUVMode(bool chartReaderRule);
  // The handheld's mode name and the chart reader's "IlluminationMode", each
  // sent only when the instrument is connected and is not in that mode. A
  // handheld mode asked for and not yet reported counts as the one the
  // handheld is in: the instrument answers after a while, and until then it
  // reports the mode it had.
  static void UpdateDeviceMode();
  // The mode the handheld is in, or the one asked of it and not yet reported.
  static QString HandheldModeToCome(const std::shared_ptr<KvDeviceRef>& handheld);

  // ---- Instrument tracking ----------------------------------------------------
  // The container's close: leaves the list of open panels and ends the
  // registrations. Runs once; the destructor runs it when nobody did.
  void Event_Close();
  bool isClosed() const { return closed_; }
  QString GetDeviceName() const;
  // Page, name, picture and default condition for a chart layout type
  // (3-6 handheld, 8 scanning table, 13/14 chart reader, anything else none).
  // Runs outside the guard: a condition it selects becomes the shared one.
  void setDeviceType(qint32 layoutType);
  void settarvoMeasuring(bool measuring);
  void setSortaCanCancel(bool canCancel);
  void SetSpotEnabled(bool enabled);
  // Whether the page shown measures under the condition: its radio button is
  // there and enabled (the scanning table measures M0 only).
  bool offersCondition(qint64 condition) const;
  // Asked when the user chooses a condition on this panel; false keeps the
  // condition held, and the panels show it again. Unset: every choice is taken.
  std::function<bool(qint64 condition)> conditionChosen;
  void deviceUpdated(const std::shared_ptr<KvDeviceRef>& device, int64_t event) override;
  void doUpdateZaDav(const std::shared_ptr<KvDeviceRef>& device, int64_t event);
  void doUpdateQeSorta(const std::shared_ptr<KvDeviceRef>& device, int64_t event);
  void doUpdateQeTarvo(const std::shared_ptr<KvDeviceRef>& device, int64_t event);
  // The name of the picture the instrument icon shows.
  QString lastImage() const { return lastImage_; }

  // ---- Controls (a set's accessor takes the index; none outside 0..2) ------
  kvLabel* DeviceName() const { return deviceName_; }
  QStackedWidget* DeviceControls() const { return deviceControls_; }
  QWidget* rbBackdropSorta() const { return rbBackdropSorta_; }
  QWidget* rbBackdropPro() const { return rbBackdropPro_; }
  kvRadioButton* rbMTypeSorta(int index) const { return member(rbMTypeSorta_, index); }
  kvRadioButton* rbMType(int index) const { return member(rbMType_, index); }
  kvLabel* stMTypeSorta(int index) const { return member(stMTypeSorta_, index); }
  kvLabel* stMType(int index) const { return member(stMType_, index); }
  kvLabel* stSpotMeasurementMode() const { return stSpotMeasurementMode_; }
  kvPushButton* calibrateButton() const { return calibrateButton_; }
  kvPushButton* canceltarvobutton() const { return canceltarvobutton_; }
  kvPushButton* SetupQeButton() const { return SetupQeButton_; }
  kvPushButton* cancelSortabutton() const { return cancelSortabutton_; }
  kvDeviceConnectionStatusButton* ZaDavDeviceConnectionStatus() const { return zaDavDeviceConnectionStatus_; }
  kvCheckButton* CB_SpotMeasurementMode() const { return cbSpotMeasurementMode_; }
  kvCanvas* TheDeviceIcon() const;
  // The picture the icon shows (null for none).
  QImage deviceIconPicture() const;

  // ---- Handlers of the controls' events -------------------------------------
  void rbBackdropSorta_Open();
  void rbBackdropPro_Open();
  void rbMTypeSorta_Action(int index);
  void rbMType_Action(int index);
  void rbMTypeSorta_MouseEnter(int index);
  void rbMType_MouseEnter(int index);
  void rbMTypeSorta_MouseExit(int index);
  void rbMType_MouseExit(int index);
  bool stSpotMeasurementMode_MouseDown(int x, int y);
  void stSpotMeasurementMode_MouseUp(int x, int y);
  void calibrateButton_Initialization();
  void canceltarvobutton_Initialization();
  void SetupQeButton_Initialization();
  void cancelSortabutton_Initialization();
  void calibrateButton_Action();
  void SetupQeButton_Action();
  void canceltarvobutton_Action();
  void cancelSortabutton_Action();
  QString ZaDavDeviceConnectionStatus_GetDeviceIdentity();
  QColor CB_SpotMeasurementMode_setBackgroundColour();
  void CB_SpotMeasurementMode_Action();

  // The condition tooltips by family (chart reader or handheld) and index; the
  // handheld's row follows the last used model at the moment of asking.
  static QString conditionToolTip(bool chartReader, int index);

 signals:
  void QeCalibrationCalled();
  void tarvoSetupCalled();
  void CancelCalled();
  void Setup();
  // Declared for the pages that embed the panel; the panel never raises them.
  void clearAllMeasurements();
  void didRedraw();
  void QeModeChanged();

 protected:
  void Open() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class IconCanvas;

  template <typename T>
  static T* member(const std::array<T*, 3>& set, int index) {
    return index >= 0 && index < 3 ? set[size_t(index)] : nullptr;
  }
  void createControls();
  void layoutControls();
  // A condition radio button of a set turned on: the others of its set go off.
  static void keepExclusive(const std::array<kvRadioButton*, 3>& set, int index);
  // Selects a radio button in code: the others of its set go off, its
  // selection handler runs.
  static void select(const std::array<kvRadioButton*, 3>& set, int index);
  void enableCondition(bool chartReader, int index, bool enabled);
  // The user's choice of a condition, taken unless the embedding page keeps
  // the one held.
  void chooseCondition(int index);
  void setWholePanelEnabled(bool enabled);
  // Missing, not connected, not available or not enabled: the panel is
  // disabled and false returned; otherwise it is enabled.
  bool refreshAvailability(const std::shared_ptr<KvDeviceRef>& device);
  void showPicture(const QString& name);
  void registerWithCentre();

  kvLabel* deviceName_ = nullptr;
  QStackedWidget* deviceControls_ = nullptr;
  QWidget* rbBackdropSorta_ = nullptr;
  QWidget* rbBackdropPro_ = nullptr;
  std::array<kvRadioButton*, 3> rbMTypeSorta_{};
  std::array<kvLabel*, 3> stMTypeSorta_{};
  std::array<kvRadioButton*, 3> rbMType_{};
  std::array<kvLabel*, 3> stMType_{};
  kvLabel* stSpotMeasurementMode_ = nullptr;
  kvPushButton* calibrateButton_ = nullptr;
  kvPushButton* canceltarvobutton_ = nullptr;
  kvPushButton* SetupQeButton_ = nullptr;
  kvPushButton* cancelSortabutton_ = nullptr;
  kvDeviceConnectionStatusButton* zaDavDeviceConnectionStatus_ = nullptr;
  kvCheckButton* cbSpotMeasurementMode_ = nullptr;
  IconCanvas* theDeviceIcon_ = nullptr;

  QString lastImage_;
  bool registered_ = false;
  bool closed_ = false;
  // True while the panel opens its spot check box, and while setDeviceType
  // selects the model's default condition (no choice of the user's).
  bool openingSpotBox_ = false;
  bool choosingDefault_ = false;

  static bool spotHeld_;
};
