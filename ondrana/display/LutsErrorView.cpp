/*
 * Builds a small dialog from a message and a support link and runs it modally, or hands it to a
 * replaceable runner. The form creates the widgets with placeholder texts, which the dialog's
 * constructor then replaces. The runner is one object shared by the whole process, so setting it
 * affects each later showModal call.
 */
#include "display/LutsErrorView.h"

#include "core/Product.h"
#include "settings/Utilities.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

void LutsErrorForm::setupUi(QDialog* dialog) {
  dialog->resize(303, 137);
  dialog->setWindowTitle(QCoreApplication::translate("LutsErrorForm", "Ondrana"));
  // Given the dialog as parent, the layout installs itself there, and Qt deletes it and the
  // widgets with the dialog.
  verticalLayout = new QVBoxLayout(dialog);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  verticalLayout->setSpacing(7);
  lblMsg = new QLabel(QCoreApplication::translate("LutsErrorForm", "TextLabel"), dialog);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  lblMsg->setWordWrap(true);
  verticalLayout->addWidget(lblMsg);
  lblUrl = new QLabel(dialog);
  lblUrl->setObjectName(QStringLiteral("lblUrl"));
  lblUrl->setStyleSheet(QStringLiteral("font: italic;"));
  lblUrl->setTextFormat(Qt::RichText);
  lblUrl->setTextInteractionFlags(Qt::TextBrowserInteraction);
  verticalLayout->addWidget(lblUrl);
  verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  verticalLayout->addWidget(buttonBox);
  QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

namespace lutserrorview {
// A function-local static is built on first use, so a runner can be set at any point of start-up.
LutsErrorView::Runner& runner() {
  static LutsErrorView::Runner shared;
  return shared;
}
}  // namespace lutserrorview

void LutsErrorView::setRunner(Runner runner) { lutserrorview::runner() = std::move(runner); }

void LutsErrorView::showModal(QWidget* parent, const QString& message) {
  // The box lives on the stack, so a runner must not keep the reference after it returns.
  LutsErrorView box(parent, message);
  if (lutserrorview::runner())
    lutserrorview::runner()(box);
  else
    box.exec();
}

LutsErrorView::LutsErrorView(QWidget* parent, const QString& message) : QDialog(parent) {
  ui_.setupUi(this);
  // Escaped because the address lands inside a quoted href attribute, where a raw quote would end
  // it early.
  const QString link = Product::supportPageUrl().toHtmlEscaped();
  ui_.lblUrl->setText(tr("Please click <a href=\"%1\"><span style=\"text-decoration: underline; color:#0000ff;\">"
                         "here</span></a> for more information.")
                          .arg(link));
  // setupUi does not connect slots by name, so this line is the only link to the slot. Adding
  // QMetaObject::connectSlotsByName would make one click open the page twice.
  connect(ui_.lblUrl, &QLabel::linkActivated, this, &LutsErrorView::on_lblUrl_linkActivated);
  ui_.lblMsg->setText(message);
  setWindowTitle(Product::applicationName());
}

LutsErrorView::~LutsErrorView() = default;

void LutsErrorView::on_lblUrl_linkActivated(const QString& link) { Utilities::openUrl(link); }
