/*
 * Builds the main window's widgets in one pass and leaves each named one in a member pointer,
 * which the window class uses as its own. setupUi makes the outer layout and the splitter first,
 * because both panes are put into that splitter; the texts follow, and binding the slots by object
 * name comes last, when the named objects exist. Qt's parent tree owns the widgets, so the form
 * deletes nothing. A left page's index in the stack is the order in which its setup function runs.
 * The small static helpers at the start of the private part make the widgets with their names,
 * style keywords and margins.
 */
#pragma once
// The main window's form: the widget tree of the left pane (asset browser,
// workflow selectors, help panel, patch viewer), the centre pane (step title,
// page area, action bar, workflow pane), the menu bar and the status bar.
// Written in code in the shape a form compiler would produce: setupUi builds
// the tree under the object names the frame's slots are bound by, and
// retranslateUi sets the translatable texts in the "MainFrameForm" context.
//
// The asset browser, the saved-workflow browser, the information panel and
// the patch viewer are containers here; the frame puts the pages it makes
// for them inside.

#include "widgets/ButtonCaption.h"
#include "common/Pictures.h"
#include "app/HelpView.h"
#include "widgets/KvSplitter.h"
#include "widgets/QTobrenCheckableButton.h"
#include "settings/SlidingStackedWidget.h"
#include "widgets/WorkflowStartButton.h"
#include "workflow/WorkflowView.h"

#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMetaObject>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <tuple>
#include <utility>

namespace Ui {

// The workflow selector's scrolled sections: as wide as the sections with
// room for the scroll bar, so that nothing is cut at the side, and as low
// as the scroll area lets them be.
class SectionsScrollArea final : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  // The width follows the content's own minimum, but the height stays that of a plain scroll area,
  // so the window can become lower than the sections. With content at least 200 wide, a bar of 15
  // and no frame, the answer is 215 wide. Without content, only the bar and the frame count.
  QSize minimumSizeHint() const override {
    return {besideTheBar(widget() ? widget()->minimumSizeHint().width() : 0), QScrollArea::minimumSizeHint().height()};
  }
  // Asks for the content's full height, so no scrolling is needed where there is room. The hint of
  // QScrollArea itself is capped at a multiple of the font height and would come out too low for a
  // long list of sections.
  QSize sizeHint() const override {
    const QSize wanted = widget() ? widget()->sizeHint() : QSize();
    return {besideTheBar(wanted.width()), wanted.height() + 2 * frameWidth()};
  }

 private:
  // Room for the bar is counted whether or not it shows. Otherwise the content would lose that
  // width at the moment the bar appears, and with the horizontal bar switched off the cut part
  // could not be scrolled to.
  int besideTheBar(int width) const { return width + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(); }
};

// The pointers are null until setupUi has run, and setupUi is meant to run once per window. They
// do not own their widgets: a widget deleted elsewhere leaves its pointer here dangling. The page
// numbers in the comments between the members are indexes in leftAssetStackWidget.
class MainFrameForm {
 public:
  // ---- the centre and the splitter
  QWidget* centerMainWidget = nullptr;
  QHBoxLayout* horizontalLayout_18 = nullptr;
  KvSplitter* splitter = nullptr;

  // ---- the left pane
  QWidget* leftMainWidget = nullptr;
  QVBoxLayout* leftMainLayout = nullptr;
  SlidingStackedWidget* leftAssetStackWidget = nullptr;

  // page 0: assets
  QWidget* assetsPage = nullptr;
  QWidget* assetTitle = nullptr;
  QLabel* titleWorkflowAdvanced_3 = nullptr;
  QPushButton* assetsRefresh = nullptr;
  QSplitter* splitter_2 = nullptr;
  QWidget* widget_3 = nullptr;
  QWidget* _assetView = nullptr;
  // Stays empty here; it is the layout through which a page gets into _assetView.
  QVBoxLayout* _layoutAssetTree = nullptr;
  QWidget* _infoDockWidget = nullptr;
  QFrame* _infoTitle = nullptr;
  QLabel* _infoLabel = nullptr;
  QWidget* _infoDetails = nullptr;

  // page 1: the workflow selector
  QWidget* workflowPage = nullptr;
  QWidget* workflowTitle_2 = nullptr;
  QLabel* titleWorkflowAdvanced = nullptr;
  QWidget* advancedWorkflowWidget = nullptr;
  QVBoxLayout* advancedWorkflowLayout = nullptr;

  // The display, projector, printer and tools sections share one shape: a vertical box with a
  // header row (icon, title, toggle button) and below it a body widget with the start buttons.
  // Hiding the body folds the section while its header stays.
  QWidget* displaySectionWidget = nullptr;
  QVBoxLayout* displaySectionVBox = nullptr;
  QHBoxLayout* displaySectionHBox = nullptr;
  QLabel* lblDisplaySectionIcon = nullptr;
  QLabel* label_2 = nullptr;
  QPushButton* displayWidgetButton = nullptr;
  QWidget* displayWidget = nullptr;
  QWidget* DisplayProfiling = nullptr;
  // The object name of a start button equals its member name, and the frame's slots are found by
  // it: btnDisplayProfiling clicked calls on_btnDisplayProfiling_clicked. Renaming one side alone
  // silently ends the connection.
  WorkflowStartButton* btnDisplayProfiling = nullptr;
  QWidget* DisplayAdvancedEditor = nullptr;
  WorkflowStartButton* btnAdvancedEditor = nullptr;
  QWidget* DisplayLoadCalibration = nullptr;
  WorkflowStartButton* btnLoadCalibration = nullptr;
  QWidget* DisplayQA = nullptr;
  WorkflowStartButton* btnDisplayQA = nullptr;
  QWidget* DisplayUniformity = nullptr;
  WorkflowStartButton* btnDisplayUniformity = nullptr;

  QWidget* projectorSectionWidget = nullptr;
  QVBoxLayout* projectorSectionVBox = nullptr;
  QHBoxLayout* projectorSectionHBox = nullptr;
  QLabel* label_5 = nullptr;
  QLabel* label_6 = nullptr;
  QPushButton* projectorWidgetButton = nullptr;
  QWidget* projectorWidget = nullptr;
  QWidget* ProjectorQA = nullptr;
  WorkflowStartButton* btnProjectorProfiling = nullptr;
  QWidget* ProjectorProfiling = nullptr;
  WorkflowStartButton* btnProjectorQA = nullptr;

  QWidget* printerSectionWidget = nullptr;
  QVBoxLayout* printerSectionVBox = nullptr;
  QHBoxLayout* printerSectionHBox = nullptr;
  QLabel* label_7 = nullptr;
  QLabel* label_8 = nullptr;
  QLabel* lblColorSpacePixmap = nullptr;
  QPushButton* printerWidgetButton = nullptr;
  QWidget* printerWorkflows = nullptr;
  QLabel* label_10 = nullptr;
  QComboBox* cbColorSpace = nullptr;
  QLabel* label_11 = nullptr;
  QWidget* Linearization = nullptr;
  WorkflowStartButton* btnPrinterLinearization = nullptr;
  QWidget* PrinterProfiling = nullptr;
  WorkflowStartButton* btnPrinterProfiling = nullptr;
  QWidget* REZProfiling = nullptr;
  WorkflowStartButton* btnPrinterREZProfiling = nullptr;
  QWidget* PrinterOptimization = nullptr;
  WorkflowStartButton* btnPrinterProfileOptimization = nullptr;
  // PrinterQA, TabulaProof and DataAnalysis are holders without a button. btnPrinterQA sits
  // directly in printerWorkflows, and btnTabulaProof and btnDataAnalysis are in the tools section,
  // so showing or hiding these holders does not touch those buttons.
  QWidget* PrinterQA = nullptr;
  QWidget* TabulaProof = nullptr;
  QWidget* DataAnalysis = nullptr;
  QWidget* PrinterMeasureChart = nullptr;
  WorkflowStartButton* btnPrinterMeasureChart = nullptr;
  WorkflowStartButton* btnPrinterMeasureReference = nullptr;
  WorkflowStartButton* btnLinkProfiling = nullptr;
  WorkflowStartButton* btnPrinterQA = nullptr;
  WorkflowStartButton* btnTransmissiveProfiling = nullptr;
  WorkflowStartButton* btnTarvoTransmissiveProfiling = nullptr;
  QWidget* PrinterMeasureReference = nullptr;
  QWidget* LinkProfiling = nullptr;

