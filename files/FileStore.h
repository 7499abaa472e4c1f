// Saved games on disk: a file read whole without ever blocking, and a file replaced in one step.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Paths are the bytes the user chose, passed to the system unchanged: a name need not be UTF-8.

enum class ReadResult { Ok, CannotOpen, TooLarge, ReadError };

// Reads the regular file at path whole into bytes. Anything else found there, now or in a race
// (a folder, a FIFO, a device), is CannotOpen: the name is opened once, without blocking, and
// what was opened is checked. A file longer than maxBytes is TooLarge and is read no further
// than one byte past the limit. bytes is empty unless the result is Ok. Where reason is given,
// a result of CannotOpen or ReadError puts the system's reason there ("No such file or
// directory").
ReadResult ReadSavedFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                         std::string* reason = nullptr);

// Marks a save's temporary file, ".NAME.qvsave-XXXXXX" beside NAME; the X are letters and digits.
inline constexpr std::string_view SaveInProgressMark = ".qvsave-";

// Puts bytes in place of the file at path in one step: they go to a temporary file in the same
// folder, which is written whole and synced and only then renamed over the old file, keeping
// its permissions. The file that stood there survives any failure whole.
//
// A symbolic link at path stays, and the file it leads to (through any chain of links) is the
// one replaced. Anything at the end other than a regular file or nothing (a folder, a FIFO, a
// device) is refused untouched. A file size limit fails the save (EFBIG) instead of ending the
// program. Temporary files of earlier saves of the same name that were cut short are cleared;
// one that a running save holds is left alone.
//
// On failure returns false with the system's reason ("No space left on device") in reason and
// leaves no temporary file behind.
bool WriteSavedFile(const std::string& path, std::string_view bytes, std::string& reason);

// The steps of a read and of a save at which a test may change what stands at the name, or move
// its folder, at that very point: the program itself sets no hook. Checked: a file was looked at
// and found regular, and is about to be opened. Created: a save's temporary file exists. Written:
// the bytes are in it. Synced: they are on the disk, and the file is about to be renamed.
// Renamed: it stands in place of the old one.
enum class FileStep { Checked, Created, Written, Synced, Renamed };
void SetFileStepHook(std::function<void(FileStep)> hook);
