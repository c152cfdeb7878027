/*
 * Builds and runs a modal note of three light-box columns, each with a text, a picture and a Play
 * button, and remembers in the settings store whether to show it again. execIfEnabled() reads the
 * stored value and opens the dialog unless it is above 0; OK writes the check box back through
 * accept(). A Play click goes to play(), which locks the buttons and hands the column's layout and
 * movie to one shared video widget. finishedPlayingVideo() then puts the picture back and unlocks
 * the buttons. The picture resources must be registered before the columns are built.
 */
#include "transmissive/LightBoxInfoDialog.h"
#include "common/Pictures.h"

#include "core/Product.h"
#include "settings/MessagePresenter.h"
#include "transmissive/PlayVideoWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource files' initialisers.
static void initTableLightBoxImages() {
  Q_INIT_RESOURCE(TableLightBoxImages);
  Q_INIT_RESOURCE(LightBoxImages);
}

// Has to run before a picture of these resources is loaded. call_once lets callers repeat the
// call, from several threads too, while the initialisers run a single time.
void registerTableLightBoxImages() {
  static std::once_flag once;
  std::call_once(once, initTableLightBoxImages);
}

namespace lightboxdialog {

constexpr const char* kNotifierKey = "LightBoxDialogNotifier";

// The index into kColumns is the type number play() receives. The movie is a bare name without
// folder or extension, handed to the video widget as it stands.
struct LightBoxColumn {
  const char* picture;
  const char* movie;
};

// By light-box type: 0 low profile, 1 high profile, 2 with raised edges.
constexpr LightBoxColumn kColumns[3] = {
    {":/TransmissiveTarvo3/Low_Profile_LightBox.jpeg", "Low_Profile_LightBox"},
    {":/TransmissiveTarvo3/HighProfile_Spacer.jpeg", "HighProfile_Spacer"},
    {":/TransmissiveTarvo3/LightBox_wtih_Edge.jpeg", "LightBox_wtih_Edge"},
};

// Each call opens a short-lived QSettings. It can be returned by value although QSettings has no
// copy constructor, because the temporary is built in place; its destructor writes pending changes
// out.
QSettings notifierStore() {
  return QSettings(Product::organizationName(), Product::applicationName());
}

// One column: its 290 × 290 panel holding the picture's layout, the Play
// button and the text above.
void addColumn(QHBoxLayout* columns, const char* panelName, QWidget*& panel, const char* layoutName,
               QHBoxLayout*& pictureLayout, const char* labelName, QLabel*& picture, const char* picturePath,
               const char* buttonName, QPushButton*& button, const char* textName, QLabel*& text) {
  auto* column = new QVBoxLayout;
  // The layout must already be installed on a widget: otherwise parentWidget() is null and the
  // label, panel and button start without an owner.
  text = new QLabel(columns->parentWidget());
  text->setObjectName(QLatin1String(textName));
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  text->setWordWrap(true);
  text->setFixedWidth(290);
  column->addWidget(text);
  panel = new QWidget(columns->parentWidget());
  panel->setObjectName(QLatin1String(panelName));
  panel->setFixedSize(290, 290);
  pictureLayout = new QHBoxLayout(panel);
  pictureLayout->setObjectName(QLatin1String(layoutName));
  pictureLayout->setContentsMargins(0, 0, 0, 0);
  picture = new QLabel(panel);
  picture->setObjectName(QLatin1String(labelName));
  picture->setFixedSize(290, 290);
  // Scales the pixmap to fill the label whatever its own size; the aspect ratio is not kept.
  picture->setScaledContents(true);
  picture->setAlignment(Qt::AlignCenter);
  picture->setPixmap(pictures::pixmap(QLatin1String(picturePath)));
  pictureLayout->addWidget(picture, 0, Qt::AlignCenter);
  column->addWidget(panel, 0, Qt::AlignHCenter);
  button = new QPushButton(columns->parentWidget());
  // The click slot is found by this name, so renaming a button means renaming its on_..._clicked
  // slot as well.
  button->setObjectName(QLatin1String(buttonName));
  button->setMinimumWidth(100);
  button->setStyleSheet(QStringLiteral("btn_transmissive"));
  column->addWidget(button, 0, Qt::AlignHCenter);
  column->addStretch();
  columns->addLayout(column);
}

}  // namespace lightboxdialog

void LightBoxInfoDialogForm::setupUi(QDialog* dialog) {
  using namespace lightboxdialog;
  dialog->setObjectName(QStringLiteral("LightBoxInfoDialogForm"));
  auto* outer = new QVBoxLayout(dialog);
  auto* holder = new QWidget(dialog);
  auto* columns = new QHBoxLayout(holder);
  outer->addWidget(holder);
  addColumn(columns, "lightBoxLowProfileWidget", lightBoxLowProfileWidget, "lightBoxLowProfileLayout",
            lightBoxLowProfileLayout, "lightBoxLowProfileLabel", lightBoxLowProfileLabel, kColumns[0].picture,
            "lightBoxLowProfileButton", lightBoxLowProfileButton, "label", label);
  addColumn(columns, "lightBoxHighProfileWidget", lightBoxHighProfileWidget, "lightBoxHighProfileLayout",
            lightBoxHighProfileLayout, "lightBoxHightProfileLabel", lightBoxHightProfileLabel, kColumns[1].picture,
            "lightBoxHighProfileButton", lightBoxHighProfileButton, "label_2", label_2);
  addColumn(columns, "lightBoxNoFramesWidget", lightBoxNoFramesWidget, "lightBoxNoFrameLayout",
            lightBoxNoFrameLayout, "lightBoxNoFrameLabel", lightBoxNoFrameLabel, kColumns[2].picture,
            "lightBoxNoFrameButton", lightBoxNoFrameButton, "label_3", label_3);
  dontShowDialogAgainCheckBox = new QCheckBox(dialog);
  dontShowDialogAgainCheckBox->setObjectName(QStringLiteral("dontShowDialogAgainCheckBox"));
  outer->addWidget(dontShowDialogAgainCheckBox, 0, Qt::AlignHCenter);
  buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setCenterButtons(true);
  outer->addWidget(buttonBox);
  // accept() is virtual, so OK reaches LightBoxInfoDialog::accept() and the choice is stored. The
  // reject path, which Escape also takes, stores nothing.
  QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  retranslateUi(dialog);
  // Comes last because it searches the children that exist now. It ties clicked of
  // "lightBoxLowProfileButton" to on_lightBoxLowProfileButton_clicked(); an explicit connect on
  // top would run play() twice per click.
  QMetaObject::connectSlotsByName(dialog);
}