  QWidget* scannerSectionWidget = nullptr;
  QVBoxLayout* scannerSectionVBox = nullptr;
  QHBoxLayout* scannerSectionHBox = nullptr;
  QLabel* label_9 = nullptr;
  QLabel* label_12 = nullptr;
  QPushButton* scannerWidgetButton = nullptr;
  // This section has no body widget: the button itself is what lies below the header.
  WorkflowStartButton* btnScannerProfiling = nullptr;

  QWidget* toolsSectionWidget = nullptr;
  QVBoxLayout* toolsSectionVBox = nullptr;
  QHBoxLayout* toolsSectionHBox = nullptr;
  QLabel* label_13 = nullptr;
  QLabel* label_14 = nullptr;
  QPushButton* toolsWidgetButton = nullptr;
  QWidget* toolsWidget = nullptr;
  QWidget* ProjectorQA_2 = nullptr;
  WorkflowStartButton* btnTabulaProof = nullptr;
  WorkflowStartButton* btnLighting = nullptr;
  WorkflowStartButton* btnDataAnalysis = nullptr;
  WorkflowStartButton* btnPatchSetEditor = nullptr;
  QWidget* ProjectorProfiling_2 = nullptr;

  QWidget* widget_4 = nullptr;
  QPushButton* btnSwitchToSavedWorkflow = nullptr;

  // page 2: the basic workflow selector
  QWidget* basicPage = nullptr;
  QWidget* workflowTitle = nullptr;
  QLabel* _titleLabel_2 = nullptr;
  QWidget* workflowWidget = nullptr;
  QWidget* widget_2 = nullptr;
  // The frame declares no on_ slot for the names of these four buttons, so the binding by name in
  // setupUi leaves them alone and they have to be connected explicitly.
  QPushButton* _displayProfilingButton = nullptr;
  QPushButton* _projectorProfilingButton = nullptr;
  QPushButton* _printerProfilingButton = nullptr;
  QPushButton* _scannerProfilingButton = nullptr;

  // page 3: the saved workflows
  QWidget* myWorkflowPage = nullptr;
  QWidget* workflowTitle_3 = nullptr;
  QLabel* titleWorkflowAdvanced_2 = nullptr;
  QWidget* _savedWorkflowView = nullptr;
  QVBoxLayout* _layoutSaveWorkflow = nullptr;
  QWidget* widget_8 = nullptr;
  QPushButton* btnSwitchToPresetWorkflow = nullptr;

  // page 4: the Lanterna page
  QWidget* lanternaWorkflowPage = nullptr;
  QWidget* lanternaWorkflowWidget = nullptr;
  QLabel* lblLanternaCalibrationIcon = nullptr;
  QLabel* lblLanternaCalibrationTitle = nullptr;
  QPushButton* btnLanternaCalibration = nullptr;
  QLabel* lblLanternaCorrectionIcon = nullptr;
  QLabel* lblLanternaCorrectionTitle = nullptr;
  QWidget* widget_9 = nullptr;
  QWidget* widget_10 = nullptr;
  QWidget* widget_11 = nullptr;
  QPushButton* btnBrioDisplayProfiling = nullptr;
  QPushButton* btnBrioPrinterProfiling = nullptr;
  QPushButton* btnBrioPrinterProfileOptimization = nullptr;
  QPushButton* btnLinkProfile = nullptr;
  QLabel* lblLanternaToolsIcon = nullptr;
  QLabel* lblLanternaToolsTitle = nullptr;
  QPushButton* btnManageProfiles = nullptr;

  // page 5: help
  QWidget* helpPage = nullptr;
  HelpView* _helpDockWidget = nullptr;

  // page 6: the patch viewer
  QWidget* patchViewerPage = nullptr;
  QVBoxLayout* patchViewerLayout = nullptr;

  // ---- the centre pane
  QWidget* centerWidget = nullptr;
  QVBoxLayout* centerLayout = nullptr;
  QWidget* _titleWidget = nullptr;
  QLabel* _titleLabel = nullptr;
  QLabel* _lblWriteProtect = nullptr;
  QTobrenCheckableButton* _lockButton = nullptr;
  QLabel* _titleLabelLine2 = nullptr;
  QScrollArea* _scrollArea = nullptr;
  // Fills the page area until a step page takes its place. It belongs to _scrollArea from
  // setWidget on and goes when another widget is set there without taking this one out first, so
  // do not rely on the pointer later.
  QWidget* scrollAreaWidgetContents = nullptr;
  QFrame* _workflowActionFrame = nullptr;
  QWidget* widget = nullptr;
  QFrame* frame = nullptr;
  QLabel* _settingsLabel = nullptr;
  QFrame* frame_2 = nullptr;
  QPushButton* _importButton = nullptr;
  QPushButton* _saveButton = nullptr;
  QWidget* _resultsWidget = nullptr;
  QPushButton* _backButton = nullptr;
  QLabel* _backLabel = nullptr;
  QPushButton* _nextButton = nullptr;
  QLabel* _nextLabel = nullptr;
  WorkflowView* _workflowFrame = nullptr;

  QMenuBar* menuBar = nullptr;
  QStatusBar* statusBar = nullptr;

  // The order matters: the panes need the splitter, retranslateUi uses widgets of both panes, the
  // start page can be chosen only once the stack is filled, and slots are bound only to objects
  // that already exist. The parameter has the name of the class and hides it inside this function.
  void setupUi(QMainWindow* MainFrameForm) {
    // A name the window was given before stays.
    if (MainFrameForm->objectName().isEmpty()) MainFrameForm->setObjectName(QStringLiteral("MainFrameForm"));
    // The same size as kFormWidth and kFormHeight of MainFrame; change them together.
    MainFrameForm->resize(1085, 838);
    // The zero sets no least height here, so the height is limited by what the layouts inside ask
    // for.
    MainFrameForm->setMinimumSize(QSize(1024, 0));
    // Without tracking, a widget gets move events only while a mouse button is held. Children do
    // not inherit the setting, so it is switched on widget by widget throughout the form, to let
    // moves over them reach the frame's mouseMoveEvent.
    MainFrameForm->setMouseTracking(true);
    MainFrameForm->setTabShape(QTabWidget::Rounded);
    QPalette palette = MainFrameForm->palette();
    // White with an alpha of 0: whatever the style draws with the Light role, such as the bright
    // edge of a bevel, becomes invisible. It is set for the three colour groups so that the look
    // does not change when the window loses the focus or is disabled.
    const QBrush clearLight(QColor(255, 255, 255, 0), Qt::SolidPattern);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      palette.setBrush(group, QPalette::Light, clearLight);
    MainFrameForm->setPalette(palette);
    MainFrameForm->setStyleSheet(QString());

    centerMainWidget = new QWidget(MainFrameForm);
    centerMainWidget->setObjectName(QStringLiteral("centerMainWidget"));
    centerMainWidget->setMouseTracking(true);
    horizontalLayout_18 = new QHBoxLayout(centerMainWidget);
    horizontalLayout_18->setObjectName(QStringLiteral("horizontalLayout_18"));
    horizontalLayout_18->setSpacing(15);
    horizontalLayout_18->setContentsMargins(0, 0, 0, 0);

    splitter = new KvSplitter(Qt::Horizontal, centerMainWidget);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setMouseTracking(true);
    splitter->setHandleWidth(1);
    splitter->setFrameShape(QFrame::NoFrame);
    splitter->setStyleSheet(QStringLiteral("splitterHorWorkflow"));
    horizontalLayout_18->addWidget(splitter);

    // The left pane goes first because the order of adding gives the splitter's indexes: 0 for the
    // left pane, 1 for the centre.
    setupLeftPane();
    setupCenterPane();

    MainFrameForm->setCentralWidget(centerMainWidget);
    menuBar = new QMenuBar(MainFrameForm);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    MainFrameForm->setMenuBar(menuBar);
    statusBar = new QStatusBar(MainFrameForm);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    MainFrameForm->setStatusBar(statusBar);

    // Dereferences its widgets without null checks, so both panes have to be complete by now.
    retranslateUi(MainFrameForm);
    // Opens on workflowPage. The pages were added as assets 0, workflow selector 1, basic 2, saved
    // workflows 3, Lanterna 4, help 5 and patch viewer 6; a page inserted before the selector
    // would shift this number.
    leftAssetStackWidget->setCurrentIndex(1);
    // Searches the window's children by object name and connects slots of the form on_name_signal.
    // Names that start with an underscore therefore give two in a row: _importButton is bound to
    // on__importButton_clicked. Widgets added after this call are not bound.
    QMetaObject::connectSlotsByName(MainFrameForm);
  }

