/*
 * Gives the page registry a named creator function for each scanner page and for the profile
 * model; nothing is built until a creator is called. Each creator also sets the matching global,
 * through which other code reaches the object. The profile page is the one with a dependency,
 * since it needs a model to be built over.
 */
#include "scanner/ScannerRegistration.h"

#include "app/MainFrame.h"
#include "app/PageRegistry.h"
#include "scanner/ScannerIccProfileModel.h"
#include "scanner/ScannerIccProfileView.h"
#include "scanner/ScannerLoadTargetView.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/ScannerReferenceView.h"
#include "scanner/ScannerTargetView.h"

void registerScannerPages() {
  PageRegistry::registerCreator(QStringLiteral("gScannerLoadTargetView"), [](MainFrame*) -> QObject* {
    gScannerLoadTargetView = new ScannerLoadTargetView();
    return gScannerLoadTargetView;
  });
  PageRegistry::registerCreator(QStringLiteral("_scannerTargetView"), [](MainFrame*) -> QObject* {
    gScannerTargetView = new ScannerTargetView();
    return gScannerTargetView;
  });
  PageRegistry::registerCreator(QStringLiteral("gScannerReferenceView"), [](MainFrame*) -> QObject* {
    gScannerReferenceView = new ScannerReferenceView();
    return gScannerReferenceView;
  });
  // The frame's own scanner profile model and the profile page over it, made
  // once for the run; a scanner workflow current meanwhile hands the page its
  // own model.
  PageRegistry::registerCreator(QStringLiteral("gScannerIccProfileModel"), [](MainFrame*) -> QObject* {
    gScannerIccProfileModel = new ScannerIccProfileModel();
    return gScannerIccProfileModel;
  });
  PageRegistry::registerCreator(QStringLiteral("gScannerIccProfileView"), [](MainFrame* frame) -> QObject* {
    // The frame's registered model comes first, then the global one; with neither, no page is made
    // and the creator returns null.
    auto* model = frame ? frame->pageAs<ScannerIccProfileModel>(QStringLiteral("gScannerIccProfileModel")) : nullptr;
    if (!model)
      model = gScannerIccProfileModel;
    if (!model)
      return nullptr;
    auto* page = new ScannerIccProfileView(model, frame);
    gScannerIccProfileView = page;
    // A workflow that is already running when the page is made replaces the model given to the
    // constructor with its own.
    if (ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance())
      page->setModel(&workflow->profileModel());
    return page;
  });
}
