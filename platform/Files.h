// Opening the files the program reads. A path can name anything: only a regular file is read,
// because a FIFO without a writer blocks its reader for ever and a device may never end.
#pragma once

#include <cstddef>

class wxFFile;
class wxString;

enum class OpenResult {
    kOpened,     // a regular file, opened for reading
    kCannotOpen, // missing or not readable; reported the way the window library reports it
    kNotAFile,   // a FIFO, a device or a folder: not opened and not reported
};

// Opens path for reading ("rb") when it names a regular file.
OpenResult OpenRegularFile(const wxString& path, wxFFile* file);
// The same for readers that treat every failure alike: anything but a regular file is reported
// as a file that cannot be opened.
bool OpenFileForReading(const wxString& path, wxFFile* file);

// Replaces the file at path with size bytes: they are written to a temporary file beside it,
// which then takes the old file's place in one step, so that an interrupted write leaves the
// old file whole. The file is written as an editor writes it: a symbolic link is followed and
// its target written, the link staying as it is; a file keeps its permissions, and one that
// the player may not write is not replaced; something that is no regular file (a device) is
// written in place. False when the new contents could not be put in place (the old file
// stays); *error is then the system's error number.
bool ReplaceFile(const wxString& path, const void* data, size_t size, int* error = nullptr);

// The system's reason for an error number, in Polish whatever the system's language.
wxString SystemErrorText(int error);

// For tests: called with the temporary file's path once it is written, before it replaces the
// old file. A hook that returns false stands for an interruption there: the write is abandoned.
using BeforeReplaceHook = bool (*)(const wxString& temporaryPath);
BeforeReplaceHook SetBeforeReplaceHook(BeforeReplaceHook hook);
