#pragma once
// Writing a file whole or not at all: the content goes into a new file beside
// the target, which takes the target's place (and its permissions) only once
// it is complete and on the disk. When anything fails, the new file is
// removed and an earlier file of the target's name stays as it was; so it is
// when the program is interrupted (Ctrl-C, SIGTERM, SIGHUP). Through a link,
// the file it points to is written. A device or a pipe (/dev/stdout, a FIFO)
// cannot be replaced: the content is made whole in the system's temporary
// folder first, then written into it.
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>

#include "platform/text.h"

// Writes the content into the named file, which exists and is empty. Nothing
// on success, else the reason in words.
using TContentWriter = std::function<std::optional<Text>(const Text& fileName)>;

// Nothing on success, else the reason in words.
std::optional<Text> WriteSafely(const Text& fileName, const TContentWriter& writeContent);

// The bytes written whole or not at all, as above.
std::optional<Text> WriteBytesSafely(const Text& fileName, std::string_view bytes);

// Makes the content whole in the system's temporary folder, then writes it to
// the stream. Nothing on success, else the reason in words.
std::optional<Text> WriteToStream(std::ostream& out, const TContentWriter& writeContent);
