#pragma once
// Two-button boxes with an informative text under the main one, through the
// same replaceable asker as MessagePresenter::askYesNo.
#include "settings/MessagePresenter.h"

namespace MessagePresenter {

enum class Buttons { OkCancel, RetryCancel };
// A box of the kind with OK and Cancel or Retry and Cancel; true only for OK
// or Retry. The asker, when one is set, gets the two texts joined by an empty
// line.
bool askWithInformative(Kind kind, QWidget* parent, const QString& title, const QString& text,
                        const QString& informative, Buttons buttons);

} // namespace MessagePresenter
