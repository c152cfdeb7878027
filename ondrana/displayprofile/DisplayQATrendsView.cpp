/*
 * Builds the trends page and ties its controls to the model. The picker and the plot's request to
 * remove a day go straight to the model's slots; the reset button goes through a slot of the view,
 * which lends itself as parent for the question. The model answers with sgUpdateView, which
 * carries no data, and onUpdateView then fetches the trend and the damaged checks. Showing the
 * page starts the same round for the display of the last QA run.
 */
#include "displayprofile/DisplayQATrendsView.h"
#include "common/Pictures.h"

#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "displayprofile/DisplayQATrendsModel.h"
#include "widgets/ReflectionContainerWidget.h"
#include "displayprofile/TrendingCurvePlot.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The object name is more than a label: connectSlotsByName finds widgets by it. Without a style
// word the widget's own style sheet stays empty.
QWidget* trendsWidget(const char* name, QWidget* parent, const char* styleWord = nullptr) {
  auto* w = new QWidget(parent);
  w->setObjectName(QString::fromLatin1(name));
  if (styleWord)
    w->setStyleSheet(QString::fromLatin1(styleWord));
  return w;
}

}  // namespace

void DisplayQATrendsForm::setupUi(QWidget* page) {
  if (page->objectName().isEmpty())
    page->setObjectName(QStringLiteral("DisplayQATrendsForm"));
  page->setWindowTitle(QObject::tr("Form"));
  page->setMinimumWidth(850);
  page->setMaximumSize(4400, 2200);
  page->setStyleSheet(QStringLiteral("setuppage"));
  auto* pageLayout = new QHBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);

  widget_3 = trendsWidget("widget_3", page);
  widget_3->setMinimumWidth(460);
  pageLayout->addWidget(widget_3);
  auto* column = new QVBoxLayout(widget_3);

  auto* titleRow = new QHBoxLayout;
  lblTrendingIcon = new QLabel(widget_3);
  lblTrendingIcon->setObjectName(QStringLiteral("lblTrendingIcon"));
  lblTrendingIcon->setMaximumSize(25, 25);
  // Scales the picture to the label, so a 75 pixel icon fits the 25 pixel limit instead of being
  // cut off.
  lblTrendingIcon->setScaledContents(true);
  lblTrendingIcon->setPixmap(pictures::pixmap(QStringLiteral(":/Trending-icon-75x75.png")));
  _titleLabel = new QLabel(QObject::tr("Trending"), widget_3);
  _titleLabel->setObjectName(QStringLiteral("_titleLabel"));
  _titleLabel->setFixedHeight(26);
  _titleLabel->setStyleSheet(QStringLiteral("headline"));
  titleRow->addWidget(lblTrendingIcon);
  titleRow->addWidget(_titleLabel, 1);
  column->addLayout(titleRow);

  _stackedWidget = new QStackedWidget(widget_3);
  _stackedWidget->setObjectName(QStringLiteral("_stackedWidget"));
  _stackedWidget->setMinimumSize(400, 300);
  column->addWidget(_stackedWidget, 1);

  _trendViewPage = trendsWidget("_trendViewPage", _stackedWidget);
  auto* trendLayout = new QVBoxLayout(_trendViewPage);
  trendLayout->setContentsMargins(0, 0, 0, 0);
  _curveWidget = trendsWidget("_curveWidget", _trendViewPage);
  _curveWidget->setMinimumWidth(200);
  trendLayout->addWidget(_curveWidget);
  auto* curveLayout = new QVBoxLayout(_curveWidget);
  curveLayout->setContentsMargins(0, 0, 0, 0);
  curveLayout->setSpacing(0);

  widget_5 = trendsWidget("widget_5", _curveWidget, "minititlebar");
  widget_5->setFixedHeight(28);
  auto* bar = new QHBoxLayout(widget_5);
  bar->setContentsMargins(0, 0, 0, 0);
  _displayNamesComboBox = new QComboBox(widget_5);
  _displayNamesComboBox->setObjectName(QStringLiteral("_displayNamesComboBox"));
  _displayNamesComboBox->setMinimumWidth(200);
  _resetTrendDataButton = new QPushButton(QObject::tr("  Reset  "), widget_5);
  _resetTrendDataButton->setObjectName(QStringLiteral("_resetTrendDataButton"));
  _resetTrendDataButton->setToolTip(QObject::tr("Reset all trend data"));
  _resetTrendDataButton->setMinimumSize(28, 22);
  _resetTrendDataButton->setStyleSheet(QStringLiteral("minibutton"));
  _resetTrendDataButton->setCheckable(false);
  _resetTrendDataButton->setAutoDefault(true);
  _resetTrendDataButton->setFlat(false);
  // The stretches at both ends keep the picker and the button together in the middle of the bar.
  bar->addStretch();
  bar->addWidget(_displayNamesComboBox);
  bar->addWidget(_resetTrendDataButton);
  bar->addStretch();
  curveLayout->addWidget(widget_5);

  widget = trendsWidget("widget", _curveWidget, "miniframe");
  auto* frame = new QVBoxLayout(widget);
  // The margins add up: the curve starts 30 + 20 = 50 pixels from the left edge of this frame and
  // ends 40 + 20 = 60 from the right. Its 220 pixel minimum therefore needs 330, within the 400
  // the stack reserves.
  frame->setContentsMargins(30, 0, 40, 0);
  widget_6 = trendsWidget("widget_6", widget);
  widget_6->setMinimumHeight(20);
  auto* inner = new QVBoxLayout(widget_6);
  inner->setContentsMargins(20, 20, 20, 20);
  _reflectionContainerWidgetCurve = new ReflectionContainerWidget(widget_6);
  _reflectionContainerWidgetCurve->setObjectName(QStringLiteral("_reflectionContainerWidgetCurve"));
  _reflectionContainerWidgetCurve->setMinimumSize(220, 220);
  _reflectionContainerWidgetCurve->setStyleSheet(QStringLiteral("diagram"));
  inner->addWidget(_reflectionContainerWidgetCurve);
  frame->addWidget(widget_6);
  curveLayout->addWidget(widget, 1);
  _damagedChecksLabel = new QLabel(_curveWidget);
  _damagedChecksLabel->setObjectName(QStringLiteral("_damagedChecksLabel"));
  _damagedChecksLabel->setWordWrap(true);
  // The text quotes the file and may hold entries such as "(in <Name>)". With automatic format
  // detection Qt could take that for markup and drop the name from view.
  _damagedChecksLabel->setTextFormat(Qt::PlainText);
  // A hidden widget takes no room in the layout, so the plot has the full height until there is a
  // damaged check to list.
  _damagedChecksLabel->hide();
  curveLayout->addWidget(_damagedChecksLabel);
  _stackedWidget->addWidget(_trendViewPage);

  _noEntryPage = trendsWidget("_noEntryPage", _stackedWidget, "miniframe");
  auto* noEntry = new QVBoxLayout(_noEntryPage);
  label_4 = new QLabel(_noEntryPage);
  label_4->setObjectName(QStringLiteral("label_4"));
  label_4->setPixmap(pictures::pixmap(QStringLiteral(":/Preview-Not-available-70x70.png")));
  label_4->setAlignment(Qt::AlignCenter);
  noEntry->addWidget(label_4);
  _stackedWidget->addWidget(_noEntryPage);

  _emptyWidgetPage = trendsWidget("_emptyWidgetPage", _stackedWidget);
  auto* empty = new QVBoxLayout(_emptyWidgetPage);
  _emptyWidget = trendsWidget("_emptyWidget", _emptyWidgetPage);
  empty->addWidget(_emptyWidget);
  _stackedWidget->addWidget(_emptyWidgetPage);
  // Pages are numbered in the order they were added: the trend is 0, the no-entry picture 1, the
  // empty page 2.
  _stackedWidget->setCurrentIndex(0);

  // Must come after the widgets are created and named. It joins the clicked signal of
  // _resetTrendDataButton to on__resetTrendDataButton_clicked, "on_" plus the object name plus
  // "_clicked", hence the two underscores. Renaming either side breaks the link, and a connect of
  // its own for the button would ask the user twice.
  QMetaObject::connectSlotsByName(page);
}

