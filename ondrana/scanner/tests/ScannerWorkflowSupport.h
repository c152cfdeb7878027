#pragma once
// Set-up of the scanner workflow tests: a current scanner workflow, patch
// lists with image and reference colours, the boxes the workflow shows, and
// a target image of a given kind for the workflow's questions about it.

#include "widgets/ConfirmationMessage.h"
#include "app/ProgramRegistration.h"
#include "core/LabColorValue.h"
#include "settings/MessagePresenter.h"
#include "app/MainFramePageMakers.h"
#include "core/PatchVec.h"
#include "scanner/ScannerIccProfileView.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/TargetImage.h"
#include "workflow/WorkFlow.h"
#include "core/WorkflowSettings.h"

#include <QColor>
#include <QList>
#include <QStringList>

#include <memory>

namespace scannerworkflowtest {

inline ScannerProfileWorkflow* startScannerWorkflow(WorkflowKind type) {
  registerProgramServices();
  return qobject_cast<ScannerProfileWorkflow*>(WorkFlow::createInstance(type));
}

// Records the texts of the boxes shown meanwhile instead of showing them.
struct MessageRecorder {
  QStringList texts;
  int confirmations = 0;
  MessageRecorder() {
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { texts << text; });
    // Every question is answered yes.
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      texts << text;
      return true;
    });
    ConfirmationMessage::setRunner([this](ConfirmationMessage& box) {
      ++confirmations;
      texts << box.text();
      return int(QMessageBox::Ok);
    });
  }
  ~MessageRecorder() {
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    ConfirmationMessage::setRunner(nullptr);
  }
};

// `count` patches in rows of `columns` (locations from 1), with RGB target
// colours.
inline QList<KvCT::Patch> rgbPatches(const QList<QColor>& colours, int columns = 22) {
  QList<KvCT::Patch> patches;
  KvCT::PatchVec list(patches);
  list.addTargets(colours, KvCT::DevDependentRGB);
  for (int i = 0; i < patches.size(); ++i) {
    patches[i].location().setRow(i / columns + 1);
    patches[i].location().setColumn(i % columns + 1);
  }
  return patches;
}

inline QList<KvCT::Patch> rgbPatches(int count, int columns = 22) {
  QList<QColor> colours;
  for (int i = 0; i < count; ++i)
    colours << QColor((i * 37) % 256, (i * 91) % 256, (i * 53) % 256);
  return rgbPatches(colours, columns);
}

// `count` patches with a measured L*a*b* colour of no condition each.
inline QList<KvCT::Patch> labPatches(int count) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.setMeasuredColor(eIlluminationMode(-1), new KvCT::LabColorValue(20.0 + i % 70, i % 11 - 5.0, 5.0 - i % 7,
                                                                           KvCT::KvIlluminantType(1),
                                                                           KvCT::KvObserverType(0)));
    patches << patch;
  }
  return patches;
}

// The frame's scanner profile model and page, made through the program's
// registration as the frame makes them, with only "None" as hot folder.
struct ScannerProfilePage {
  std::unique_ptr<QObject> model;
  std::unique_ptr<ScannerIccProfileView> page;
  ScannerProfilePage() {
    WorkflowSettings::instance()->setHotFolder({WorkflowSettings::tr("None")});
    WorkflowSettings::instance()->setLastHotFolderSelected(WorkflowSettings::tr("None"));
    registerProgramServices();
    model.reset(framepages::makeScannerIccProfileModel(nullptr));
    page.reset(framepages::makeScannerIccProfileView(nullptr));
  }
  // The page goes first: it works on the model.
  ~ScannerProfilePage() { page.reset(); }
};

// A target image of the kind over no file, as the kinds' list makes them.
inline TargetImage* targetOfKind(int type) { return TargetImage::create(QString(), type); }

}  // namespace scannerworkflowtest
