// TSettings: what the user chose in the menus, remembered between runs of the program.
#pragma once

#include <memory>
#include <string>

class TSettingsFile;

// Kept in the INI file Quorvane/Quorvane.conf of the user's configuration folder (the file that
// QSettings would keep for organisation and application "Quorvane"). The file is read when
// first used and again only once it has changed on the disk, each change is written back at
// once, and a key never written, or holding something else, reads as the fallback.
//
// Settings are a convenience: a file that cannot be read or written as a regular file of a sane
// size leaves the defaults, with one line on standard error, and choices made then last until
// the program ends. What stands at the name is then never opened if it is not a regular file,
// and never replaced.
class TSettings {
public:
    TSettings();                                  // the program's own settings
    explicit TSettings(const std::string& path);  // those of the file at path alone
    ~TSettings();
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    bool ReadBool(const std::string& key, bool fallback) const;
    void WriteBool(const std::string& key, bool value);
    int ReadInt(const std::string& key, int fallback) const;
    void WriteInt(const std::string& key, int value);

    // From now on the program's own settings are those kept under folder (Quorvane/Quorvane.conf
    // in it, as QSettings::setPath would have them) instead of the configuration folder: tests
    // keep theirs apart.
    static void SetProgramFolder(const std::string& folder);

    // Larger settings files are left unread: ours holds a few short lines.
    static constexpr std::size_t MaxFileBytes = 1 << 20;

private:
    std::shared_ptr<TSettingsFile> File;
};
