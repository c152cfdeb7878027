/*
 * Lets the user pick a measuring instrument, a chart and its layout, and turns that choice into
 * SelectedTarget, which can be saved, printed or used for verification. An instrument press, a
 * legacy tick or a new target type runs listTargets, which works out the model, refills the list
 * of the current type and selects its first row. A selection or pop-up change runs
 * updateSelection, which builds a chart for types 0 and 1 or takes the one stored in the row for
 * type 2, then emits targetSelected. The rows carry their data as tags, so the list itself is the
 * catalogue. deviceType and noM1Support are shared state that must be set before rows are added,
 * because the drawing of rows and the click check read them.
 */
#include "TargetSelectionByDeviceWidget.h"

#include "App.h"
#include "AppFileTypes.h"
#include "ChartPrintOutcome.h"
#include "ChartSources.h"
#include "ConfigurationUtilities.h"
#include "DeviceButton.h"
#include "Extensions.h"
#include "FileActions.h"
#include "GlobalAccess.h"
#include "QC.h"
#include "GraphicsLibrary.h"
#include "KvDeviceHelper.h"
#include "KvInkLimitRef.h"
#include "KvTargetGeneration.h"
#include "KvTestChartGeneratorRef.h"
#include "KvTransformRef.h"
#include "Localize.h"
#include "PIPrint.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "Utilities.h"
#include "Vantor.h"
#include "Wallpaper.h"
#include "kvCheckButton.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Both roles sit on the item in column 0 of a row. addTargetRow writes them, and rowPicture and
// chartTag read them back, so a row stays complete without a parallel array.
constexpr int kPictureRole = Qt::UserRole;
constexpr int kChartTagRole = Qt::UserRole + 1;
const char* const kCopyrightLine = "Copyright 2009-2026 Korvel. All rights reserved.";

kvTag intTag(int value) { return kvTag::of(std::make_shared<int>(value)); }

// An empty result means the tag holds no int. That has to stay distinct from 0, because 0 is a
// valid value here: the code of the "CMYK 50" chart, portrait orientation and the smallest patch
// size.
std::optional<int> tagInt(const kvTag& tag) {
  if (auto v = tag.as<int>())
    return *v;
  return std::nullopt;
}

// May be null; openPopup then falls back to row 0 and storePopup skips the write.
std::shared_ptr<PreferenceFile> userPreferences() { return Preferences::userPrefs; }

// Matches the full model name in any case, so the strings must stay equal to those modelOf returns
// for family 2. A match opens the 2989 patch row and suppresses the verification rows.
bool isChartReaderModel(const QString& model) {
  for (const char* m : {"QeSorta", "QeSorta XL", "QeSorta 2", "QeSorta 2 XL"})
    if (model.compare(QLatin1String(m), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// The items of a folder in the order the folder lists them.
QStringList folderItems(const QString& folder) {
  QStringList out;
  const QDir dir(folder);
  // QDir sorts by name unless told otherwise, so Unsorted is needed to keep the folder's own
  // order. Subfolders and hidden entries come along too; listVerificationRows drops what is not a
  // .reference file.
  for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted))
    out << dir.filePath(name);
  return out;
}

// The first tolerance set of a reference chart, or none. A tolerance file
// that cannot be reached counts as none: the row is left out, the rest of
// the list still comes.
QCPtr firstToleranceSetOf(kvChartMeasurementGrid& chart) {
  try {
    return chart.getQC(0);
  } catch (const std::exception&) {
    return nullptr;
  }
}

} // namespace

// These hooks are static, so assigning one changes it for every instance of the widget.
// chooseSaveFile and moveToTrash are called without a test and must hold a callable, while
// confirm, tellUser, isZaDav3LA and releaseStage may be empty. An empty path from chooseSaveFile
// means the user cancelled.
std::function<QString(const QString&, const QString&)> TargetSelectionByDeviceWidget::chooseSaveFile =
    [](const QString& filter, const QString& proposedName) {
      return QFileDialog::getSaveFileName(nullptr, QString(), proposedName, AppFileTypes::qtDialogFilter(filter));
    };
std::function<bool(const QString&)> TargetSelectionByDeviceWidget::confirm = [](const QString& message) {
  return Utilities::Confirm(message, nullptr);
};
std::function<void(const QString&)> TargetSelectionByDeviceWidget::tellUser = [](const QString& message) {
  QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::Ok);
  box.exec();
};
// False means the file is still in place; the removal collects such files and names them to the
// user.
std::function<bool(const QString&)> TargetSelectionByDeviceWidget::moveToTrash = [](const QString& file) {
  return vdt::desktop::moveToTrash(file);
};
std::function<bool()> TargetSelectionByDeviceWidget::isZaDav3LA = [] { return KvDeviceHelper::IsZaDav3LA(); };
// Without an App instance the stage counts as 3, which keeps the "CMYK 50" row out of the profile
// list, as that row needs stage 0 or 1.
std::function<int()> TargetSelectionByDeviceWidget::releaseStage = [] {
  return App::instance() ? App::instance()->version.stage : 3;
};

// ---------------------------------------------------------------- frame

TargetSelectionByDeviceWidget::TargetSelectionByDeviceWidget(QWidget* parent) : kvContainerControl(parent) {
  resize(600, 369);
  buildControls();
  layoutControls();
  openControls();
  constructing_ = false;
}

// The controls have Qt parents, which delete them, and SelectedTarget is a shared pointer, so
// nothing needs freeing by hand.
TargetSelectionByDeviceWidget::~TargetSelectionByDeviceWidget() = default;

