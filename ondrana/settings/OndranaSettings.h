/*
 * One process-wide object gives typed access to the saved choices, while the keys and most
 * defaults stay in the implementation. Reference and target paths are the exception: there the
 * caller supplies the path to use when nothing is saved. Node states depend on the running
 * workflow, so their accessors take only the step.
 */
#pragma once
// The program's remembered choices in the platform's per-user settings,
// under the customisation's organisation and application names.

#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QSettings>
#include <QString>

// Public inheritance leaves the raw QSettings calls open to callers as well. A value written that
// way must use exactly the key and type that the typed getter reads.
class OndranaSettings : public QSettings {
 public:
  // Made on first use, after start-up has set the names.
  static OndranaSettings* instance();
  ~OndranaSettings() override;

  // Index and text of the last device are stored under separate keys, and setting one does not
  // update the other. A caller that changes the selection has to set both.
  int lastDeviceSelectionIndex() const;
  void setLastDeviceSelectionIndex(int index);
  QString lastDeviceSelection() const;
  void setLastDeviceSelection(const QString& text);
  // True means open; each profiling menu and the tools menu is remembered by itself.
  bool displayProfilingMenu() const;
  void setDisplayProfilingMenu(bool open);
  bool projectorProfilingMenu() const;
  void setProjectorProfilingMenu(bool open);
  bool printerProfilingMenu() const;
  void setPrinterProfilingMenu(bool open);
  bool toolsMenu() const;
  void setToolsMenu(bool open);
  bool scannerProfilingMenu() const;
  void setScannerProfilingMenu(bool open);

  // The asset-tree node of a step, under the current workflow kind and
  // chart colour space.
  bool isAssetNodeExpanded(Step step) const;
  void setAssetNodeExpanded(Step step, bool expanded);
  // Depends on its arguments alone, so a key can be formed for a workflow that is not running. The
  // colour space counts from 0 to 5, and other numbers add no suffix.
  static QString assetNodeKey(WorkflowKind workflow, Step step, int colorSpace);

  int scannerTargetType() const;
  void setScannerTargetType(int type);
  // The default path is returned but not saved, so a later call with another default gets that one
  // until a path is set.
  QString scannerTargetPath(const QString& defaultPath) const;
  void setScannerTargetPath(const QString& path);
  QString selectedDensityType() const;
  void setSelectedDensityType(const QString& type);
  bool includeDensity() const;
  void setIncludeDensity(bool on);
  bool minusPaper() const;
  void setMinusPaper(bool on);
  bool uniformityCalibration() const;
  void setUniformityCalibration(bool on);
  QString updateServer() const;
  QString analyticsClientId() const;
  bool allowAnalytics() const;
  void setAllowAnalytics(bool allow);

  // These two can only be read through this class; the targets after them have a getter and a
  // setter each.
  QString KorvelTabula24ReferenceFile(const QString& defaultPath) const;
  QString KorvelTabulaSGReferenceFile(const QString& defaultPath) const;
  QString KorvelReflectiveReferenceFile(const QString& defaultPath) const;
  void setKorvelReflectiveReferenceFile(const QString& path);
  QString KorvelTransmissiveReferenceFile(const QString& defaultPath) const;
  void setKorvelTransmissiveReferenceFile(const QString& path);
  QString kodakReflectiveReferenceFile(const QString& defaultPath) const;
  void setKodakReflectiveReferenceFile(const QString& path);
  QString kodak4x5TransmissiveReferenceFile(const QString& defaultPath) const;
  void setKodak4x5TransmissiveReferenceFile(const QString& path);
  QString kodak35mmTransmissiveReferenceFile(const QString& defaultPath) const;
  void setKodak35mmTransmissiveReferenceFile(const QString& path);
  QString VarnholtReflectiveReferenceFile(const QString& defaultPath) const;
  void setVarnholtReflectiveReferenceFile(const QString& path);
  QString Varnholt4x5TransmissiveReferenceFile(const QString& defaultPath) const;
  void setVarnholt4x5TransmissiveReferenceFile(const QString& path);
  QString Varnholt35mmTransmissiveReferenceFile(const QString& defaultPath) const;
  void setVarnholt35mmTransmissiveReferenceFile(const QString& path);
  QString laserSoftReflectiveReferenceFile(const QString& defaultPath) const;
  void setLaserSoftReflectiveReferenceFile(const QString& path);
  QString laserSoft4x5TransmissiveReferenceFile(const QString& defaultPath) const;
  void setLaserSoft4x5TransmissiveReferenceFile(const QString& path);
  QString laserSoft35mmTransmissiveReferenceFile(const QString& defaultPath) const;
  void setLaserSoft35mmTransmissiveReferenceFile(const QString& path);
  QString hutchColorHCTReflectiveReferenceFile(const QString& defaultPath) const;
  void setHutchColorHCTReflectiveReferenceFile(const QString& path);
  QString hutchColorHCTTransmissiveReferenceFile(const QString& defaultPath) const;
  void setHutchColorHCTTransmissiveReferenceFile(const QString& path);
  QString hutchColorHCTTransmissive35mmReferenceFile(const QString& defaultPath) const;
  void setHutchColorHCTTransmissive35mmReferenceFile(const QString& path);

 private:
  // Private, so that instance() remains the only way to get an object.
  OndranaSettings();
  QString text(const char* key, const QString& defaultValue) const;
  bool flag(const char* key, bool defaultValue) const;
  // Accepts whatever fits a QVariant; the type is settled only by the getter that reads the key
  // back.
  void set(const char* key, const QVariant& value);
};
