/*
 * Builds the instruction page in code and keeps its picture fitted to the space the reflecting
 * container offers. The constructor registers the image resource, lays out the form, loads the
 * picture once and hands a label to the container. From then on resize events drive
 * rescalePicture(), which scales a fresh copy from the untouched original and has the reflection
 * repainted.
 */
#include "measurement/QeTarvoInstructions.h"
#include "common/Pictures.h"

#include "widgets/ReflectionContainerWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <mutex>

// The static library's pictures are registered on first use.
static void initTableImages() { Q_INIT_RESOURCE(TableImages); }

// Widgets are nested from the outside in: form, mainWidget, then the container above the text. The
// texts are filled in last, because retranslateUi() writes to the label created here.
void QeTarvoInstructionForm::setupUi(QWidget* form) {
  if (form->objectName().isEmpty()) form->setObjectName(QStringLiteral("QeTarvoInstructionWidget"));
  form->resize(456, 489);
  verticalLayout_2 = new QVBoxLayout(form);
  verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
  verticalLayout_2->setSpacing(0);
  verticalLayout_2->setContentsMargins(0, 0, 0, 0);
  mainWidget = new QWidget(form);
  mainWidget->setObjectName(QStringLiteral("mainWidget"));
  verticalLayout = new QVBoxLayout(mainWidget);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  verticalLayout->setSpacing(0);
  verticalLayout->setContentsMargins(0, 0, 0, 0);
  verticalLayout_6 = new QVBoxLayout();
  verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
  verticalLayout_6->setSpacing(50);
  widget = new QWidget(mainWidget);
  widget->setObjectName(QStringLiteral("widget"));
  widget->setMinimumSize(QSize(0, 0));
  verticalLayout_3 = new QVBoxLayout(widget);
  verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
  QeTarvoMeasureReflWidget = new ReflectionContainerWidget(widget);
  QeTarvoMeasureReflWidget->setObjectName(QStringLiteral("QeTarvoMeasureReflWidget"));
  QeTarvoMeasureReflWidget->setMinimumSize(QSize(350, 200));
  verticalLayout_3->addWidget(QeTarvoMeasureReflWidget);
  verticalLayout_6->addWidget(widget);
  secondDisplayInstructionsLabel = new QLabel(mainWidget);
  secondDisplayInstructionsLabel->setObjectName(QStringLiteral("secondDisplayInstructionsLabel"));
  secondDisplayInstructionsLabel->setStyleSheet(QStringLiteral("gray_text"));
  secondDisplayInstructionsLabel->setScaledContents(false);
  secondDisplayInstructionsLabel->setAlignment(Qt::AlignCenter);
  secondDisplayInstructionsLabel->setWordWrap(true);
  verticalLayout_6->addWidget(secondDisplayInstructionsLabel);
  verticalLayout_6->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed));
  verticalLayout->addLayout(verticalLayout_6);
  verticalLayout_2->addWidget(mainWidget);
  retranslateUi(form);
  // Matches slots to child widgets by object name, so it has to follow the setObjectName() calls.
  QMetaObject::connectSlotsByName(form);
}

// The context string and the source texts are the lookup keys for translations; changing either
// one drops the existing translation.
void QeTarvoInstructionForm::retranslateUi(QWidget* form) {
  form->setWindowTitle(QCoreApplication::translate("QeTarvoInstructionWidget", "Form"));
  secondDisplayInstructionsLabel->setText(QCoreApplication::translate(
      "QeTarvoInstructionWidget",
      "Place the profiling chart on the Tarvo table. \n\nClick the Measure button once the target is loaded."));
}

QeTarvoInstructions::QeTarvoInstructions(QWidget* parent) : QWidget(parent) {
  // Registration must come before the picture is loaded below, since a path starting with ":/" is
  // looked up among the registered resources.
  static std::once_flag once;
  std::call_once(once, initTableImages);
  ui_.setupUi(this);
  picture_ = pictures::pixmap(QStringLiteral(":/deviceimages/ZaDavGen2/Tarvo2_3_Graphic_for_Basic_Mode.png"));
  pictureLabel_ = new QLabel(this);
  pictureLabel_->setAlignment(Qt::AlignCenter);
  ui_.QeTarvoMeasureReflWidget->setContentWidget(pictureLabel_);
}

// The limits match the container's minimum size of 350 x 200. One short side is enough to replace
// both: 800 x 199 gives 350 x 200, while 350 x 200 passes unchanged.
QSize QeTarvoInstructions::pictureSizeFor(const QSize& contentSize) {
  if (contentSize.width() < 350 || contentSize.height() < 200) return QSize(350, 200);
  return contentSize;
}

// Qt delivers a resize event before a widget is first shown, so the constructor need not scale the
// picture.
void QeTarvoInstructions::resizeEvent(QResizeEvent*) { rescalePicture(); }

void QeTarvoInstructions::rescalePicture() {
  const QSize size = pictureSizeFor(ui_.QeTarvoMeasureReflWidget->contentSize());
  // Scaling starts from picture_, so repeated resizing does not add up losses. The aspect ratio is
  // kept: a 1000 x 500 picture in a 400 x 400 area becomes 400 x 200.
  scaledPicture_ = picture_.isNull() ? QPixmap() : picture_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  pictureLabel_->setPixmap(scaledPicture_);
  ui_.QeTarvoMeasureReflWidget->refreshReflection();
}
