#pragma once
// What every jwtable command shares on the command line: its exit statuses,
// file names as the system gives them, and the messages on standard error.
#include <string>
#include <string_view>

#include "platform/text.h"

class TJGdata;

inline constexpr int kExitFailure = 1;  // a file missing or unreadable, or no output possible
inline constexpr int kExitUsage = 2;

// A file name as the command line gives it, in the system's narrow encoding.
Text ArgText(const char* arg);

// A message in the console's encoding.
std::string ConsoleText(const Text& text);

// Says that the file cannot be read, and why; kExitFailure.
int CannotRead(std::string_view file, const Text& reason);

// Says that the output cannot be written, and why; kExitFailure.
int CannotWrite(std::string_view output, const Text& reason);

// 0 once standard output has taken everything, else kExitFailure (said).
int Flushed();

// The answer Jw_cad reads back, as SaveTempFile writes it (the queued
// commands in the file's own encoding, CR LF): into OUT, whole or not at all,
// or to standard output without it. 0 once written, else kExitFailure (said).
int WriteAnswer(const TJGdata& jg, const char* output);