  // Can run again after a language change, but it then also puts back the starting texts of labels
  // that vary with the step, such as _titleLabel, _backLabel and _nextLabel, so the current step's
  // texts have to be set again afterwards. The labels of the WorkflowStartButton members are not
  // set here.
  void retranslateUi(QMainWindow* MainFrameForm) {
    MainFrameForm->setWindowTitle(tr("Ondrana"));
    titleWorkflowAdvanced_3->setText(tr("Assets"));
    assetsRefresh->setToolTip(tr("Refresh Assets"));
    _infoLabel->setText(tr("Information"));
    titleWorkflowAdvanced->setText(tr("Workflow Selector"));
    label_2->setText(tr("Display"));
    label_6->setText(tr("Projector"));
    label_8->setText(tr("Printer"));
    label_10->setText(tr("Device selection:"));
    label_11->setText(tr("Workflow selection:"));
    label_12->setText(tr("Scanner"));
    label_14->setText(tr("Tools"));
    btnSwitchToSavedWorkflow->setText(tr("Switch to saved workflows"));
    _titleLabel_2->setText(tr("Workflow Selector"));
    // The line break is part of the text that is looked up, so a catalogue entry has to contain it
    // too. It puts the label on two lines beside the large picture.
    _displayProfilingButton->setText(tr("Display\nProfiling"));
    _projectorProfilingButton->setText(tr("Projector\nProfiling"));
    _printerProfilingButton->setText(tr("Printer\nProfiling"));
    _scannerProfilingButton->setText(tr("Scanner\nProfiling"));
    titleWorkflowAdvanced_2->setText(tr("Workflow Selector"));
    btnSwitchToPresetWorkflow->setText(tr("Switch to preset workflows"));
    lblLanternaCalibrationTitle->setText(tr("Printer Calibration"));
    btnLanternaCalibration->setText(tr("Calibrate My Lanterna 4620DN"));
    lblLanternaCorrectionTitle->setText(tr("Build Color Correction"));
    btnBrioDisplayProfiling->setText(tr("Display Profiling"));
    btnBrioPrinterProfiling->setText(tr("Printer Profiling"));
    btnBrioPrinterProfileOptimization->setText(tr("Printer Profile Optimization"));
    btnLinkProfile->setText(tr("Custom Color Correction"));
    lblLanternaToolsTitle->setText(tr("Tools"));
    btnManageProfiles->setText(tr("Manage Profiles"));
    _titleLabel->setText(tr("Profile Settings"));
    _lockButton->setToolTip(tr("Lock/Unlock settings"));
    _titleLabelLine2->setText(tr("Profile Settings"));
    _settingsLabel->setText(tr("Page Data"));
    _importButton->setText(tr("Load"));
    _saveButton->setText(tr("Save"));
    // Back starts as Home, in keeping with the wizard_btn_home keyword its button is made with.
    _backLabel->setText(tr("Home"));
    _nextLabel->setText(tr("Next"));
  }

 private:
  // The form is no QObject and has no tr of its own. The context has to be the same as in the
  // translation catalogue; a text without an entry comes back unchanged.
  static QString tr(const char* text) { return QCoreApplication::translate("MainFrameForm", text); }

