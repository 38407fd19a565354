#pragma once
// The exchange data of one Jw_cad external transformation: everything read
// from JWC_TEMP.TXT, the attribute state, and the command lines to write back.
#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/text.h"

// Where the reader takes each field from: the record's keyword and the place
// of the token after it, counted from 1 ("4th number of "ci"" is the fifth
// token of the line). The appends fill the same fields from their parameters.

// The seven attributes every entity carries, from the attribute records
// read before it.
struct TJwwEntAttr {
    int IPNo = 0;  // indicated-point number k of the preceding "hhp<k>", 0 when none
    int LGrp = 0;  // layer group 0 to 15: the hexadecimal digit of the last "lg<g>"
    int Lay = 0;   // layer 0 to 15 within the group: the digit of the last "ly<l>"
    int Col = 0;   // colour number of the last "lc<c>"; points and marks: of "pn<c>"; texts: their style's
    int Ltp = 0;   // line type number of the last "lt<t>"
    int Wid = 0;   // line width number of the last "lw<w>"
    int Attr = 0;  // bits of "z1" to "z5": 1, 2, 4, 8, 16
};

// A line record is four numbers and no keyword: x1, y1, x2, y2.
struct TJwwEntLine {
    TJwwEntAttr att;
    int CrvNo = 0;  // polyline the segment belongs to: n for the n-th "pl" of the file, 0 when none
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// "ci cx cy cr": a circle.
struct TJwwEntCircle {
    TJwwEntAttr att;
    double cx = 0, cy = 0, cr = 0;  // centre and radius: 1st to 3rd number of "ci"
};

// "ci cx cy cr sa ea he ka": an arc.
struct TJwwEntArc {
    TJwwEntAttr att;
    double cx = 0, cy = 0, cr = 0;  // centre and radius: 1st to 3rd number of "ci"
    double sa = 0;                  // start angle: 4th number of "ci"
    double ea = 0;                  // end angle: 5th number of "ci"
    double he = 0;                  // flatness ratio, 1 for a circular arc: 6th number of "ci"
    double ka = 0;                  // tilt angle: 7th number of "ci"
};

// "ch x1 y1 x2 y2 "text" (or another text keyword): a text, with the text
// settings read before it.
struct TJwwEntText {
    TJwwEntAttr att;
    int no = 0;                     // text kind: the place 0 to 9 of its keyword in jww::kTextKeywords
    int cc = 0;                     // 0 to 8: the digit of the last "cc<d>"
    int cn = 0;                     // text style number: the number of the last "cn<s>"
    double mw = 0, mh = 0, md = 0;  // character width, height and spacing: style cn's "hcw", "hch" and
                                    // "hcd" numbers; for a style outside 1 to 10, the last "cn0"'s 1st to 3rd
    double x1 = 0, y1 = 0;          // start point: 1st and 2nd number
    double x2 = 0, y2 = 0;          // direction: 3rd and 4th number
    Text fo;                        // font name of the last font record, cn"$<name>
    Text st;                        // the text: all after the double quote
};

// "pt px py": a point.
struct TJwwEntPnt {
    TJwwEntAttr att;
    double px = 0, py = 0;  // 1st and 2nd number of "pt"
};

// "pt px py bai ang cod": a mark.
struct TJwwEntMark {
    TJwwEntAttr att;
    double px = 0, py = 0;  // position: 1st and 2nd number of "pt"
    double bai = 0;         // scale: 3rd number of "pt" (0 is written as 1)
    double ang = 0;         // angle: 4th number of "pt"
    int cod = 0;            // mark code -7 to 11: 5th number of "pt" (others are written as -3)
};

// "msg", line records, then a "cs" text: a dimension.
struct TJwwEntDim {
    TJwwEntAttr att;
    TJwwEntLine lin;  // the last line record after "msg"
    TJwwEntText txt;  // the "cs" text that ends it
};

// "BL px py nam": a block, kept but not written back.
struct TJwwEntBlk {
    TJwwEntAttr att;
    double px = 0, py = 0;  // 1st and 2nd number of "BL"
    Text nam;               // block name: 3rd token of "BL"
};

// "sl" and two, three or four corners: x1, y1, x2, y2 ... in order. A solid's
// Color is its solid colour value, a colour reference: the 1st number of the
// last "lc10", written back when the entity's colour is 10.
struct TJwwEntSld2 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntSld3 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct TJwwEntSld4 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

// "sc" or "se" cx cy cr he ka sa da fl: a solid given by a centre, with an
// integer ninth value.
struct TJwwEntSldC {
    TJwwEntAttr att;
    int Color = 0;                  // solid colour value, as for "sl"
    double cx = 0, cy = 0, cr = 0;  // centre and radius: 1st to 3rd number
    double he = 0;                  // flatness ratio, as in an arc: 4th number
    double ka = 0;                  // tilt angle: 5th number
    double sa = 0;                  // start angle: 6th number
    double da = 0;                  // angle from sa (delta): 7th number
    int fl = 0;                     // code: 8th number; written back for "sc" 0, 5, 100, -1, for "se" 0, 100
};

// "so" or "sg" cx cy cr he ka sa da ri: the fields of TJwwEntSldC, with a
// real ninth value.
struct TJwwEntSldD {
    TJwwEntAttr att;
    int Color = 0;
    double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
    double ri = 0;  // inner radius: 8th number; written back only when inside cr
};

// One entry of the order index: kind code and index into that kind's array.
struct TJwwEntNo {
    int yn = 0;  // kind code, a TJwwKind
    int no = 0;  // 0-based index into the array of that kind
};

// "hp<k>[marker] x y": indicated point k, 1 to 99.
struct TJwwIndPoint {
    bool flg = false;     // the point was given
    double x = 0, y = 0;  // 1st and 2nd number of "hp<k>"
    int sta = 0;          // marker in the keyword: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

// One buffered polyline segment.
struct TJwwPLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Text style k, 1 to 10: the k-th number of each of these header records.
struct TJwwMojisyu {
    double MjsW = 0;  // character width: "hcw"
    double MjsH = 0;  // character height: "hch"
    double MjsD = 0;  // character spacing: "hcd"
    int MjsC = 0;     // colour number: "hcc"
};

// What a store holds before any record sets it, and again after DataInit:
// the attributes, text styles, font and paper taken for a drawing whose file
// does not give them. The working attributes start with them too (S_Init).
struct TJwwStartValues {
    TJwwEntAttr att;                 // of the working state, the current attributes and the pending dimension line
    int mjs;                         // text style number
    TJwwMojisyu freeStyle;           // size and colour of the free style, style 0
    TJwwMojisyu style;               // each of the text styles 1 to 10
    std::u16string_view font;        // the font texts are written in
    int ptCol;                       // colour number of points and marks
    double zumenXsize, zumenYsize;   // the paper, A0 landscape
};

inline constexpr TJwwStartValues kJwwStart{
    .att = {.Col = 1, .Ltp = 1},
    .mjs = 1,
    .freeStyle = {.MjsW = 2.0, .MjsH = 2.0, .MjsD = 0.0, .MjsC = 1},
    .style = {.MjsW = 3.0, .MjsH = 3.0, .MjsD = 0.0, .MjsC = 2},
    .font = u"<ＭＳ ゴシック>",
    .ptCol = 1,
    .zumenXsize = 1189.0,
    .zumenYsize = 841.0,
};

// Kind codes of TJwwEntNo::yn.
enum TJwwKind : int {
    jkLine = 1,
    jkCircle,
    jkArc,
    jkText,
    jkPoint,
    jkMark,
    jkDim,
    jkBlock,
    jkSolid2,
    jkSolid3,
    jkSolid4,
    jkSolidC,
    jkSolidE,
    jkSolidO,
    jkSolidG,
    jkKindEnd,  // one past the last kind
};

// How many entity kinds the store holds.
inline constexpr int kKindCount = jkKindEnd - 1;

// The entity arrays and the order index grow in blocks of this many elements.
inline constexpr int kEntityBlock = 1000;

// Grows a block-allocated array so that it holds count elements: its length is
// always the smallest multiple of block that is at least count (new slots zeroed).
// When the array must move, it reserves four times its length: a large
// selection then moves its entities fewer times, and the room reserved costs
// no memory until it is used.
template <class T>
void GrowInBlocks(std::vector<T>& a, int count, int block) {
    if (count <= 0 || static_cast<size_t>(count) <= a.size()) return;
    const size_t length = (static_cast<size_t>(count) + block - 1) / block * block;
    if (length > a.capacity()) a.reserve(std::max(length, 4 * a.size()));
    a.resize(length);
}

class TJGdata {
public:
    TJGdata();
    virtual ~TJGdata();
    TJGdata(const TJGdata&) = delete;
    TJGdata& operator=(const TJGdata&) = delete;

