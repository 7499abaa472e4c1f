// TSettings on QSettings.
#include "vcl/Settings.h"

#include <QSettings>

#include "vcl/Vcl_p.h"

using vcl::Q;

TSettings::TSettings() : P(std::make_unique<QSettings>("Quorvane", "Quorvane")) {}

TSettings::~TSettings() = default;

bool TSettings::ReadBool(const std::string& key, bool fallback) const {
    const QVariant value = P->value(Q(key));
    if (!value.isValid()) {
        return fallback;
    }
    const QString text = value.toString();
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return fallback;
}

void TSettings::WriteBool(const std::string& key, bool value) {
    P->setValue(Q(key), value);
    P->sync();
}

int TSettings::ReadInt(const std::string& key, int fallback) const {
    bool ok = false;
    const int value = P->value(Q(key)).toInt(&ok);
    return ok ? value : fallback;
}

void TSettings::WriteInt(const std::string& key, int value) {
    P->setValue(Q(key), value);
    P->sync();
}