// Creates the controls and wires their signals; positions come from layoutControls and pop-up rows
// from openControls. The lambdas capture the loop index by value, which is how one handler serves
// several buttons or pages.
void TargetSelectionByDeviceWidget::buildControls() {
  for (int i = 0; i < 3; ++i) {
    auto* button = new DeviceButton(this);
    deviceImage[size_t(i)] = button;
    button->getDeviceIdentity = [this, i](DeviceButton*) { return deviceImage_getDeviceIdentity(i); };
    button->getAcceptsButtonPress = [](DeviceButton*) { return true; };
    connect(button, &DeviceButton::Action, this, [this, i](DeviceButton*) { deviceImage_Action(i); });
    connect(button, &DeviceButton::EnabledChanged, this, [this, i](DeviceButton*) { deviceImage_EnabledChanged(i); });
    connect(button, &DeviceButton::DeviceChanged, this, [this, i](DeviceButton*) { deviceImage_DeviceChanged(i); });
  }
  auto caption = [this](QFrame*& rect, QLabel*& label, const QString& text) {
    rect = new QFrame(this);
    rect->setAutoFillBackground(true);
    rect->setStyleSheet(QStringLiteral("background-color: rgb(200,200,200); border: 1px solid black;"));
    label = new QLabel(text, rect);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: black; border: none;"));
  };
  caption(Rectangle2, QeiProlabel, QStringLiteral("ZaDav"));
  caption(Rectangle3, QeTarvolabel, QStringLiteral("QeTarvo"));
  caption(Rectangle4, QeSortalabel, QStringLiteral("Qe Sorta"));

  Wallpaper1 = new Wallpaper(this);
  Wallpaper1->backgroundColour = [] { return GlobalAccess::workflowBackgroundColour(); };

  selectionType = new QStackedWidget(this);
  // Page numbers equal targetType: 0 profile, 1 optimization, 2 verification. Page 2 leaves the
  // loop early and gets no pop-ups, legacy box, save or print button, so the arrays for those must
  // be indexed with 0 or 1 only.
  for (int page = 0; page < 3; ++page) {
    auto* panel = new QWidget(selectionType);
    selectionType->addWidget(panel);
    auto* list = new kvListBox(panel);
    TargetList[size_t(page)] = list;
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setDefaultRowHeight(76);
    list->CellBackgrounPaint = [this, list](QPainter& g, int row, int column) {
      return TargetList_CellBackgrounPaint(list, g, row, column);
    };
    // The name and subtitle are already part of the picture that addTargetRow draws; a book row
    // shows just its cover.
    list->TextPaint = [](QPainter&, int, int, int, int) { return true; };
    connect(list, &kvListBox::Open, this, [list] { list->setDefaultRowHeight(82); });
    connect(list, &QTableWidget::itemSelectionChanged, this, [this, list] { TargetList_Change(list); });
    // Mouse events of a table arrive at its viewport, not at the table, so the filter has to sit
    // there for eventFilter to see a click before the row gets selected.
    list->viewport()->installEventFilter(this);
    if (page == 2) {
      RemoveCustomVerificationTarget = new kvPushButton(panel);
      RemoveCustomVerificationTarget->setCaption(Localize::klRemoveVerification());
      RemoveCustomVerificationTarget->setEnabled(false);
      connect(RemoveCustomVerificationTarget, &kvPushButton::Action, this,
              [this] { RemoveCustomVerificationTarget_Action(); });
      readerHasNoCharts = new QLabel(
          Localize::lookup(QStringLiteral("TargetSelectionByDeviceWidget.klReaderHasNoVerificationCharts"),
                           QStringLiteral("The chart reader has no verification charts: choose the ZaDav or the "
                                          "QeTarvo to verify a print.")),
          panel);
      readerHasNoCharts->setStyleSheet(QStringLiteral("color: white;"));
      readerHasNoCharts->setWordWrap(true);
      readerHasNoCharts->hide();
      continue;
    }
    const size_t i = size_t(page);
    selectionInfo[i] = new QLabel(Localize::klNoSelection(), panel);
    selectionInfo[i]->setStyleSheet(QStringLiteral("color: white;"));
    PageSize[i] = new kvPopupMenu(panel);
    orientation[i] = new kvPopupMenu(panel);
    PatchSize[i] = new kvPopupMenu(panel);
    connect(PageSize[i], &kvPopupMenu::Change, this, [this, page] { PageSize_Change(page); });
    connect(orientation[i], &kvPopupMenu::Change, this, [this, page] { orientation_Change(page); });
    connect(PatchSize[i], &kvPopupMenu::Change, this, [this, page] { PatchSize_Change(page); });
    CB_LegacyMode[i] = new kvCheckButton(panel);
    CB_LegacyMode[i]->hide();
    connect(CB_LegacyMode[i], &kvCheckButton::Action, this, [this, page] { CB_LegacyMode_Action(page); });
    S_LegacyMode[i] = new QLabel(Localize::LegacyMode(), panel);
    S_LegacyMode[i]->setStyleSheet(QStringLiteral("color: white;"));
    QFont small = S_LegacyMode[i]->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    S_LegacyMode[i]->setFont(small);
    S_LegacyMode[i]->hide();
    // A QLabel has no click signal; the filter lets a click on the text toggle the box beside it.
    S_LegacyMode[i]->installEventFilter(this);
    printTestChart[i] = new kvPushButton(panel);
    printTestChart[i]->setCaption(Localize::klPrintTestChart());
    printTestChart[i]->setEnabled(false);
    connect(printTestChart[i], &kvPushButton::Action, this, [this, page] { printTestChart_Action(page); });
    saveTestChart[i] = new kvPushButton(panel);
    saveTestChart[i]->setCaption(Localize::klSaveTestChart());
    saveTestChart[i]->setEnabled(false);
    connect(saveTestChart[i], &kvPushButton::Action, this, [this, page] { saveTestChart_Action(page); });
  }
  selectionType->setCurrentIndex(0);
}

void TargetSelectionByDeviceWidget::openControls() {
  // The pop-ups open with the page: each fills its rows and selects the
  // stored one; the legacy boxes start unticked.
  for (int i = 0; i < 2; ++i) {
    PageSize_Open(i);
    orientation_Open(i);
    PatchSize_Open(i);
    S_LegacyMode_Open(i);
    CB_LegacyMode[size_t(i)]->setValue(false);
  }
}

// Can be run again at any time, since each position is computed afresh from the current size and
// from whether the reader's line is shown or the legacy label wraps. The device pictures are 165
// wide with a gap of 12, so they start at 0, 177 and 354, the same x values the captions use.
void TargetSelectionByDeviceWidget::layoutControls() {
  const int w = width(), h = height();
  for (int i = 0; i < 3; ++i) {
    deviceImage[size_t(i)]->setGeometry(i * (165 + 12), 0, 165, 96);
  }
  Rectangle2->setGeometry(0, 96, 165, 20);
  Rectangle3->setGeometry(177, 96, 165, 20);
  Rectangle4->setGeometry(354, 96, 165, 20);
  for (QLabel* label : {QeiProlabel, QeTarvolabel, QeSortalabel})
    label->setGeometry(1, 1, 163, 18);
  Wallpaper1->setGeometry(w - 76, 0, 76, h);
  // The starting height of 369 gives 369 - 120 = 249, which is also the minimum. A lower widget
  // therefore cuts the panel off instead of pushing the controls into each other.
  const int panelHeight = std::max(249, h - 120);
  selectionType->setGeometry(0, 120, 525, panelHeight);
  for (int page = 0; page < 3; ++page) {
    kvListBox* list = TargetList[size_t(page)];
    if (page == 2) {
      // The reader's line stands above the list, which is empty then.
      const int lineHeight = readerHasNoCharts->isVisibleTo(selectionType->widget(2))
                                 ? readerHasNoCharts->heightForWidth(520) + 2
                                 : 0;
      // isVisibleTo asks whether the line would show if its page did, so the answer is right even
      // while another page is in front. With the line hidden lineHeight is 0 and the clamp turns 0
      // - 2 into a height of 0.
      readerHasNoCharts->setGeometry(0, 0, 520, std::max(0, lineHeight - 2));
      list->setGeometry(0, lineHeight, 520, panelHeight - 40 - lineHeight);
      RemoveCustomVerificationTarget->setGeometry(0, panelHeight - 31, 200, 31);
      continue;
    }
    const size_t i = size_t(page);
    selectionInfo[i]->setGeometry(0, 0, 520, 18);
    // Worked out for a panel of 249: the list runs from 20 to 178, the pop-ups from 183 to 203 and
    // the buttons from 218 to 249. The 91, 66 and 31 belong together, so changing one means
    // checking the others.
    list->setGeometry(0, 20, 520, panelHeight - 91);
    const int popupTop = panelHeight - 66;
    PageSize[i]->setGeometry(0, popupTop, 133, 20);
    orientation[i]->setGeometry(140, popupTop, 133, 20);
    PatchSize[i]->setGeometry(280, popupTop, 221, 20);
    CB_LegacyMode[i]->setGeometry(0, panelHeight - 26, 20, 20);
    // A wrapped label reaches 5 above and 5 below the box.
    if (S_LegacyMode[i]->wordWrap())
      S_LegacyMode[i]->setGeometry(24, panelHeight - 31, 118, 30);
    else
      S_LegacyMode[i]->setGeometry(24, panelHeight - 26, 118, 20);
    printTestChart[i]->setGeometry(185, panelHeight - 31, 165, 31);
    saveTestChart[i]->setGeometry(355, panelHeight - 31, 165, 31);
  }
}

// The event may come before buildControls has made the stack, hence the test.
void TargetSelectionByDeviceWidget::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  if (selectionType)
    layoutControls();
}

