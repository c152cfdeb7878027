#include "VerdantoCustomization.h"

VerdantoCustomization::VerdantoCustomization() {
  setUpdateUrl("https://downloads.korvel.example/downloads/AutoUpdate/Verdanto/Verdanto_win_appcast_mac_appcast.xml");
}

QString VerdantoCustomization::applicationName() const { return QStringLiteral("Verdanto Display"); }

QString VerdantoCustomization::organizationName() const { return QStringLiteral("Korvel"); }

bool VerdantoCustomization::supportsAmbientMonitoring() const { return false; }

bool VerdantoCustomization::offersUsageData() const { return false; }
