#pragma once
// The profiling program's start page: the product logo, the choice between
// Basic and Advanced mode, the default display instrument with its picture,
// a one-line version summary with the rights notice, and (where the
// customisation allows it) a help row with the settings, tutorial-video,
// support-page and device-reset buttons. It also shows the device-support
// warnings that the models raise.

#include "settings/AutoUpdater.h"
#include "widgets/DeviceStatus.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class Customization;
class QShowEvent;

namespace Ui {
class LandingsViewForm;
} // namespace Ui

class LandingsView : public QWidget {
  Q_OBJECT
 public:
  // The page of the process-wide customisation.
  explicit LandingsView(QWidget* parent = nullptr);
  // The page of a given customisation, which must outlive it.
  LandingsView(QWidget* parent, Customization* customization);
  ~LandingsView() override;

  // Installs the device customisation of the stored default display
  // instrument ("QeDisplay" when none is stored). Without a customisation,
  // the process-wide one's.
  static void applyStoredDeviceCustomization(Customization* customization = nullptr);
  // The help topic of the start page, which its own controls name too.
  static QString helpTopic();

  // Installs the device customisation of a display device type.
  static void installDeviceCustomization(const QString& deviceType, Customization* customization = nullptr);

  // Reads the program's version from the bundle; by default
  // WorkspaceUtilities::bundleVersion. An empty reader restores that.
  using BundleVersionReader = std::function<bool()>;
  static void setBundleVersionReader(BundleVersionReader reader);

  // The tutorial videos offered: translated title to video name, sorted by
  // title.
  const QMap<QString, QString>& videoTitles() const { return _videoTitles; }
  bool updaterReady() const { return _updaterReady; }

 signals:
  void sgEasyModeButtonToggled(bool checked);
  void sgProModeButtonToggled(bool checked);

 public slots:
  void onEasyModeButtonToggled(bool checked);
  void onProModeButtonToggled(bool checked);
  void on__deviceApplicationSettings_clicked(bool checked);
  void on__appInfoButton_clicked(bool checked);
  void on_cboDefaultDisplayDevice_currentIndexChanged(int deviceIndex);
  // An instrument was attached; deviceName is its framework identifier.
  void onDisplayDeviceConnected(QString deviceName);
  void onDisplayDiscontinuedWarning(QString text);
  void on__settingsBtn_clicked();
  void on__onlineInfoBtn_clicked();
  void on__trainingVideoBtn_clicked();
  // Shows the video picker over the titles; the chosen title, or empty.
  QString pickVideo(QStringList vtitles);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void updateApplicationInfoTitle(bool updaterReady, bool detailed);
  void fillDefaultDisplayDeviceList();
  void selectDefaultDisplayDevice();
  void initVideoTitles();
  Customization* customization() const { return customization_; }

  std::unique_ptr<Ui::LandingsViewForm> ui_;
  Customization* customization_;
  AutoUpdater _updater;
  bool _updaterReady = false;
  bool _checkUpdatesAtStartup = false;
  QString onText_;
  QString offText_;
  QString errorText_;
  QString unknownText_;
  QMap<QString, QString> _videoTitles;
  DeviceStatus _deviceStatus;
  bool _deviceListFilled = false;
  bool _shownOnce = false;
  // False while the list shows the fallback instrument of a first start.
  bool _storesSelection = true;
};

// The one landing page, made by the main frame; null until then.
extern LandingsView* gLandingsView;