// Returning true swallows the event. For a list this keeps the table from selecting a row that
// TargetList_CellClick refused; false lets the normal selection go on.
bool TargetSelectionByDeviceWidget::eventFilter(QObject* watched, QEvent* event) {
  for (kvListBox* list : TargetList) {
    if (list && watched == list->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int row = list->rowAt(mouse->pos().y());
      const int column = list->columnAt(mouse->pos().x());
      if (row < 0)
        return false;
      // A click to the right of the last column gives column -1, which would make an invalid index
      // and an empty rectangle, so column 0 stands in for it.
      const QRect cell = list->visualRect(list->model()->index(row, std::max(column, 0)));
      return TargetList_CellClick(list, row, column, mouse->pos().x() - cell.left(), mouse->pos().y() - cell.top());
    }
  }
  for (int i = 0; i < 2; ++i) {
    if (watched == S_LegacyMode[size_t(i)]) {
      // The press is taken here so that it does not travel on to the panel behind the label. The
      // toggle waits for the release, which lets the user cancel by moving off the label first.
      if (event->type() == QEvent::MouseButtonPress)
        return true;
      if (event->type() == QEvent::MouseButtonRelease) {
        const QPoint p = static_cast<QMouseEvent*>(event)->pos();
        S_LegacyMode_MouseUp(i, p.x(), p.y());
        return true;
      }
    }
  }
  return kvContainerControl::eventFilter(watched, event);
}

// Returns the family index, 0 ZaDav, 1 QeTarvo, 2 QeSorta, or -1 when none is selected. Callers
// must test for -1 before using it as an index.
int TargetSelectionByDeviceWidget::getSelectedDevice() const {
  for (int i = 0; i < 3; ++i)
    if (deviceImage[size_t(i)]->GetIsSelected())
      return i;
  return -1;
}

// A device can be selected and yet disabled; both conditions have to hold here, whereas
// listTargets looks at the selection alone.
bool TargetSelectionByDeviceWidget::selectedDeviceActive() const {
  const int family = getSelectedDevice();
  return family >= 0 && deviceImage[size_t(family)]->getIsEnabled();
}

// Reads the box of the page that belongs to targetType. Pages 0 and 1 have separate boxes, so a
// tick on one does not carry over to the other, and verification has no legacy mode.
bool TargetSelectionByDeviceWidget::useLegacyMode() const {
  if (targetType == 0 || targetType == 1)
    return CB_LegacyMode[size_t(targetType)]->Value();
  return false;
}

// ---------------------------------------------------------------- rules

TargetSelectionByDeviceWidget::Model TargetSelectionByDeviceWidget::modelOf(int family, bool legacy, qint64 lastZaDav,
                                                                            qint64 lastQeSorta, bool zaDav3LA) {
  // The order of the tests decides: lastZaDav 1 wins over the legacy tick, and the tick wins over
  // zaDav3LA. With lastZaDav 3 and legacy set the result is "ZaDav 2"; without the tick it is
  // "ZaDav 3 Plus" or "ZaDav 3" depending on zaDav3LA. The three values are the model name,
  // whether M1 is unsupported, and the folder shared by the family.
  switch (family) {
    case 0:
      if (lastZaDav == 1)
        return {QStringLiteral("ZaDav"), true, QStringLiteral("ZaDav")};
      if (lastZaDav == 2 || legacy)
        return {QStringLiteral("ZaDav 2"), false, QStringLiteral("ZaDav")};
      if (zaDav3LA)
        return {QStringLiteral("ZaDav 3 Plus"), false, QStringLiteral("ZaDav")};
      return {QStringLiteral("ZaDav 3"), false, QStringLiteral("ZaDav")};
    case 1:
      return {QStringLiteral("QeTarvo"), true, QStringLiteral("QeTarvo")};
    case 2:
      switch (lastQeSorta) {
        case 2: return {QStringLiteral("QeSorta XL"), true, QStringLiteral("QeSorta")};
        case 3: return {QStringLiteral("QeSorta 2"), false, QStringLiteral("QeSorta")};
        case 4: return {QStringLiteral("QeSorta 2 XL"), false, QStringLiteral("QeSorta")};
        // Any other value, including 0 for a reader not yet known, counts as the plain QeSorta
        // without M1 support.
        default: return {QStringLiteral("QeSorta"), true, QStringLiteral("QeSorta")};
      }
    default:
      return {};
  }
}

int TargetSelectionByDeviceWidget::layoutTypeOf(int family, bool legacy, qint64 lastZaDav, qint64 lastQeSorta,
                                                bool zaDav3LA) {
  // Takes the same decisions in the same order as modelOf, so a change in one needs the matching
  // change in the other; otherwise the list would name one model and the chart be laid out for
  // another. generateChart tests for 5, 6, 13 and 14, and -1 means no layout, on which no chart is
  // built.
  switch (family) {
    case 0:
      if (lastZaDav == 1)
        return 3;
      if (lastZaDav == 2 || legacy)
        return 4;
      return zaDav3LA ? 5 : 6;
    case 1:
      return 8;
    case 2:
      return (lastQeSorta == 2 || lastQeSorta == 4) ? 14 : 13;
    default:
      return -1;
  }
}

// Translates a row of the PageSize pop-up into the code handed to the printing step. The rows are
// known by position only, so this must follow the order in PageSize_Open: in the EU A4 is row 1
// and gives 0, in NA the first row gives 2. These codes are not the tags of the pop-up, which go
// to the chart generator; A4 has tag 2 there.
int TargetSelectionByDeviceWidget::paperSizeCode(const QString& region, int row) {
  if (region == QLatin1String("NA"))
    return row == 1 ? 3 : (row == 2 ? 4 : 2);
  if (region == QLatin1String("EU"))
    return row == 1 ? 0 : 1;
  return 0;
}