  // Makes a widget of any class whose constructor takes a parent, and names it. The name is what
  // the binding of slots goes by, so it has to match the member and the frame's slot. A null
  // parent is allowed when the widget is handed to an owner afterwards, as
  // scrollAreaWidgetContents is.
  template <class W>
  static W* formMake(QWidget* parent, const char* name, bool tracking = false) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (tracking) w->setMouseTracking(true);
    return w;
  }
  // The style sheet is set to a bare keyword, not to style rules. The keyword is thus the widget's
  // look as far as this form is concerned, and a changed spelling is a different style.
  static void formStyle(QWidget* w, const char* keyword) { w->setStyleSheet(QString::fromLatin1(keyword)); }
  // The label has a fixed size and does not scale its picture, so a picture larger than size is
  // cropped unless the caller turns on setScaledContents.
  static QLabel* formIconLabel(QWidget* parent, const char* name, const char* picture, QSize size) {
    auto* label = formMake<QLabel>(parent, name);
    label->setFixedSize(size);
    label->setPixmap(pictures::pixmap(QString::fromLatin1(picture)));
    return label;
  }
  // Makes the fold button of a section, which starts checked, meaning open; the form hides no
  // section body, so state and view agree at the start. The frame's slots listen to clicked, which
  // setChecked does not emit: code that changes the state itself also has to show or hide the
  // body.
  static QPushButton* formToggle(QWidget* parent, const char* name) {
    auto* button = formMake<QPushButton>(parent, name, true);
    button->setFixedSize(27, 22);
    button->setCheckable(true);
    button->setChecked(true);
    button->setFlat(true);
    formStyle(button, "sidebar");
    // The picture shows what a click will do, not the state: while the button is checked and the
    // section is open, the On state shows the close picture.
    QIcon icon;
    icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::On);
    icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::Off);
    button->setIcon(icon);
    return button;
  }
  // B is WorkflowStartButton in the workflow selector and a plain QPushButton on the Lanterna
  // page; both get the same height and keyword, so the two lists look alike.
  template <class B>
  static B* formWorkflowButton(QWidget* parent, const char* name) {
    auto* button = formMake<B>(parent, name);
    button->setFlat(true);
    button->setFixedHeight(21);
    formStyle(button, "advanced_mode_button");
    return button;
  }
  // A container named after its workflow holding that workflow's start button.
  static QWidget* formHolder(QWidget* parent, QVBoxLayout* into, const char* name, const char* keyword,
                             WorkflowStartButton** button, const char* buttonName) {
    // The result is the holder, while the button comes back through the pointer argument: the
    // DisplayQA call returns the container for the member DisplayQA and writes btnDisplayQA on the
    // way. A null keyword leaves the holder unstyled.
    auto* holder = formMake<QWidget>(parent, name);
    if (keyword) formStyle(holder, keyword);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // With a null button the holder stays empty and buttonName is not read, so it may be null too.
    // The holder still has its layout, and something can be added to it later.
    if (button) {
      *button = formWorkflowButton<WorkflowStartButton>(holder, buttonName);
      layout->addWidget(*button);
    }
    into->addWidget(holder);
    return holder;
  }
  // The header is made without a parent and is owned by the section's box once it is added. The
  // margin of 3 below it separates the header from the section body.
  static QHBoxLayout* formSectionHeader(QVBoxLayout* sectionBox, const char* boxName) {
    auto* header = new QHBoxLayout();
    header->setObjectName(QString::fromLatin1(boxName));
    header->setContentsMargins(0, 0, 0, 3);
    sectionBox->addLayout(header);
    return header;
  }
  static QLabel* formSectionTitle(QWidget* parent, const char* name) {
    auto* title = formMake<QLabel>(parent, name);
    formStyle(title, "navigation_mode_background_title");
    return title;
  }
  // Constructing the layout with w installs it there, so use this once per widget: Qt refuses a
  // second layout. The margins default to 0 instead of the style's values, but the spacing stays
  // the style's own; callers whose parts must touch set it to 0 themselves.
  static QVBoxLayout* formBox(QWidget* w, int left = 0, int top = 0, int right = 0, int bottom = 0) {
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(left, top, right, bottom);
    return box;
  }
  // Returns the bar and writes its centred label through the pointer. The bar is not yet in any
  // layout; the caller adds it. Mouse tracking is on, and a page that does not want it has to
  // switch it off again.
  static QWidget* formTitleBar(QWidget* parent, const char* name, int height, QLabel** label, const char* labelName) {
    auto* bar = formMake<QWidget>(parent, name, true);
    bar->setFixedHeight(height);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    *label = formMake<QLabel>(bar, labelName);
    (*label)->setAlignment(Qt::AlignCenter);
    row->addWidget(*label);
    return bar;
  }

  // Builds the stack of pages that share the left side, of which one shows at a time. The pages
  // are all made here at once, so changing between them later is only a change of the current
  // page.
  void setupLeftPane() {
    leftMainWidget = formMake<QWidget>(splitter, "leftMainWidget", true);
    // Low on purpose for the splitter's sake: this widget itself sets no more than 50, while the
    // pages in the stack may ask for more.
    leftMainWidget->setMinimumWidth(50);
    leftMainWidget->setBaseSize(50, 0);
    leftMainLayout = formBox(leftMainWidget);
    leftMainLayout->setSpacing(0);
    leftAssetStackWidget = formMake<SlidingStackedWidget>(leftMainWidget, "leftAssetStackWidget", true);
    leftMainLayout->addWidget(leftAssetStackWidget);
    splitter->addWidget(leftMainWidget);

    // These calls give the pages the indexes 0 to 4, and the help and the patch viewer below
    // become 5 and 6. Add a new page at the end, or check the places that use an index.
    setupAssetsPage();
    setupWorkflowPage();
    setupBasicPage();
    setupSavedWorkflowPage();
    setupLanternaPage();

    helpPage = formMake<QWidget>(leftAssetStackWidget, "helpPage");
    auto* helpBox = formBox(helpPage);
    _helpDockWidget = new HelpView(helpPage);
    _helpDockWidget->setObjectName(QStringLiteral("_helpDockWidget"));
    _helpDockWidget->setMinimumWidth(50);
    formStyle(_helpDockWidget, "helpwidget");
    helpBox->addWidget(_helpDockWidget);
    leftAssetStackWidget->addWidget(helpPage);

    patchViewerPage = formMake<QWidget>(leftAssetStackWidget, "patchViewerPage");
    // Left empty; the viewer is added to this layout after the form is built.
    patchViewerLayout = formBox(patchViewerPage);
    patchViewerLayout->setObjectName(QStringLiteral("patchViewerLayout"));
    leftAssetStackWidget->addWidget(patchViewerPage);
  }

  // Stacks a narrow title bar with the refresh button over a vertical splitter: the asset tree
  // above, the information panel below. Both halves are only containers with an empty layout
  // inside.
  void setupAssetsPage() {
    assetsPage = formMake<QWidget>(leftAssetStackWidget, "assetsPage");
    formStyle(assetsPage, "navigation_mode_asset_background");
    auto* box = formBox(assetsPage);
    box->setSpacing(0);
    assetTitle = formMake<QWidget>(assetsPage, "assetTitle");
    assetTitle->setFixedHeight(22);
    formStyle(assetTitle, "assetTitle");
    auto* titleRow = new QHBoxLayout(assetTitle);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleWorkflowAdvanced_3 = formMake<QLabel>(assetTitle, "titleWorkflowAdvanced_3");
    // Copies the label's own font and changes only the weight, so family and size still follow the
    // application.
    QFont bold = titleWorkflowAdvanced_3->font();
    bold.setBold(true);
    titleWorkflowAdvanced_3->setFont(bold);
    titleWorkflowAdvanced_3->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(titleWorkflowAdvanced_3);
    assetsRefresh = formMake<QPushButton>(assetTitle, "assetsRefresh");
    assetsRefresh->setFixedSize(23, 17);
    formStyle(assetsRefresh, "assetRefresh");
    titleRow->addWidget(assetsRefresh);
    box->addWidget(assetTitle);

    splitter_2 = formMake<QSplitter>(assetsPage, "splitter_2");
    splitter_2->setOrientation(Qt::Vertical);
    splitter_2->setHandleWidth(1);
    formStyle(splitter_2, "splitterVer");
    widget_3 = formMake<QWidget>(splitter_2, "widget_3");
    auto* treeBox = formBox(widget_3);
    _assetView = formMake<QWidget>(widget_3, "_assetView");
    // Keeps the tree usable when the information panel below is dragged up.
    _assetView->setMinimumHeight(100);
    _layoutAssetTree = formBox(_assetView);
    _layoutAssetTree->setObjectName(QStringLiteral("_layoutAssetTree"));
    treeBox->addWidget(_assetView);
    splitter_2->addWidget(widget_3);
    _infoDockWidget = formMake<QWidget>(splitter_2, "_infoDockWidget");
    _infoDockWidget->setBaseSize(0, 100);
    auto* infoBox = formBox(_infoDockWidget);
    infoBox->setSpacing(0);
    _infoTitle = formMake<QFrame>(_infoDockWidget, "_infoTitle");
    _infoTitle->setFixedHeight(20);
    auto* infoRow = new QHBoxLayout(_infoTitle);
    infoRow->setContentsMargins(0, 0, 0, 0);
    _infoLabel = formMake<QLabel>(_infoTitle, "_infoLabel");
    infoRow->addWidget(_infoLabel);
    infoBox->addWidget(_infoTitle);
    _infoDetails = formMake<QWidget>(_infoDockWidget, "_infoDetails");
    // The returned layout is not kept, but it is installed on _infoDetails and can be reached
    // through layout().
    formBox(_infoDetails);
    infoBox->addWidget(_infoDetails);
    splitter_2->addWidget(_infoDockWidget);
    box->addWidget(splitter_2);
    leftAssetStackWidget->addWidget(assetsPage);
  }

  // Builds the selector in three layers: a title bar, a scrolled column of five sections and a
  // fixed bar with the switch to the saved workflows. The sections are assembled completely before
  // they are put into the scroll area, and each start button's member is filled while its section
  // is built.
  void setupWorkflowPage() {
    workflowPage = formMake<QWidget>(leftAssetStackWidget, "workflowPage", true);
    auto* box = formBox(workflowPage);
    box->setSpacing(0);
    workflowTitle_2 = formTitleBar(workflowPage, "workflowTitle_2", 19, &titleWorkflowAdvanced, "titleWorkflowAdvanced");
    box->addWidget(workflowTitle_2);

    advancedWorkflowWidget = formMake<QWidget>(workflowPage, "advancedWorkflowWidget", true);
    formStyle(advancedWorkflowWidget, "navigation_mode_background");
    advancedWorkflowLayout = formBox(advancedWorkflowWidget, 25, 0, 9, 0);
    // Puts a fixed gap of 10 under a section. The gaps belong to the column and not to the
    // sections, so they remain when a section is hidden.
    auto spacerAfter = [this] {
      advancedWorkflowLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    };

    // Display.
    displaySectionWidget = formMake<QWidget>(advancedWorkflowWidget, "displaySectionWidget");
    displaySectionVBox = formBox(displaySectionWidget);
    displaySectionVBox->setObjectName(QStringLiteral("displaySectionVBox"));
    displaySectionHBox = formSectionHeader(displaySectionVBox, "displaySectionHBox");
    lblDisplaySectionIcon = formIconLabel(displaySectionWidget, "lblDisplaySectionIcon",
                                          ":/Qeg2style/LandingPage/Display-icon-39x30.png", QSize(39, 30));
    displaySectionHBox->addWidget(lblDisplaySectionIcon);
    label_2 = formSectionTitle(displaySectionWidget, "label_2");
    displaySectionHBox->addWidget(label_2);
    // Takes up the free width, which keeps the icon and title at the left and the toggle at the
    // right edge.
    displaySectionHBox->addStretch();
    displayWidgetButton = formToggle(displaySectionWidget, "displayWidgetButton");
    displaySectionHBox->addWidget(displayWidgetButton);
    displayWidget = formMake<QWidget>(displaySectionWidget, "displayWidget", true);
    auto* displayBody = formBox(displayWidget);
    // Fills two members at once: the return value is the holder, and the button is written through
    // its address. The order of these calls is the order on the screen.
    DisplayProfiling = formHolder(displayWidget, displayBody, "DisplayProfiling", nullptr, &btnDisplayProfiling,
                                  "btnDisplayProfiling");
    DisplayAdvancedEditor = formHolder(displayWidget, displayBody, "DisplayAdvancedEditor", nullptr, &btnAdvancedEditor,
                                       "btnAdvancedEditor");
    DisplayLoadCalibration = formHolder(displayWidget, displayBody, "DisplayLoadCalibration", nullptr,
                                        &btnLoadCalibration, "btnLoadCalibration");
    DisplayQA = formHolder(displayWidget, displayBody, "DisplayQA", nullptr, &btnDisplayQA, "btnDisplayQA");
    DisplayUniformity = formHolder(displayWidget, displayBody, "DisplayUniformity", nullptr, &btnDisplayUniformity,
                                   "btnDisplayUniformity");
    displaySectionVBox->addWidget(displayWidget);
    advancedWorkflowLayout->addWidget(displaySectionWidget);
    spacerAfter();

    // Projector.
    projectorSectionWidget = formMake<QWidget>(advancedWorkflowWidget, "projectorSectionWidget");
    projectorSectionVBox = formBox(projectorSectionWidget);
    projectorSectionVBox->setObjectName(QStringLiteral("projectorSectionVBox"));
    projectorSectionHBox = formSectionHeader(projectorSectionVBox, "projectorSectionHBox");
    label_5 = formIconLabel(projectorSectionWidget, "label_5", ":/Qeg2style/LandingPage/Projector-icon-39x30.png",
                            QSize(39, 30));
    projectorSectionHBox->addWidget(label_5);
    label_6 = formSectionTitle(projectorSectionWidget, "label_6");
    projectorSectionHBox->addWidget(label_6);
    projectorSectionHBox->addStretch();
    projectorWidgetButton = formToggle(projectorSectionWidget, "projectorWidgetButton");
    projectorSectionHBox->addWidget(projectorWidgetButton);
    projectorWidget = formMake<QWidget>(projectorSectionWidget, "projectorWidget", true);
    auto* projectorBody = formBox(projectorWidget);
    ProjectorQA = formHolder(projectorWidget, projectorBody, "ProjectorQA", "advanced_mode_widget",
                             &btnProjectorProfiling, "btnProjectorProfiling");
    ProjectorProfiling = formHolder(projectorWidget, projectorBody, "ProjectorProfiling", "advanced_mode_widget",
                                    &btnProjectorQA, "btnProjectorQA");
    projectorSectionVBox->addWidget(projectorWidget);
    advancedWorkflowLayout->addWidget(projectorSectionWidget);
    spacerAfter();

    // Printer.
    printerSectionWidget = formMake<QWidget>(advancedWorkflowWidget, "printerSectionWidget");
    printerSectionVBox = formBox(printerSectionWidget);
    printerSectionVBox->setObjectName(QStringLiteral("printerSectionVBox"));
    printerSectionHBox = formSectionHeader(printerSectionVBox, "printerSectionHBox");
    label_7 = formIconLabel(printerSectionWidget, "label_7", ":/Qeg2style/LandingPage/Printer-icon-39x30.png",
                            QSize(39, 30));
    printerSectionHBox->addWidget(label_7);
    label_8 = formSectionTitle(printerSectionWidget, "label_8");
    printerSectionHBox->addWidget(label_8);
    printerSectionHBox->addStretch();
    lblColorSpacePixmap = formMake<QLabel>(printerSectionWidget, "lblColorSpacePixmap");
    lblColorSpacePixmap->setFixedWidth(93);
    // The picture the label starts with; it has to be replaced when another colour space is
    // chosen.
    lblColorSpacePixmap->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/LandingPage/Colorspace-CMYK-93x10.png")));
    printerSectionHBox->addWidget(lblColorSpacePixmap);
    printerWidgetButton = formToggle(printerSectionWidget, "printerWidgetButton");
    printerSectionHBox->addWidget(printerWidgetButton);
    printerWorkflows = formMake<QWidget>(printerSectionWidget, "printerWorkflows", true);
    // Gives the printer body a least height of 210, even when many of its workflows are hidden.
    printerWorkflows->setMinimumHeight(210);
    auto* printerBody = formBox(printerWorkflows, 0, 6, 0, 0);
    label_10 = formMake<QLabel>(printerWorkflows, "label_10");
    formStyle(label_10, "navigation_mode_background_normal");
    printerBody->addWidget(label_10);
    // Has no entries yet. The frame's slot is bound to activated, which Qt sends when the user
    // picks an entry, not when code sets the current index.
    cbColorSpace = formMake<QComboBox>(printerWorkflows, "cbColorSpace");
    printerBody->addWidget(cbColorSpace);
    label_11 = formMake<QLabel>(printerWorkflows, "label_11");
    formStyle(label_11, "navigation_mode_background_normal");
    printerBody->addWidget(label_11);
    Linearization = formHolder(printerWorkflows, printerBody, "Linearization", "advanced_mode_widget",
                               &btnPrinterLinearization, "btnPrinterLinearization");
    PrinterProfiling = formHolder(printerWorkflows, printerBody, "PrinterProfiling", "advanced_mode_widget",
                                  &btnPrinterProfiling, "btnPrinterProfiling");
    REZProfiling = formHolder(printerWorkflows, printerBody, "REZProfiling", "advanced_mode_widget",
                              &btnPrinterREZProfiling, "btnPrinterREZProfiling");
    PrinterOptimization = formHolder(printerWorkflows, printerBody, "PrinterOptimization", "advanced_mode_widget",
                                     &btnPrinterProfileOptimization, "btnPrinterProfileOptimization");
    PrinterQA = formHolder(printerWorkflows, printerBody, "PrinterQA", "advanced_mode_widget", nullptr, nullptr);
    TabulaProof = formHolder(printerWorkflows, printerBody, "TabulaProof", "advanced_mode_widget", nullptr, nullptr);
    DataAnalysis = formHolder(printerWorkflows, printerBody, "DataAnalysis", "advanced_mode_widget", nullptr, nullptr);
    PrinterMeasureChart = formHolder(printerWorkflows, printerBody, "PrinterMeasureChart", "advanced_mode_widget",
                                     &btnPrinterMeasureChart, "btnPrinterMeasureChart");
    // Goes through pairs of a member's address and an object name, so each round creates one
    // button and stores it in its member; the first round fills btnPrinterMeasureReference. These
    // buttons are direct children of printerWorkflows without a holder, so each is shown or hidden
    // by itself.
    for (auto [button, name] : {std::pair{&btnPrinterMeasureReference, "btnPrinterMeasureReference"},
                                std::pair{&btnLinkProfiling, "btnLinkProfiling"}, std::pair{&btnPrinterQA, "btnPrinterQA"},
                                std::pair{&btnTransmissiveProfiling, "btnTransmissiveProfiling"},
                                std::pair{&btnTarvoTransmissiveProfiling, "btnTarvoTransmissiveProfiling"}}) {
      *button = formWorkflowButton<WorkflowStartButton>(printerWorkflows, name);
      printerBody->addWidget(*button);
    }
    // This holder and LinkProfiling are made after the buttons with similar names and contain
    // nothing. Hiding LinkProfiling, for example, leaves btnLinkProfiling as it is.
    PrinterMeasureReference = formHolder(printerWorkflows, printerBody, "PrinterMeasureReference",
                                         "advanced_mode_widget", nullptr, nullptr);
    LinkProfiling = formHolder(printerWorkflows, printerBody, "LinkProfiling", "advanced_mode_widget", nullptr, nullptr);
    printerSectionVBox->addWidget(printerWorkflows);
    advancedWorkflowLayout->addWidget(printerSectionWidget);
    spacerAfter();

    // Scanner: the one button is the body.
    scannerSectionWidget = formMake<QWidget>(advancedWorkflowWidget, "scannerSectionWidget");
    scannerSectionVBox = formBox(scannerSectionWidget);
    scannerSectionVBox->setObjectName(QStringLiteral("scannerSectionVBox"));
    scannerSectionHBox = formSectionHeader(scannerSectionVBox, "scannerSectionHBox");
    label_9 = formIconLabel(scannerSectionWidget, "label_9", ":/Scanner/Scanner_Icon_large_87x70.png", QSize(39, 30));
    // The picture is 87 by 70 by its name and the label 39 by 30, so it has to be scaled down
    // here; the other section icons already come in the label's size.
    label_9->setScaledContents(true);
    scannerSectionHBox->addWidget(label_9);
    label_12 = formSectionTitle(scannerSectionWidget, "label_12");
    scannerSectionHBox->addWidget(label_12);
    scannerSectionHBox->addStretch();
    scannerWidgetButton = formToggle(scannerSectionWidget, "scannerWidgetButton");
    scannerSectionHBox->addWidget(scannerWidgetButton);
    btnScannerProfiling = formWorkflowButton<WorkflowStartButton>(scannerSectionWidget, "btnScannerProfiling");
    scannerSectionVBox->addWidget(btnScannerProfiling);
    advancedWorkflowLayout->addWidget(scannerSectionWidget);
    spacerAfter();

    // Tools.
    toolsSectionWidget = formMake<QWidget>(advancedWorkflowWidget, "toolsSectionWidget");
    toolsSectionVBox = formBox(toolsSectionWidget);
    toolsSectionVBox->setObjectName(QStringLiteral("toolsSectionVBox"));
    toolsSectionHBox = formSectionHeader(toolsSectionVBox, "toolsSectionHBox");
    label_13 = formIconLabel(toolsSectionWidget, "label_13", ":/Qeg2style/LandingPage/Tools-icon-39x30.png",
                             QSize(39, 30));
    toolsSectionHBox->addWidget(label_13);
    label_14 = formSectionTitle(toolsSectionWidget, "label_14");
    toolsSectionHBox->addWidget(label_14);
    toolsSectionHBox->addStretch();
    toolsWidgetButton = formToggle(toolsSectionWidget, "toolsWidgetButton");
    toolsSectionHBox->addWidget(toolsWidgetButton);
    toolsWidget = formMake<QWidget>(toolsSectionWidget, "toolsWidget", true);
    auto* toolsBody = formBox(toolsWidget);
    ProjectorQA_2 = formHolder(toolsWidget, toolsBody, "ProjectorQA_2", "advanced_mode_widget", &btnTabulaProof,
                               "btnTabulaProof");
    // The same scheme as in the printer section: each button is stored through its member's
    // address and placed straight into the body, below the holder of btnTabulaProof.
    for (auto [button, name] : {std::pair{&btnLighting, "btnLighting"}, std::pair{&btnDataAnalysis, "btnDataAnalysis"},
                                std::pair{&btnPatchSetEditor, "btnPatchSetEditor"}}) {
      *button = formWorkflowButton<WorkflowStartButton>(toolsWidget, name);
      toolsBody->addWidget(*button);
    }
    ProjectorProfiling_2 =
        formHolder(toolsWidget, toolsBody, "ProjectorProfiling_2", "advanced_mode_widget", nullptr, nullptr);
    toolsSectionVBox->addWidget(toolsWidget);
    advancedWorkflowLayout->addWidget(toolsSectionWidget);
    spacerAfter();
    // Takes the height that is left over, so the sections stay together at the top instead of
    // spreading out.
    advancedWorkflowLayout->addStretch();
    // The sections scroll where the screen is too low for them all: their
    // height would otherwise set the window's least height (the left pane's
    // stack takes the tallest of its pages), and a window manager's title
    // bar would push its bottom off the screen. Each section keeps its own
    // height in the scrolled area (a section asks at least its preferred
    // height), as it does without one.
    advancedWorkflowWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // The subclass is needed for its size hints: they reserve the width of the vertical bar, which
    // a plain QScrollArea would not do here.
    auto* sections = new SectionsScrollArea(workflowPage);
    sections->setObjectName(QStringLiteral("workflowSectionsArea"));
    sections->setFrameShape(QFrame::NoFrame);
    // Lets the area stretch the sections to its own width and height. Without it they would keep
    // their own size and leave a bare strip in a wider pane.
    sections->setWidgetResizable(true);
    sections->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sections' layout is in place before this call, as QScrollArea requires for its content
    // to show. The call also moves the widget from workflowPage into the area, which owns it from
    // now on.
    sections->setWidget(advancedWorkflowWidget);
    box->addWidget(sections, 1);

    // Lies outside the scroll area, so the switch stays in view however far the sections are
    // scrolled.
    widget_4 = formMake<QWidget>(workflowPage, "widget_4", true);
    widget_4->setFixedHeight(50);
    formStyle(widget_4, "navigation_mode_background_switcher");
    auto* switchRow = new QHBoxLayout(widget_4);
    btnSwitchToSavedWorkflow = formMake<QPushButton>(widget_4, "btnSwitchToSavedWorkflow", true);
    btnSwitchToSavedWorkflow->setMinimumSize(180, 16);
    btnSwitchToSavedWorkflow->setFlat(true);
    btnSwitchToSavedWorkflow->setIcon(pictures::icon(QStringLiteral(":/Qeg2style/LandingPage/Link-icon-black-12x12.png")));
    formStyle(btnSwitchToSavedWorkflow, "navigation_mode_background_switcher_button");
    switchRow->addWidget(btnSwitchToSavedWorkflow);
    box->addWidget(widget_4);
    leftAssetStackWidget->addWidget(workflowPage);
  }

  // Builds the short selector: four large buttons in a centred column under a title bar, with no
  // sections, no scrolling and no switch to the saved workflows.
  void setupBasicPage() {
    basicPage = formMake<QWidget>(leftAssetStackWidget, "basicPage");
    basicPage->setMouseTracking(false);
    formStyle(basicPage, "setuppage");
    auto* box = formBox(basicPage);
    box->setSpacing(0);
    workflowTitle = formTitleBar(basicPage, "workflowTitle", 19, &_titleLabel_2, "_titleLabel_2");
    // formTitleBar switched tracking on; this page goes without it.
    workflowTitle->setMouseTracking(false);
    box->addWidget(workflowTitle);
    workflowWidget = formMake<QWidget>(basicPage, "workflowWidget");
    formStyle(workflowWidget, "workflowwidget");
    auto* body = formBox(workflowWidget, 0, 70, 0, 0);
    widget_2 = formMake<QWidget>(workflowWidget, "widget_2");
    auto* buttons = formBox(widget_2);
    // Each tuple gives the member to fill, the object name and the picture, so a further button
    // needs just one more entry. The order here is the order on the page.
    for (auto [button, name, picture] :
         {std::tuple{&_displayProfilingButton, "_displayProfilingButton",
                     ":/Qeg2style/LandingPage/Display_Icon_large_87x70.png"},
          std::tuple{&_projectorProfilingButton, "_projectorProfilingButton",
                     ":/Qeg2style/LandingPage/Projector_Icon_large_87x70.png"},
          std::tuple{&_printerProfilingButton, "_printerProfilingButton",
                     ":/Qeg2style/LandingPage/Printer_Icon_large_87x70.png"},
          std::tuple{&_scannerProfilingButton, "_scannerProfilingButton", ":/Scanner/Scanner_Icon_large_87x70.png"}}) {
      *button = formMake<QPushButton>(widget_2, name);
      (*button)->setFixedSize(200, 86);
      (*button)->setFlat(true);
      formStyle(*button, "easy_mode_button");
      (*button)->setIcon(pictures::icon(QString::fromLatin1(picture)));
      (*button)->setIconSize(QSize(87, 70));
      // Centres the button, whose fixed width of 200 would otherwise leave it at one side of a
      // wider pane.
      buttons->addWidget(*button, 0, Qt::AlignHCenter);
    }
    body->addWidget(widget_2);
    body->addStretch();
    box->addWidget(workflowWidget, 1);
    leftAssetStackWidget->addWidget(basicPage);
  }

  // Has the frame of the workflow selector, a title above and a switch bar below, but between them
  // lies an empty container that receives the saved-workflow browser. The stretch of 1 gives that
  // container the height the two bars leave.
  void setupSavedWorkflowPage() {
    myWorkflowPage = formMake<QWidget>(leftAssetStackWidget, "myWorkflowPage", true);
    formStyle(myWorkflowPage, "navigation_mode_background");
    auto* box = formBox(myWorkflowPage);
    box->setSpacing(0);
    workflowTitle_3 =
        formTitleBar(myWorkflowPage, "workflowTitle_3", 19, &titleWorkflowAdvanced_2, "titleWorkflowAdvanced_2");
    workflowTitle_3->setMouseTracking(true);
    box->addWidget(workflowTitle_3);
    _savedWorkflowView = formMake<QWidget>(myWorkflowPage, "_savedWorkflowView", true);
    _layoutSaveWorkflow = formBox(_savedWorkflowView);
    _layoutSaveWorkflow->setObjectName(QStringLiteral("_layoutSaveWorkflow"));
    box->addWidget(_savedWorkflowView, 1);
    widget_8 = formMake<QWidget>(myWorkflowPage, "widget_8", true);
    widget_8->setFixedHeight(50);
    auto* row = new QHBoxLayout(widget_8);
    btnSwitchToPresetWorkflow = formMake<QPushButton>(widget_8, "btnSwitchToPresetWorkflow", true);
    btnSwitchToPresetWorkflow->setMinimumSize(180, 16);
    btnSwitchToPresetWorkflow->setFlat(true);
    btnSwitchToPresetWorkflow->setIcon(pictures::icon(QStringLiteral(":/Qeg2style/LandingPage/Link-icon-black-12x12.png")));
    formStyle(btnSwitchToPresetWorkflow, "navigation_mode_background_switcher_button");
    row->addWidget(btnSwitchToPresetWorkflow);
    box->addWidget(widget_8);
    leftAssetStackWidget->addWidget(myWorkflowPage);
  }

  void setupLanternaPage() {
    lanternaWorkflowPage = formMake<QWidget>(leftAssetStackWidget, "lanternaWorkflowPage");
    auto* pageBox = formBox(lanternaWorkflowPage);
    lanternaWorkflowWidget = formMake<QWidget>(lanternaWorkflowPage, "lanternaWorkflowWidget");
    formStyle(lanternaWorkflowWidget, "navigation_mode_background");
    auto* box = formBox(lanternaWorkflowWidget, 25, 65, 25, 0);
    // Makes one heading and stores its icon and title through the two pointers. The picture is
    // fixed in here, so the three headings of this page show the same one. The references it
    // captures are used only while this function runs.
    auto header = [&](QLabel** icon, const char* iconName, QLabel** title, const char* titleName) {
      auto* row = new QHBoxLayout();
      *icon = formIconLabel(lanternaWorkflowWidget, iconName, ":/Qeg2style/LandingPage/Display-icon-39x30.png",
                            QSize(39, 30));
      row->addWidget(*icon);
      *title = formSectionTitle(lanternaWorkflowWidget, titleName);
      row->addWidget(*title);
      row->addStretch();
      box->addLayout(row);
    };
    header(&lblLanternaCalibrationIcon, "lblLanternaCalibrationIcon", &lblLanternaCalibrationTitle,
           "lblLanternaCalibrationTitle");
    btnLanternaCalibration = formWorkflowButton<QPushButton>(lanternaWorkflowWidget, "btnLanternaCalibration");
    box->addWidget(btnLanternaCalibration);

    header(&lblLanternaCorrectionIcon, "lblLanternaCorrectionIcon", &lblLanternaCorrectionTitle,
           "lblLanternaCorrectionTitle");
    // The four buttons sit in widget_11, inside widget_10, inside widget_9. Hiding widget_9
    // removes the whole group, while the heading above it stays, since it belongs to the outer
    // box.
    widget_9 = formMake<QWidget>(lanternaWorkflowWidget, "widget_9");
    auto* box9 = formBox(widget_9);
    widget_10 = formMake<QWidget>(widget_9, "widget_10");
    auto* box10 = formBox(widget_10);
    widget_11 = formMake<QWidget>(widget_10, "widget_11");
    auto* box11 = formBox(widget_11);
    for (auto [button, name] : {std::pair{&btnBrioDisplayProfiling, "btnBrioDisplayProfiling"},
                                std::pair{&btnBrioPrinterProfiling, "btnBrioPrinterProfiling"},
                                std::pair{&btnBrioPrinterProfileOptimization, "btnBrioPrinterProfileOptimization"},
                                std::pair{&btnLinkProfile, "btnLinkProfile"}}) {
      *button = formWorkflowButton<QPushButton>(widget_11, name);
      box11->addWidget(*button);
    }
    box10->addWidget(widget_11);
    box9->addWidget(widget_10);
    box->addWidget(widget_9);

    header(&lblLanternaToolsIcon, "lblLanternaToolsIcon", &lblLanternaToolsTitle, "lblLanternaToolsTitle");
    btnManageProfiles = formWorkflowButton<QPushButton>(lanternaWorkflowWidget, "btnManageProfiles");
    box->addWidget(btnManageProfiles);
    box->addStretch();
    pageBox->addWidget(lanternaWorkflowWidget);
    leftAssetStackWidget->addWidget(lanternaWorkflowPage);
  }

  // Stacks the title, the page area, the action bar and the workflow pane. Only the page area has
  // a stretch, so it takes all the height that is gained or lost: in a pane 600 high with a title
  // of 50, the page gets 600 - 50 - 58 - 150 = 342.
  void setupCenterPane() {
    centerWidget = formMake<QWidget>(splitter, "centerWidget", true);
    centerWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    centerLayout = formBox(centerWidget);
    centerLayout->setSpacing(0);

    // 1. The step title with the settings lock.
    _titleWidget = formMake<QWidget>(centerWidget, "_titleWidget");
    // The least height is that of the second title line alone, 19. The limit of 80 holds both
    // lines, 25 + 19 = 44, and stops the title from growing at the page's cost.
    _titleWidget->setMinimumHeight(19);
    _titleWidget->setMaximumHeight(80);
    auto* titleBox = formBox(_titleWidget);
    auto* titleRow = new QHBoxLayout();
    _titleLabel = formMake<QLabel>(_titleWidget, "_titleLabel");
    _titleLabel->setFixedHeight(25);
    formStyle(_titleLabel, "title_label_line1");
    titleRow->addWidget(_titleLabel);
    titleRow->addStretch();
    _lblWriteProtect = formIconLabel(_titleWidget, "_lblWriteProtect",
                                     ":/Qeg2style/tobrencheckablebutton/Write-Protected-state-14x14.png", QSize(14, 14));
    titleRow->addWidget(_lblWriteProtect);
    _lockButton = formMake<QTobrenCheckableButton>(_titleWidget, "_lockButton");
    _lockButton->setFixedSize(35, 16);
    _lockButton->setCheckable(true);
    _lockButton->setFlat(true);
    // A click on the lock, or the Tab key, does not take the keyboard focus from the field being
    // edited on the page.
    _lockButton->setFocusPolicy(Qt::NoFocus);
    _lockButton->setIcon(pictures::icon(QStringLiteral(":/Qeg2style/lockButtonImage.png")));
    titleRow->addWidget(_lockButton);
    titleBox->addLayout(titleRow);
    _titleLabelLine2 = formMake<QLabel>(_titleWidget, "_titleLabelLine2");
    _titleLabelLine2->setFixedHeight(19);
    formStyle(_titleLabelLine2, "titleLine2");
    titleBox->addWidget(_titleLabelLine2);
    centerLayout->addWidget(_titleWidget);

    // 2. The page area.
    _scrollArea = formMake<QScrollArea>(centerWidget, "_scrollArea", true);
    _scrollArea->setFrameShape(QFrame::NoFrame);
    // Fits the page to the area's width and height; the bars appear only when the page's least
    // size is larger than the area.
    _scrollArea->setWidgetResizable(true);
    // The area can take the focus by click and by Tab, so that the keyboard can scroll a long
    // page.
    _scrollArea->setFocusPolicy(Qt::StrongFocus);
    formStyle(_scrollArea, "mainFrame_scrollbar");
    // Made without a parent because setWidget takes it over. A later setWidget deletes the widget
    // that is there, so a page that must live on has to be taken out with takeWidget before the
    // next one is set.
    scrollAreaWidgetContents = formMake<QWidget>(nullptr, "scrollAreaWidgetContents", true);
    _scrollArea->setWidget(scrollAreaWidgetContents);
    centerLayout->addWidget(_scrollArea, 1);

    // 3. The action bar: page data, then Back and Next.
    _workflowActionFrame = formMake<QFrame>(centerWidget, "_workflowActionFrame", true);
    // The height is made up of the round button's 39 and the 19 left for the caption under it; a
    // larger caption font needs a higher bar.
    _workflowActionFrame->setFixedHeight(58);
    auto* actionRow = new QHBoxLayout(_workflowActionFrame);
    actionRow->setContentsMargins(0, 0, 0, 0);
    widget = formMake<QWidget>(_workflowActionFrame, "widget", true);
    widget->setFixedWidth(450);
    auto* dataBox = formBox(widget);
    dataBox->setSpacing(2);
    auto* dataHeader = new QHBoxLayout();
    frame = formMake<QFrame>(widget, "frame");
    frame->setFrameShape(QFrame::HLine);
    // This line and frame_2 have equal stretch, which keeps the label between them in the middle
    // of the group.
    dataHeader->addWidget(frame, 1);
    _settingsLabel = formMake<QLabel>(widget, "_settingsLabel");
    _settingsLabel->setFixedHeight(15);
    formStyle(_settingsLabel, "mac_label");
    dataHeader->addWidget(_settingsLabel);
    frame_2 = formMake<QFrame>(widget, "frame_2");
    frame_2->setFrameShape(QFrame::HLine);
    dataHeader->addWidget(frame_2, 1);
    dataBox->addLayout(dataHeader);
    auto* dataButtons = new QHBoxLayout();
    dataButtons->setSpacing(0);
    _importButton = formMake<QPushButton>(widget, "_importButton", true);
    formStyle(_importButton, "mac_btn_left");
    _saveButton = formMake<QPushButton>(widget, "_saveButton", true);
    formStyle(_saveButton, "mac_btn_right");
    // The order in the list is the order from left to right, and it has to agree with the
    // mac_btn_left and mac_btn_right keywords set above.
    for (QPushButton* button : {_importButton, _saveButton}) {
      button->setFlat(true);
      button->setMinimumSize(75, 24);
      dataButtons->addWidget(button);
    }
    dataBox->addLayout(dataButtons);
    actionRow->addWidget(widget);
    // Pushes everything that follows, the results and then Back and Next, to the right end of the
    // bar.
    actionRow->addStretch();
    // An empty place without a layout; whatever is to show here has to bring its own.
    _resultsWidget = formMake<QWidget>(_workflowActionFrame, "_resultsWidget");
    actionRow->addWidget(_resultsWidget);
    // Makes one navigation button with its caption underneath and stores both through the
    // pointers. The spacing of 0 keeps the two together. It is called first for Back and then for
    // Next, which is also their order from left to right.
    auto stepButton = [&](QPushButton** button, const char* name, const char* keyword, QLabel** label,
                          const char* labelName) {
      auto* column = new QVBoxLayout();
      column->setSpacing(0);
      *button = formMake<QPushButton>(_workflowActionFrame, name);
      (*button)->setFixedSize(39, 39);
      (*button)->setFlat(true);
      formStyle(*button, keyword);
      column->addWidget(*button, 0, Qt::AlignHCenter);
      *label = formMake<QLabel>(_workflowActionFrame, labelName);
      (*label)->setAlignment(Qt::AlignCenter);
      // The word under the picture is part of the button.
      ButtonCaption::attach(*label, *button);
      column->addWidget(*label);
      actionRow->addLayout(column);
    };
    stepButton(&_backButton, "_backButton", "wizard_btn_home", &_backLabel, "_backLabel");
    stepButton(&_nextButton, "_nextButton", "wizard_btn_next", &_nextLabel, "_nextLabel");
    // A fixed gap of 20 between Next and the window's edge.
    actionRow->addItem(new QSpacerItem(20, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    centerLayout->addWidget(_workflowActionFrame);

    // 4. The workflow pane.
    _workflowFrame = new WorkflowView(centerWidget);
    _workflowFrame->setObjectName(QStringLiteral("_workflowFrame"));
    // The pane keeps this height whatever the window's size, so a higher window makes only the
    // page area larger.
    _workflowFrame->setFixedHeight(150);
    centerLayout->addWidget(_workflowFrame);

    // Comes after the left pane and thus takes index 1 in the splitter.
    splitter->addWidget(centerWidget);
  }
};

} // namespace Ui
