#include "Tarvo3TransmissiveAssets.h"

#include "AssetFileNames.h"
#include "AssetTreeView.h"
#include "AssetView.h"
#include "AssetsModel.h"
#include "ConnectionHelpers.h"
#include "KorvelStandardItem.h"
#include "OndranaSettings.h"
#include "StringsFactory.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {

using W = WorkspaceUtilities;

// The actions, in creation order.
enum Action { TestChart, Spot, LightBox, TestChartMeasurements, Lighting, ViewingLightBox, ProfileSettings };

bool ends(const QString& name, const char* extension) {
  return name.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

// The remembered nodes: label and code.
struct NodeCode {
  QString label;
  int code;
};

QList<NodeCode> rememberedNodes() {
  const StringsFactory& s = *StringsFactory::instance();
  return {{s.patchSetsGroup, 68},          {s.testChartsGroup, 69},      {s.spotMeasurementsGroup, 70},
          {s.lightBoxMeasurementsGroup, 71}, {s.testChartMeasurementsGroup, 72}, {s.viewingLightBoxGroup, 73},
          {s.lightingSettingsGroup, 74},    {s.iccProfilesGroup, 76}};
}

} // namespace

Tarvo3TransmissiveAssets* Tarvo3TransmissiveAssets::instance() {
  // Goes with the application; a later application gets a new one.
  static QPointer<Tarvo3TransmissiveAssets> single;
  if (!single) {
    single = new Tarvo3TransmissiveAssets;
    if (QCoreApplication::instance())
      single->setParent(QCoreApplication::instance());
  }
  return single;
}

void Tarvo3TransmissiveAssets::createActions() {
  if (!actions_.isEmpty())
    return;
  const struct {
    const char* text;
    const char* shortcut;
    const char* slot;
  } rows[] = {
      {QT_TR_NOOP("Select as Test Chart"), QT_TR_NOOP("Alt+T"), SLOT(onLoadInTestChartPage())},
      {QT_TR_NOOP("Select as Spot Measurements"), QT_TR_NOOP("Alt+O"), SLOT(onloadInSpotMeasurementsPageAct())},
      {QT_TR_NOOP("Select as Light Box Measurements"), QT_TR_NOOP("Alt+B"), SLOT(onloadInLightBoxMeasurementsPageAct())},
      {QT_TR_NOOP("Select as Test Chart Measurements"), QT_TR_NOOP("Alt+T"), SLOT(onloadInTestChartMeasurementsPageAct())},
      {QT_TR_NOOP("Select as Lighting"), QT_TR_NOOP("Alt+L"), SLOT(onLoadInLightingParametersPageAct())},
      {QT_TR_NOOP("Select as Viewing Light Box Measurements"), QT_TR_NOOP("Alt+V"),
       SLOT(onloadInViewingLightBoxMeasurementsPageAct())},
      {QT_TR_NOOP("Select as Profile Settings"), QT_TR_NOOP("Alt+S"), SLOT(onloadInProfileSettingsPageAct())},
  };
  for (const auto& row : rows) {
    auto* action = new QAction(tr(row.text), this);
    action->setShortcut(QKeySequence(tr(row.shortcut)));
    assertConnect(action, SIGNAL(triggered()), this, row.slot);
    actions_ << action;
  }
}

QList<QAction*> Tarvo3TransmissiveAssets::contextMenuActions(AssetTreeView* tree, const QString& name) {
  createActions();
  // The browser's own "Select as Patch Set" and "Select as ICC Profile".
  QAction* patchSet = tree->loadAction(3);
  QAction* profile = tree->loadAction(19);
  const QList<QAction*> chain = {patchSet, actions_[TestChart], actions_[Spot], actions_[LightBox],
                                 actions_[TestChartMeasurements], actions_[ViewingLightBox]};
  if (ends(name, ".pxf")) return chain.mid(0, 1);
  if (ends(name, ".txf")) return chain.mid(0, 2);
  if (ends(name, ".smxf")) return chain.mid(0, 3);
  if (ends(name, ".lbxf")) return chain.mid(0, 4);
  if (ends(name, ".tmxf")) return chain.mid(0, 5);
  if (ends(name, ".lb2xf")) return chain;
  if (ends(name, ".lxf")) return {actions_[Lighting]};
  if (ends(name, ".sxf")) return {actions_[ProfileSettings]};
  if (isIccProfileFileName(name)) return chain + QList<QAction*>{actions_[Lighting], actions_[ProfileSettings], profile};
  return {};
}

void Tarvo3TransmissiveAssets::fillContextMenu(AssetTreeView* tree, const QString& name, QMenu* menu) {
  menu->addActions(contextMenuActions(tree, name));
}

QString Tarvo3TransmissiveAssets::assetFolder(const QString& name) const {
  const int cs = WorkflowModel::testChartColorSpace();
  if (ends(name, ".pxf")) return W::tableTransmissivePatchSetsPath(cs);
  if (ends(name, ".txf")) return W::tableTransmissiveTestChartsPath(cs);
  if (ends(name, ".smxf") || ends(name, ".lbxf") || ends(name, ".tmxf") || ends(name, ".lb2xf"))
    return W::tableTransmissiveMeasurementsPath(cs);
  if (ends(name, ".lxf")) return W::tableTransmissiveLightingParametersPath();
  if (ends(name, ".sxf")) return W::tableTransmissiveProfileSettingsPath(cs);
  if (isIccProfileFileName(name) && view_ && view_->assetsModel()) return view_->assetsModel()->assetFolderOf(name);
  return QString();
}

void Tarvo3TransmissiveAssets::loadInPatchSetPage(const QString& name) {
  if (name.isEmpty()) return;
  const QString folder = assetFolder(name);
  if (!folder.isEmpty()) emit sgLoadInPatchSetPage(folder + name);
}