// Replaces characters one for one, so the length stays the same: "a/b:c" becomes "a_b_c". Of
// several leading dots just the first changes, which is enough to end the loop: "..x" becomes
// "_.x".
QString TargetSelectionByDeviceWidget::safeFileName(const QString& chartName) {
  QString out;
  out.reserve(chartName.size());
  for (const QChar c : chartName) {
    const ushort u = c.unicode();
    if (u < 0x20 || u == 0x7f || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
      out += QLatin1Char('_');
    else
      out += c;
  }
  // A leading dot would hide the file.
  while (out.startsWith(QLatin1Char('.')))
    out[0] = QLatin1Char('_');
  return out;
}

// Finds both markers in the original text before inserting anything, so a marker inside a name is
// left alone. With "Delete %1 and %2?", the chart "A%2" and the tolerance "B" the result is
// "Delete A%2 and B?", where two replacements in a row would also have changed the name. A missing
// marker is skipped, and its value then does not appear.
QString TargetSelectionByDeviceWidget::removalMessage(const QString& text, const QString& chartName,
                                                      const QString& toleranceName) {
  const int p1 = text.indexOf(QLatin1String("%1"));
  const int p2 = text.indexOf(QLatin1String("%2"));
  QString out;
  int from = 0;
  const auto put = [&](int at, const QString& value) {
    out += text.mid(from, at - from);
    out += value;
    // Steps over the two characters of the marker.
    from = at + 2;
  };
  // A translation may put %2 first. Since put copies from the last position onwards, the markers
  // have to be handled in the order they stand in the text.
  if (p1 >= 0 && p2 >= 0 && p2 < p1) {
    put(p2, toleranceName);
    put(p1, chartName);
  } else {
    if (p1 >= 0)
      put(p1, chartName);
    if (p2 >= 0)
      put(p2, toleranceName);
  }
  out += text.mid(from);
  return out;
}

// isZaDav3LA is asked last and only when its answer can matter: family 0, neither generation 1 nor
// 2, and no legacy tick. currentLayoutType uses the same condition, so the model name and the
// layout rest on the same facts.
TargetSelectionByDeviceWidget::Model TargetSelectionByDeviceWidget::currentModel() const {
  const int family = getSelectedDevice();
  const bool la = family == 0 && KvDeviceHelper::LastUsedZaDav != 1 && KvDeviceHelper::LastUsedZaDav != 2 &&
                  !useLegacyMode() && isZaDav3LA && isZaDav3LA();
  return modelOf(family, useLegacyMode(), KvDeviceHelper::LastUsedZaDav, KvDeviceHelper::LastUsedQeSorta, la);
}

int TargetSelectionByDeviceWidget::currentLayoutType() const {
  const int family = getSelectedDevice();
  const bool la = family == 0 && KvDeviceHelper::LastUsedZaDav != 1 && KvDeviceHelper::LastUsedZaDav != 2 &&
                  !useLegacyMode() && isZaDav3LA && isZaDav3LA();
  return layoutTypeOf(family, useLegacyMode(), KvDeviceHelper::LastUsedZaDav, KvDeviceHelper::LastUsedQeSorta, la);
}

// ---------------------------------------------------------------- catalogue

void TargetSelectionByDeviceWidget::setTargetType(int type) {
  // Stored before the list is filled, because listTargets and addTargetRow choose the list and the
  // icon by it. A type outside 0 to 2 leaves the visible page as it is and lists nothing.
  targetType = type;
  if (type >= 0 && type < 3)
    selectionType->setCurrentIndex(type);
  listTargets();
}

// Refills the list for the selected device; without a device the rows stay as they were. The
// earlier selection is not kept: the first row is selected again, and that change reaches
// updateSelection through TargetList_Change.
void TargetSelectionByDeviceWidget::listTargets() {
  const int family = getSelectedDevice();
  if (family == -1)
    return;
  if (targetType == 0 || targetType == 1) {
    const bool show = family == 0 && KvDeviceHelper::LastUsedZaDav == 3;
    CB_LegacyMode[size_t(targetType)]->setVisible(show);
    S_LegacyMode[size_t(targetType)]->setVisible(show);
  }
  // Must come before any row is added: listProfileRows decides on deviceType, and addTargetRow
  // greys names by noM1Support.
  const Model model = currentModel();
  deviceType = model.deviceType;
  noM1Support = model.noM1Support;
  // The instrument may have been told apart since its picture last changed
  // (a first start knows none): the caption follows the model listed.
  setDeviceText(family);
  if (targetType < 0 || targetType > 2)
    return;
  if (targetType == 2) {
    const bool reader = isChartReaderModel(model.deviceType);
    // Laid out again just when the line appears or goes, since it is the line that moves the list
    // below it.
    if (readerHasNoCharts->isVisibleTo(selectionType->widget(2)) != reader) {
      readerHasNoCharts->setVisible(reader);
      layoutControls();
    }
  }
  kvListBox* list = TargetList[size_t(targetType)];
  // Drops the items together with their tags. A verification chart that is still SelectedTarget
  // survives, because it is held by a shared pointer there as well.
  list->setRowCount(0);
  if (targetType == 0)
    listProfileRows();
  else if (targetType == 1)
    listOptimizationRows();
  else
    listVerificationRows(model);
  kvListBox* shown = TargetList[size_t(selectionType->currentIndex())];
  if (shown->rowCount() > 0)
    shown->selectRow(0);
}

// The tag is the chart code that updateProfileTarget passes to KvChartCreate; the text is only a
// label and becomes the chart's name. The largest chart is offered just for the QeTarvo and the
// chart readers.
void TargetSelectionByDeviceWidget::listProfileRows() {
  const int stage = releaseStage ? releaseStage() : 3;
  if (stage == 0 || stage == 1)
    addTargetRow(QStringLiteral("CMYK 50"), deviceType, intTag(0));
  addTargetRow(QStringLiteral("Profile ECI"), deviceType, intTag(10));
  addTargetRow(QStringLiteral("Profile 917 Patches"), deviceType, intTag(7));
  addTargetRow(QStringLiteral("Profile 1379 Patches"), deviceType, intTag(8));
  if (isChartReaderModel(deviceType) || deviceType == QLatin1String("QeTarvo"))
    addTargetRow(QStringLiteral("Profile 2989 Patches"), deviceType, intTag(9));
}

void TargetSelectionByDeviceWidget::listOptimizationRows() {
  if (!vdt::measuring::optimizationSources)
    return;
  // The list is fetched once and walked twice, which puts the books in front while keeping the
  // given order within each group. Null entries are skipped, and so are collections without
  // colours, which could not yield a chart.
  const auto sources = vdt::measuring::optimizationSources();
  // Books first, then the collections that hold colours.
  for (const auto& source : sources)
    if (source && source->kind == vdt::measuring::OptimizationSource::Kind::Book)
      addTargetRow(source->title, deviceType, kvTag::of(source));
  for (const auto& source : sources)
    if (source && source->kind == vdt::measuring::OptimizationSource::Kind::Collection && source->colourCount > 0)
      addTargetRow(source->title, deviceType, kvTag::of(source));
}

// Joins two places: the configuration's folder for the exact model, sorted by name, and then the
// support folder for the whole family, in the order the folder lists it. For a "ZaDav 3" these are
// References/ZaDav 3 and References/ZaDav. A folder that does not exist adds nothing.
QStringList TargetSelectionByDeviceWidget::verificationFiles(const Model& model) const {
  QStringList items;
  const QString configuration = ConfigurationUtilities::getConfigurationFolder();
  if (!configuration.isEmpty()) {
    const QString folder = configuration + QStringLiteral("/References/") + model.deviceType;
    if (QFileInfo(folder).isDir()) {
      items = folderItems(folder);
      // std::sort needs a strict order, so equal names must give false; "<= 0" would break that.
      std::sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
        return Extensions::SortFolderItemByName(a, b) < 0;
      });
    }
  }
  const QString support = Extensions::GetSupportFolder(QStringLiteral("VIZi3"));
  const QString folder = support + QStringLiteral("/References/") + model.familyFolder;
  // Without a family name the path would end at References itself and list the folders of the
  // families.
  if (!model.familyFolder.isEmpty() && QFileInfo(folder).isDir())
    items += folderItems(folder);
  return items;
}

// Chart readers get no rows; listTargets shows them the explaining line instead.
void TargetSelectionByDeviceWidget::listVerificationRows(const Model& model) {
  if (isChartReaderModel(model.deviceType))
    return;
  for (const QString& item : verificationFiles(model)) {
    if (!item.endsWith(QLatin1String(".reference"), Qt::CaseInsensitive) || !QFileInfo(item).isFile())
      continue;
    auto chart = std::make_shared<kvChartMeasurementGrid>(item);
    // A reference that cannot be read, or that has no tolerance set to
    // verify against, is not offered.
    if (!chart->isValid())
      continue;
    const QCPtr qc = firstToleranceSetOf(*chart);
    if (!qc)
      continue;
    // The tag holds the chart that was just read, so selecting the row uses it directly without
    // opening the file again.
    addTargetRow(chart->getTestChartName(), qc->getFormattingString(true), kvTag::of(chart));
  }
}

