/*
 * Takes a picture from the Load button or a drop, has the model extract colours from it, and shows
 * the picture beside the resulting patches. Both ways in meet in loadImage; the model answers with
 * sgPatchesExtractedFromImage, whose slot fills the two scenes and turns to the display page.
 * Changes to the patch list arrive through sgPatchesChanged, and onUpdateView then picks the page
 * by whether the list is empty. The list is kept by the model, and updateControls passes it on to
 * listeners after either signal.
 */
#include "widgets/ImagePatchSetView.h"
#include "common/Pictures.h"

#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "core/FolderUtils.h"
#include "widgets/ImagePatchSetModel.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initImagePatchSetImages() { Q_INIT_RESOURCE(ImagePatchSetImages); }

namespace {
constexpr int kImagePageColorCount = 20;
constexpr int kImagePageResizeDelayMs = 500;
constexpr int kImagePageSceneSide = 10000;

// One chooser shared by all views, built at the first call. While it is empty it tests false, and
// on__loadImgBtn_clicked uses the file dialog.
ImagePatchSetView::ImageFileChooser& imagePageChooser() {
  static ImagePatchSetView::ImageFileChooser chooser;
  return chooser;
}

// Lower case and without dots, because loadImage compares them with a lower-cased
// QFileInfo::suffix(). The refusal message prints the same list, but the dialog's filter is a
// separate literal, so a new kind has to be added in both places.
const QStringList& imagePageExtensions() {
  static const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("tif"),
                                      QStringLiteral("tiff"), QStringLiteral("png")};
  return extensions;
}
}  // namespace

void ImagePatchSetView::setImageFileChooser(ImageFileChooser chooser) {
  imagePageChooser() = std::move(chooser);
}

// A model of another type makes the cast give null, which the assertion catches in debug builds.
// setupForm has to come before setupGraphicsView, since it creates the views that the scenes are
// attached to.
ImagePatchSetView::ImagePatchSetView(BasePatchSetModel* model, QWidget* parent)
    : BasePatchSetView(parent), model_(qobject_cast<ImagePatchSetModel*>(model)) {
  Q_ASSERT(model_);
  setupForm();
  imageScene_ = new QGraphicsScene(this);
  patchScene_ = new QGraphicsScene(this);
  setupGraphicsView(imageScene_, _imgImageView);
  setupGraphicsView(patchScene_, _imgPatchView);
  _imgStackWidget->setCurrentIndex(kHintPage);
  // These connections are matched by text at run time, so renaming a slot or changing its
  // parameters compiles without complaint and fails only here.
  assertConnect(model_, SIGNAL(sgPatchesChanged()), this, SLOT(onUpdateView()));
  assertConnect(model_, SIGNAL(sgPatchesExtractedFromImage(bool, QString)), this,
                SLOT(onPatchesExtractedFromImage(bool, QString)));
}

ImagePatchSetView::~ImagePatchSetView() = default;

