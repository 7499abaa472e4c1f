// TSettings: what the user chose in the menus, remembered between runs of the program.
#pragma once

#include <memory>
#include <string>

class QSettings;

// Kept under organisation and application "Quorvane" in the user's configuration folder. A key
// never written, or holding something else, reads as the fallback.
class TSettings {
public:
    TSettings();
    ~TSettings();
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    bool ReadBool(const std::string& key, bool fallback) const;
    void WriteBool(const std::string& key, bool value);
    int ReadInt(const std::string& key, int fallback) const;
    void WriteInt(const std::string& key, int value);

private:
    std::unique_ptr<QSettings> P;
};
