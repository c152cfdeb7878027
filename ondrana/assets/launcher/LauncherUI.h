#pragma once
// The launcher strip: one label per application found, the arrow with its
// menu of check boxes and Refresh, and the icons' shown flags kept in the
// settings store ("Applications To Launch" of "Korvel" / "Ondrana").

#include "assets/launcher/Launcher.h"

#include <QList>
#include <QMenu>
#include <QObject>

class LauncherLabel;
class LauncherModel;
class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QWidgetAction;

class LauncherUI : public QObject {
  Q_OBJECT
 public:
  LauncherUI(LauncherModel* model, QWidget* labelParent);
  ~LauncherUI() override;

  QHBoxLayout* mainLayout() const { return mainLayout_; }
  const QList<LauncherLabel*>& appLabels() const { return appLabels_; }
  LauncherLabel* menuLabel() const { return menuLabel_; }
  const QList<QCheckBox*>& checkBoxes() const { return checkBoxes_; }
  QPushButton* refreshButton() const { return refreshButton_; }
  QMenu& popupMenu() { return popupMenu_; }

  void saveAttributes();

 public slots:
  void onMenuLabelClicked(QPoint& clickedPoint);
  void onMenuItemClicked();
  void onOpenFile(int appIndex, QString& fileName);
  void onRefresh();

 private:
  void init();
  void createUIObjects();
  void loadAttributes();
  void createAppLabels();
  void createMenuLabel();
  void createMenuActions();
  void createRefreshAction();
  void cleanup();
  void onRemoveMe(int appIndex);
  void onShowLocation(const QString& path);
  void onAppLabelClicked(const QString& path);

  QList<QWidgetAction*> menuActions_;
  QList<QCheckBox*> checkBoxes_;
  QList<LauncherLabel*> appLabels_;
  LauncherLabel* menuLabel_ = nullptr;
  QHBoxLayout* menuLayout_ = nullptr;
  QHBoxLayout* mainLayout_ = nullptr;
  LauncherModel* model_;
  QWidgetAction* refreshAction_ = nullptr;
  QPushButton* refreshButton_ = nullptr;
  QMenu popupMenu_;
  QWidget* labelParent_;
  int iconSize_ = 32;
};

// The object the main frame makes for its status bar: the model and the
// strip, whose layout the frame adds to its bar.
class KvLauncher : public QWidget {
  Q_OBJECT
 public:
  KvLauncher();
  ~KvLauncher() override;
  Q_INVOKABLE QLayout* getLayout();
  LauncherModel* model() const { return model_; }
  LauncherUI* ui() const { return ui_; }

 private:
  LauncherModel* model_;
  LauncherUI* ui_;
};