void ImagePatchSetView::setupForm() {
  // The flag is static because the registration is needed once per process, not once per view. It
  // must precede the loading of the hint picture below, which is found by its resource path.
  static std::once_flag imagesRegistered;
  std::call_once(imagesRegistered, initImagePatchSetImages);
  setObjectName(QStringLiteral("ImagePatchSetForm"));
  setWindowTitle(tr("Form"));
  auto* pageLayout = new QVBoxLayout(this);

  _imgDropAreaWidget = new DropAreaWidget(this);
  _imgDropAreaWidget->setObjectName(QStringLiteral("_imgDropAreaWidget"));
  auto* dropLayout = new QVBoxLayout(_imgDropAreaWidget);
  _imgStackWidget = new QStackedWidget(_imgDropAreaWidget);
  _imgStackWidget->setObjectName(QStringLiteral("_imgStackWidget"));
  dropLayout->addWidget(_imgStackWidget);

  _imgDropHint = new QWidget();
  _imgDropHint->setObjectName(QStringLiteral("_imgDropHint"));
  auto* hintLayout = new QVBoxLayout(_imgDropHint);
  auto* hintPicture = new QLabel(_imgDropHint);
  hintPicture->setPixmap(pictures::pixmap(QStringLiteral(":/DropImageHint_144x39.png")));
  hintPicture->setAlignment(Qt::AlignCenter);
  hintLayout->addWidget(hintPicture);
  imgDropHintLbl = new QLabel(_imgDropHint);
  imgDropHintLbl->setObjectName(QStringLiteral("imgDropHintLbl"));
  imgDropHintLbl->setTextFormat(Qt::PlainText);
  imgDropHintLbl->setAlignment(Qt::AlignCenter);
  imgDropHintLbl->setWordWrap(true);
  QFont bold = imgDropHintLbl->font();
  bold.setBold(true);
  imgDropHintLbl->setFont(bold);
  imgDropHintLbl->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);\nfont: bold 14px;"));
  imgDropHintLbl->setText(tr("Drop an image file here\n\nor load an image file by clicking the button below."));
  hintLayout->addWidget(imgDropHintLbl);
  // The order of the addWidget calls sets the page numbers: this page becomes 0, kHintPage, and
  // the display page added later becomes 1, kDisplayPage.
  _imgStackWidget->addWidget(_imgDropHint);

  _imgDropDisplay = new QWidget();
  _imgDropDisplay->setObjectName(QStringLiteral("_imgDropDisplay"));
  auto* displayLayout = new QVBoxLayout(_imgDropDisplay);
  _imgFilenameLbl = new QLabel(_imgDropDisplay);
  _imgFilenameLbl->setObjectName(QStringLiteral("_imgFilenameLbl"));
  _imgFilenameLbl->setAlignment(Qt::AlignCenter);
  displayLayout->addWidget(_imgFilenameLbl);
  auto* viewsLayout = new QHBoxLayout();
  _imgImageView = new QGraphicsView(_imgDropDisplay);
  _imgImageView->setObjectName(QStringLiteral("_imgImageView"));
  _imgPatchView = new QGraphicsView(_imgDropDisplay);
  _imgPatchView->setObjectName(QStringLiteral("_imgPatchView"));
  viewsLayout->addWidget(_imgImageView);
  viewsLayout->addWidget(_imgPatchView);
  displayLayout->addLayout(viewsLayout);
  _imgStackWidget->addWidget(_imgDropDisplay);
  pageLayout->addWidget(_imgDropAreaWidget, 1);

  auto* buttonLayout = new QHBoxLayout();
  _loadImgBtn = new QPushButton(tr("Load Image..."), this);
  _loadImgBtn->setObjectName(QStringLiteral("_loadImgBtn"));
  _loadImgBtn->setFlat(true);
  _removeImgBtn = new QPushButton(tr("Remove Image"), this);
  _removeImgBtn->setObjectName(QStringLiteral("_removeImgBtn"));
  _removeImgBtn->setFlat(true);
  buttonLayout->addWidget(_loadImgBtn);
  buttonLayout->addWidget(_removeImgBtn);
  pageLayout->addLayout(buttonLayout);

  // Connects the on_<object name>_<signal> slots to children by object name: _loadImgBtn and
  // clicked give on__loadImgBtn_clicked, with two underscores. It has to run after the children
  // are created and named, and a renamed object loses its slot.
  QMetaObject::connectSlotsByName(this);
}

// Hands out a reference to the model's own list, so a caller's change reaches the model directly,
// without a signal from this view.
KvCT::PatchList_t& ImagePatchSetView::patches() {
  return model_->patches();
}

void ImagePatchSetView::loadImage(const QString& path) {
  if (path.isEmpty())
    return;
  // For "photo.JPG" this gives "jpg", which is accepted. A name without a suffix gives an empty
  // string, which is not in the list and is refused.
  const QString extension = QFileInfo(path).suffix().toLower();
  if (imagePageExtensions().contains(extension)) {
    OverrideCursor wait(Qt::WaitCursor);
    model_->extractPatchesFromImage(path, kImagePageColorCount);
    return;
  }
  MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                         Product::applicationName(),
                         tr("Image file format '%1' not supported. Supported extensions are (%2).")
                             .arg(extension, imagePageExtensions().join(QStringLiteral(", "))));
}

// Only the first file of a drop is used; the others are ignored without a message.
void ImagePatchSetView::on__imgDropAreaWidget_filesDropped(QStringList& flist) {
  if (!flist.isEmpty())
    loadImage(flist.first());
}

