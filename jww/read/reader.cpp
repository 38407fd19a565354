// Reading JWC_TEMP.TXT: the file, the tokenizer and the rule table of the
// exchange format. The records themselves are in setting_records.cpp (header,
// layers, attributes, state) and entity_records.cpp (entities).
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/MyFunc.h"
#include "jww/JwwGaibu.h"
#include "jww/format.h"
#include "platform/system.h"
#include "platform/textfile.h"

namespace {

// Watches the first mebibyte of a larger file. Once it is read, the whole
// file is taken to hold its entities at the same rate, and the store makes
// room for them: the arrays then do not move again and again as they grow.
class TGrowthSample {
public:
    explicit TGrowthSample(std::uintmax_t fileBytes) : fileBytes_(fileBytes) {}

    // Counts one line (its units and a line break); gives the file's size
    // over the part read once the sample is complete.
    std::optional<double> Take(size_t units) {
        if (done_) return std::nullopt;
        read_ += units + 1;
        if (read_ < kSampleUnits) return std::nullopt;
        done_ = true;
        if (fileBytes_ <= read_) return std::nullopt;
        return static_cast<double>(fileBytes_) / static_cast<double>(read_);
    }

private:
    static constexpr std::uintmax_t kSampleUnits = 1 << 20;
    std::uintmax_t fileBytes_;
    std::uintmax_t read_ = 0;
    bool done_ = false;
};

}  // namespace

bool TJGdata::OpenTempFile(const Text& fn) {
    TGrowthSample sample(platform::FileBytes(fn).value_or(0));
    return ReadTempFile(fn, [&](std::u16string_view line) {
        ParseTempLine(line);
        if (const std::optional<double> factor = sample.Take(line.size())) ReserveEntities(*factor);
    });
}

bool TJGdata::OpenTempFile(const Text& fn, const std::function<void(const TJGdata&)>& take) {
    // Batches this size keep the store's arrays small and their memory reused.
    constexpr int kBatchEntities = 4096;
    const auto handOn = [&] {
        take(*this);
        DropEntities();
    };
    const bool read = ReadTempFile(fn, [&](std::u16string_view line) {
        ParseTempLine(line);
        if (EntN >= kBatchEntities) handOn();
    });
    if (read) handOn();
    return read;
}

bool TJGdata::ReadTempFile(const Text& fn, const std::function<void(std::u16string_view)>& onLine) {
    MojiCode = false;
    // Lines are applied as the file is read, so a large file never sits in
    // memory whole. A file that cannot be opened, or fails halfway, leaves
    // the start values and the reason.
    platform::TextEncoding encoding = platform::TextEncoding::Ansi;
    platform::TFileError error;
    bool read = false;
    try {
        read = platform::ReadTextLines(fn, encoding, onLine, error);
    } catch (...) {
        error = platform::StoppedReading();
    }
    if (!read) {
        DataInit();
        TempFileError = platform::FileErrorText(error);
        return false;
    }
    TempFileError.clear();
    MojiCode = encoding == platform::TextEncoding::Utf8;
    return true;
}

void TJGdata::ParseTempLine(std::u16string_view s) {
    CutTempLine(s);
    if (TempTokN == 1 && TempTok[0].empty()) return;
    ApplyTempRule();
}

namespace {

bool EndsToken(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'"' || ch == u'='; }

}  // namespace

// Blanks and tabs separate tokens, runs of them count once. The first double
// quote or "=" ends the splitting: the rest of the line joins the current
// token (the quote itself dropped, the "=" kept).
void TJGdata::CutTempLine(std::u16string_view line) {
    for (int k = 0; k < std::min(TempTokN, TempTokSlots); ++k) TempTok[k].clear();
    int c = 0;
    bool filled = false;  // the current token has a character
    auto append = [&](std::u16string_view part) {
        if (c < TempTokSlots) TempTok[c].append(part);
        filled = filled || !part.empty();
    };
    size_t i = 0;
    while (i < line.size()) {
        const char16_t ch = line[i];
        if (ch == u'"') {
            append(line.substr(i + 1));
            break;
        }
        if (ch == u'=') {
            append(line.substr(i));
            break;
        }
        if (ch == u' ' || ch == u'\t') {
            if (filled && c < INT_MAX - 1) {  // the count stops short of overflowing
                ++c;
                filled = false;
            }
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < line.size() && !EndsToken(line[end])) ++end;
        append(line.substr(i, end - i));
        i = end;
    }
    TempTokN = c + 1;
}

const Text& TJGdata::Tok(int k) const {
    static const Text none;
    return k >= 0 && k < TempTokSlots ? TempTok[k] : none;
}

double TJGdata::TokReal(int k) const { return TextToReal(Tok(k)); }

int TJGdata::TokInt(int k) const { return TextToInt(Tok(k)); }

namespace {

// How a rule tests the keyword position t0. Is compares t0 with each of the
// blank-separated words of the keyword.
enum class TKeyTest { Is, StartsWith, Contains, Anything };

// The token counts a rule accepts, from min to max.
struct TTokCount {
    int min;
    int max;
};

constexpr TTokCount Any() { return {0, INT_MAX}; }
constexpr TTokCount Eq(int n) { return {n, n}; }
constexpr TTokCount AtLeast(int n) { return {n, INT_MAX}; }

// Whether the record ends an open polyline before it is read: attribute
// records and entities other than a line segment do.
enum class TPolyline { Keeps, Ends };

struct TTempRule {
    TKeyTest test;
    std::u16string_view keyword;
    TTokCount count;
    void (TJGdata::*read)();
    TPolyline polyline;
};

// Every word of a keyword begins with the keyword's first character, so a
// token that begins otherwise is turned away at once (most lines are numbers).
bool KeyMatches(const TTempRule& rule, std::u16string_view t0) {
    const bool byStart = rule.test == TKeyTest::Is || rule.test == TKeyTest::StartsWith;
    if (byStart && (t0.empty() || t0[0] != rule.keyword[0])) return false;
    switch (rule.test) {
        case TKeyTest::Is: return jww::WordPlace(rule.keyword, t0) >= 0;
        case TKeyTest::StartsWith: return t0.starts_with(rule.keyword);
        case TKeyTest::Contains: return t0.find(rule.keyword) != std::u16string_view::npos;
        case TKeyTest::Anything: return true;
    }
    return false;
}

}  // namespace

