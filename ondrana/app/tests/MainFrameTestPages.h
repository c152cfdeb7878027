#pragma once
// The world a main-frame test or benchmark builds a frame in: the factories
// and records the frame is built over and the program's own registration,
// which makes every page and model. A test owns them (MainFrameTestWorld).

#include "core/DisplayMeasurementInfo.h"
#include "app/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayUniformityInfo.h"
#include "app/MainFrame.h"
#include "app/ModelFactory.h"
#include "app/ProgramRegistration.h"

#include <QColorSpace>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace mainframetest {

// Writes an sRGB display profile (the toolkit's own) to path; whether it was
// written.
inline bool writeScreenProfile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(QColorSpace(QColorSpace::SRgb).iccProfile()) > 0;
}

// The factories and records a frame is built over, and the program's own
// registration.
class MainFrameTestWorld {
 public:
  MainFrameTestWorld() {
    registerProgramServices();
    modelFactory = std::make_unique<ModelFactory>(nullptr, nullptr);
    displayFactory = std::make_unique<DisplayModelFactory>(&displayOptions, &displayMeasurement, nullptr,
                                                           &displayUniformity);
  }
  ~MainFrameTestWorld() {
    displayFactory.reset();
    modelFactory.reset();
  }

  std::unique_ptr<MainFrame> makeFrame() {
    return std::make_unique<MainFrame>(modelFactory.get(), displayFactory.get(), nullptr);
  }

  DisplayProfileOptionsInfo displayOptions;
  DisplayMeasurementInfo displayMeasurement;
  DisplayUniformityInfo displayUniformity;
  std::unique_ptr<ModelFactory> modelFactory;
  std::unique_ptr<DisplayModelFactory> displayFactory;
};

} // namespace mainframetest