// Paints the whole row once into an image that the list merely copies when it draws. The tag
// decides the look for type 1: a book shows its cover without text, a collection gets the "spot"
// icon.
void TargetSelectionByDeviceWidget::addTargetRow(const QString& name, const QString& format, const kvTag& tag) {
  const auto source = tag.as<vdt::measuring::OptimizationSource>();
  QImage icon;
  if (targetType == 0) {
    icon = GraphicsLibrary::NamedImage(QStringLiteral("profilecover"), QStringLiteral("targetdisplay"));
  } else if (targetType == 2) {
    icon = GraphicsLibrary::NamedImage(QStringLiteral("verificationcover"), QStringLiteral("targetdisplay"));
  } else if (source && source->kind == vdt::measuring::OptimizationSource::Kind::Book) {
    icon = source->cover;
  } else if (source) {
    icon = GraphicsLibrary::NamedImage(QStringLiteral("spot"), QStringLiteral("targetdisplay"));
  } else {
    icon = GraphicsLibrary::NamedImage(QStringLiteral("iccprofile"), QStringLiteral("targetdisplay"));
  }
  // A painter cannot work on a null image, so a missing icon is replaced by a transparent picture
  // 76 high, the row height set in buildControls.
  QImage picture(icon.isNull() ? QSize(1, 76) : icon.size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    // The inner block ends the painter before the picture is copied into the item.
    QPainter g(&picture);
    if (!icon.isNull())
      g.drawImage(0, 0, icon);
    const bool book = source && source->kind == vdt::measuring::OptimizationSource::Kind::Book;
    if (!book) {
      // Greyed by the same "(M1)" mark in the name that makes TargetList_CellClick refuse the row,
      // so the look and the behaviour have to change together.
      const bool grey = noM1Support && name.contains(QLatin1String("(M1)"), Qt::CaseInsensitive);
      g.setPen(grey ? QColor(128, 128, 128) : QColor(255, 255, 255));
      QString subtitle = Localize::KLFormattedFor() + format;
      if (grey)
        subtitle.replace(QLatin1String("ZaDav"), QLatin1String("ZaDav 2"), Qt::CaseInsensitive);
      // The title gets the upper half and the subtitle the lower, each kept 3 from the edge: for a
      // height of 76 these are 3 to 38 and 38 to 73.
      const int half = picture.height() / 2;
      QFont title(QStringLiteral("Arial"));
      title.setPointSize(18);
      title.setBold(true);
      g.setFont(title);
      g.drawText(42, Extensions::VerticalCenterPosition(&g, 3, half), name);
      QFont sub(QStringLiteral("Arial"));
      sub.setPointSize(14);
      g.setFont(sub);
      g.drawText(42, Extensions::VerticalCenterPosition(&g, half, picture.height() - 3), subtitle);
    }
  }
  kvListBox* list = TargetList[size_t(std::clamp(targetType, 0, 2))];
  const int row = list->rowCount();
  list->insertRow(row);
  // The text stays on the item although the picture shows it, because generateChart takes the
  // chart's name from it and the click check searches it for "(M1)". setItem hands the item over
  // to the table, which deletes it.
  auto* item = new QTableWidgetItem(name);
  item->setData(kPictureRole, picture);
  item->setData(kChartTagRole, QVariant::fromValue(tag));
  list->setItem(row, 0, item);
}

// Gives an empty tag for row -1 or a missing item, so a caller can ask for the type it wants and
// test the result once.
kvTag TargetSelectionByDeviceWidget::chartTag(const kvListBox* list, int row) {
  const QTableWidgetItem* item = row >= 0 ? list->item(row, 0) : nullptr;
  return item ? item->data(kChartTagRole).value<kvTag>() : kvTag();
}

QImage TargetSelectionByDeviceWidget::rowPicture(const kvListBox* list, int row) {
  const QTableWidgetItem* item = row >= 0 ? list->item(row, 0) : nullptr;
  if (!item)
    return QImage();
  const QVariant v = item->data(kPictureRole);
  return v.canConvert<QImage>() ? v.value<QImage>() : QImage();
}

// Goes by the selected items and not by the current cell, which can remain set after the selection
// was cleared.
int TargetSelectionByDeviceWidget::selectedRow(const kvListBox* list) {
  const QList<QTableWidgetItem*> items = list->selectedItems();
  return items.isEmpty() ? -1 : items.first()->row();
}

// ---------------------------------------------------------------- generation

void TargetSelectionByDeviceWidget::RefreshList() {
  if (targetType != 1)
    return;
  listTargets();
  updateSelection();
}

// Emits the signal even if nothing was selected before, so listeners must accept repeated notice
// of an empty target.
void TargetSelectionByDeviceWidget::clearTarget() {
  SelectedTarget.reset();
  emit targetSelected();
}

// The single place where SelectedTarget is brought in line with the list and pop-ups. The update
// has to run first, since the buttons and the description are then read from its result.
void TargetSelectionByDeviceWidget::updateSelection() {
  if (constructing_)
    return;
  switch (targetType) {
    case 0: updateProfileTarget(); break;
    case 1: updateOptimizationTarget(); break;
    case 2: updateVerificationTarget(); break;
    default: break;
  }
  const int page = selectionType->currentIndex();
  if (page == 0 || page == 1) {
    saveTestChart[size_t(page)]->setEnabled(bool(SelectedTarget));
    printTestChart[size_t(page)]->setEnabled(bool(SelectedTarget));
  }
  updateTargetDescription();
}

// Each way out before generateChart clears the target, so a chart made for earlier settings cannot
// stay behind and be printed under the new ones.
void TargetSelectionByDeviceWidget::updateProfileTarget() {
  const int layout = currentLayoutType();
  if (layout < 0)
    return clearTarget();
  kvListBox* list = TargetList[0];
  const int row = selectedRow(list);
  if (row < 0)
    return clearTarget();
  const auto code = tagInt(chartTag(list, row));
  if (!code)
    return clearTarget();
  const auto inkLimit = std::make_shared<KvInkLimitRef>(Vantor::kvColorSpaceCMYK, 400);
  const QVector<KvColorRefPtr> colours = KvTargetGeneration().KvChartCreate(*code, inkLimit);
  if (colours.isEmpty())
    return clearTarget();
  // A negative index must not reach RowTag, and there is no default paper: without a format tag no
  // chart is made. Regions other than NA and EU have no rows here.
  const int formatRow = int(PageSize[0]->ListIndex());
  const auto format = formatRow >= 0 ? tagInt(PageSize[0]->RowTag(formatRow)) : std::nullopt;
  if (!format)
    return clearTarget();
  generateChart(colours, 0, layout, *format, list->item(row, 0)->text());
}

// Converts the Lab colours of the chosen source into the current profile and lays out the result.
// Without a profile there is nothing to convert to, so the target is cleared. One transform serves
// all the colours.
void TargetSelectionByDeviceWidget::updateOptimizationTarget() {
  kvListBox* list = TargetList[1];
  const int row = selectedRow(list);
  if (row < 0)
    return clearTarget();
  const KvProfileRefPtr profile = getOptimizationProfile ? getOptimizationProfile() : nullptr;
  if (!profile)
    return clearTarget();
  const KvTransformRef transform(QVector<KvProfileRefPtr>{Vantor::getLabProfile(), profile},
                                 QVector<Vantor::KvRenderingIntent>{3, 3}, false);
  QVector<KvColorRefPtr> colours;
  QString name;
  if (const auto source = chartTag(list, row).as<vdt::measuring::OptimizationSource>()) {
    name = source->title;
    const bool collection = source->kind == vdt::measuring::OptimizationSource::Kind::Collection;
    const QVector<QVector<double>> labs = source->labColours ? source->labColours() : QVector<QVector<double>>();
    for (const QVector<double>& lab : labs) {
      const auto converted = transform.DoTransform(std::make_shared<KvColorRef>(lab, Vantor::kvColorSpaceLab));
      // A colour the engine could not convert has no place on the chart.
      if (!converted)
        continue;
      colours.append(converted);
      // The grid is built around the last colour in the vector, so it must follow the append
      // directly. For a collection the order is colour, its variations, next colour, its
      // variations; a book contributes its colours alone.
      if (collection)
        AppendOptimizationGrid(colours);
    }
  }
  const int layout = currentLayoutType();
  if (layout < 0)
    return clearTarget();
  if (colours.isEmpty())
    return clearTarget();
  const int formatRow = int(PageSize[1]->ListIndex());
  const auto format = formatRow >= 0 ? tagInt(PageSize[1]->RowTag(formatRow)) : std::nullopt;
  if (!format)
    return clearTarget();
  generateChart(colours, 1, layout, *format, name);
}

