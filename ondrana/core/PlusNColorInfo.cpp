/*
 * Keeps four ink channels together with a default name and colour for each, held in QSettings.
 * Construction opens the store and then loads the defaults, which rebuilds the channel list.
 * setColor replaces a channel and at once saves it as the default, while resetColor returns to the
 * remembered default without reading the store. Default colours belong to each set, but the
 * default names are shared by the whole process, so a load or save in one set can change what
 * isDefault and resetColor do in another.
 */
#include "core/PlusNColorInfo.h"

#include "core/Product.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>
#include <vector>

namespace {
// Shared by every set: whichever set loads or saves defaults last names the
// channel for all of them.
QString defaultNames[4] = {QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Orange")),
                           QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Green")),
                           QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Red")),
                           QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Blue"))};

// The stored colour when the store has none: "%1" is the channel's default name.
const char* const builtInDefaults[4] = {"%1|68.02_43.06_68.15", "%1|87.82_-81.04_71.47", "%1|54.28_78.98_64.91",
                                        "%1|29.57_67.02_-128.0"};

// Six significant digits, not six decimals: 128.12345 is written as 128.123, so a colour can come
// back slightly rounded.
QString plusNumber(double value) { return QString::number(value, 'g', 6); }
} // namespace

PlusNColorInfo::PlusNColorInfo() : PlusNColorInfo(-1) {}

// The store must be open before the defaults are loaded, because loadDefaults reads through
// settings_ without a test.
PlusNColorInfo::PlusNColorInfo(int keyPrefix) : keyPrefix_(keyPrefix) {
  openSettings();
  loadDefaults();
}

// The delegated constructor gives the copy a QSettings of its own, as a unique_ptr cannot be
// copied. It also loads the defaults under the other's prefix, which resets the shared default
// names before the assignment brings in the channels.
PlusNColorInfo::PlusNColorInfo(const PlusNColorInfo& other) : PlusNColorInfo(other.keyPrefix_) { *this = other; }

PlusNColorInfo& PlusNColorInfo::operator=(const PlusNColorInfo& other) {
  if (this != &other) {
    channels_ = other.channels_;
    keyPrefix_ = other.keyPrefix_;
    for (int i = 0; i < 4; ++i)
      defaultLab_[i] = other.defaultLab_[i];
  }
  return *this;
}

PlusNColorInfo::~PlusNColorInfo() = default;

void PlusNColorInfo::openSettings() {
  // The store is located by the edition's names, so an edition or its maker must be in place
  // before the first set is built.
  settings_ = std::make_unique<QSettings>(Product::organizationName(), Product::applicationName());
}

// Prefix 3 and channel 2 give "3+2".
QString PlusNColorInfo::key(int channel) const { return QStringLiteral("%1+%2").arg(keyPrefix_).arg(channel); }

void PlusNColorInfo::loadDefaults() {
  for (int n = 1; n <= 4; ++n) {
    // With nothing stored, channel 1 starts as "Orange|68.02_43.06_68.15", unless another set has
    // since changed the shared name.
    const QString fallback = QString::fromLatin1(builtInDefaults[n - 1]).arg(defaultNames[n - 1]);
    const QString stored = settings_->value(key(n), fallback).toString();
    const QStringList parts = stored.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    std::vector<double> lab;
    // A stored text without "|" has no second part, so value(1) gives an empty string and the
    // split yields one piece. That makes one number instead of three, and the colour stays as it
    // was.
    for (const QString& piece : parts.value(1).split(QLatin1Char('_'), Qt::KeepEmptyParts))
      lab.push_back(piece.toDouble());
    // The value refuses anything but three numbers with L* not negative, and
    // then keeps the colour it had.
    defaultLab_[n - 1].setCoordinates(lab);
    defaultNames[n - 1] = parts.value(0);
  }
  channels_.clear();
  for (int n = 1; n <= 4; ++n)
    channels_.append(PlusNColor(n, defaultNames[n - 1], defaultLab_[n - 1]));
}

void PlusNColorInfo::saveDefault(int position) {
  // Positions count from 0 and channels from 1, so position 0 is saved under channel 1's key. The
  // limit of 3 protects the arrays of four even if the list were longer.
  if (position < 0 || position >= channels_.size() || position > 3)
    return;
  const PlusNColor& color = channels_.at(position);
  defaultNames[position] = color.getName();
  defaultLab_[position] =
      KvCT::LabColorValue(color.lab.L(), color.lab.a(), color.lab.b(), KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
  settings_->setValue(key(position + 1), QStringLiteral("%1|%2_%3_%4")
                                             .arg(color.getName(), plusNumber(color.lab.L()), plusNumber(color.lab.a()),
                                                  plusNumber(color.lab.b())));
}

PlusNColor PlusNColorInfo::getColor(int channel) const {
  if (channel >= 1 && channel <= 4 && channel <= channels_.size())
    return channels_.at(channel - 1);
  return PlusNColor();
}

void PlusNColorInfo::setColor(int channel, const PlusNColor& color) {
  if (channel < 1 || channel > 4 || channel > channels_.size())
    return;
  channels_[channel - 1] = color;
  PlusNColor& stored = channels_[channel - 1];
  // The name is changed before it is saved, because loading splits at "|": "A|B" would come back
  // as the name "A" with "B" read as the colour. The colour's own channel number is kept as given,
  // not set to the slot's.
  if (stored.getName().contains(QLatin1Char('|')))
    stored.setName(QString(stored.getName()).replace(QLatin1Char('|'), QLatin1Char('/')));
  saveDefault(channel - 1);
}

void PlusNColorInfo::saveDefaults() {
  for (int position = 0; position < 4; ++position)
    saveDefault(position);
}

// The assignment also takes the other's key prefix, so the defaults are written under the other's
// keys and not under those this set used before.
void PlusNColorInfo::assignAndSaveDefaults(const PlusNColorInfo& other) {
  *this = other;
  saveDefaults();
}

void PlusNColorInfo::resetColor(int channel) {
  if (channel < 1 || channel > 4 || channel > channels_.size())
    return;
  channels_[channel - 1] = PlusNColor(channel, defaultNames[channel - 1], defaultLab_[channel - 1]);
}

bool PlusNColorInfo::isDefault(int channel, const PlusNColor& color) const {
  if (channel < 1 || channel > 4)
    return false;
  // The generation settings are not compared, so an ink that differs only in those still counts as
  // the default. Against a default L* of 68.02, 68.1 passes and 68.2 does not.
  const KvCT::LabColorValue& lab = defaultLab_[channel - 1];
  return color.getName() == defaultNames[channel - 1] && std::abs(color.lab.L() - lab.L()) < 0.1 &&
         std::abs(color.lab.a() - lab.a()) < 0.1 && std::abs(color.lab.b() - lab.b()) < 0.1;
}

QString PlusNColorInfo::toString(const PlusNColor& color) {
  return QStringList{color.getName(),
                     plusNumber(color.lab.L()),
                     plusNumber(color.lab.a()),
                     plusNumber(color.lab.b()),
                     color.preserveGamut ? QStringLiteral("1") : QStringLiteral("0"),
                     QString::number(color.separationsRange),
                     plusNumber(color.neutralAmount),
                     plusNumber(color.hueLikeness),
                     QString::number(color.getChannelNumber())}
      .join(QLatin1Char('|'));
}

PlusNColor PlusNColorInfo::fromString(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts, Qt::CaseSensitive);
  if (parts.size() != 9)
    return PlusNColor();
  PlusNColor color(parts[8].toInt(), parts[0], parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble());
  color.preserveGamut = parts[4].toInt() != 0;
  const int range = parts[5].toInt();
  // A negative range falls back to the fresh value 2, while one that is too high is cut to 3: "-1"
  // gives 2 and "7" gives 3. Text that is no number reads as 0 and stays 0.
  color.separationsRange = range < 0 ? 2 : (range > 3 ? 3 : range);
  color.neutralAmount = parts[6].toDouble();
  color.hueLikeness = parts[7].toDouble();
  return color;
}