void Tarvo3TransmissiveAssets::buildAssetTree(AssetView* view) {
  view_ = view;
  AssetsModel* assets = view->assetsModel();
  const StringsFactory& s = *StringsFactory::instance();
  const int cs = WorkflowModel::testChartColorSpace();
  const QString measurements = W::tableTransmissiveMeasurementsPath(cs);
  auto node = [assets](const QString& label, const QStringList& files, const char* icon) {
    auto* item = new KorvelStandardItem(label, false);
    assets->addAssetItems(item, files, QIcon(QString::fromLatin1(icon)));
    return item;
  };
  const char* measurementIcon = ":/Measurements-icon-16x16.png";
  // In the order of the step codes 68 to 76, by which the rows are found
  // again when nodes are restored.
  QList<KorvelStandardItem*> nodes = {
      node(s.patchSetsGroup, assets->patchSetFiles(W::tableTransmissivePatchSetsPath(cs)), measurementIcon),
      node(s.testChartsGroup, assets->testChartFiles(W::tableTransmissiveTestChartsPath(cs)), measurementIcon),
      node(s.spotMeasurementsGroup, assets->filesOfFolder(measurements, QStringLiteral(".smxf")), measurementIcon),
      node(s.lightBoxMeasurementsGroup, assets->filesOfFolder(measurements, QStringLiteral(".lbxf")), measurementIcon),
      node(s.testChartMeasurementsGroup, assets->filesOfFolder(measurements, QStringLiteral(".tmxf")), measurementIcon),
      node(s.viewingLightBoxGroup, assets->filesOfFolder(measurements, QStringLiteral(".lb2xf")), measurementIcon),
      node(s.lightingSettingsGroup,
           assets->lightingParametersFilesIn(W::tableTransmissiveLightingParametersPath(), QStringLiteral(".lxf")),
           ":/Lighting-Param-icon-16x16.png"),
      node(s.printerProfileSettingsGroup,
           assets->profileSettingsFilesIn(W::tableTransmissiveProfileSettingsPath(cs), QStringLiteral(".sxf")),
           ":/DragIcons/DPSF-Icon-16x16.png"),
  };
  auto* profiles = new KorvelStandardItem(s.iccProfilesGroup, false);
  view->buildIccProfileAssets(profiles);
  nodes << profiles;
  view->itemModel()->clear();
  QStandardItem* root = view->appendSpacerRow();
  for (KorvelStandardItem* item : nodes) insertAssetRow(root, root->rowCount(), item);
}

void Tarvo3TransmissiveAssets::storeNodeExpanded(const QString& label, bool expanded) {
  if (label.isEmpty()) return;
  for (const NodeCode& node : rememberedNodes()) {
    if (node.label == label) {
      OndranaSettings::instance()->setAssetNodeExpanded(node.code, expanded);
      return;
    }
  }
}

void Tarvo3TransmissiveAssets::expandedNodeCodes(QList<int>& codes) const {
  OndranaSettings* settings = OndranaSettings::instance();
  for (int code : {68, 69, 70, 71, 72, 73, 74, 76})
    if (settings->isAssetNodeExpanded(code)) codes << code;
}

QString Tarvo3TransmissiveAssets::selectedFilePath() const {
  if (!view_) return QString();
  const QStringList& files = view_->assetTreeView()->selectedFiles();
  if (files.isEmpty()) return QString();
  const QString name = files.first();
  // Patch sets load through the browser's own action.
  if (ends(name, ".pxf")) return QString();
  const QString folder = assetFolder(name);
  return folder.isEmpty() ? QString() : folder + name;
}

void Tarvo3TransmissiveAssets::onLoadInTestChartPage() {
  const QString path = selectedFilePath();
  if (path.isEmpty()) return;
  emit sgAnimateUpdate(69);
  emit sgLoadInTestChartPage(path);
}

void Tarvo3TransmissiveAssets::onloadInSpotMeasurementsPageAct() {
  const QString path = selectedFilePath();
  if (path.isEmpty()) return;
  emit sgAnimateUpdate(70);
  emit sgLoadInSpotMeasurementViewPage(path);
}

void Tarvo3TransmissiveAssets::onloadInLightBoxMeasurementsPageAct() {
  const QString path = selectedFilePath();
  if (path.isEmpty()) return;
  emit sgLoadInLightBoxMeasurementViewPage(path);
  emit sgAnimateUpdate(71);
}

void Tarvo3TransmissiveAssets::onloadInTestChartMeasurementsPageAct() {
  const QString path = selectedFilePath();
  if (path.isEmpty()) return;
  emit sgAnimateUpdate(72);
  emit sgLoadInTestChartMeasurementViewPage(path);
}

void Tarvo3TransmissiveAssets::onLoadInLightingParametersPageAct() {
  const QString path = selectedFilePath();
  if (!path.isEmpty()) emit sgLoadInLightingParametersPage(path);
}

void Tarvo3TransmissiveAssets::onloadInViewingLightBoxMeasurementsPageAct() {
  const QString path = selectedFilePath();
  if (path.isEmpty()) return;
  emit sgAnimateUpdate(73);
  emit sgLoadInViewingLightBoxMeasurementViewPage(path);
}

void Tarvo3TransmissiveAssets::onloadInProfileSettingsPageAct() {
  const QString path = selectedFilePath();
  if (path.isEmpty()) return;
  emit sgAnimateUpdate(75);
  emit sgLoadInProfileSettingsPage(path);
}

void Tarvo3TransmissiveAssets::onTARVO3TransmissiveDragnDropped(const QString& fileName, int step) {
  if (step < 68 || step > 76 || fileName.isEmpty())
    return;
  emit sgLoadInStepPage(fileName, step);
}