void LightBoxInfoDialogForm::retranslateUi(QDialog* dialog) {
  dialog->setWindowTitle(LightBoxInfoDialog::tr("Light Box Instructions"));
  for (QPushButton* button : {lightBoxLowProfileButton, lightBoxHighProfileButton, lightBoxNoFrameButton})
    button->setText(LightBoxInfoDialog::tr("Play"));
  dontShowDialogAgainCheckBox->setText(LightBoxInfoDialog::tr("Do not show this again"));
}

LightBoxInfoDialog::LightBoxInfoDialog() : QDialog(MessagePresenter::ownerWindow()) {
  // Before setupUi(), which loads the three pictures while it builds the columns. The label texts
  // below must wait until after it, as the labels are null before.
  registerTableLightBoxImages();
  ui_.setupUi(this);
  setStyleSheet(QStringLiteral("setuppage"));
  ui_.label->setText(tr("For best results please use a low-profile LED light box."));
  ui_.label_2->setText(tr("%1 spacers may be required for high profile light boxes.").arg("QeTarvo Z-axis"));
  ui_.label_3->setText(tr("Do not use a light box with raised edges."));
}

LightBoxInfoDialog::~LightBoxInfoDialog() = default;

bool LightBoxInfoDialog::execIfEnabled() {
  // A stored 1 ends here with nothing shown; 0 and the -1 of an absent key both go on to the
  // dialog.
  if (lightBoxDialogNotifier() > 0) return false;
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // The program's wait cursor would stand over the note.
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  MessagePresenter::runDialog(*this);
  return true;
}

// A stored value that is no number reads as 0, so the note is shown again.
int LightBoxInfoDialog::lightBoxDialogNotifier() {
  return lightboxdialog::notifierStore().value(QLatin1String(lightboxdialog::kNotifierKey), -1).toInt();
}

void LightBoxInfoDialog::setLightBoxDialogNotifier(int value) {
  lightboxdialog::notifierStore().setValue(QLatin1String(lightboxdialog::kNotifierKey), value);
}

void LightBoxInfoDialog::accept() {
  // An unchecked box writes 0, so after the first OK the key is present either way.
  setLightBoxDialogNotifier(ui_.dontShowDialogAgainCheckBox->isChecked() ? 1 : 0);
  QDialog::accept();
}

void LightBoxInfoDialog::on_lightBoxLowProfileButton_clicked() { play(0); }
void LightBoxInfoDialog::on_lightBoxHighProfileButton_clicked() { play(1); }
void LightBoxInfoDialog::on_lightBoxNoFrameButton_clicked() { play(2); }

// The type must be 0 to 2, as it indexes both tables unchecked. The buttons are locked first so
// that no second movie starts over a running one, and the type is kept for finishedPlayingVideo().
// Type 1, for example, pairs the high-profile layout with "HighProfile_Spacer".
void LightBoxInfoDialog::play(int type) {
  enablePlayButtons(false);
  lightBoxType_ = type;
  QHBoxLayout* layouts[3] = {ui_.lightBoxLowProfileLayout, ui_.lightBoxHighProfileLayout, ui_.lightBoxNoFrameLayout};
  showVideoWidgetAndPlay(layouts[type], QLatin1String(lightboxdialog::kColumns[type].movie));
}

void LightBoxInfoDialog::showVideoWidgetAndPlay(QHBoxLayout* parentLayout, const QString& videoFileName) {
  // Created at the first Play click and reused for every column; as a child of the dialog it is
  // deleted with it.
  if (!playVideoWidget_) {
    playVideoWidget_ = new PlayVideoWidget(false);
    playVideoWidget_->setParent(this);
  }
  playVideoWidget_->playInLayout(parentLayout, videoFileName, this);
}

void LightBoxInfoDialog::finishedPlayingVideo() {
  QHBoxLayout* layouts[3] = {ui_.lightBoxLowProfileLayout, ui_.lightBoxHighProfileLayout, ui_.lightBoxNoFrameLayout};
  QLabel* pictures[3] = {ui_.lightBoxLowProfileLabel, ui_.lightBoxHightProfileLabel, ui_.lightBoxNoFrameLabel};
  // Picks the column of the last play() call. The buttons are unlocked even when the range check
  // skips the restore.
  if (lightBoxType_ >= 0 && lightBoxType_ < 3)
    PlayVideoWidget::restoreWidgetInLayout(layouts[lightBoxType_], pictures[lightBoxType_]);
  enablePlayButtons(true);
}

void LightBoxInfoDialog::enablePlayButtons(bool enable) {
  for (QPushButton* button : {ui_.lightBoxLowProfileButton, ui_.lightBoxHighProfileButton, ui_.lightBoxNoFrameButton})
    button->setEnabled(enable);
}
