#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/temp_folder.h"

namespace platform {
namespace {

using namespace std::string_literals;
using Lines = std::vector<Text>;

constexpr char16_t kBad = u'\uFFFD';

std::string Bytes(std::u8string_view text) { return std::string(text.begin(), text.end()); }

std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

std::string Show(const Text& text) { return TextToUtf8(text); }

using TextFileTest = TTempFolderTest;

TEST(TextFileDecodeTest, TakesEncodingFromMarkAndSplitsLines) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"empty file", "", {}, TextEncoding::Ansi},
        {"CR LF", "a\r\nb\r\n", {u"a", u"b"}, TextEncoding::Ansi},
        {"lone CR", "a\rb\r", {u"a", u"b"}, TextEncoding::Ansi},
        {"lone LF", "a\nb\n", {u"a", u"b"}, TextEncoding::Ansi},
        {"mixed", "a\r\nb\rc\nd", {u"a", u"b", u"c", u"d"}, TextEncoding::Ansi},
        {"LF CR, LF LF and CR CR are two breaks each", "a\n\rb\n\nc\r\rd",
         {u"a", u"", u"b", u"", u"c", u"", u"d"}, TextEncoding::Ansi},
        {"blank lines kept, final break adds none", "\r\n\r\nx\r\n\r\n", {u"", u"", u"x", u""},
         TextEncoding::Ansi},
        {"no final break", "a\r\nlast", {u"a", u"last"}, TextEncoding::Ansi},
        {"UTF-8 mark only", "\xEF\xBB\xBF", {}, TextEncoding::Utf8},
        {"UTF-8", "\xEF\xBB\xBF" + Bytes(u8"表計算\r\nｔｒｕｅ 😀\n"), {u"表計算", u"ｔｒｕｅ 😀"},
         TextEncoding::Utf8},
        {"UTF-8 bad byte keeps the rest", "\xEF\xBB\xBF" "a\xFF" "b\r\nc", {u"a\uFFFDb", u"c"},
         TextEncoding::Utf8},
        {"UTF-16 LE", "\xFF\xFE" "A\0\r\0\n\0\x68\x88"s, {u"A", u"表"}, TextEncoding::Utf16LE},
        {"UTF-16 BE", "\xFE\xFF" "\0A\0\r\x88\x68"s, {u"A", u"表"}, TextEncoding::Utf16BE},
        {"UTF-16 LE breaks", "\xFF\xFE" + Utf16Bytes(u"a\r\nb\rc\nd\r\n", false),
         {u"a", u"b", u"c", u"d"}, TextEncoding::Utf16LE},
        {"UTF-16 BE pair, lone surrogate, odd byte",
         "\xFE\xFF" + Utf16Bytes(u"😀\xD800" u"b", true) + "\x41", {u"😀\xD800" u"b\uFFFD"},
         TextEncoding::Utf16BE},
        {"ANSI Japanese with trail byte 5C", "\x95\x5C\x8C\x76\x8E\x5A\r\n\x83\x5C\x94\x5C\\\xB1\n",
         {u"表計算", u"ソ能\\ｱ"}, TextEncoding::Ansi},
        {"ANSI bad lead byte keeps the break", "\x81\nb", {u"\uFFFD", u"b"}, TextEncoding::Ansi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextFileContent content = DecodeTextFile(c.bytes);
        EXPECT_EQ(content.lines, c.lines);
        EXPECT_EQ(content.encoding, c.encoding);
    }
}

// Each broken sequence gives one U+FFFD for its longest valid beginning, and
// decoding goes on at the byte that broke it.
TEST(TextFileUtf8Test, DecodesBrokenSequencesAndKeepsTheRest) {
    struct Case {
        std::string bytes;
        Text text;
    };
    const Case cases[] = {
        {"a\x80" "b", u"a\uFFFDb"},                          // lone continuation byte
        {"\xC3", Text{kBad}},                                // cut at the end
        {"\xE8\xA1" "x\xE8\xA1\xA8", Text{kBad} + u"x表"},   // cut before the third byte
        {"\xF0\x9F\x98" "z", Text{kBad} + u"z"},             // cut before the fourth byte
        {"\xC0\xAF", Text(2, kBad)},                         // overlong form
        {"\xE0\x80\xAF", Text(3, kBad)},                     // overlong form
        {"\xED\xA0\x80", Text(3, kBad)},                     // encoded surrogate
        {"\xF4\x90\x80\x80", Text(4, kBad)},                 // past U+10FFFF
        {"\xFE\xFF" "ok", Text(2, kBad) + u"ok"},            // never valid
        {"\xC3\xA9\xE8\xA1\xA8\xF0\x9F\x98\x80", u"é表😀"},  // valid 2, 3 and 4 bytes
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},                 // highest code point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(Utf8ToText(c.bytes), c.text);
    }
}

