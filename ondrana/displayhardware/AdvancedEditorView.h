/*
 * Declares the form, which only builds and holds widgets, and the view, which owns it and turns
 * widget events into signals for the workflow. Questions to the workflow are signals with
 * reference parameters that the connected slot fills before the emit returns. Slider changes
 * arrive in slots bound by name and leave as an axis and a value, while whole sets of gains travel
 * as vectors of twelve, hue first.
 */
#pragma once
// The page of the advanced calibration editor: a hardware-calibrated monitor
// is chosen and connected on a worker thread, a calibration preset chosen,
// and the hue and saturation gains of its six colour axes edited, every
// change sent through the workflow at once.

#include "displayhardware/DisplayControllerThreads.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayhardware/HardwarePageParts.h"
#include "engine/VantorSDKWrapper.h"

#include <QPixmap>
#include <QWidget>

#include <vector>

class AdvancedEditorWorkflow;
class MultipleDisplaySelectorWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class TobrenStyleSliderWidget;


// Plain pointers without ownership: the widgets are deleted through their Qt parents. All are null
// until setupUi has run.
struct AdvancedEditorForm {
  static constexpr int kAxes = 6;
  QWidget* controlWidget = nullptr;
  QWidget* displayWidget = nullptr;
  MultipleDisplaySelectorWidget* displaySelectorWidget2 = nullptr;
  QLabel* lblCalPreset = nullptr;
  QComboBox* cbxCalPreset = nullptr;
  QPushButton* btnHueControls = nullptr;
  QWidget* hueWidget = nullptr;
  QPushButton* btnSaturationControls = nullptr;
  QWidget* saturationWidget = nullptr;
  // Hue sliders at 0 to 5, saturation sliders at 6 to 11, each run red,
  // green, blue, cyan, magenta, yellow.
  TobrenStyleSliderWidget* gainSliders[2 * kAxes] = {};
  QPushButton* btnSetDefaultValues = nullptr;
  QPushButton* btnEditingDone = nullptr;
  QStackedWidget* stackedWidget = nullptr;
  hardwarepage::ConnectionPage connection;
  QLineEdit* edConnectedDisplay = nullptr;
  QTextEdit* txtSelectedFileData = nullptr;
  QLineEdit* edConnectedDisplay_2 = nullptr;
  QLabel* lblTestImage = nullptr;

  void setupUi(QWidget* form);
};

class AdvancedEditorView : public QWidget {
  Q_OBJECT

 public:
  // `workflow` is the page's workflow in a configuration that makes the two
  // together; without one the current workflow is used.
  explicit AdvancedEditorView(QWidget* parent = nullptr, AdvancedEditorWorkflow* workflow = nullptr);
  // Waits for a running connection: the thread must not outlive the page.
  ~AdvancedEditorView() override;

  // The view calls this itself on show, on hide and in its destructor, where an override in a
  // derived class is no longer reached.
  virtual void connectWorkflowSignals(bool connect);

 signals:
  // The receiver must be connected directly, in the same thread: the answer is read right after
  // the emit, and a queued call could not carry the reference.
  void sgGetFeatureSupport(bool& supported);
  void sgSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset preset);
  void sgSetHue(DisplayProfileOptionsInfo::eAxisColor color, float gain);
  void sgSetSaturation(DisplayProfileOptionsInfo::eAxisColor color, float gain);
  void sgSelectDisplay2(DisplayInfo di);
  void sgSetHueSaturation(std::vector<unsigned char>& gains);
  // The vector is passed in empty; whatever entries the receiver leaves out are shown as 50.
  void sgGetHueSaturation(std::vector<unsigned char>& gains);
  void sgEditingDone();

 public slots:
  void on_btnHueControls_clicked(bool checked);
  void on_btnSaturationControls_clicked(bool checked);
  void on_btnSetDefaultValues_clicked();
  void on_btnEditingDone_clicked();

 private slots:
  void on_cbxCalPreset_activated(int index);
  void on_btnConnectRetry2_clicked();
  void on_displaySelectorWidget2_displaySelected(const DisplayInfo& di);
  void on_displaySelectorWidget2_noDisplaysFound();
  void onConnectToSelectedDisplay();
  void onConnectionFinished(bool success);
  void loadPresetValues();
  void checkFeatureSupport();
  void onResizeTestImage();
  // These twelve slots are called through their names alone, so no call to them appears in the
  // code. The index must match the axis in the name, as both senders cast it unchecked.
  void on_tssHueRed_dataChanged(float data) { emitHue(0, data); }
  void on_tssHueGreen_dataChanged(float data) { emitHue(1, data); }
  void on_tssHueBlue_dataChanged(float data) { emitHue(2, data); }
  void on_tssHueCyan_dataChanged(float data) { emitHue(3, data); }
  void on_tssHueMagenta_dataChanged(float data) { emitHue(4, data); }
  void on_tssHueYellow_dataChanged(float data) { emitHue(5, data); }
  void on_tssSaturationRed_dataChanged(float data) { emitSaturation(0, data); }
  void on_tssSaturationGreen_dataChanged(float data) { emitSaturation(1, data); }
  void on_tssSaturationBlue_dataChanged(float data) { emitSaturation(2, data); }
  void on_tssSaturationCyan_dataChanged(float data) { emitSaturation(3, data); }
  void on_tssSaturationMagenta_dataChanged(float data) { emitSaturation(4, data); }
  void on_tssSaturationYellow_dataChanged(float data) { emitSaturation(5, data); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  AdvancedEditorWorkflow* workflow() const;
  void resetControls();
  void showConnectionPage(const QString& prompt);
  QString connectedDisplayText() const;
  void fillPresetList();
  void applyGainsToSliders(const std::vector<unsigned char>& gains);
  void setEditControlsEnabled(bool enabled);
  // The cast relies on eAxisColor counting the axes from 0 in the order red, green, blue, cyan,
  // magenta, yellow.
  void emitHue(int axis, float data) {
    emit sgSetHue(static_cast<DisplayProfileOptionsInfo::eAxisColor>(axis), data);
  }
  void emitSaturation(int axis, float data) {
    emit sgSetSaturation(static_cast<DisplayProfileOptionsInfo::eAxisColor>(axis), data);
  }

  AdvancedEditorForm ui;
  // Kept at full size as the source for scaling on each resize.
  QPixmap usbImage;
  QPixmap testImage;
  ConnectionThread connectionThread;
  // Not owned: the destructor leaves it alone. Null means the current instance is looked up on
  // each use.
  AdvancedEditorWorkflow* ownWorkflow = nullptr;
  bool workflowConnected = false;
  // Filled exactly while workflowConnected is true.
  QList<QMetaObject::Connection> workflowConnections;
  // Twelve entries, one for each of the 2 * kAxes sliders; applyGainsToSliders indexes it up to
  // 11, so a change of kAxes needs a change here.
  const std::vector<unsigned char> defaultGains = std::vector<unsigned char>(12, 50);
  // The preset number from the item data, with -1 for no preset; it is not a row of the combo box.
  int presetIndex = -1;
};