    void DataInit();
    void DataFree();
    void SetEntNo(int a_yn, int a_no);
    void SetEntAttr(TJwwEntAttr& at) const;
    static void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);

    // Output buffer and file.
    void S_Init();
    void SendMem(const Text& s);
    void S_Comment(const Text& s);
    void StopJwwGaibu();
    bool SaveTempFile(const Text& fn);

    // Colour and line-type positions.
    int GetColorItems(int col) const;
    int GetLtypeItems(int ltp) const;
    static int GetColorDisp(int col);

    // Attribute commands: a line only when the attribute changes.
    void S_Area();
    void S_LGrp(int lgrp);
    void S_Lay(int lay);
    void S_Col(int col, int mode);
    void S_Ltp(int ltp, int mode);
    void S_Wid(int wid);
    void S_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
    void S_Mbs(int mbs);
    void S_Font(const Text& fnt);
    void S_PCol(int col, int mode);
    void S_SCol(int col);
    void S_SColRGB(int r, int g, int b);
    void S_Attr(int att);
    void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
    void S_Attr(int at1, int at2, int at3, int at4, int at5);

    // Entity commands: degenerate entities queue nothing.
    void S_Line(double x1, double y1, double x2, double y2);
    void S_PLineStart();
    void S_PLineEnd();
    void S_PLineReset();
    void S_PLineSet(double px1, double py1, double px2, double py2);
    void S_PLine();
    void S_Ten(double x, double y);
    void S_Mark(double x, double y, double bai, double ang, int cod);
    void S_Circle(double x, double y, double r);
    void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
    void S_Text(int no, double x1, double y1, double x2, double y2, const Text& m);
    void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
               const Text& m);
    void S_Solid2(double x1, double y1, double x2, double y2);
    void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
    void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
    void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int cod);
    void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int cod);
    void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
    void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

    // Writing stored entities back, i = index in the kind's array (a bad index
    // writes nothing). Each a-parameter overrides one attribute: layer group
    // and layer outside 0 to 15, and -1 for the others, keep the entity's own.
    void S_EntLine(int i, int a1, int a2, int a3, int a4, int a5);
    // A segment of a polyline: opens it ("pl") when cn is not its number, and
    // closes it ("#") unless the entry after position j continues it.
    void S_EntLine(int i, int j, int& cn, int a1, int a2, int a3, int a4, int a5);
    void S_EntCircle(int i, int a1, int a2, int a3, int a4, int a5);
    void S_EntArc(int i, int a1, int a2, int a3, int a4, int a5);
    void S_EntTen(int i, int a1, int a2, int a3, int a5);
    void S_EntMark(int i, int a1, int a2, int a3, int a5);
    void S_EntText(int i, int a1, int a2, int a3, int a4);
    void S_EntDim(int i, int a1, int a2, int a3, int a4, int a5, int a6, int a7);
    void S_EntSolid2(int i, int a1, int a2, int a3, int a4, int a5);
    void S_EntSolid3(int i, int a1, int a2, int a3, int a4);
    void S_EntSolid4(int i, int a1, int a2, int a3, int a4);
    void S_EntSolidC(int i, int a1, int a2, int a3, int a4);
    void S_EntSolidD(int i, int a1, int a2, int a3, int a4, int a5);
    void S_EntSolidO(int i, int a1, int a2, int a3, int a4);
    void S_EntSolidG(int i, int a1, int a2, int a3, int a4);
    // The whole selection in stored order; Escape drops the output. The second
    // form writes polylines again, each as one block after everything else.
    void S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
    void S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);

    // Working attributes for the appends below; no output line.
    void A_LGrp(int lgrp);
    void A_Lay(int lay);
    void A_Col(int col, int mode);
    void A_Ltp(int ltp, int mode);
    void A_Wid(int wid);
    void A_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
    void A_Mbs(int mbs);
    void A_Font(const Text& fnt);
    void A_PCol(int col, int mode);
    void A_SCol(int col);
    void A_SColRGB(int r, int g, int b);
    void A_Attr(int att);

    // Entities added to the store as if read; degenerate ones are refused.
    void A_Line(double ax1, double ay1, double ax2, double ay2);
    void A_Ten(double ax, double ay);
    void A_Mark(double ax, double ay, double abai, double aang, int acod);
    void A_Circle(double ax, double ay, double ar);
    void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
    void A_Text(int ano, double ax1, double ay1, double ax2, double ay2, const Text& am);
    void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
               const Text& m);
    void A_Solid2(double ax1, double ay1, double ax2, double ay2);
    void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
    void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4, double ay4);
    void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada, int acod);
    void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada, int acod);
    void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);
    void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);

    // The same appends, the new entity carrying the given attributes instead
    // of the working ones.
    void A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
    void A_Ten(TJwwEntAttr at, double ax, double ay);
    void A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, int acod);
    void A_Circle(TJwwEntAttr at, double ax, double ay, double ar);
    void A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea, double ah, double aka);
    void A_Text(TJwwEntAttr at, int ano, double ax1, double ay1, double ax2, double ay2, const Text& am);
    void A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
               double ty2, const Text& m);
    void A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
    void A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
    void A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                  double ay4);
    void A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  int acod);
    void A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  int acod);
    void A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  double ari);
    void A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  double ari);

    // Reads JWC_TEMP.TXT into the store; true when the file was loaded.
    bool OpenTempFile(const Text& fn);
    // Reads JWC_TEMP.TXT as above, but hands the entities on in batches
    // instead of keeping them all: after every few thousand entities, and at
    // the end, `take` sees the store holding those read since the batch
    // before, in file order, with the header and attribute state read so far;
    // then they are dropped. For a caller that needs only some of what a
    // large file holds. On false the batches handed on were of a failed read.
    bool OpenTempFile(const Text& fn, const std::function<void(const TJGdata&)>& take);
    // Why the last OpenTempFile failed, in one line ("no such file (...)");
    // empty after one that succeeded.
    Text TempFileError;

