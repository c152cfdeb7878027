/*
 * Turns the requests of the calibration editor into calls to a display controller. Slots that need
 * the monitor look the controller up afresh and run inside guarded(), where a failure becomes a
 * log line, so a caller does not learn of it from the slot. Choosing a display only records it,
 * here and in the shared DisplayProfileOptionsInfo. Choosing a preset reads the monitor's hue and
 * saturation back into gains_, which onGetHueSaturation() hands out and onSetHueSaturation()
 * replaces and sends axis by axis.
 */
#include "display/AdvancedEditorWorkflow.h"
#include "display/DisplayControllers.h"

#include "display/BaseDisplayController.h"
#include "display/DisplayTimings.h"
#include "engine/Exception.h"
#include "core/Logger.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

namespace {

// A failure of one slot: where it was found and what it was.
class EditorFailure : public Exception {
 public:
  EditorFailure(const QString& location, const QString& text) : Exception(text), location(location) {}
  QString location;
};

// A macro and not a function, so that LOG_LOCATION is expanded at the place of the failure.
#define EDITOR_FAIL(text) throw EditorFailure(LOG_LOCATION, QStringLiteral(text))

// Runs a slot's body; its failure becomes one error line of the display log.
template <class Body>
void guarded(Body body) {
  // The derived type has to be caught first; the handler for Exception would take it too and log
  // this place instead of the one where it failed. Exceptions not derived from Exception pass
  // through to the caller.
  try {
    body();
  } catch (const EditorFailure& failure) {
    logDisplayError(failure.location, failure.message());
  } catch (const Exception& failure) {
    logDisplayError(LOG_LOCATION, failure.message());
  }
}

}  // namespace

AdvancedEditorWorkflow::AdvancedEditorWorkflow(QObject* parent) : WorkFlow(toWorkflowKind(kWorkflowType), parent) {}

AdvancedEditorWorkflow::~AdvancedEditorWorkflow() = default;

// Asked again for each request, since the active window can change between two of them. The result
// can be null, which the callers check.
BaseDisplayController* AdvancedEditorWorkflow::controller() const {
  return DisplayControllers::forWindow(QApplication::activeWindow());
}

// Waits in a nested event loop, so the window stays alive, but other slots of this object can run
// before it returns. Code that calls it must not rely on members staying unchanged.
void AdvancedEditorWorkflow::pause() {
  QEventLoop loop;
  QTimer::singleShot(DisplayTimings::current().monitorCommandMs, &loop, &QEventLoop::quit);
  loop.exec();
}

void AdvancedEditorWorkflow::onSelectDisplay(DisplayInfo di) {
  // A calibration counts as loaded for one display only; the flag stays false until onSelectFile()
  // succeeds for the new one.
  calibrationLoaded_ = false;
  // Holds its own copy. A pointer taken earlier from selectedDisplay() ends with this assignment.
  selectedDisplay_ = std::make_unique<DisplayInfo>(di);
  DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  options->displayName = di.name;
  options->displayId = QString::number(di.displayId);
  options->isAppleDisplay = di.isAppleDisplay;
  options->displayText1 = di.serialNumber;
  options->displayText2 = di.manufacturerId;
  // The customisation hands out the controller of the options' display.
  options->displayIndex = di.displayIndex;
}

void AdvancedEditorWorkflow::onSelectFile(QString path) {
  guarded([&] {
    BaseDisplayController* display = controller();
    if (!display)
      EDITOR_FAIL("No display controller.");
    const QFileInfo file(path);
    // The controller takes folder and name separately. For "/cal/desk.v2.xml" it gets "/cal" and
    // "desk", because baseName() stops at the first dot. canonicalPath() is empty when the folder
    // does not exist.
    display->setCalibrationPath(file.absoluteDir().canonicalPath());
    // A failed load is only recorded in the flag, and the profile is looked up either way. A
    // missing profile is logged and leaves the flag as it was set here.
    calibrationLoaded_ = display->loadCalibration(file.baseName());
    QString profile;
    if (!display->profileName(profile))
      EDITOR_FAIL("No associated profile.");
  });
}

void AdvancedEditorWorkflow::onSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset preset) {
  guarded([&] {
    BaseDisplayController* display = controller();
    if (!display)
      EDITOR_FAIL("No display controller.");
    // sendCurrentPreset() takes no argument, so the preset has to be in the shared options before
    // the call.
    DisplayProfileOptionsInfo::instance()->setCalibrationPreset(preset);
    if (!display->sendCurrentPreset())
      EDITOR_FAIL("sendCurrentPreset() failed.");
    std::vector<unsigned char> read;
    if (!display->getHueSaturation(read))
      EDITOR_FAIL("getHueSaturation() failed.");
    // Replaced only after a successful read; when a step above fails, the earlier values remain.
    gains_ = read;
  });
}

