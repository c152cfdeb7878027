#include "SampleColour.h"

#include "Errors.h"
#include "Extensions.h"
#include "Vantor.h"

SampleColour::SampleColour(QWidget* parent) : kvRectangle(parent) {}

void SampleColour::SetSample(const KvColorRefPtr& colour) {
  const auto transformer = Vantor::getTransformerForDisplayAtIndex(getMyDIsplayIndex());
  if (!transformer)
    return;
  if (!colour)
    throw vdt::shell::MissingObjectException("SampleColour.SetSample: no colour");
  // The conversion raises before refColour changes.
  refColour = transformer->GetDisplayRGB(colour);
  updateColour();
}

void SampleColour::ping() { updateColour(); }

int SampleColour::getMyDIsplayIndex() { return Extensions::DisplayIndexForControlRect(this); }

void SampleColour::updateColour() {
  if (!refColour) {
    setFillColor(QColor(255, 255, 255));
    return;
  }
  // Only the index is recorded: the colour stays the one made for the screen
  // of the last SetSample.
  refColour->updateDisplayIndex(getMyDIsplayIndex());
  setFillColor(refColour->getDisplayColour());
}
