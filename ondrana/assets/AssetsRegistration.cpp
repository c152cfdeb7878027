#include "assets/AssetsRegistration.h"

#include "assets/AssetView.h"
#include "assets/AssetsModel.h"
#include "assets/InfoView.h"
#include "assets/launcher/LauncherUI.h"
#include "workflow/ModelFactory.h"
#include "app/PageRegistry.h"
#include "assets/WorkflowAssetView.h"

void registerAssetServices() {
  ModelFactory::registerCreator<AssetsModel>(ModelFactory::Model::Assets,
                                             [](const ModelFactory::Shared&) { return new AssetsModel; });
  PageRegistry::registerCreator(QStringLiteral("_assetView"), [](MainFrame*) -> QObject* {
    auto* view = new AssetView;
    view->setMinimumHeight(100);
    view->setBaseSize(view->baseSize().width(), 100);
    return view;
  });
  PageRegistry::registerCreator(QStringLiteral("_savedWorkflowView"), [](MainFrame*) -> QObject* {
    auto* picker = new WorkflowAssetView;
    picker->setObjectName(QStringLiteral("_savedWorkflowView"));
    return picker;
  });
  PageRegistry::registerCreator(QStringLiteral("_infoDetails"), [](MainFrame*) -> QObject* {
    auto* info = new InfoView;
    info->setObjectName(QStringLiteral("_infoDetails"));
    return info;
  });
  PageRegistry::registerCreator(QStringLiteral("_launcher"), [](MainFrame*) -> QObject* { return new KvLauncher; });
}
