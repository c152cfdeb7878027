#pragma once
// The two-sample panel of the colour comparison: two samples as L*, a*, b*
// text (typed, measured or loaded from a colour file), their colours, and how
// sample 2 differs from sample 1 (ΔL*, Δa*, Δb*, ΔC*, ΔE 76, CMC, 94 and 2000,
// one sentence each for lightness, red–green, yellow–blue and chroma). Page 1
// of its page panel is the handheld's calibration page.
//
// The six fields are the only store of the samples: every recomputation reads
// them anew. Instrument responses and serial colours are taken only while the
// host answers isMyWorkflowActive with true. Everything runs on the
// user-interface thread.

#include "KvColorRef.h"
#include "KvDeviceHelper.h"
#include "KvDeviceObservers.h"
#include "OculaMeasurementReceiver.h"
#include "kvContainerControl.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class QStackedWidget;
class QeCalibration;
class SampleColour;
class SelectedGroup;
class SelfValidating;
class TheDeviceSelection;
class kvLabel;
class kvSmallButton;

class ColourComparisonWidget : public kvContainerControl,
                               public KvDeviceCommandResponseObserver,
                               public OculaMeasurementReceiver {
  Q_OBJECT
 public:
  explicit ColourComparisonWidget(QWidget* parent = nullptr);
  ~ColourComparisonWidget() override;

  // ---- Event towards the host: whether its workflow is the active one;
  // not set counts as false.
  std::function<bool()> isMyWorkflowActive;

  // Names of the colour files last loaded or saved for each sample.
  QString colour1FileName;
  QString colour2FileName;

  // ---- Instrument intake
  void commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& response) override;
  void DeviceMessage(int64_t code);
  void HandleMeasurement(const std::shared_ptr<KvDeviceCommandResponseRef>& response);
  bool getMeasurementActive() override;
  void ReceiveOculaMeasurement(const KvColorRefPtr& colour) override;
  void RegisterOculaReceiver() override;
  void UnregisterOculaReceiver() override;
  // The panel's closing: both registrations undone. Runs once, after the
  // opening; the destructor runs it when nobody did.
  void Event_Close();

  // ---- Controls
  QStackedWidget* PagePanel1() const { return pagePanel_; }
  QeCalibration* QeCalibrationWidget() const { return qeCalibration_; }
  TheDeviceSelection* TheDeviceSelection1() const { return deviceSelection_; }
  kvLabel* DeltaCDescription() const { return deltaCDescription_; }
  kvLabel* DeltaBDescription() const { return deltaBDescription_; }
  kvLabel* DeltaADescription() const { return deltaADescription_; }
  kvLabel* DeltaLDescription() const { return deltaLDescription_; }
  kvLabel* DeltaLBL12() const { return deltaLBL12_; }
  kvLabel* DeltaLBL() const { return deltaLBL_; }
  kvLabel* DeltaL() const { return deltaL_; }
  kvLabel* DeltaA() const { return deltaA_; }
  kvLabel* DeltaB() const { return deltaB_; }
  kvLabel* DeltaC() const { return deltaC_; }
  kvLabel* DeltaLBL1() const { return deltaLBL1_; }
  kvLabel* DeltaLBL11() const { return deltaLBL11_; }
  kvLabel* DeltaLBL111() const { return deltaLBL111_; }
  kvLabel* DeltaLBL1111() const { return deltaLBL1111_; }
  kvLabel* DeltaE76() const { return deltaE76_; }
  kvLabel* DeltaECMC() const { return deltaECMC_; }
  kvLabel* DeltaE94() const { return deltaE94_; }
  kvLabel* DeltaE2000() const { return deltaE2000_; }
  kvLabel* Chroma1() const { return chroma1_; }
  kvLabel* Sample1LBL() const { return sample1LBL_; }
  kvLabel* Sample2LBL() const { return sample2LBL_; }
  kvLabel* Chroma2() const { return chroma2_; }
  kvLabel* StaticText1() const { return staticText_[0]; }
  kvLabel* StaticText2() const { return staticText_[1]; }
  kvLabel* StaticText3() const { return staticText_[2]; }
  kvLabel* StaticText4() const { return staticText_[3]; }
  SelectedGroup* whichActive(int64_t index) const { return index >= 0 && index < 2 ? whichActive_[size_t(index)] : nullptr; }
  SampleColour* Sample() const { return sample_; }
  SampleColour* Sample2() const { return sample2_; }
  SelfValidating* L1() const { return l1_; }
  SelfValidating* A1() const { return a1_; }
  SelfValidating* B1() const { return b1_; }
  SelfValidating* L2() const { return l2_; }
  SelfValidating* a2() const { return a2_; }
  SelfValidating* b2() const { return b2_; }
  kvSmallButton* loadColour(int64_t index) const { return index >= 0 && index < 2 ? loadColour_[size_t(index)] : nullptr; }
  kvSmallButton* saveColour(int64_t index) const { return index >= 0 && index < 2 ? saveColour_[size_t(index)] : nullptr; }

  // The sample the next measurement fills: 0 sample 1, 1 sample 2.
  int64_t selectedSample() const { return selectedSample_; }

  // ---- Handlers, as the controls' events run them
  void whichActive_Open(int index);
  bool whichActive_MouseDown(int index, int x, int y);
  bool whichActive_KeyDown(int index, const QString& key);
  void whichActive_MouseUp(int index, int x, int y);
  bool Sample_MouseDown(int x, int y);
  void Sample_MouseUp(int x, int y);
  bool Sample2_MouseDown(int x, int y);
  void Sample2_MouseUp(int x, int y);
  void QeCalibrationWidget_cancelled();
  void QeCalibrationWidget_Result(bool calibrated);
  bool QeCalibrationWidget_getIsActive();
  void TheDeviceSelection1_QeCalibrationCalled();
  void TheDeviceSelection1_Setup();
  void loadColour_Action(int index);
  void saveColour_Action(int index);
  void loadColour_Open(int index);
  void saveColour_Open(int index);

  // The design size of the panel.
  static constexpr int kWidth = 625, kHeight = 386;

 protected:
  void Open() override;
  void resizeEvent(QResizeEvent* event) override;
  // The six fields' GotFocus.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void bindHandlers();
  void placeAnchored();
  void fitDescriptions();
  // A field of the sample got the focus: it becomes the selected sample.
  void fieldGotFocus(int64_t sample);
  void showFrames(int64_t selected);
  void showPage(int page);
  SelfValidating* labField(int64_t sample, int coordinate) const;
  // The folder "Colors" in the documents' "Verdanto", made when missing.
  static QString coloursFolder();

  // Writes a measured colour into the selected sample, then recomputes once.
  void SetLabColour(const KvColorRefPtr& colour);
  // Recomputes every shown value from the six fields.
  void UpdateColours();
  // A sample's colour from its three fields, limited to the Lab ranges.
  KvColorRefPtr sampleColour(int64_t sample) const;

  QStackedWidget* pagePanel_ = nullptr;
  QWidget* comparisonPage_ = nullptr;
  QWidget* calibrationPage_ = nullptr;
  QeCalibration* qeCalibration_ = nullptr;
  TheDeviceSelection* deviceSelection_ = nullptr;
  kvLabel* deltaCDescription_ = nullptr;
  kvLabel* deltaBDescription_ = nullptr;
  kvLabel* deltaADescription_ = nullptr;
  kvLabel* deltaLDescription_ = nullptr;
  kvLabel* deltaLBL12_ = nullptr;
  kvLabel* deltaLBL_ = nullptr;
  kvLabel* deltaL_ = nullptr;
  kvLabel* deltaA_ = nullptr;
  kvLabel* deltaB_ = nullptr;
  kvLabel* deltaC_ = nullptr;
  kvLabel* deltaLBL1_ = nullptr;
  kvLabel* deltaLBL11_ = nullptr;
  kvLabel* deltaLBL111_ = nullptr;
  kvLabel* deltaLBL1111_ = nullptr;
  kvLabel* deltaE76_ = nullptr;
  kvLabel* deltaECMC_ = nullptr;
  kvLabel* deltaE94_ = nullptr;
  kvLabel* deltaE2000_ = nullptr;
  std::array<SelectedGroup*, 2> whichActive_{};
  SampleColour* sample_ = nullptr;
  kvLabel* chroma1_ = nullptr;
  SelfValidating* b1_ = nullptr;
  SelfValidating* a1_ = nullptr;
  SelfValidating* l1_ = nullptr;
  kvLabel* sample1LBL_ = nullptr;
  SampleColour* sample2_ = nullptr;
  SelfValidating* b2_ = nullptr;
  SelfValidating* a2_ = nullptr;
  SelfValidating* l2_ = nullptr;
  kvLabel* sample2LBL_ = nullptr;
  kvLabel* chroma2_ = nullptr;
  std::array<kvLabel*, 4> staticText_{};
  std::array<kvSmallButton*, 2> loadColour_{};
  std::array<kvSmallButton*, 2> saveColour_{};

  int64_t selectedSample_ = 0;
  bool updating_ = false;
  bool registeredZaDav_ = false;
  bool registeredZaDav3_ = false;
  bool closed_ = false;
};