// The form's pointers are null until setupUi has run, so it comes first.
DisplayQATrendsView::DisplayQATrendsView(DisplayQATrendsModel* model) : QWidget(nullptr), model_(model) {
  ui_.setupUi(this);
  setObjectName(QStringLiteral("_displayQATrendsView"));
  plot_ = new TrendingCurvePlot(this);
  plot_->setupPlot();
  ui_._reflectionContainerWidgetCurve->setContentWidget(plot_);
  // Filled before the picker is connected: adding the first items moves its index from -1 to 0,
  // and that signal would make the model read a trend file while the page is still being built.
  ui_._displayNamesComboBox->addItems(model_->displayNames());
  ui_.lblTrendingIcon->setPixmap(
      QPixmap(Product::workflowButtonResourcePrefix() + QStringLiteral("Trending-icon-75x75.png")));
  // These connections match signatures as text, so a renamed or changed signal or slot still
  // compiles and only fails to connect at run time.
  assertConnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  assertConnect(ui_._displayNamesComboBox, SIGNAL(currentIndexChanged(int)), model_, SLOT(onDisplayIndexChanged(int)));
  assertConnect(plot_, SIGNAL(sgRemoveDate(QString)), model_, SLOT(onRemoveDate(QString)));
  assertConnect(model_, SIGNAL(enableResetButton(bool)), this, SLOT(onEnableResetButton(bool)));
}

DisplayQATrendsView::~DisplayQATrendsView() = default;

void DisplayQATrendsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The model goes first, since the picker takes its index from it. If the picker already stands
  // there, setCurrentIndex emits nothing, so this call is what loads the trend. If it moves, say
  // from 0 to 2, its signal makes the model read display 2 once more, with the same outcome. An
  // index of -1 leaves the picker with no selection.
  model_->onViewShown();
  ui_._displayNamesComboBox->setCurrentIndex(model_->currentDisplay());
  // Read at each showing, so a threshold changed meanwhile applies the next time the page appears;
  // 1.0 stands in when none is stored.
  QSettings settings(Product::organizationName(), Product::applicationName());
  plot_->setThreshold(settings.value(QStringLiteral("DisplayQAAverageDeltaEThreshold"), 1.0).toDouble());
}

void DisplayQATrendsView::onUpdateView() {
  plot_->setTrendData(model_->trend());
  // A check the file holds no number for is named, never drawn as one.
  const QStringList damaged = model_->damagedChecks();
  // One entry per line below the heading. The list goes in through a single arg call, so a "%1"
  // within the file's own text stays as it is.
  ui_._damagedChecksLabel->setText(
      damaged.isEmpty() ? QString()
                        : tr("Checks with a damaged time or average \u0394E, not drawn:\n%1").arg(damaged.join(QLatin1Char('\n'))));
  ui_._damagedChecksLabel->setVisible(!damaged.isEmpty());
}

void DisplayQATrendsView::on__resetTrendDataButton_clicked(bool) { model_->resetTrendData(this); }

void DisplayQATrendsView::onEnableResetButton(bool enable) { ui_._resetTrendDataButton->setEnabled(enable); }