private:
    friend struct TJGdataInspector;  // lets the tests reach the working state and the parser

    // Every field below takes its start value in DataInit.

    // Working attribute state: the input's attribute context while reading,
    // the attributes last written while writing. The records named are those
    // the reader takes each value from.
    // Reading: no record of the kind read yet, so the next one also sets the
    // current value (the first six only); writing: not written yet.
    bool w_FlgLGrp, w_FlgLay, w_FlgCol, w_FlgLtp, w_FlgWid,
         w_FlgMjs, w_FlgMbs, w_FlgFont, w_FlgPCol, w_FlgSCol;
    int w_IPNo;                     // k of the last "hhp<k>", for the next entity only
    int w_LGrp;                     // layer group: the digit of "lg<g>"
    int w_Lay;                      // layer: the digit of "ly<l>"
    int w_Col;                      // colour number of "lc<c>"
    int w_Ltp;                      // line type number of "lt<t>"
    int w_Wid;                      // line width number of "lw<w>"
    int w_Mjs;                      // text style number of "cn<s>"
    double w_MjsW, w_MjsH, w_MjsD;  // free style's width, height, spacing: 1st to 3rd number of "cn0"
    int w_MjsC;                     // free style's colour: 4th number of "cn0"
    int w_Mbs;                      // 0 to 8: the digit of "cc<d>"
    Text w_Font;                    // font name of cn"$<name>
    int w_Attr;                     // bits of "z1" to "z5" for the next entity
    int w_CrvNo;                    // number of "pl" records read
    bool w_CrvFl;                   // a polyline is open: "pl" read; the records the reader's rules mark Ends close it
    bool w_DimFl;                   // a dimension is open: "msg" read; "#", "pl" or an entity close it
    int w_PtCol;                    // colour number of points and marks: "pn<c>"
    int w_SlCol;                    // solid colour value: 1st number of "lc10"

