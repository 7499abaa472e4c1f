// Whole-file reading and safe replacement of files, and folders.
#pragma once

#include <cstddef>
#include <string>

enum TReadResult { rrOk, rrCannotOpen, rrTooLarge, rrReadError };

// Reads the whole file into bytes; files larger than maxBytes are refused without being read.
TReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes);

// Writes bytes to a new file beside path, flushes it, and only then puts it in place of path, so
// the file that stood there survives any failure. On failure returns false with a reason in
// error and leaves no temporary file behind.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

// Creates the folder and its parents where they do not exist; true when it exists afterwards.
bool ForceDirectories(const std::string& path);

std::string CurrentDir();
std::string JoinPath(const std::string& folder, const std::string& name);