TEST(TextFileUtf8Test, EncodesPairsAndReplacesLoneSurrogates) {
    EXPECT_EQ(TextToUtf8(u"aé表😀"), "a\xC3\xA9\xE8\xA1\xA8\xF0\x9F\x98\x80");
    EXPECT_EQ(TextToUtf8(Text{u'a', u'\xD800', u'b', u'\xDC00'}), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_EQ(TextToUtf8(u""), "");
}

TEST(TextFileAnsiTest, ConvertsCodePage932BothWays) {
    struct Case {
        Text text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"表", "\x95\x5C"},
        {u"ソ能表示", "\x83\x5C\x94\x5C\x95\x5C\x8E\xA6"},
        {u"ｱｲｳ", "\xB1\xB2\xB3"},
        {u"a\\b~", "a\\b~"},
        {u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.text));
        EXPECT_EQ(TextToAnsi(c.text), c.bytes);
        EXPECT_EQ(AnsiToText(c.bytes), c.text);
    }
}

TEST(TextFileAnsiTest, MarksWhatTheCodePageLacks) {
    // One '?' per UTF-16 unit, as Windows writes them.
    EXPECT_EQ(TextToAnsi(u"a한b"), "a?b");
    EXPECT_EQ(TextToAnsi(u"表😀"), "\x95\x5C??");
    EXPECT_EQ(TextToAnsi(Text{u'\xD800', u'x'}), "?x");
    EXPECT_EQ(AnsiToText("a\x81 b"), u"a\uFFFD b");  // lead byte without a trail byte
    EXPECT_EQ(AnsiToText("\x95\x5C\x81"), u"表\uFFFD");  // cut at the end
}

TEST(TextFileEncodeTest, EndsEveryLineWithCrLf) {
    struct Case {
        const char* name;
        Lines lines;
        TextEncoding encoding;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-8, nothing", {}, TextEncoding::Utf8, "\xEF\xBB\xBF"},
        {"ANSI, nothing", {}, TextEncoding::Ansi, ""},
        {"UTF-8", {u"表", u"", u"a😀"}, TextEncoding::Utf8,
         "\xEF\xBB\xBF\xE8\xA1\xA8\r\n\r\na\xF0\x9F\x98\x80\r\n"},
        {"ANSI", {u"表", u"", u"a"}, TextEncoding::Ansi, "\x95\x5C\r\n\r\na\r\n"},
        {"ANSI lacks Hangul", {u"a한", u"ｱ"}, TextEncoding::Ansi, "a?\r\n\xB1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeTextFile(c.lines, c.encoding), c.bytes);
    }
}

TEST_F(TextFileTest, SavesAndLoadsUnderAJapaneseName) {
    const Lines lines = {u"表計算", u"", u"ｔｒｕｅ"};
    struct Case {
        TextEncoding encoding;
        std::string bytes;
    };
    const Case cases[] = {
        {TextEncoding::Utf8, "\xEF\xBB\xBF" + Bytes(u8"表計算\r\n\r\nｔｒｕｅ\r\n")},
        {TextEncoding::Ansi, "\x95\x5C\x8C\x76\x8E\x5A\r\n\r\n\x82\x94\x82\x92\x82\x95\x82\x85\r\n"},
    };
    const Text name = InFolder(u"表計算_設定.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.encoding));
        ASSERT_TRUE(SaveTextFile(name, lines, c.encoding))
            << "cannot make a Japanese file name here (under Wine the ja_JP.UTF-8 locale must exist)";
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(name, bytes));
        EXPECT_EQ(bytes, c.bytes);
        TextFileContent content;
        ASSERT_TRUE(LoadTextFile(name, content));
        EXPECT_EQ(content.lines, lines);
        EXPECT_EQ(content.encoding, c.encoding);
    }
    // The name reached the file system intact.
    const std::filesystem::directory_iterator entries(folder_);
    ASSERT_NE(entries, std::filesystem::directory_iterator());
    EXPECT_EQ(entries->path().filename().u16string(), u"表計算_設定.txt");
}

TEST_F(TextFileTest, SavingReplacesTheWholeFile) {
    const Text name = InFolder(u"a.txt");
    ASSERT_TRUE(WriteFileBytes(name, std::string(1000, 'x')));
    ASSERT_TRUE(SaveTextFile(name, Lines{u"hq"}, TextEncoding::Ansi));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(name, bytes));
    EXPECT_EQ(bytes, "hq\r\n");
}