public:
    // Header values.
    bool MojiCode;                          // the file was read as UTF-8, and is written back in it
    double Jikukaku;                        // axis angle: 1st number of "hk"
    Text ZumenFile;                         // drawing's file name: all after "file="
    std::array<double, 16> LGrpScale;       // scale of layer group g: (g + 1)-th number of "hs"
    double ZumenXsize, ZumenYsize;          // drawing size: 1st and 2nd number of "hzs"
    std::array<TJwwMojisyu, 11> Mojisyu;    // text styles 1 to 10; slot 0 unused
    std::array<int, 357> RGB{};             // slot k: k-th number of "hrgb", 1 to 356; slot 0 unused
    bool Zusun;                             // a "bz" record was read; written back before the entities
    double AreaX1, AreaY1, AreaX2, AreaY2;  // area corners: 1st to 4th number of "hn"

    // Attributes of the first record of each kind in the file: "lg<g>",
    // "ly<l>", "lc<c>", "lt<t>", "lw<w>", "cn<s>" (with the free style of
    // "cn0"); CurFont is the first font name that is not empty.
    int CurLGrp, CurLay;
    int CurCol, CurLtp;
    int CurWid;
    int CurMjs;
    double CurMjsW, CurMjsH, CurMjsD;
    int CurMjsC;
    Text CurFont;

    // Tables and entities.
    std::vector<TJwwIndPoint> IPoints;  // 100 slots, 1 to 99 used
    int IPointN;                        // "hp<k>" records taken
    bool WidF;                          // an "lw" record was read: widths are written back
    std::vector<int> LGrpStat;          // 16: state of layer group g, 1st number of "lg<g>"
    std::vector<Text> LGrpName;         // 16: all after "lgn", for the current group
    std::vector<int> LayStat;           // 256, index = group * 16 + layer: 1st number of "ly<l>"
    std::vector<Text> LayName;          // 256, same index: all after "lyn", for the current layer

    int EntN;                       // entries of the order index
    std::vector<TJwwEntNo> EntNo;   // one entry per stored entity, in the order of storing
    int EntLineN;
    std::vector<TJwwEntLine> EntLine;
    TJwwEntLine EntSunLine;  // the pending dimension line: the last line record after "msg"
    int EntCircN;
    std::vector<TJwwEntCircle> EntCirc;
    int EntArcN;
    std::vector<TJwwEntArc> EntArc;
    int EntTextN;
    std::vector<TJwwEntText> EntText;
    int EntPntN;
    std::vector<TJwwEntPnt> EntPnt;
    int EntMarkN;
    std::vector<TJwwEntMark> EntMark;
    int EntDimN;
    std::vector<TJwwEntDim> EntDim;
    int EntBlkN;
    std::vector<TJwwEntBlk> EntBlk;
    int EntSld2N;
    std::vector<TJwwEntSld2> EntSld2;
    int EntSld3N;
    std::vector<TJwwEntSld3> EntSld3;
    int EntSld4N;
    std::vector<TJwwEntSld4> EntSld4;
    int EntSldCN;
    std::vector<TJwwEntSldC> EntSldC;  // "sc"
    int EntSldEN;
    std::vector<TJwwEntSldC> EntSldE;  // "se"
    int EntSldON;
    std::vector<TJwwEntSldD> EntSldO;  // "so"
    int EntSldGN;
    std::vector<TJwwEntSldD> EntSldG;  // "sg"
    int t_MemN;
    std::vector<Text> t_Mem;  // output command lines
    int t_PLineN;
    std::vector<TJwwPLine> t_PLine;  // polyline buffer

    // Set by the setters of the appends only: the screen colour of the colour
    // last given to A_Col, A_Mjs or A_PCol, and the solid colour value last
    // given to A_SCol or A_SColRGB.
    int aCol, aSCol;

