/*
 * The page turns drops and button clicks into calls on the model and redraws itself from the
 * model's signal. Both dropped files and the load button end in loadFile(), while dropped colours
 * go straight to the model. The handlers never redraw directly: sgPatchesChanged leads to
 * onUpdateView(), which draws the patches, picks the hint or the grid page and passes the list on
 * through updateControls().
 */
#include "widgets/SpotColorPatchSetView.h"
#include "common/Pictures.h"

#include "common/ConnectionHelpers.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "widgets/SpotColorPatchSetModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// One chooser for all views, created on first use. While it is empty, the load button opens Qt's
// own file dialog.
SpotColorPatchSetView::FileChooser& spotViewFileChooser() {
  static SpotColorPatchSetView::FileChooser chooser;
  return chooser;
}

// Information boxes go through the presenter, so nothing modal blocks
// without a window system.
void spotViewInformation(const QString& title, const QString& text) {
  MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), title, text);
}
}  // namespace

// At file scope: the resource initialiser must not sit in a namespace.
static void spotViewRegisterImages() { Q_INIT_RESOURCE(SpotColorImages); }

void SpotColorPatchSetView::setFileChooser(FileChooser chooser) { spotViewFileChooser() = std::move(chooser); }

// The model must be a SpotColorPatchSetModel, because the cast gives null for another type and the
// methods use model_ without a test. The form is built before the scene is set up, since
// setupGraphicsView() is handed the view that setupForm() creates.
SpotColorPatchSetView::SpotColorPatchSetView(BasePatchSetModel* model, QWidget* parent)
    : BasePatchSetView(parent), model_(qobject_cast<SpotColorPatchSetModel*>(model)) {
  Q_ASSERT(model_);
  setupForm();
  scene_ = new QGraphicsScene(this);
  setupGraphicsView(scene_, _spotPatchView);
  // The page starts on the hint whatever the model holds; the grid appears with the first change
  // signal.
  _spotStackWidget->setCurrentIndex(kHintPage);
  assertConnect(model_, SIGNAL(sgPatchesChanged()), this, SLOT(onUpdateView()), Qt::AutoConnection);
}

SpotColorPatchSetView::~SpotColorPatchSetView() = default;

void SpotColorPatchSetView::setupForm() {
  // The static makes the registration run once, however many pages are built; the comma expression
  // only supplies a value to store.
  static const bool registered = (spotViewRegisterImages(), true);
  Q_UNUSED(registered);
  setObjectName(QStringLiteral("SpotColorPatchSetForm"));
  setWindowTitle(QStringLiteral("Form"));
  auto* pageLayout = new QVBoxLayout(this);

  _spotDropAreaWidget = new DropAreaWidget(this);
  _spotDropAreaWidget->setObjectName(QStringLiteral("_spotDropAreaWidget"));
  auto* dropLayout = new QVBoxLayout(_spotDropAreaWidget);
  _spotStackWidget = new QStackedWidget(_spotDropAreaWidget);
  _spotStackWidget->setObjectName(QStringLiteral("_spotStackWidget"));
  dropLayout->addWidget(_spotStackWidget);

  _spotDropHint = new QWidget;
  _spotDropHint->setObjectName(QStringLiteral("_spotDropHint"));
  auto* hintLayout = new QVBoxLayout(_spotDropHint);
  auto* hintPicture = new QLabel(_spotDropHint);
  hintPicture->setPixmap(pictures::pixmap(QStringLiteral(":/DropSpotHint_144x39.png")));
  hintPicture->setAlignment(Qt::AlignCenter);
  auto* hintText = new QLabel(_spotDropHint);
  hintText->setObjectName(QStringLiteral("spotDropHintLbl"));
  hintText->setText(tr("To add patches, either drop them from\n\nMARLUNE® Color Manager\n\nor click the button below "
                       "to load them from a CxF file."));
  hintText->setAlignment(Qt::AlignCenter);
  hintText->setWordWrap(true);
  QFont bold = hintText->font();
  bold.setBold(true);
  hintText->setFont(bold);
  hintText->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);\nfont: bold 14px;"));
  hintLayout->addStretch();
  hintLayout->addWidget(hintPicture);
  hintLayout->addWidget(hintText);
  hintLayout->addStretch();
  // The order of the two addWidget calls on the stack gives the page numbers: the hint becomes
  // kHintPage (0) and the display kDisplayPage (1).
  _spotStackWidget->addWidget(_spotDropHint);

  _spotDropDisplay = new QWidget;
  _spotDropDisplay->setObjectName(QStringLiteral("_spotDropDisplay"));
  auto* displayLayout = new QVBoxLayout(_spotDropDisplay);
  _spotPatchView = new QGraphicsView(_spotDropDisplay);
  _spotPatchView->setObjectName(QStringLiteral("_spotPatchView"));
  displayLayout->addWidget(_spotPatchView);
  _spotStackWidget->addWidget(_spotDropDisplay);
  pageLayout->addWidget(_spotDropAreaWidget);

  auto* buttons = new QHBoxLayout;
  _loadSpotBtn = new QPushButton(tr("Load spot colors..."), this);
  _loadSpotBtn->setObjectName(QStringLiteral("_loadSpotBtn"));
  _loadSpotBtn->setFlat(true);
  _removeSpotBtn = new QPushButton(tr("Remove all spot colors"), this);
  _removeSpotBtn->setObjectName(QStringLiteral("_removeSpotBtn"));
  _removeSpotBtn->setFlat(true);
  buttons->addWidget(_loadSpotBtn);
  buttons->addWidget(_removeSpotBtn);
  pageLayout->addLayout(buttons);

  // Must come after all children exist and are named: "_loadSpotBtn" and its clicked signal are
  // matched to on__loadSpotBtn_clicked, with the double underscore coming from the name's own.
  QMetaObject::connectSlotsByName(this);
}

