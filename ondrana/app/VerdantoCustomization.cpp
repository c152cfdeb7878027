#include "VerdantoCustomization.h"

QString VerdantoCustomization::applicationName() const { return QStringLiteral("Verdanto Display"); }

QString VerdantoCustomization::organizationName() const { return QStringLiteral("Korvel"); }

bool VerdantoCustomization::supportsAmbientMonitoring() const { return false; }

bool VerdantoCustomization::offersUsageData() const { return false; }