private:
    // Appends one element of kind K by the store's protocol: index entry,
    // count + 1, block growth; returns the new element with its attributes
    // stamped from the working state.
    template <TJwwKind K>
    auto& AppendEnt();

    // Runs an append with the working attributes; when it added an element
    // of kind K, gives that element the attributes at instead.
    template <TJwwKind K, class Append>
    void AppendWithAttr(const TJwwEntAttr& at, Append append);
    // Number, cc value, style size and colour, coordinates, font and text of
    // a read or appended text, from the working text settings.
    void FillText(TJwwEntText& e, int no, double x1, double y1, double x2, double y2, const Text& st) const;
    // The values the attribute commands and the appends take alike: mode 1
    // gives a colour or line type by its position in a plain list; a width of
    // -1 and an empty or "<>" font name are the current ones, and a width
    // outside 0 to 30000 is 0.
    int ResolveCol(int col, int mode) const;
    int ResolveLtp(int ltp, int mode) const;
    int ResolveWid(int wid) const;
    Text ResolveFont(const Text& fnt) const;
    // A style number outside 0 to 10 becomes the current style, with the
    // current free size and colour when that is 0.
    void ResolveMjs(int& mjs, double& mw, double& mh, double& md, int& col, int mode) const;
    // The free style's width, height, spacing and colour into the fields that
    // hold them (the current ones or the working ones).
    static void SetFreeStyle(const TJwwMojisyu& style, double& w, double& h, double& d, int& c);

    // Reading JWC_TEMP.TXT: every line is cut into tokens, then the first rule
    // of the exchange format's rule table that accepts the line applies.
    static constexpr int TempTokSlots = 400;
    std::array<Text, TempTokSlots> TempTok;  // slots keep their storage from line to line
    int TempTokN = 0;  // tokens of the line, those beyond the slots included

    // Reads the file line by line into the store; false (with the reason in
    // TempFileError and the store at its start values) when it cannot.
    bool ReadTempFile(const Text& fn, const std::function<void(std::u16string_view)>& onLine);
    void ParseTempLine(std::u16string_view s);
    // Empties the entity arrays and the order index (their room stays).
    void DropEntities();
    // Makes room for factor times the entities of every kind held now, so
    // that the arrays of a large file grow in place instead of moving. A hint
    // only: lengths stay, and room that cannot be had is not taken.
    void ReserveEntities(double factor);
    void CutTempLine(std::u16string_view line);
    void ApplyTempRule();
    const Text& Tok(int k) const;  // empty beyond the slots
    double TokReal(int k) const;
    int TokInt(int k) const;
    // The tokens from `first` on into the given fields of e, in order: a
    // real, an integer or the text itself, as each field holds.
    template <class T, class... V>
    void TakeTokens(T& e, int first, V T::*... fields) const;
    void TakeToken(double& field, int k) const { field = TokReal(k); }
    void TakeToken(int& field, int k) const { field = TokInt(k); }
    void TakeToken(Text& field, int k) const { field = Tok(k); }
    Text TempLayerName() const;
    void EndEntityMarks();
    void EndEntity();

    // Header records.
    void ReadZumenFile();
    void ReadJikukaku();
    void ReadLGrpScale();
    void ReadZumenSize();
    void ReadMjsReal(double TJwwMojisyu::*field);
    void ReadMjsW();
    void ReadMjsH();
    void ReadMjsD();
    void ReadMjsC();
    void ReadZusun();
    void ReadArea();
    void ReadRGB();

    // Layer names, attribute, state and indicated-point records.
    void ReadLGrpName();
    void ReadLayName();
    void ReadLGrp();
    void ReadLay();
    void ReadCol();
    void ReadLtp();
    void ReadWid();
    void ReadFont();
    void ReadMjs();
    void ReadMbs();
    void ReadAttr();
    void ReadPtCol();
    void ReadCrvOpen();
    void ReadDimOpen();
    void ReadCrvDimClose();
    void ReadIPoint();
    void ReadIPNo();

    // Entity records.
    void ReadCircle();
    void ReadArc();
    void ReadTextOrDim();
    void ReadText();
    void ReadDim();
    void ReadPnt();
    void ReadMark();
    void ReadBlk();
    void ReadSolid2();
    void ReadSolid3();
    void ReadSolid4();
    void AppendSolid(int pointN, const std::array<double, 8>& xy);
    template <TJwwKind K, auto Ninth>
    void ReadCentreSolid();
    void ReadSolidC();
    void ReadSolidE();
    void ReadSolidO();
    void ReadSolidG();
    void ReadLineOrSunLine();
};