TEST_F(TextFileTest, FailsWhereNoFileCanBeWritten) {
    const Text names[] = {
        InFolder(u"missing folder/a.txt"),
        folder_.u16string(),  // a folder
        InFolder(u"a") + u'\0' + u"b.txt",
    };
    for (const Text& name : names) {
        SCOPED_TRACE(Show(name));
        EXPECT_FALSE(SaveTextFile(name, Lines{u"a"}, TextEncoding::Utf8));
        EXPECT_FALSE(WriteFileBytes(name, "a"));
    }
}

TEST_F(TextFileTest, FailsWhereNoFileCanBeRead) {
    ASSERT_TRUE(WriteFileBytes(InFolder(u"a"), "x"));
    const Text names[] = {
        InFolder(u"missing.txt"),
        Text(),
        folder_.u16string(),  // a folder
        InFolder(u"a") + u'\0' + u"b.txt",  // names "a" only up to the NUL
    };
    for (const Text& name : names) {
        SCOPED_TRACE(Show(name));
        TextFileContent content{{u"old"}, TextEncoding::Utf8};
        EXPECT_FALSE(LoadTextFile(name, content));
        EXPECT_TRUE(content.lines.empty());
        EXPECT_EQ(content.encoding, TextEncoding::Ansi);
        std::string bytes = "old";
        EXPECT_FALSE(ReadFileBytes(name, bytes));
        EXPECT_TRUE(bytes.empty());
    }
}

TEST_F(TextFileTest, LoadsAnAnsiFileWrittenByAnotherProgram) {
    const Text name = InFolder(u"JWC_TEMP.TXT");
    ASSERT_TRUE(WriteFileBytes(name, "hd\r\nch 0 0 1 0 \"\x95\x5C\x8E\xA6\r\n"));
    TextFileContent content;
    ASSERT_TRUE(LoadTextFile(name, content));
    EXPECT_EQ(content.lines, (Lines{u"hd", u"ch 0 0 1 0 \"表示"}));
    EXPECT_EQ(content.encoding, TextEncoding::Ansi);
}

TEST_F(TextFileTest, ReadsLineByLineAsLoadingWhole) {
    // Files of a few pieces (a piece is 64 KiB), with a CR LF and a
    // double-byte character each cut by a piece border, in every encoding.
    constexpr std::size_t kPiece = 1 << 16;
    std::mt19937 random(7);
    const std::string words[] = {"ci 1 2 3", "\x95\x5C", "", "ch 0 0 1 0 \"\x83\x65\x83\x4C", "\xFF\x81"};
    const std::string breaks[] = {"\r\n", "\r", "\n"};
    std::string ansi;
    while (ansi.size() < 3 * kPiece) {
        if (ansi.size() < kPiece - 1 && ansi.size() + 40 > kPiece - 1) {
            ansi.resize(kPiece - 1, 'x');
            ansi += "\r\n";  // CR at the end of the first piece, LF at the start of the second
        }
        if (ansi.size() < 2 * kPiece - 1 && ansi.size() + 40 > 2 * kPiece - 1) {
            ansi.resize(2 * kPiece - 1, 'y');
            ansi += "\x95\x5C";  // lead byte ends the second piece
        }
        ansi += words[random() % 5] + breaks[random() % 3];
    }
    const TextFileContent whole = DecodeTextFile(ansi);
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"ANSI", ansi, TextEncoding::Ansi},
        {"UTF-8", EncodeTextFile(whole.lines, TextEncoding::Utf8), TextEncoding::Utf8},
        {"UTF-16", "\xFF\xFE" + Utf16Bytes(AnsiToText(ansi), false), TextEncoding::Utf16LE},
    };
    for (const Case& c : cases) {
        const Text name = InFolder(u"big.txt");
        ASSERT_TRUE(WriteFileBytes(name, c.bytes));
        TextFileContent loaded;
        ASSERT_TRUE(LoadTextFile(name, loaded));
        Lines streamed;
        TextEncoding encoding = TextEncoding::Ansi;
        TFileError error;
        ASSERT_TRUE(ReadTextLines(name, encoding, [&](std::u16string_view line) { streamed.emplace_back(line); },
                                  error));
        EXPECT_EQ(encoding, c.encoding) << c.name;
        EXPECT_EQ(streamed, loaded.lines) << c.name;
        EXPECT_EQ(streamed.size(), whole.lines.size()) << c.name;
    }
    TextEncoding encoding;
    TFileError error;
    EXPECT_FALSE(ReadTextLines(InFolder(u"missing.txt"), encoding, [](std::u16string_view) {}, error));
    EXPECT_EQ(error.kind, TFileErrorKind::Missing);
}

}  // namespace
}  // namespace platform
