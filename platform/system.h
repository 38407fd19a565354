#pragma once
// What the program asks of the operating system besides files of text.
#include <cstdint>
#include <optional>

#include "platform/text.h"

namespace platform {

// Full path of the running program file.
Text ProgramPath();

// True when a file (not a folder) of that name exists, following links.
bool IsFile(const Text& fileName);

// What a name reaches, following links.
enum class TPathKind {
    Nothing,
    File,
    Folder,
    Other,  // a device, a pipe, a socket
};
TPathKind PathKind(const Text& name);

// The name of the file that a name reaches through links; the name itself
// when it is no link, or reaches no file.
Text FileBehindLinks(const Text& fileName);

// True when both names reach one existing file (through links, or as two
// names of one file): the same device and inode, or on Windows the same
// volume and file index.
bool SameFile(const Text& a, const Text& b);

// The folder part of a file name with its last delimiter; "" for a name
// without one, which lies in the current folder.
Text FolderOfFile(const Text& fileName);

// The system's folder for temporary files, ending with a delimiter.
Text TemporaryFolder();

// The id of the running process.
unsigned long ProcessId();

// The size of a file in bytes; nothing when it cannot be asked.
std::optional<std::uintmax_t> FileBytes(const Text& fileName);

// Deletes a file; true when it was deleted. Never throws.
bool EraseFile(const Text& fileName);

// The asynchronous state of the Escape key at this moment.
bool EscapeKeyDown();

// Test seam: a set value replaces the keyboard until it is reset with nullopt.
void OverrideEscapeKey(std::optional<bool> state);

// Upper case under the user's locale (full Unicode mapping, linguistic casing).
Text UpperCase(const Text& text);

}  // namespace platform