// Builds the chart from the colours and the pop-ups of the given page, and replaces
// SelectedTarget. The paper format is required by the callers, while a missing orientation falls
// back to 0 and a missing patch size to 0 percent.
void TargetSelectionByDeviceWidget::generateChart(const QVector<KvColorRefPtr>& colours, int page, int layout,
                                                  int paperFormat, const QString& name) {
  const size_t i = size_t(page);
  auto generator = std::make_shared<KvTestChartGeneratorRef>(&colours);
  generator->SetInstrumentLayoutType(layout);
  const int patchRow = int(PatchSize[i]->ListIndex());
  // For layouts 5 and 6 the first patch size is a fixed 0.8 under unit 1, not a percentage. The
  // unit goes back to 0 further down, before the margins are set, so the 0.5 margins are not given
  // under unit 1. In the other cases the tag counts: the medium size gives 25 percent for width
  // and height.
  if ((layout == 5 || layout == 6) && patchRow == 0) {
    generator->SetDimensionsUnit(1);
    generator->SetPatchWidth(0.8);
    generator->SetPatchHeight(0.8);
  } else {
    const auto percent = patchRow >= 0 ? tagInt(PatchSize[i]->RowTag(patchRow)) : std::nullopt;
    const double t = percent ? double(*percent) : 0.0;
    generator->SetPatchWidthPercent(t);
    generator->SetPatchHeightPercent(t);
  }
  // These are the two layouts layoutTypeOf gives to the chart readers.
  generator->SetDSCABarcode(layout == 13 || layout == 14);
  generator->SetTestChartName(name);
  generator->SetCopyrightString(QString::fromLatin1(kCopyrightLine));
  generator->SetDimensionsUnit(0);
  generator->SetPaperFormat(paperFormat);
  const int orientationRow = int(orientation[i]->ListIndex());
  const auto paperOrientation = orientationRow >= 0 ? tagInt(orientation[i]->RowTag(orientationRow)) : std::nullopt;
  generator->SetPaperOrientation(paperOrientation.value_or(0));
  generator->SetPrintMargins(0.5, 0.5, 0.5, 0.5);
  SelectedTarget = std::make_shared<kvChartMeasurementGrid>(generator, Vantor::kvColorSpaceCMYK);
  emit targetSelected();
}

// Takes the step count and size from the App; without one both are 0 and no variations are added.
void TargetSelectionByDeviceWidget::AppendOptimizationGrid(QVector<KvColorRefPtr>& colours) const {
  const App* app = App::instance();
  AppendOptimizationGrid(colours, app ? app->OptimizationStepCount : 0, app ? app->OptimizationStepSize : 0);
}

// Adds each combination of stepped values around the last colour, up to n steps of size s each
// way. With n = 1, s = 5 and the colour 50, 0, 98, 20 the components become {45, 55}, {5}, {93}
// and {15, 25}, so 2 x 1 x 1 x 2 = 4 colours are added. If one component has no value left,
// nothing is added at all. The growth is steep: n = 2 can add 4 to the fourth power, 256, for one
// colour.
void TargetSelectionByDeviceWidget::AppendOptimizationGrid(QVector<KvColorRefPtr>& colours, qint64 n, qint64 s) {
  if (n <= 0 || s <= 0 || colours.isEmpty())
    return;
  // A copy of the pointer, so the colour stays reachable when the vector grows below.
  const KvColorRefPtr last = colours.last();
  if (!last || !last->isValid())
    return;
  const QVector<double> e = last->getCoordinates();
  if (e.size() != 4)
    return;
  qint64 c[4];
  // Rounds to the nearest whole number, halves upwards: 49.5 becomes 50. The steps are thus taken
  // from whole values.
  for (int k = 0; k < 4; ++k)
    c[k] = qint64(std::floor(e[k] + 0.5));
  // Every component differs from the colour's; none leaves 0 .. 100.
  auto values = [&](qint64 centre) {
    QVector<qint64> out;
    for (qint64 j = -n; j <= n; ++j) {
      const qint64 v = centre + j * s;
      if (j != 0 && v >= 0 && v <= 100)
        out.append(v);
    }
    return out;
  };
  const QVector<qint64> as = values(c[0]), bs = values(c[1]), cs = values(c[2]), ds = values(c[3]);
  colours.reserve(colours.size() + as.size() * bs.size() * cs.size() * ds.size());
  for (qint64 a : as)
    for (qint64 b : bs)
      for (qint64 cc : cs)
        for (qint64 d : ds)
          colours.append(std::make_shared<KvColorRef>(QVector<double>{double(a), double(b), double(cc), double(d)},
                                                      Vantor::kvColorSpaceCMYK));
}

void TargetSelectionByDeviceWidget::updateVerificationTarget() {
  kvListBox* list = TargetList[2];
  const int row = selectedRow(list);
  const auto chart = row >= 0 ? chartTag(list, row).as<kvChartMeasurementGrid>() : nullptr;
  // The button is switched off here as well; otherwise it would stay enabled from the chart
  // selected before.
  if (!chart) {
    SelectedTarget.reset();
    emit targetSelected();
    RemoveCustomVerificationTarget->setEnabled(false);
    return;
  }
  SelectedTarget = chart;
  // Directly connected slots run inside this emit and could change SelectedTarget, so it is tested
  // again before it is read.
  emit targetSelected();
  // Only a standard the user made can go: a shipped one lies in the
  // configuration, whose files the removal leaves where they are.
  if (SelectedTarget) {
    // Used as the path of the chart file itself: the removal checks that this path exists and
    // moves it to the trash. The button needs reference type 1, a known path, and a place outside
    // the configuration.
    const QString chartFile = SelectedTarget->getOriginalFolder();
    RemoveCustomVerificationTarget->setEnabled(
        SelectedTarget->getVerificationReferenceType() == 1 && !chartFile.isEmpty() &&
        !Extensions::IsInsideFolder(chartFile, ConfigurationUtilities::getConfigurationFolder()));
  }
}

// Only pages 0 and 1 have a line for this. A single page uses a text of its own, so the plural
// form with %1 is not asked to say "1 pages".
void TargetSelectionByDeviceWidget::updateTargetDescription() {
  const int page = selectionType->currentIndex();
  if (page > 1 || page < 0)
    return;
  QString text;
  if (!SelectedTarget)
    text = Localize::klNoTargetSelected();
  else
    text = (SelectedTarget->getPageCount() == 1
                ? Localize::lookup(QStringLiteral("TargetSelectionByDeviceWidget.klOnePage"), QStringLiteral("1 page"))
                : Localize::klNumberOfPages().replace(QLatin1String("%1"),
                                                      QString::number(SelectedTarget->getPageCount()))) +
           QLatin1Char(' ') +
           Localize::klNumberOfPatches().replace(QLatin1String("%1"), QString::number(SelectedTarget->getPatchCount()));
  // An unchanged text is not set again, which spares a repaint.
  if (selectionInfo[size_t(page)]->text() != text)
    selectionInfo[size_t(page)]->setText(text);
}

// ---------------------------------------------------------------- layout options

