#pragma once
// Text files as lists of lines, over the byte files of platform/filebytes.h.
// Reading takes the encoding from the byte-order mark (UTF-8, UTF-16 LE or
// BE), else the ANSI code page; lines end at CR LF, a lone CR or a lone LF.
// Writing ends every line with CR LF.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/filebytes.h"
#include "platform/text.h"

namespace platform {

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct TextFileContent {
    std::vector<Text> lines;
    TextEncoding encoding = TextEncoding::Ansi;
};

// Decodes a whole file image into lines. Invalid sequences become U+FFFD, one
// bad byte never loses the rest. A line break at the very end adds no empty line.
TextFileContent DecodeTextFile(std::string_view bytes);

// Encodes lines (each followed by CR LF) as UTF-8 with a byte-order mark or as
// ANSI; only those two are written (UTF-16 asked for gives UTF-8).
std::string EncodeTextFile(std::span<const Text> lines, TextEncoding encoding);

// The ANSI code page of the system (CP_ACP on Windows, code page 932 elsewhere).
// Undecodable bytes become U+FFFD; characters the code page lacks become '?',
// one for each UTF-16 unit.
Text AnsiToText(std::string_view bytes);
std::string TextToAnsi(const Text& text);

// UTF-8 without a byte-order mark, for the platform edges (file names, consoles).
// A broken sequence decodes to one U+FFFD for its longest valid beginning; a
// lone surrogate encodes as U+FFFD.
Text Utf8ToText(std::string_view bytes);
std::string TextToUtf8(std::u16string_view text);

// Loads a text file; false when it cannot be read (the content is then empty).
bool LoadTextFile(const Text& fileName, TextFileContent& content);

// Reads a text file line by line, decoding as it goes, so that a large file
// never sits in memory whole; the lines are those LoadTextFile gives. False,
// with the reason in error, when the file cannot be read (lines already
// handed on stay handed on). What onLine throws passes on.
bool ReadTextLines(const Text& fileName, TextEncoding& encoding,
                   const std::function<void(std::u16string_view)>& onLine, TFileError& error);

// Saves lines; false when the file cannot be written.
bool SaveTextFile(const Text& fileName, std::span<const Text> lines, TextEncoding encoding);

}  // namespace platform