// The rules are tried from top to bottom; the first whose keyword test and
// token count both hold reads the line. A known keyword with a count that
// fits none of its rules falls through to the later ones, so four tokens of
// anything make a line segment. Keywords are case-sensitive.
void TJGdata::ApplyTempRule() {
    using enum TKeyTest;
    using enum TPolyline;
    static constexpr TTempRule rules[] = {
        {Contains,   u"file=", Any(),       &TJGdata::ReadZumenFile,        Keeps},
        {Is,         u"hk",    AtLeast(2),  &TJGdata::ReadJikukaku,         Keeps},
        {Is,         u"hs",    AtLeast(17), &TJGdata::ReadLGrpScale,        Keeps},
        {Is,         u"hzs",   AtLeast(3),  &TJGdata::ReadZumenSize,        Keeps},
        {Is,         u"hcw",   AtLeast(11), &TJGdata::ReadMjsW,             Keeps},
        {Is,         u"hch",   AtLeast(11), &TJGdata::ReadMjsH,             Keeps},
        {Is,         u"hcd",   AtLeast(11), &TJGdata::ReadMjsD,             Keeps},
        {Is,         u"hcc",   AtLeast(11), &TJGdata::ReadMjsC,             Keeps},
        {Is,         u"bz",    Any(),       &TJGdata::ReadZusun,            Keeps},
        {Is,         u"hn",    AtLeast(5),  &TJGdata::ReadArea,             Keeps},
        {Is,         u"hrgb",  AtLeast(9),  &TJGdata::ReadRGB,              Keeps},
        {StartsWith, u"lgn",   Any(),       &TJGdata::ReadLGrpName,         Keeps},
        {StartsWith, u"lyn",   Any(),       &TJGdata::ReadLayName,          Keeps},
        {StartsWith, u"lg",    Any(),       &TJGdata::ReadLGrp,             Ends},
        {StartsWith, u"ly",    Any(),       &TJGdata::ReadLay,              Ends},
        {StartsWith, u"lc",    Any(),       &TJGdata::ReadCol,              Ends},
        {StartsWith, u"lt",    Any(),       &TJGdata::ReadLtp,              Ends},
        {StartsWith, u"lw",    Any(),       &TJGdata::ReadWid,              Ends},
        {StartsWith, u"cn$",   Any(),       &TJGdata::ReadFont,             Ends},
        {StartsWith, u"cn",    Any(),       &TJGdata::ReadMjs,              Ends},
        {StartsWith, u"cc",    Any(),       &TJGdata::ReadMbs,              Ends},
        {Is,         u"z1 z2 z3 z4 z5", Any(), &TJGdata::ReadAttr,          Keeps},
        {StartsWith, u"pn",    Any(),       &TJGdata::ReadPtCol,            Ends},
        {Is,         u"pl",    Any(),       &TJGdata::ReadCrvOpen,          Keeps},
        {Is,         u"msg",   Any(),       &TJGdata::ReadDimOpen,          Ends},
        {Is,         u"#",     Any(),       &TJGdata::ReadCrvDimClose,      Ends},
        {StartsWith, u"hp",    AtLeast(3),  &TJGdata::ReadIPoint,           Keeps},
        {StartsWith, u"hhp",   Any(),       &TJGdata::ReadIPNo,             Keeps},
        {Is,         u"ci",    Eq(4),       &TJGdata::ReadCircle,           Ends},
        {Is,         u"ci",    AtLeast(8),  &TJGdata::ReadArc,              Ends},
        {Is,         jww::kTextKeywords, AtLeast(6), &TJGdata::ReadTextOrDim, Ends},
        {Is,         u"pt",    Eq(3),       &TJGdata::ReadPnt,              Ends},
        {Is,         u"pt",    AtLeast(6),  &TJGdata::ReadMark,             Ends},
        {Is,         u"BL",    AtLeast(4),  &TJGdata::ReadBlk,              Ends},
        {Is,         u"sl",    Eq(5),       &TJGdata::ReadSolid2,           Ends},
        {Is,         u"sl",    Eq(7),       &TJGdata::ReadSolid3,           Ends},
        {Is,         u"sl",    AtLeast(9),  &TJGdata::ReadSolid4,           Ends},
        {Is,         u"sc",    AtLeast(9),  &TJGdata::ReadSolidC,           Ends},
        {Is,         u"se",    AtLeast(9),  &TJGdata::ReadSolidE,           Ends},
        {Is,         u"so",    AtLeast(9),  &TJGdata::ReadSolidO,           Ends},
        {Is,         u"sg",    AtLeast(9),  &TJGdata::ReadSolidG,           Ends},
        {Anything,   u"",      Eq(4),       &TJGdata::ReadLineOrSunLine,    Keeps},
    };
    const std::u16string_view t0 = TempTok[0];
    for (const TTempRule& rule : rules) {
        if (TempTokN < rule.count.min || TempTokN > rule.count.max) continue;
        if (!KeyMatches(rule, t0)) continue;
        if (rule.polyline == Ends) w_CrvFl = false;
        (this->*rule.read)();
        return;
    }
}