KvCT::PatchList_t& SpotColorPatchSetView::patches() { return model_->patches(); }

// Of several dropped files only the first is loaded.
void SpotColorPatchSetView::on__spotDropAreaWidget_filesDropped(QStringList& flist) {
  if (!flist.isEmpty())
    loadFile(flist.first());
}

void SpotColorPatchSetView::on__spotDropAreaWidget_colorsDropped(KvColorVec_t& clist) {
  if (!model_->addColors(clist))
    spotViewInformation(tr("Error"), tr("Unable to extract color(s)"));
}

void SpotColorPatchSetView::loadFile(const QString& path) {
  if (path.isEmpty())
    return;
  bool loaded = false;
  {
    // The inner block ends the cursor object's life before the message below is shown, so the wait
    // cursor does not outlast the load.
    OverrideCursor wait(Qt::WaitCursor);
    loaded = model_->loadFile(path);
  }
  if (!loaded)
    spotViewInformation(tr("Error"), tr("Unable to extract color(s) from file %1").arg(QFileInfo(path).fileName()));
}

void SpotColorPatchSetView::on__loadSpotBtn_clicked() {
  if (lastFolder_.isEmpty())
    lastFolder_ = WorkspaceUtilities::spotColorsPath();
  const QString caption = tr("Select a CxF File");
  const QString filter = tr("CxF Library (*.cxf )");
  const QString chosen = spotViewFileChooser()
                             ? spotViewFileChooser()(this, caption, lastFolder_, filter)
                             : QFileDialog::getOpenFileName(this, caption, lastFolder_, filter);
  // The next question opens in the folder of the chosen file. Cancelling empties the folder, so
  // the next click starts from the workspace's spot colour folder again; loadFile() then ignores
  // the empty path.
  lastFolder_ = chosen.isEmpty() ? QString() : QFileInfo(chosen).dir().canonicalPath();
  loadFile(chosen);
}

// Passing true asks the model to announce the change, as nothing is redrawn here.
void SpotColorPatchSetView::on__removeSpotBtn_clicked() { model_->clearPatches(true); }

void SpotColorPatchSetView::resizeView() {
  // Scales the square scene to the view with equal factors, so that patches are not stretched when
  // the view is wider than high.
  _spotPatchView->fitInView(QRectF(0, 0, kSceneSize, kSceneSize), Qt::KeepAspectRatio);
}

void SpotColorPatchSetView::onUpdateView() {
  drawPatches(_spotPatchView);
  if (model_->patches().isEmpty()) {
    _spotStackWidget->setCurrentIndex(kHintPage);
  } else {
    _spotStackWidget->setCurrentIndex(kDisplayPage);
    // Fitted after the page switch, so the scale comes from the view as it is now shown.
    resizeView();
  }
  updateControls();
}

void SpotColorPatchSetView::updateControls() {
  _removeSpotBtn->setEnabled(!model_->patches().isEmpty());
  // Emitted on every call, also with an empty list, so that listeners learn of a removal too.
  emit sgViewPatchesChanged(model_->patchSetName(), model_->patches());
}

void SpotColorPatchSetView::showEvent(QShowEvent* event) {
  BasePatchSetView::showEvent(event);
  // Sets the button directly rather than through updateControls(), so that merely showing the page
  // does not report a patch change.
  _removeSpotBtn->setEnabled(!model_->patches().isEmpty());
  resizeView();
}