// Sends one axis straight to the monitor and leaves gains_ alone, as onSetSaturation() does.
void AdvancedEditorWorkflow::onSetHue(DisplayProfileOptionsInfo::eAxisColor color, float gain) {
  guarded([&] {
    BaseDisplayController* display = controller();
    if (!display)
      EDITOR_FAIL("No display controller.");
    if (!display->setHue(color, gain))
      EDITOR_FAIL("setHue() failed.");
  });
}

void AdvancedEditorWorkflow::onSetSaturation(DisplayProfileOptionsInfo::eAxisColor color, float gain) {
  guarded([&] {
    BaseDisplayController* display = controller();
    if (!display)
      EDITOR_FAIL("No display controller.");
    if (!display->setSaturation(color, gain))
      EDITOR_FAIL("setSaturation() failed.");
  });
}

void AdvancedEditorWorkflow::onGetHueSaturation(std::vector<unsigned char>& gains) { gains = gains_; }

void AdvancedEditorWorkflow::onSetHueSaturation(std::vector<unsigned char>& gains) {
  guarded([&] {
    BaseDisplayController* display = controller();
    if (!display)
      EDITOR_FAIL("No display controller.");
    // Checked before anything is stored or sent, so a vector that is too short changes neither
    // gains_ nor the monitor.
    if (gains.size() < size_t(kGainCount))
      throw EditorFailure(LOG_LOCATION, QStringLiteral("onSetHueSaturation(): %1 gains given, %2 needed.")
                                            .arg(gains.size())
                                            .arg(kGainCount));
    if (&gains != &gains_)
      gains_ = gains;
    // The values of this pass: other slots may run during the pauses.
    const std::vector<unsigned char> pass = gains_;
    // Axis 2, for example, sends pass[2] as its hue and pass[8] as its saturation. A failure
    // leaves the loop at once, and the axes already sent keep their new values.
    for (int axis = 0; axis < 6; ++axis) {
      const auto color = DisplayProfileOptionsInfo::eAxisColor(axis);
      if (!display->setHue(color, float(pass[size_t(axis)])))
        EDITOR_FAIL("onSetHue() failed.");
      pause();
      if (!display->setSaturation(color, float(pass[size_t(axis + 6)])))
        EDITOR_FAIL("onSetSaturation() failed.");
      pause();
    }
  });
}

void AdvancedEditorWorkflow::onGetFeatureSupport(bool& supported) { supported = isHueSaturationSupported(); }

AdvancedEditorWorkflow* AdvancedEditorWorkflow::getInstance() {
  AdvancedEditorWorkflow* workflow = nullptr;
  // An exception, no workflow and a workflow of another kind all end as null here and share the
  // one log line below.
  try {
    workflow = qobject_cast<AdvancedEditorWorkflow*>(WorkFlow::getInstance());
  } catch (const std::exception&) {
    workflow = nullptr;
  }
  if (!workflow)
    logError(LOG_LOCATION, QStringLiteral("AdvancedEditorWorkflow error."));
  return workflow;
}

bool AdvancedEditorWorkflow::isHueSaturationSupported(BaseDisplayController* display) const {
  bool supported = false;
  guarded([&] {
    if (!display)
      display = controller();
    if (!display)
      EDITOR_FAIL("No display controller.");
    int major = 0;
    int minor = 0;
    if (!display->firmwareVersion(major, minor))
      EDITOR_FAIL("firmwareVersion failed. This display may not support the firmwareVersion command.");
    const QString version = QStringLiteral("Display firmware version = %1.%2. ").arg(major).arg(minor);
    // The parts are compared as numbers: 1.2, 1.10 and 2.0 pass, while 1.1 and 0.9 do not.
    if (major < 1 || (major == 1 && minor < 2))
      throw EditorFailure(LOG_LOCATION,
                          version + QStringLiteral("Version 1.2 or greater is required to support the Hue and "
                                                   "Saturation commands."));
    logDisplayInfo(version);
    // Set as the last step, so any failure above leaves the answer at false.
    supported = true;
  });
  return supported;
}

void AdvancedEditorWorkflow::onEditingDone() {
  guarded([&] {
    BaseDisplayController* display = controller();
    if (!display)
      EDITOR_FAIL("No display controller.");
    qDebug() << "editing done - enable OSD";
    display->enableOsdControls();
  });
}
