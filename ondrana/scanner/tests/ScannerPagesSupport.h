#pragma once
// The load-target and crop pages as the program makes them (through the
// scanner registration), a current scanner workflow, the boxes recorded, and
// presses on the shared image scene.

#include "scanner/ImageViewerScene.h"
#include "app/ProgramRegistration.h"
#include "settings/OndranaSettings.h"
#include "app/MainFramePageMakers.h"
#include "scanner/tests/ScannedTargetSupport.h"
#include "scanner/ScannerLoadTargetView.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/ScannerTargetView.h"
#include "scanner/tests/ScannerWorkflowSupport.h"
#include "scanner/TargetImage.h"

#include <QApplication>
#include <QDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPair>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace scannerpagestest {

// What a file dragged from the desktop brings, dropped straight on the
// widget (the application's dispatch of a drop expects a running drag).
inline void dropUrls(QWidget* target, const QList<QUrl>& urls, bool withUrls = true) {
  QMimeData mime;
  if (withUrls)
    mime.setUrls(urls);
  else
    mime.setText(QStringLiteral("no file"));
  QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject*>(target)->event(&drop);
}

inline void dropFile(QWidget* target, const QString& path) { dropUrls(target, {QUrl::fromLocalFile(path)}); }

// A press and release at a point of the image, as a user's click reaches
// the scene.
inline void clickScene(QGraphicsScene* scene, const QPointF& at) {
  for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setLastScenePos(at);
    event.setButtonDownScenePos(Qt::LeftButton, at);
    event.setButton(Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    QApplication::sendEvent(scene, &event);
  }
}

inline int cropMarksIn(QGraphicsScene* scene) {
  int marks = 0;
  for (QGraphicsItem* item : scene->items())
    if (item->type() == CropMarkItem::Type)
      ++marks;
  return marks;
}

// The last report of a step, or -1 for none.
inline int lastMark(const QList<QPair<int, bool>>& marks, int step) {
  for (int i = marks.size() - 1; i >= 0; --i)
    if (marks[i].first == step)
      return marks[i].second ? 1 : 0;
  return -1;
}

class ScannerPages : public ::testing::Test {
 protected:
  void SetUp() override {
    scantargettest::useBundledLibraries();
    OndranaSettings::instance()->remove(QStringLiteral("Scanner Target Type"));
    OndranaSettings::instance()->remove(QStringLiteral("Scanner Target Path"));
    registerProgramServices();
    scannerworkflowtest::startScannerWorkflow(WorkflowKind::ScannerProfile);
    load.reset(framepages::makeScannerLoadTargetView(nullptr));
    crop.reset(framepages::makeScannerTargetView(nullptr));
    ASSERT_NE(load, nullptr);
    ASSERT_NE(crop, nullptr);
    load->resize(900, 700);
    crop->resize(900, 700);
    auto record = [this](Step step, bool green) { marks << qMakePair(toNumber(step), green); };
    QObject::connect(load.get(), &ScannerLoadTargetView::sgWorkflowStepSetGreen, load.get(), record);
    QObject::connect(crop.get(), &ScannerTargetView::sgWorkflowStepSetGreen, crop.get(), record);
  }
  void TearDown() override {
    WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
    load.reset();
    crop.reset();
    ImageViewerScene::instance()->clearImage();
    QGuiApplication::restoreOverrideCursor();
  }

  ScannerProfileWorkflow* workflow() const { return ScannerProfileWorkflow::getInstance(); }
  TargetImage* image() const { return workflow() ? workflow()->targetImage() : nullptr; }
  ImageViewerScene* scene() const { return ImageViewerScene::instance(); }
  // Loads as the page's file dialog hands a file over.
  void loadFile(const QString& path) { load->loadImage(path); }

  scannerworkflowtest::MessageRecorder boxes;
  std::unique_ptr<ScannerLoadTargetView> load;
  std::unique_ptr<ScannerTargetView> crop;
  QList<QPair<int, bool>> marks;
};

}  // namespace scannerpagestest