void ImagePatchSetView::on__loadImgBtn_clicked() {
  if (lastFolder_.isEmpty())
    lastFolder_ = FolderUtils::instance()->picturesFolder();
  const QString caption = tr("Select Image");
  const QString filter = tr("Image Files (*.jpg *.jpeg *.tif *.TIFF *.png)");
  const QString path = imagePageChooser() ? imagePageChooser()(this, caption, lastFolder_, filter)
                                          : QFileDialog::getOpenFileName(this, caption, lastFolder_, filter);
  // Cancelled: the next dialog opens in the Pictures folder again.
  lastFolder_ = path.isEmpty() ? QString() : QFileInfo(path).canonicalPath();
  loadImage(path);
}

// The page is not switched here: that is left to onUpdateView, which shows the hint once the model
// reports an empty list.
void ImagePatchSetView::on__removeImgBtn_clicked() {
  model_->clearPatches(true);
}

void ImagePatchSetView::onPatchesExtractedFromImage(const bool success, const QString& imageFilePath) {
  const QString fileName = QFileInfo(imageFilePath).fileName();
  if (!success)
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), tr("Error"),
                           tr("Unable to extract color from image %1").arg(fileName));

  drawPatches(_imgPatchView);
  // Set from the present items, because a scene's automatic rectangle grows but does not shrink,
  // and a small grid after a large one would be shown too small.
  patchScene_->setSceneRect(patchScene_->itemsBoundingRect());
  _imgPatchView->fitInView(patchScene_->sceneRect(), Qt::KeepAspectRatio);

  // Deletes the previous picture's item, which would otherwise stay in the scene beneath the new
  // one.
  imageScene_->clear();
  const QPixmap picture(imageFilePath);
  imageRect_ = picture.rect();
  imageScene_->addPixmap(picture);
  // Without a picture the view keeps the whole square, as resizeView shows it.
  imageScene_->setSceneRect(imageRect_.isValid() ? QRectF(imageRect_)
                                                 : QRectF(0, 0, kImagePageSceneSide, kImagePageSceneSide));
  _imgImageView->fitInView(imageScene_->sceneRect(), Qt::KeepAspectRatio);

  // fitInView scales to the size the view has at that moment, and the display page may not be laid
  // out yet. The fit is repeated after half a second; with this view as context, the call is
  // dropped if the view is destroyed first.
  QTimer::singleShot(kImagePageResizeDelayMs, this, &ImagePatchSetView::resizeView);

  _imgFilenameLbl->setText(fileName);
  _imgStackWidget->setCurrentIndex(kDisplayPage);
  _imgFilenameLbl->setVisible(true);
  updateControls();
}

void ImagePatchSetView::updateControls() {
  _removeImgBtn->setEnabled(!model_->patches().isEmpty());
  emit sgViewPatchesChanged(model_->patchSetName(), model_->patches());
}

// Drawing comes before the page choice so that an emptied list also clears the old patches from
// the view.
void ImagePatchSetView::onUpdateView() {
  drawPatches(_imgPatchView);
  if (model_->patches().isEmpty()) {
    _imgStackWidget->setCurrentIndex(kHintPage);
  } else {
    _imgStackWidget->setCurrentIndex(kDisplayPage);
    resizeView();
  }
  updateControls();
}

void ImagePatchSetView::resizeView() {
  // QRect::right() is left + width - 1, hence the added 1: a picture 640 wide has left 0 and right
  // 639, and 639 - 0 + 1 restores 640.
  if (imageRect_.isValid())
    _imgImageView->fitInView(QRectF(imageRect_.left(), imageRect_.top(), imageRect_.right() - imageRect_.left() + 1,
                                    imageRect_.bottom() - imageRect_.top() + 1),
                             Qt::KeepAspectRatio);
  else
    _imgImageView->fitInView(QRectF(0, 0, kImagePageSceneSide, kImagePageSceneSide), Qt::KeepAspectRatio);
  _imgPatchView->fitInView(patchScene_->sceneRect(), Qt::KeepAspectRatio);
}

// The views get their real size only when shown, so the fit is made again here. The button is set
// directly rather than through updateControls, which would also announce a change of patches at
// each showing.
void ImagePatchSetView::showEvent(QShowEvent* event) {
  BasePatchSetView::showEvent(event);
  _removeImgBtn->setEnabled(!model_->patches().isEmpty());
  resizeView();
}
