#pragma once
// The display picker the display pages embed: one button for each connected
// display (at most four) with its name and serial number under it and, for
// display colorimeters, a choice of the display's technology type (its
// calibration matrix). Choosing a display makes it the selected display of
// the process-wide list, moves the main window onto it and tells the page.
// The widget listens to the colorimeter's controller for the calibration
// matrices the instrument holds.

#include "instruments/DisplayTechnologyInfo.h"
#include "instruments/QeD3DeviceController.h"
#include "engine/VantorSDKWrapper.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

// The form: the header button, the row of four display slots, the line.
struct MultipleDisplaySelectorForm {
  QPushButton* selectDisplayButton = nullptr;
  QWidget* displaysWidget = nullptr;
  QToolButton* displayButton[4] = {};
  QLabel* displayNameLabel[4] = {};
  QLabel* displaySerialNumberLabel[4] = {};
  QComboBox* calMatrix[4] = {};
  QFrame* line_7 = nullptr;

  void setupUi(QWidget* form);
};

class MultipleDisplaySelectorWidget : public QWidget, public KorvelDevice::QeD3DeviceControllerListener {
  Q_OBJECT

 public:
  explicit MultipleDisplaySelectorWidget(QWidget* parent = nullptr);
  ~MultipleDisplaySelectorWidget() override;

  int displayCount() const { return displayCount_; }
  int currentDisplayId() const { return currentDisplayId_; }
  QString selectedDisplayName() const { return selectedDisplayName_; }
  const MultipleDisplaySelectorForm& form() const { return ui_; }

  // The colorimeter's controller when the default display instrument is a
  // colorimeter (kinds 17 and 18); else null.
  static KorvelDevice::DeviceController* colorimeterController();
  // Appends "(n)" to every later display of the same name, n counting up
  // from 2 over the whole list.
  static void makeDisplayNamesUnique(QList<DisplayInfo>& displays);
  // The available area of the screen of the named display (the n-th screen
  // shows the n-th display); the primary screen's, with a warning, when
  // there is none.
  static bool findScreenOfDisplay(const QList<DisplayInfo>& displays, const QString& name, QRect& area);
  static void moveMainWindowToScreen(QWidget* window, const QRect& area);
  // The technology entry an item carries; five empty texts when none.
  static DisplayTechnologyInfo technologyEntry(const QComboBox* box, int index);

  // The colorimeter's callbacks.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController*,
                                             const std::vector<KorvelDevice::Measurement>&) override {}
  void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController*) override {}
  void deviceControllerDidCalibrate(KorvelDevice::DeviceController*, bool, int) override {}
  void deviceControllerModeChanged(KorvelDevice::DeviceController*, const std::string&) override {}
  void deviceControllerCalibrationStatusChanged(KorvelDevice::DeviceController*, int) override {}
  void deviceControllerError(KorvelDevice::DeviceController*, int) override {}
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController*,
                                         const std::map<std::string, std::string>&) override {}
  void deviceControllerDidUpdate(KorvelDevice::DeviceController*) override {}
  void deviceControllerDidReceiveCalibrations(KorvelDevice::DeviceController* controller,
                                              const std::vector<std::string>& keys) override;
  // The colorimeter went or was reset: the choices are refreshed.
  void deviceControllerDidDisconnect(KorvelDevice::DeviceController* controller) override;

 signals:
  void displaySelected(const DisplayInfo& display);
  void noDisplaysFound();

 public slots:
  void onDeviceClicked(QAbstractButton* button);
  void onDisplaySelected(const QString& displayName);
  void on_selectDisplayButton_clicked(bool checked);
  void on_calMatrix_1_activated(int index) { technologyActivated(1, index); }
  void on_calMatrix_2_activated(int index) { technologyActivated(2, index); }
  void on_calMatrix_3_activated(int index) { technologyActivated(3, index); }
  void on_calMatrix_4_activated(int index) { technologyActivated(4, index); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void resetTechnologyChoices();
  void refreshTechnologyChoices();
  void fillTechnologyChoices(const QList<DisplayTechnologyInfo>& entries);
  void populateDisplays();
  void technologyActivated(int slot, int index);
  QComboBox* comboOfSlot(int slot) const { return slot >= 1 && slot <= 4 ? ui_.calMatrix[slot - 1] : nullptr; }

  MultipleDisplaySelectorForm ui_;
  std::unique_ptr<QButtonGroup> buttons_;
  int displayCount_ = 0;
  int currentDisplayId_ = -1;
  QString selectedDisplayName_;
  KorvelDevice::DeviceController* listeningTo_ = nullptr;
};