QString TargetSelectionByDeviceWidget::deviceImage_getDeviceIdentity(int index) const {
  // These identities are spelled with a space and are meant for DeviceButton; the model names and
  // folder names come from modelOf and differ from them.
  switch (index) {
    case 0: return QStringLiteral("Za Dav");
    case 1: return QStringLiteral("Qe Tarvo");
    case 2: return QStringLiteral("Qe Sorta");
    default: return QString();
  }
}

// Sets all three buttons, which is what keeps at most one selected, as getSelectedDevice returns
// the first it finds. The wait cursor covers the listing, which for verification reads each
// reference file.
void TargetSelectionByDeviceWidget::deviceImage_Action(int index) {
  for (int i = 0; i < 3; ++i)
    deviceImage[size_t(i)]->setIsSelected(i == index, false);
  DeviceButton* pressed = index >= 0 && index < 3 ? deviceImage[size_t(index)] : nullptr;
  if (pressed)
    pressed->setCursor(Qt::WaitCursor);
  listTargets();
  updateSelection();
  if (pressed)
    pressed->setCursor(Qt::ArrowCursor);
}

void TargetSelectionByDeviceWidget::deviceImage_EnabledChanged(int) { listTargets(); }

void TargetSelectionByDeviceWidget::deviceImage_DeviceChanged(int index) { setDeviceText(index); }

void TargetSelectionByDeviceWidget::setDeviceText(int index) {
  // The QeTarvo has one model, so its caption keeps the text from buildControls.
  QLabel* const label = index == 0 ? QeiProlabel : index == 2 ? QeSortalabel : nullptr;
  if (!label)
    return;
  // The instrument as the chart list knows it; legacy charts are a layout
  // for the instrument, not another instrument.
  const bool la = index == 0 && KvDeviceHelper::LastUsedZaDav != 1 && KvDeviceHelper::LastUsedZaDav != 2 &&
                  isZaDav3LA && isZaDav3LA();
  // No handheld known yet (only the table or the reader attached): the
  // greyed picture stands for the family, not a model nobody attached.
  if (index == 0 && KvDeviceHelper::LastUsedZaDav == 0 && !la)
    label->setText(QStringLiteral("ZaDav"));
  else
    label->setText(
        modelOf(index, false, KvDeviceHelper::LastUsedZaDav, KvDeviceHelper::LastUsedQeSorta, la).deviceType);
  label->update();
}

// Appends rows without clearing the pop-up, so it may run once per pop-up; a second run would
// double the rows. The preference stores the row number, not the tag, which means that inserting
// or reordering rows changes what a stored value selects.
void TargetSelectionByDeviceWidget::openPopup(kvPopupMenu* popup, const QString& key,
                                              const QVector<QPair<QString, int>>& rows) {
  popup->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  for (const auto& row : rows) {
    popup->addRow(row.first);
    popup->setRowTag(popup->ListCount() - 1, intTag(row.second));
  }
  const auto prefs = userPreferences();
  popup->setListIndex(prefs ? prefs->IntegerValue(key) : 0);
}

// Pages 0 and 1 write to the same key, so the last choice on either page is what both start with
// the next time.
void TargetSelectionByDeviceWidget::storePopup(kvPopupMenu* popup, const QString& key) {
  if (const auto prefs = userPreferences())
    prefs->IntegerValue(key, popup->ListIndex());
}

// The tags are the paper formats for the chart generator. The order of the rows is also relied on
// by paperSizeCode, so the two must be changed together.
void TargetSelectionByDeviceWidget::PageSize_Open(int index) {
  QVector<QPair<QString, int>> rows;
  const QString region = ConfigurationUtilities::currentRegion;
  if (region == QLatin1String("NA"))
    rows = {{Localize::klUSLetter(), 24}, {Localize::klUSLegal(), 23}, {Localize::klTabloid(), 17}};
  else if (region == QLatin1String("EU"))
    rows = {{Localize::klA3(), 3}, {Localize::klA4(), 2}, {Localize::klSRA3(), 3}};
  openPopup(PageSize[size_t(index)], QStringLiteral("LastPageFormatSelected"), rows);
}

void TargetSelectionByDeviceWidget::orientation_Open(int index) {
  openPopup(orientation[size_t(index)], QStringLiteral("ProfileTargetPaperOrientation"),
            {{Localize::klPortrait(), 0}, {Localize::klLandscape(), 1}});
}

// The tags are percentages that generateChart applies to both width and height. Row 0 has to
// remain the smallest size, because layouts 5 and 6 recognise it by its position.
void TargetSelectionByDeviceWidget::PatchSize_Open(int index) {
  openPopup(PatchSize[size_t(index)], QStringLiteral("DefaultPatchSize"),
            {{Localize::klMinimumPatchSize(), 0}, {Localize::klMediumPatchSize(), 25}, {Localize::klLargePatchSize(), 50}});
}

// The chart is rebuilt from the pop-up itself; the preference serves only to restore the choice
// when the page is next created.
void TargetSelectionByDeviceWidget::PageSize_Change(int index) {
  storePopup(PageSize[size_t(index)], QStringLiteral("LastPageFormatSelected"));
  updateSelection();
}

void TargetSelectionByDeviceWidget::orientation_Change(int index) {
  storePopup(orientation[size_t(index)], QStringLiteral("ProfileTargetPaperOrientation"));
  updateSelection();
}

void TargetSelectionByDeviceWidget::PatchSize_Change(int index) {
  storePopup(PatchSize[size_t(index)], QStringLiteral("DefaultPatchSize"));
  updateSelection();
}

// The legacy tick can change the model as well as the layout, so the rows and their subtitles have
// to be made again, not just the chart.
void TargetSelectionByDeviceWidget::CB_LegacyMode_Action(int) {
  listTargets();
  updateSelection();
}

void TargetSelectionByDeviceWidget::S_LegacyMode_MouseUp(int index, int x, int y) {
  QLabel* label = S_LegacyMode[size_t(index)];
  // Coordinates are relative to the label, and a release can arrive from outside it after a drag;
  // that leaves the box unchanged.
  if (x >= 0 && x <= label->width() && y >= 0 && y <= label->height())
    CB_LegacyMode[size_t(index)]->setValue(!CB_LegacyMode[size_t(index)]->Value());
}

void TargetSelectionByDeviceWidget::S_LegacyMode_Open(int index) {
  QLabel* label = S_LegacyMode[size_t(index)];
  // Needs the width set by layoutControls. Moving up by 5 with a height of 30 gives the same
  // rectangle that layoutControls computes for a wrapped label, as 26 + 5 = 31 from the bottom, so
  // a later resize does not make it jump.
  if (QFontMetrics(label->font()).horizontalAdvance(label->text()) > label->width()) {
    label->setWordWrap(true);
    label->setGeometry(label->x(), label->y() - 5, label->width(), 30);
  }
}

// ---------------------------------------------------------------- saving and printing

void TargetSelectionByDeviceWidget::saveTestChart_Action(int) {
  if (!SelectedTarget)
    return;
  const QString filter = AppFileTypes::filter({&AppFileTypes::TIFF(), &AppFileTypes::PDF()});
  // Chart names may contain characters a file name cannot hold, so the proposed name is cleaned
  // first.
  const QString file = chooseSaveFile(filter, safeFileName(SelectedTarget->getTestChartName()) + QStringLiteral(".tif"));
  if (file.isEmpty())
    return;
  // saveChart returns the number of pages written; 0 or less is reported as a failure.
  if (SelectedTarget->saveChart(file) <= 0 && tellUser)
    tellUser(Localize::lookup(QStringLiteral("TargetSelectionByDeviceWidget.klChartNotSaved"),
                              QStringLiteral("The chart could not be saved: no page was written.")));
}

