#pragma once
// Makes the full-screen pages of a display run for the default display
// instrument and keeps them between runs. The factory is the only listener
// the pages have: it listens to the three display instruments' controllers
// and passes every callback on to the one page that is current, so a page
// that is not shown never hears of a reading. The pages come in variants per
// instrument family (colorimeter kinds 17 and 18, third-generation handheld
// kinds 0 and 1, older handheld kinds 3 and 4); their models come from the
// display model factory.
//
// The factory owns its pages; a page the host still holds may be destroyed
// here (a new run's page, a changed default instrument), so holders keep
// guarded pointers.

#include "instruments/ZaDavDeviceController.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class BaseDeviceView;
class DeviceSettings;
class DisplayAmbientPageView;
class DisplayContrastClipTestView;
class DisplayFlarePageView;
class DisplayInstructionPageView;
class DisplayMaxContrastPageView;
class DisplayMeasurePreCalBrightnessView;
class DisplayMeasurePreCalContrastView;
class DisplayMeasureQAPatchesView;
class DisplayMeasureTestPatchesView;
class DisplayModelFactory;
class DisplayProjectorAngleFinderPageView;
class DisplayUniformityPageView;
class DisplayWhitePointView;
class QeD3DisplayInstructionAmbientView;

class DisplayDeviceFactory : public QObject, public KorvelDevice::ZaDavDeviceControllerListener {
  Q_OBJECT

 public:
  // The model factory is not owned and outlives this one.
  explicit DisplayDeviceFactory(DisplayModelFactory* models, QObject* parent = nullptr);
  ~DisplayDeviceFactory() override;

  // The default display instrument's kind and identifier (always filled from
  // the instrument settings), and whether its controller is connected.
  bool isDefaultDeviceConnected(int& kind, std::string& identifier);
  bool isDefaultDeviceConnected(std::string& identifier);
  bool isDefaultDeviceConnected();
  // The controllers that reported themselves available and not since
  // unavailable, in the order of their reports.
  const std::vector<KorvelDevice::DeviceController*>& connectedControllers() const { return connected_; }

  DisplayModelFactory* models() const { return models_; }

  // The page every controller callback goes to; none drops them.
  BaseDeviceView* currentPage() const { return current_.data(); }
  void setCurrentPage(BaseDeviceView* page) { current_ = page; }
  void clearCurrentPage() { current_ = nullptr; }

  // The pages. Each returns null when the instrument it needs is not
  // connected (or its kind has no such page); a page returned is current.
  DisplayInstructionPageView* createInstructionPageView();
  QeD3DisplayInstructionAmbientView* createDiffuserInstructionsView();
  DisplayUniformityPageView* createUniformityPageView();
  DisplayContrastClipTestView* createContrastClipTestView();
  DisplayMaxContrastPageView* createMaxContrastView();
  DisplayMeasurePreCalContrastView* createPreCalContrastView();
  DisplayWhitePointView* createWhitePointView();
  DisplayMeasurePreCalBrightnessView* createPreCalBrightnessView();
  DisplayProjectorAngleFinderPageView* createProjectorAngleFinderView();
  DisplayMeasureTestPatchesView* createMeasureTestPatchesView();
  DisplayFlarePageView* createFlarePageView();
  DisplayAmbientPageView* createAmbientPageView();
  DisplayMeasureQAPatchesView* createMeasureQAPatchesView();
  BaseDeviceView* createDispilotPageView();

  // The controller callbacks, passed on to the current page.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController* controller) override;
  void deviceControllerDidCalibrate(KorvelDevice::DeviceController* controller, bool byButton, int code) override;
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceControllerCalibrationStatusChanged(KorvelDevice::DeviceController* controller, int status) override;
  void deviceControllerError(KorvelDevice::DeviceController* controller, int code) override;
  void deviceControllerDidBeginMeasurement(KorvelDevice::DeviceController* controller, bool byButton) override;
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController* controller,
                                         const std::map<std::string, std::string>& changes) override;
  // Not passed on: the pages do nothing with it either.
  void deviceControllerDidUpdate(KorvelDevice::DeviceController* controller) override;

 signals:
  // A display instrument became available (its framework identifier),
  // announced from the event loop once the controller's callback is over.
  void sgDisplayInstrumentConnected(QString identifier);

 public slots:
  // Another default instrument: every page made for the previous one goes.
  void onDefaultDisplayDeviceChanged();

 private:
  template <class Page>
  Page* makeCurrent(Page* page);
  void unsupported(const QString& location);
  void announceConnected(KorvelDevice::DeviceController* controller);
  std::vector<KorvelDevice::DeviceController*> watchedControllers() const;

  DisplayModelFactory* models_;
  DeviceSettings* settings_;
  std::vector<KorvelDevice::DeviceController*> connected_;
  QPointer<BaseDeviceView> current_;

  QPointer<DisplayInstructionPageView> colorimeterInstruction_;
  QPointer<DisplayInstructionPageView> spectroInstruction_;
  QPointer<QeD3DisplayInstructionAmbientView> diffuserInstructions_;
  QPointer<DisplayUniformityPageView> colorimeterUniformity_;
  QPointer<DisplayUniformityPageView> spectroUniformity_;
  QPointer<DisplayContrastClipTestView> contrastClipTest_;
  QPointer<DisplayMaxContrastPageView> maxContrast_;
  QPointer<DisplayMeasurePreCalContrastView> preCalContrast_;
  QPointer<DisplayWhitePointView> whitePoint_;
  QPointer<DisplayMeasurePreCalBrightnessView> preCalBrightness_;
  QPointer<DisplayMeasureTestPatchesView> colorimeterTestPatches_;
  QPointer<DisplayMeasureTestPatchesView> genericTestPatches_;
  QPointer<DisplayProjectorAngleFinderPageView> colorimeterProjectorAngle_;
  QPointer<DisplayProjectorAngleFinderPageView> genericProjectorAngle_;
  QPointer<DisplayFlarePageView> zaDav3Flare_;
  QPointer<DisplayFlarePageView> zaDavFlare_;
  QPointer<DisplayFlarePageView> colorimeterFlare_;
  QPointer<DisplayAmbientPageView> zaDav3Ambient_;
  QPointer<DisplayAmbientPageView> zaDavAmbient_;
  QPointer<DisplayAmbientPageView> colorimeterAmbient_;
  QPointer<DisplayMeasureQAPatchesView> qaPatches_;
  QPointer<BaseDeviceView> dispilot_;
};
