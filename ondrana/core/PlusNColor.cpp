/*
 * Builds and copies one extra ink: colours given as bare numbers get the default illuminant and
 * observer, while a ready-made colour value is taken as it comes.
 */
#include "core/PlusNColor.h"

PlusNColor::PlusNColor() = default;

PlusNColor::PlusNColor(int channelNumber, const QString& name, double L, double a, double b)
    : lab(L, a, b, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver), name_(name), channelNumber_(channelNumber) {}

PlusNColor::PlusNColor(int channelNumber, const QString& name, const KvCT::LabColorValue& lab)
    : lab(lab), name_(name), channelNumber_(channelNumber) {}

// A QObject cannot be copied, so the base is built afresh and the copy has no parent and no signal
// connections. A field added to the class must be added by hand both here and in the assignment.
PlusNColor::PlusNColor(const PlusNColor& other)
    : QObject(),
      lab(other.lab),
      neutralAmount(other.neutralAmount),
      hueLikeness(other.hueLikeness),
      separationsRange(other.separationsRange),
      preserveGamut(other.preserveGamut),
      name_(other.name_),
      channelNumber_(other.channelNumber_) {}

PlusNColor& PlusNColor::operator=(const PlusNColor& other) {
  if (this != &other) {
    name_ = other.name_;
    lab = other.lab;
    neutralAmount = other.neutralAmount;
    hueLikeness = other.hueLikeness;
    separationsRange = other.separationsRange;
    channelNumber_ = other.channelNumber_;
    preserveGamut = other.preserveGamut;
  }
  return *this;
}

PlusNColor::~PlusNColor() = default;
