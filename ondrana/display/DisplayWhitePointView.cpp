/*
 * Builds the white point page's readout inside the indicator window and ties it to the model. Page
 * control goes from the base class through the overrides to the model, and results come back as
 * signals. The temperature and x, y texts go straight into labels, the deviations pass on to the
 * indicator window, and the Next button signal brings up the instruction together with the
 * readout.
 */
#include "display/DisplayWhitePointView.h"

#include "core/Product.h"
#include "display/DisplayMeasurePatchesUtility.h"
#include "display/DisplayWhitePointModel.h"
#include "display/MonitorCalibrationIndicatorWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

DisplayWhitePointView::DisplayWhitePointView(DisplayWhitePointModel* model, const std::string& deviceIdentifier,
                                             QWidget* parent)
    : DisplayPatchLoopPageView(deviceIdentifier, parent), model_(model) {
  connect(indicatorWindow(), &MonitorCalibrationIndicatorWindow::sgNextPageClicked, this,
          &DisplayWhitePointView::onNextPageClicked);
  indicatorWindow()->setTask(DisplayMeasurePatchesUtility::instance()->captionPixmap(tr("White Point Adjustment")));
  useStatusAboveReadout();
  // The status label is added before the readout, which follows at the end of the constructor, in
  // line with the status-above-readout layout chosen just before.
  indicatorWindow()->addIndicatorWidget(statusLabel());

  readout_ = new QWidget;
  readout_->setContentsMargins(0, 0, 0, 0);
  QPalette palette = readout_->palette();
  // White is set for all three colour groups, so the text does not change colour when the window
  // loses focus or the readout is disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setBrush(group, QPalette::WindowText, QBrush(Qt::white));
  readout_->setPalette(palette);
  auto* grid = new QGridLayout(readout_);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(7);
  // Each label is a child of readout_, which deletes it and hides it along with itself; the object
  // name lets it be found from outside.
  auto label = [&](const char* name, const QString& text, Qt::Alignment alignment) {
    auto* l = new QLabel(text, readout_);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(alignment);
    return l;
  };
  // Row 0 is the target and row 1 the current white. In texts the second index is 0 for
  // temperature, 1 for x and 2 for y; the connections below depend on this order.
  const struct {
    const char* heading;
    QString headingText;
    const char* cct;
    const char* x;
    const char* y;
  } rows[] = {{"targetLbl", tr("Target:"), "targetCCT", "targetX", "targetY"},
              {"currentLbl", tr("Current:"), "currentCCT", "currentX", "currentY"}};
  QLabel* texts[2][3];
  // Each row on two lines, the temperature beside its heading and x, y
  // below it: on one line the figures do not fit the panel's width.
  for (int r = 0; r < 2; ++r) {
    // Each row takes two grid lines: the target uses 0 and 1, the current white 2 and 3.
    const int line = 2 * r;
    // Expanding spacers in columns 0 and 4 share the spare width, which keeps the figures in
    // columns 1 to 3 centred.
    grid->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), line, 0);
    grid->addWidget(label(rows[r].heading, rows[r].headingText, Qt::AlignRight | Qt::AlignVCenter), line, 1);
    texts[r][0] = label(rows[r].cct, QString(), Qt::AlignLeft | Qt::AlignVCenter);
    // Spans columns 2 and 3, so the temperature sits over both x and y.
    grid->addWidget(texts[r][0], line, 2, 1, 2);
    texts[r][1] = label(rows[r].x, QString(), Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(texts[r][1], line + 1, 2);
    texts[r][2] = label(rows[r].y, QString(), Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(texts[r][2], line + 1, 3);
    grid->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), line, 4);
  }
  if (model_) {
    connect(model_, &DisplayWhitePointModel::sgUpdateTargetCCT, texts[0][0], &QLabel::setText);
    connect(model_, &DisplayWhitePointModel::sgUpdateTargetX, texts[0][1], &QLabel::setText);
    connect(model_, &DisplayWhitePointModel::sgUpdateTargetY, texts[0][2], &QLabel::setText);
    connect(model_, &DisplayWhitePointModel::sgUpdateCurrentCCT, texts[1][0], &QLabel::setText);
    connect(model_, &DisplayWhitePointModel::sgUpdateCurrentX, texts[1][1], &QLabel::setText);
    connect(model_, &DisplayWhitePointModel::sgUpdateCurrentY, texts[1][2], &QLabel::setText);
    connect(model_, &DisplayWhitePointModel::sgUpdateRGBIndicators, this,
            &DisplayWhitePointView::onUpdateRGBIndicators);
    connect(model_, &DisplayWhitePointModel::sgEnableNextButton, this, &DisplayWhitePointView::onEnableNextButton);
  }
  indicatorWindow()->addIndicatorWidget(readout_);
  // Starts hidden; the readout is handed to showInstruction when the model reports on the Next
  // button.
  readout_->hide();
  indicatorWindow()->setRGBIndicatorVisible(true);
}

// A page built without a model is simply not needed. The forwarding methods below use model_
// unchecked, so they must only be reached when this has answered true.
bool DisplayWhitePointView::isPageNeeded() const { return model_ && model_->isPageActive(); }

int DisplayWhitePointView::modelDisplayIndex() const { return model_->displayIndex(); }

QColor DisplayWhitePointView::modelPatchColour() const { return model_->currentPatchColour(); }

void DisplayWhitePointView::modelPageShown() { model_->onPageShown(); }

// The model's answer is passed back unchanged, so the model decides whether the reading is taken.
bool DisplayWhitePointView::modelTakesReading(const KvCT::MeasuredColorValue& reading) {
  return model_->processMeasurement(reading);
}

void DisplayWhitePointView::hidePage() {
  readout_->hide();
  DisplayPatchLoopPageView::hidePage();
}

void DisplayWhitePointView::onUpdateRGBIndicators(double red, double green, double blue) {
  indicatorWindow()->updateRGBIndicators(red, green, blue);
}

// The instruction is the same on every call; only the state of the Next button varies. The
// application name is filled in after translation, so each translated text must keep its %1.
void DisplayWhitePointView::onEnableNextButton(bool enable) {
  showInstruction(tr("Adjust your display's Red, Green and Blue controls until the orange lines are placed in the "
                     "middle of the green areas. If your display cannot be adjusted, %1 will automatically match the "
                     "target white point when building the profile.  When you are finished making adjustments (or if "
                     "your display does not have RGB controls), press \"Next\" to continue.")
                      .arg(Product::applicationName()),
                  readout_, enable);
}