// ---------------------------------------------------------------- the entity kinds

// A kind code as a type, so that a visitor can take each kind by its own overload.
template <TJwwKind K>
using TKindTag = std::integral_constant<TJwwKind, K>;

// One entity kind of the store: its code, its count and its array.
template <TJwwKind K, int TJGdata::*Count, auto Array>
struct TEntityKind {
    static constexpr TJwwKind kind = K;
    static constexpr int TJGdata::*count = Count;
    static constexpr auto array = Array;
};

template <class... Kinds>
struct TEntityKindList {
    // Every kind once, in the order of the codes: a kind left out or out of
    // place does not compile.
    static constexpr bool InCodeOrder() {
        int code = 0;
        return sizeof...(Kinds) == kKindCount && ((Kinds::kind == ++code) && ...);
    }
    static_assert(InCodeOrder(), "the entity kinds are listed once each, in the order of TJwwKind");

    template <TJwwKind K>
    using Kind = std::tuple_element_t<K - 1, std::tuple<Kinds...>>;

    template <class Store, class F>
    static void ForEach(Store& d, F&& f) {
        (f(TKindTag<Kinds::kind>{}, d.*Kinds::count, d.*Kinds::array), ...);
    }

    template <class F>
    static void Visit(int yn, F&& f) {
        static_cast<void>(((yn == Kinds::kind && (f(TKindTag<Kinds::kind>{}), true)) || ...));
    }
};

