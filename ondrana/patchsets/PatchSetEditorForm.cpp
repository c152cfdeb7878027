/*
 * Builds the patch set editor page in code: a fixed-width column of colour controls on the left,
 * and a framed patch table with its buttons on the right. setupUi creates the widgets through
 * small helpers that name whatever they create, nests them in layouts and keeps pointers to them
 * in the class's members. It then has retranslateUi fill in the texts and connects slots by object
 * name as its last step. The widgets belong to their Qt parents, so the member pointers are good
 * only while the form lives.
 */
#include "patchsets/PatchSetEditorForm.h"
#include "common/Pictures.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initPatchSetEditorArtwork() { Q_INIT_RESOURCE(PatchSetEditorArtwork); }

namespace patchseteditorform {

// Serves as the form's fallback object name, as the translation context and as the context handed
// to the colour setup block. Translations are looked up under this string, so changing it alone
// loses them.
constexpr const char* kContext = "PatchSetEditorForm";

// The object name is what connectSlotsByName matches against slots named on_<name>_<signal>, so
// renaming a widget here can drop a connection without a compile error. Qt does not pass mouse
// tracking on to child widgets, hence the setting for each one; with it on, move events arrive
// even when no button is pressed.
template <class W>
W* make(QWidget* parent, const char* name, bool tracking = true) {
  auto* widget = new W(parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setMouseTracking(tracking);
  return widget;
}

QFrame* separator(QWidget* parent, const char* name) {
  auto* line = make<QFrame>(parent, name, false);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setMinimumHeight(10);
  line->setStyleSheet(QStringLiteral("darkline"));
  return line;
}

QPushButton* tableButton(QWidget* parent, const char* name, const char* icon) {
  auto* button = make<QPushButton>(parent, name);
  button->setFlat(true);
  button->setStyleSheet(QStringLiteral("mac_btn_single"));
  QIcon image;
  // Only the normal picture is supplied; Qt derives the look of other states, such as disabled,
  // from it.
  image.addPixmap(pictures::pixmap(QString::fromLatin1(icon)), QIcon::Normal, QIcon::Off);
  button->setIcon(image);
  return button;
}

} // namespace patchseteditorform

void Ui::PatchSetEditorForm::setupUi(QWidget* form) {
  using namespace patchseteditorform;
  // Must precede the first use of a ":/" path below, because such a path resolves only once its
  // resource data is registered.
  initPatchSetEditorArtwork();
  // A name the caller has already given the form is kept.
  if (form->objectName().isEmpty()) form->setObjectName(QString::fromLatin1(kContext));
  form->resize(1091, 688);
  form->setStyleSheet(QStringLiteral("setuppage"));
  form->setMouseTracking(true);
  form->setFocusPolicy(Qt::StrongFocus);
  auto* outer = new QVBoxLayout(form);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  outer->addLayout(row);

  _controlWidget = make<QWidget>(form, "_controlWidget");
  _controlWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The fixed width overrides the horizontal Expanding policy, so the right side takes all the
  // change when the form is resized. At the initial 1091 the chart side gets 1091 - 450 = 641, as
  // the row has no spacing or margins.
  _controlWidget->setFixedWidth(450);
  _controlWidget->setFocusPolicy(Qt::StrongFocus);
  auto* controls = new QVBoxLayout(_controlWidget);
  controls->setSpacing(0);
  controls->setContentsMargins(10, 10, 5, 0);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(6);
  _holeyIconImage = make<QLabel>(_controlWidget, "_holeyIconImage", false);
  _holeyIconImage->setMinimumSize(25, 25);
  _holeyIconImage->setPixmap(pictures::pixmap(QStringLiteral(":/IconHoleyChecker_mini.png")));
  _titleLabel = make<QLabel>(_controlWidget, "_titleLabel", false);
  _titleLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  _titleLabel->setFixedHeight(26);
  _titleLabel->setStyleSheet(QStringLiteral("headline"));
  titleRow->addWidget(_holeyIconImage);
  titleRow->addWidget(_titleLabel);
  titleRow->addStretch();
  controls->addLayout(titleRow);
  _outputIntentLine = separator(_controlWidget, "_outputIntentLine");
  controls->addWidget(_outputIntentLine);
  auto* buttonRow = new QHBoxLayout;
  _outputIntentBtn = make<QPushButton>(_controlWidget, "_outputIntentBtn");
  _outputIntentBtn->setFixedHeight(22);
  _outputIntentBtn->setStyleSheet(QStringLiteral("expandablebutton"));
  _outputIntentBtn->setCheckable(true);
  _outputIntentBtn->setChecked(true);
  _outputIntentBtn->setFlat(false);
  // The help loop in retranslateUi does not include this button, so its help text is set once
  // here.
  _outputIntentBtn->setWhatsThis(QStringLiteral("patchseteditor"));
  buttonRow->addWidget(_outputIntentBtn);
  buttonRow->addStretch();
  controls->addLayout(buttonRow);
  _outputIntentWidget = make<QWidget>(_controlWidget, "_outputIntentWidget");
  auto* intent = new QVBoxLayout(_outputIntentWidget);
  intent->setContentsMargins(0, 0, 0, 0);
  intent->setSpacing(0);
  auto* spaceRow = new QHBoxLayout;
  lblColorSpacePixmap = make<QLabel>(_outputIntentWidget, "lblColorSpacePixmap", false);
  lblColorSpacePixmap->setFixedWidth(180);
  lblColorSpacePixmap->setMaximumHeight(16000);
  lblColorSpacePixmap->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/LandingPage/Colorspace-CMYK-93x10.png")));
  lblColorSpacePixmap->setAlignment(Qt::AlignCenter);
  lblColorSpacePixmap->setWordWrap(false);
  cbColorSpace = make<QComboBox>(_outputIntentWidget, "cbColorSpace");
  cbColorSpace->setFocusPolicy(Qt::StrongFocus);
  spaceRow->addWidget(lblColorSpacePixmap);
  spaceRow->addSpacing(7);
  spaceRow->addWidget(cbColorSpace);
  intent->addLayout(spaceRow);
  controls->addWidget(_outputIntentWidget);
  _outputIntentLine_2 = separator(_controlWidget, "_outputIntentLine_2");
  controls->addWidget(_outputIntentLine_2);
  // Has to run before the next line, which places _colorSpaceIndicatorWidget, a member this
  // function does not create itself.
  PrinterColorSetupBlock::setupUi(_controlWidget, false, true);
  controls->addWidget(_colorSpaceIndicatorWidget);
  // Takes up the spare height, so the controls above stay packed at the top.
  controls->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  row->addWidget(_controlWidget);

  _colorChartWidget = make<QWidget>(form, "_colorChartWidget");
  _colorChartWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  _colorChartWidget->setFocusPolicy(Qt::StrongFocus);
  auto* chartColumn = new QVBoxLayout(_colorChartWidget);
  chartColumn->setSpacing(0);
  chartColumn->setContentsMargins(30, 30, 30, 60);
  widget = make<QWidget>(_colorChartWidget, "widget");
  widget->setStyleSheet(QStringLiteral("miniframe"));
  widget->setFocusPolicy(Qt::StrongFocus);
  auto* frame = new QVBoxLayout(widget);
  frame->setSpacing(20);
  frame->setContentsMargins(20, 20, 20, 20);
  tableWidget = make<QTableWidget>(widget, "tableWidget");
  tableWidget->setStyleSheet(QStringLiteral("background-color:lightgrey"));
  tableWidget->setFrameShape(QFrame::NoFrame);
  tableWidget->setFrameShadow(QFrame::Plain);
  tableWidget->setFocusPolicy(Qt::StrongFocus);
  frame->addWidget(tableWidget);
  widget_2 = make<QWidget>(widget, "widget_2", false);
  // Caps the button strip so that extra height goes to the table.
  widget_2->setMaximumHeight(24);
  auto* buttons = new QHBoxLayout(widget_2);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  _btnAddPatch = tableButton(widget_2, "_btnAddPatch", ":/Qeg2style/Plus_Normal.png");
  _btnDeletePatch = tableButton(widget_2, "_btnDeletePatch", ":/Qeg2style/Minus_Normal.png");
  _btnClearPatches = tableButton(widget_2, "_btnClearPatches", ":/Qeg2style/Refresh-Icon-pressed-16x16.png");
  _btnMoveUp = tableButton(widget_2, "_btnMoveUp", ":/Qeg2style/tree_up.png");
  _btnMoveDown = tableButton(widget_2, "_btnMoveDown", ":/Qeg2style/tree_open.png");
  buttons->addWidget(_btnAddPatch);
  buttons->addSpacing(20);
  buttons->addWidget(_btnDeletePatch);
  buttons->addSpacing(20);
  buttons->addWidget(_btnClearPatches);
  // The stretching gap keeps add, delete and clear at the left edge and the two move buttons at
  // the right.
  buttons->addItem(new QSpacerItem(92, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  buttons->addWidget(_btnMoveUp);
  buttons->addSpacing(20);
  buttons->addWidget(_btnMoveDown);
  frame->addWidget(widget_2);
  chartColumn->addWidget(widget);
  row->addWidget(_colorChartWidget);

  // Comes after all widgets are made, because retranslateUi dereferences the members without
  // checking them.
  retranslateUi(form);
  // Looks through the form's existing children, so it must stay after the last widget is created
  // and named.
  QMetaObject::connectSlotsByName(form);
}

// Sets texts only and creates nothing, so it can be called again after a language change, but not
// before setupUi.
void Ui::PatchSetEditorForm::retranslateUi(QWidget* form) {
  using namespace patchseteditorform;
  auto tr = [](const char* text) { return QCoreApplication::translate(kContext, text); };
  form->setWindowTitle(tr("Form"));
  const QString help = tr("patchseteditor");
  // The casts give every element the type QWidget*; a braced list in a range-for needs one common
  // type and would not compile with mixed pointers.
  for (QWidget* w : {form, _controlWidget, _colorChartWidget, widget, static_cast<QWidget*>(cbColorSpace),
                     static_cast<QWidget*>(tableWidget), static_cast<QWidget*>(_btnAddPatch),
                     static_cast<QWidget*>(_btnDeletePatch), static_cast<QWidget*>(_btnClearPatches),
                     static_cast<QWidget*>(_btnMoveUp), static_cast<QWidget*>(_btnMoveDown)})
    w->setWhatsThis(help);
  _titleLabel->setText(tr("Patch Set Editor"));
  _outputIntentBtn->setText(tr("Color Space"));
  cbColorSpace->setToolTip(QString());
  tableWidget->setToolTip(QString());
  _btnAddPatch->setText(tr("Add"));
  // The trailing space is part of the key used to find the translation, here and in the next text.
  _btnDeletePatch->setText(tr("Delete "));
  _btnClearPatches->setText(tr("Clear "));
  _btnMoveUp->setText(tr("Move Up"));
  _btnMoveDown->setText(tr("Move Down"));
  PrinterColorSetupBlock::retranslateUi(kContext, true);
}