// Writes the chart as image files into a temporary folder, prints those and removes them.
void TargetSelectionByDeviceWidget::printTestChart_Action(int index) {
  if (!SelectedTarget)
    return;
  // A folder of our own, removed however the print ends.
  QTemporaryDir folder;
  if (!folder.isValid())
    return;
  const QString chartFile = folder.filePath(QStringLiteral("temp.tif"));
  const int64_t pages = SelectedTarget->saveChart(chartFile);
  QStringList files;
  // A single page keeps the given name, while several are looked for with number and total: 3
  // pages give temp_1_3.tif, temp_2_3.tif and temp_3_3.tif. Just files that exist are passed on,
  // and with 0 pages the list stays empty.
  if (pages == 1) {
    if (QFileInfo::exists(chartFile))
      files << chartFile;
  } else {
    for (int64_t k = 1; k <= pages; ++k) {
      const QString page = folder.filePath(QStringLiteral("temp_%1_%2.tif").arg(k).arg(pages));
      if (QFileInfo::exists(page))
        files << page;
    }
  }
  const size_t i = size_t(std::clamp(index, 0, 1));
  // The row number is used directly here, which works because the rows portrait and landscape
  // stand in the order of their values 0 and 1.
  const int64_t paperOrientation = orientation[i]->ListIndex();
  const int64_t paperSize = paperSizeCode(ConfigurationUtilities::currentRegion, int(PageSize[i]->ListIndex()));
  QString outcome;
  {
    // The block ends the printer's life before the page files are deleted.
    PIPrint printer;
    outcome = printChartPages(printer, files, paperOrientation, paperSize, QString());
    printer.Destructor();
  }
  // Done before the message, which may wait for the user, so that the page files do not lie on
  // disk until the box is closed. The folder itself goes when the function returns.
  for (const QString& file : files)
    QFile::remove(file);
  if (!outcome.isEmpty() && tellUser)
    tellUser(outcome);
}

// ---------------------------------------------------------------- list interaction

bool TargetSelectionByDeviceWidget::TargetList_CellBackgrounPaint(kvListBox* list, QPainter& g, int row, int) {
  // Returns false where it has drawn nothing: for a row outside the list or one without a picture.
  if (row < 0 || row > list->rowCount() - 1)
    return false;
  const QImage picture = rowPicture(list, row);
  if (picture.isNull())
    return false;
  const bool selected = list->item(row, 0) && list->item(row, 0)->isSelected();
  // The highlight goes underneath; the picture is transparent where nothing was drawn, so it shows
  // through.
  if (selected)
    g.fillRect(0, 0, g.device()->width(), g.device()->height(), GlobalAccess::highlightColour());
  // Centres the picture vertically: a picture 76 high in a row of 82 starts at 3.
  g.drawImage(1, (list->rowHeight(row) - picture.height()) / 2, picture);
  return true;
}

// Refuses a chart marked "(M1)" when the instrument cannot measure it, and explains why beside the
// cursor. The names compared are exact, so they cover the models modelOf reports with noM1Support,
// while "ZaDav 2" or "QeSorta 2" match none and the click goes through.
bool TargetSelectionByDeviceWidget::TargetList_CellClick(kvListBox* list, int row, int, int, int) {
  const QTableWidgetItem* item = list->item(row, 0);
  if (!item || !item->text().contains(QLatin1String("(M1)"), Qt::CaseInsensitive))
    return false;
  QString message;
  if (deviceType.compare(QLatin1String("ZaDav"), Qt::CaseInsensitive) == 0)
    message = Localize::klRequiresPro2M1Support();
  else if (deviceType.compare(QLatin1String("QeTarvo"), Qt::CaseInsensitive) == 0)
    message = Localize::klRequiresTarvoM1Support();
  else if (deviceType.compare(QLatin1String("QeSorta"), Qt::CaseInsensitive) == 0 ||
           deviceType.compare(QLatin1String("QeSorta XL"), Qt::CaseInsensitive) == 0)
    message = Localize::klRequiresSortaM1Support();
  if (message.isEmpty()) {
    QToolTip::hideText();
    shownToolTip.clear();
    return false;
  }
  // Clearing the selection reaches updateSelection and with it drops the target, so no earlier
  // chart stays active while the refusal is shown. Returning true then keeps the table from
  // selecting the clicked row.
  list->clearSelection();
  list->setCurrentItem(nullptr);
  shownToolTip = message;
  QToolTip::showText(QCursor::pos() + QPoint(20, 0), message);
  return true;
}

void TargetSelectionByDeviceWidget::TargetList_Change(kvListBox*) { updateSelection(); }

// Adds a reference that was just made, under the same conditions as listVerificationRows: it must
// be readable and have a tolerance set. The type check also matters for addTargetRow, which picks
// the list by targetType.
void TargetSelectionByDeviceWidget::TryAppendNewVerificationTarget(const QString& file) {
  if (file.isEmpty() || targetType != 2)
    return;
  auto chart = std::make_shared<kvChartMeasurementGrid>(file);
  if (!chart->isValid())
    return;
  const QCPtr qc = firstToleranceSetOf(*chart);
  if (!qc)
    return;
  // Keeps the insertion from reaching TargetList_Change, so the current target stays as it is.
  const QSignalBlocker quiet(TargetList[2]);
  addTargetRow(chart->getTestChartName(), qc->getFormattingString(true), kvTag::of(chart));
}

void TargetSelectionByDeviceWidget::RemoveCustomVerificationTarget_Action() {
  if (!SelectedTarget)
    return;
  // Holds the chart for the whole removal, because listTargets below changes SelectedTarget and
  // the row's tag is deleted with the row.
  const kvChartMeasurementGridPtr chart = SelectedTarget;
  const QCPtr qc = firstToleranceSetOf(*chart);
  // The reference names its tolerance file; the set's own name may differ.
  const QString toleranceName = qc ? chart->getVerificationReferenceName() : QString();
  const QString message =
      removalMessage(Localize::klDeleteCustomToleranceWarning(), chart->getTestChartName(), toleranceName);
  // Without a confirm hook nothing is removed.
  if (!confirm || !confirm(message))
    return;
  QStringList failed;
  // Only the user's own files go: a shipped tolerance set or reference chart
  // in the configuration stays where it is.
  const QString configuration = ConfigurationUtilities::getConfigurationFolder();
  // With no readable tolerance set there is no name to look up, so just the chart file is handled.
  if (qc) {
    const QString toleranceFile = QC::GetQCFileByName(toleranceName, false);
    // The tests are ordered so that moveToTrash runs last, on a file that exists outside the
    // configuration. A file that is skipped by the earlier tests is not reported as failed.
    if (!toleranceFile.isEmpty() && QFileInfo::exists(toleranceFile) &&
        !Extensions::IsInsideFolder(toleranceFile, configuration) && !moveToTrash(toleranceFile))
      failed << toleranceFile;
  }
  const QString chartFile = chart->getOriginalFolder();
  if (!chartFile.isEmpty() && QFileInfo::exists(chartFile) &&
      !Extensions::IsInsideFolder(chartFile, configuration) && !moveToTrash(chartFile))
    failed << chartFile;
  // Reads the folders again instead of deleting the row, so a chart file that could not be moved
  // shows up in the list once more. This happens before the message, so the list is already up to
  // date behind it.
  listTargets();
  if (!failed.isEmpty() && tellUser)
    tellUser(Localize::lookup(QStringLiteral("TargetSelectionByDeviceWidget.klNotMovedToTrash"),
                              QStringLiteral("These files could not be moved to the Trash:")) +
             QLatin1Char('\n') + failed.join(QLatin1Char('\n')));
}