// The one list of the store's entity kinds.
using TEntityKinds = TEntityKindList<
    TEntityKind<jkLine, &TJGdata::EntLineN, &TJGdata::EntLine>,
    TEntityKind<jkCircle, &TJGdata::EntCircN, &TJGdata::EntCirc>,
    TEntityKind<jkArc, &TJGdata::EntArcN, &TJGdata::EntArc>,
    TEntityKind<jkText, &TJGdata::EntTextN, &TJGdata::EntText>,
    TEntityKind<jkPoint, &TJGdata::EntPntN, &TJGdata::EntPnt>,
    TEntityKind<jkMark, &TJGdata::EntMarkN, &TJGdata::EntMark>,
    TEntityKind<jkDim, &TJGdata::EntDimN, &TJGdata::EntDim>,
    TEntityKind<jkBlock, &TJGdata::EntBlkN, &TJGdata::EntBlk>,
    TEntityKind<jkSolid2, &TJGdata::EntSld2N, &TJGdata::EntSld2>,
    TEntityKind<jkSolid3, &TJGdata::EntSld3N, &TJGdata::EntSld3>,
    TEntityKind<jkSolid4, &TJGdata::EntSld4N, &TJGdata::EntSld4>,
    TEntityKind<jkSolidC, &TJGdata::EntSldCN, &TJGdata::EntSldC>,
    TEntityKind<jkSolidE, &TJGdata::EntSldEN, &TJGdata::EntSldE>,
    TEntityKind<jkSolidO, &TJGdata::EntSldON, &TJGdata::EntSldO>,
    TEntityKind<jkSolidG, &TJGdata::EntSldGN, &TJGdata::EntSldG>>;

// f(kind tag, count, array) for every entity kind of d, in the order of the codes.
template <class Store, class F>
void ForEachEntityKind(Store& d, F&& f) {
    TEntityKinds::ForEach(d, f);
}

// f(kind tag) for the kind of code yn; no call for a code that names no kind.
template <class F>
void VisitKind(int yn, F&& f) {
    TEntityKinds::Visit(yn, f);
}

// The element i of an array that holds count elements, or nothing for an
// index outside it (a count set from outside may exceed the array).
template <class Vector>
auto EntityAt(Vector& entities, int count, int i) -> decltype(&entities[0]) {
    const int n = std::min(count, static_cast<int>(entities.size()));
    return i >= 0 && i < n ? &entities[static_cast<size_t>(i)] : nullptr;
}

// The element i of kind K, or nothing.
template <TJwwKind K, class Store>
auto EntityAt(Store& d, int i) {
    using Kind = TEntityKinds::Kind<K>;
    return EntityAt(d.*Kind::array, d.*Kind::count, i);
}

// f(kind tag, element) for the entity an index entry names; no call for an
// unknown kind or an index outside its array.
template <class Store, class F>
void VisitEntity(Store& d, const TJwwEntNo& en, F&& f) {
    VisitKind(en.yn, [&](auto kind) {
        if (auto* e = EntityAt<decltype(kind)::value>(d, en.no)) f(kind, *e);
    });
}

template <class T, class... V>
void TJGdata::TakeTokens(T& e, int first, V T::*... fields) const {
    int k = first;
    (TakeToken(e.*fields, k++), ...);
}

template <TJwwKind K>
auto& TJGdata::AppendEnt() {
    using Kind = TEntityKinds::Kind<K>;
    int& count = this->*Kind::count;
    auto& entities = this->*Kind::array;
    count = std::max(count, 0);  // a count set below zero from outside must not index before the array
    SetEntNo(K, count);
    ++count;
    GrowInBlocks(entities, count, kEntityBlock);
    auto& e = entities[count - 1];
    SetEntAttr(e.att);
    return e;
}
