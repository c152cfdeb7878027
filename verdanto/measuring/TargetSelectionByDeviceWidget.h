#pragma once
// The chart selection page that the profiling, optimisation and verification
// workflows embed: the instrument family, the charts formatted for its model,
// the chart built for the selected row with the chosen layout, and saving or
// printing it. Events go to the embedding page as signals; the one event with
// a result (getOptimizationProfile) is a callback, unanswered: no profile.

#include "KvColorRef.h"
#include "KvProfileRef.h"
#include "kvChartMeasurementGrid.h"
#include "kvContainerControl.h"
#include "kvTag.h"

#include <QImage>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

class DeviceButton;
class QFrame;
class QLabel;
class QStackedWidget;
class Wallpaper;
class kvCheckButton;
class kvListBox;
class kvPopupMenu;
class kvPushButton;

class TargetSelectionByDeviceWidget : public kvContainerControl {
  Q_OBJECT
 public:
  explicit TargetSelectionByDeviceWidget(QWidget* parent = nullptr);
  ~TargetSelectionByDeviceWidget() override;

  // ---- Calls of the embedding pages
  bool getHasTargetSelection() const { return bool(SelectedTarget); }
  kvChartMeasurementGridPtr getMeasurementGrid() const { return SelectedTarget; }
  QString getPrompt() const { return QString(); }
  // The first selected instrument button's family, -1 for none.
  int getSelectedDevice() const;
  kvChartMeasurementGridPtr getSelectedTarget() const { return SelectedTarget; }
  void Notify() {}
  void RefreshList();
  bool selectedDeviceActive() const;
  void setDeviceText(int index);
  void setTargetType(int type);
  void TryAppendNewVerificationTarget(const QString& file);

  // Answered by the optimisation page: the printer profile to optimise.
  std::function<KvProfileRefPtr()> getOptimizationProfile;

  // ---- The page's own work (public for the tests and the benchmarks)
  void listTargets();
  void addTargetRow(const QString& name, const QString& format, const kvTag& tag);
  void updateSelection();
  void updateProfileTarget();
  void updateOptimizationTarget();
  void updateVerificationTarget();
  void updateTargetDescription();
  // The variations of the list's last colour with the application's steps.
  void AppendOptimizationGrid(QVector<KvColorRefPtr>& colours) const;
  static void AppendOptimizationGrid(QVector<KvColorRefPtr>& colours, qint64 stepCount, qint64 stepSize);
  bool useLegacyMode() const;

  // ---- Handlers
  void deviceImage_Action(int index);
  void deviceImage_EnabledChanged(int index);
  void deviceImage_DeviceChanged(int index);
  QString deviceImage_getDeviceIdentity(int index) const;
  void PageSize_Open(int index);
  void orientation_Open(int index);
  void PatchSize_Open(int index);
  void PageSize_Change(int index);
  void orientation_Change(int index);
  void PatchSize_Change(int index);
  void CB_LegacyMode_Action(int index);
  void S_LegacyMode_MouseUp(int index, int x, int y);
  void S_LegacyMode_Open(int index);
  void saveTestChart_Action(int index);
  void printTestChart_Action(int index);
  bool TargetList_CellBackgrounPaint(kvListBox* list, QPainter& g, int row, int column);
  bool TargetList_CellClick(kvListBox* list, int row, int column, int x, int y);
  void TargetList_Change(kvListBox* list);
  void RemoveCustomVerificationTarget_Action();

  // ---- Rules of the page, by themselves
  struct Model {
    QString deviceType;
    bool noM1Support = false;
    QString familyFolder;
  };
  // The instrument model of a family (-1: none) by the last used models.
  static Model modelOf(int family, bool legacy, qint64 lastZaDav, qint64 lastQeSorta, bool zaDav3LA);
  // The generator's instrument layout of a family, -1 for none.
  static int layoutTypeOf(int family, bool legacy, qint64 lastZaDav, qint64 lastQeSorta, bool zaDav3LA);
  // libPressel's paper-size code of a page-format row in a region.
  static int paperSizeCode(const QString& region, int pageSizeRow);
  // A chart name made fit to propose as a file name.
  static QString safeFileName(const QString& chartName);
  // The removal question: the first "%1" and the first "%2" of the text,
  // each replaced once, never inside what was put in.
  static QString removalMessage(const QString& text, const QString& chartName, const QString& toleranceName);

  // ---- What the page asks of the desktop; tests replace these.
  // The save dialog: the chosen file, or empty when cancelled.
  static std::function<QString(const QString& filter, const QString& proposedName)> chooseSaveFile;
  static std::function<bool(const QString& message)> confirm;
  // A short message to the user.
  static std::function<void(const QString& message)> tellUser;
  static std::function<bool()> isZaDav3LA;
  // Moves a file into the user's Trash; false when it could not.
  static std::function<bool(const QString& file)> moveToTrash;
  // The release stage of the running program (0 development .. 3 final).
  static std::function<int()> releaseStage;

  // ---- Properties
  QString deviceType;
  bool noM1Support = false;
  kvChartMeasurementGridPtr SelectedTarget;
  int targetType = 0;
  // The last refusal shown as a tooltip (empty once hidden).
  QString shownToolTip;

  // ---- Controls
  std::array<DeviceButton*, 3> deviceImage{};
  QFrame* Rectangle2 = nullptr;
  QFrame* Rectangle3 = nullptr;
  QFrame* Rectangle4 = nullptr;
  QLabel* QeiProlabel = nullptr;
  QLabel* QeTarvolabel = nullptr;
  QLabel* QeSortalabel = nullptr;
  Wallpaper* Wallpaper1 = nullptr;
  QStackedWidget* selectionType = nullptr;
  std::array<QLabel*, 2> selectionInfo{};
  std::array<kvListBox*, 3> TargetList{};
  std::array<kvPopupMenu*, 2> PageSize{};
  std::array<kvPopupMenu*, 2> orientation{};
  std::array<kvPopupMenu*, 2> PatchSize{};
  std::array<kvCheckButton*, 2> CB_LegacyMode{};
  std::array<QLabel*, 2> S_LegacyMode{};
  std::array<kvPushButton*, 2> printTestChart{};
  std::array<kvPushButton*, 2> saveTestChart{};
  kvPushButton* RemoveCustomVerificationTarget = nullptr;
  // Over the verification list while the chart reader is the instrument:
  // why no standard is offered.
  QLabel* readerHasNoCharts = nullptr;

  // The chart tag and the row picture of a row of a list.
  static kvTag chartTag(const kvListBox* list, int row);
  static QImage rowPicture(const kvListBox* list, int row);
  static int selectedRow(const kvListBox* list);

 signals:
  void advanceNow();
  void hasPrintedChecked(bool printed);
  void targetSelected();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void openControls();
  void layoutControls();
  void openPopup(kvPopupMenu* popup, const QString& key, const QVector<QPair<QString, int>>& rows);
  void storePopup(kvPopupMenu* popup, const QString& key);
  void clearTarget();
  void generateChart(const QVector<KvColorRefPtr>& colours, int page, int layout, int paperFormat,
                     const QString& name);
  Model currentModel() const;
  int currentLayoutType() const;
  void listProfileRows();
  void listOptimizationRows();
  void listVerificationRows(const Model& model);
  QStringList verificationFiles(const Model& model) const;

  // While the controls open with the page no family is chosen yet: the
  // pop-ups store their rows without building a chart.
  bool constructing_ = true;
};
