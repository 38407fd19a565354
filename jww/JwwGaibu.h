#pragma once
// The exchange data of one Jw_cad external transformation: everything read
// from JWC_TEMP.TXT, the attribute state, and the command lines to write back.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "platform/text.h"

// The seven attributes every entity carries.
struct TJwwEntAttr {
    int IPNo = 0;  // indicated-point number from the preceding "hhp", 0 when none
    int LGrp = 0;
    int Lay = 0;
    int Col = 0;
    int Ltp = 0;
    int Wid = 0;
    int Attr = 0;  // bits of "z1" to "z5": 1, 2, 4, 8, 16
};

struct TJwwEntLine {
    TJwwEntAttr att;
    int CrvNo = 0;  // polyline the segment belongs to, 0 when none
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntCircle {
    TJwwEntAttr att;
    double cx = 0, cy = 0, cr = 0;
};

struct TJwwEntArc {
    TJwwEntAttr att;
    double cx = 0, cy = 0, cr = 0, sa = 0, ea = 0, he = 0, ka = 0;
};

struct TJwwEntText {
    TJwwEntAttr att;
    int no = 0;  // text kind 0 to 9
    int cc = 0;
    int cn = 0;  // text style number
    double mw = 0, mh = 0, md = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Text fo;  // font name
    Text st;  // the text
};

struct TJwwEntPnt {
    TJwwEntAttr att;
    double px = 0, py = 0;
};

struct TJwwEntMark {
    TJwwEntAttr att;
    double px = 0, py = 0, bai = 0, ang = 0;
    int cod = 0;
};

struct TJwwEntDim {
    TJwwEntAttr att;
    TJwwEntLine lin;
    TJwwEntText txt;
};

struct TJwwEntBlk {
    TJwwEntAttr att;
    double px = 0, py = 0;
    Text nam;
};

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

struct TJwwEntSldC {
    TJwwEntAttr att;
    int Color = 0;
    double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
    int fl = 0;
};

struct TJwwEntSldD {
    TJwwEntAttr att;
    int Color = 0;
    double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
    double ri = 0;
};

// One entry of the order index: kind code and index into that kind's array.
struct TJwwEntNo {
    int yn = 0;
    int no = 0;
};

struct TJwwIndPoint {
    bool flg = false;
    double x = 0, y = 0;
    int sta = 0;  // marker: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

struct TJwwPLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwMojisyu {
    double MjsW = 0, MjsH = 0, MjsD = 0;
    int MjsC = 0;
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
};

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
    // Why the last OpenTempFile failed, in one line ("no such file (...)");
    // empty after one that succeeded.
    Text TempFileError;

private:
    friend struct TJGdataInspector;  // lets the tests reach the working state and the parser

    // Every field below takes its start value in DataInit.

    // Working attribute state: the input's attribute context while reading,
    // the attributes last written while writing.
    bool w_FlgLGrp, w_FlgLay, w_FlgCol, w_FlgLtp, w_FlgWid,
         w_FlgMjs, w_FlgMbs, w_FlgFont, w_FlgPCol, w_FlgSCol;
    int w_IPNo;
    int w_LGrp;
    int w_Lay;
    int w_Col;
    int w_Ltp;
    int w_Wid;
    int w_Mjs;
    double w_MjsW, w_MjsH, w_MjsD;
    int w_MjsC;
    int w_Mbs;
    Text w_Font;
    int w_Attr;
    int w_CrvNo;
    bool w_CrvFl;
    bool w_DimFl;
    int w_PtCol;
    int w_SlCol;

public:
    // Header values.
    bool MojiCode;
    double Jikukaku;
    Text ZumenFile;
    std::array<double, 16> LGrpScale;
    double ZumenXsize, ZumenYsize;
    std::array<TJwwMojisyu, 11> Mojisyu;  // text styles 1 to 10; slot 0 unused
    std::array<int, 357> RGB{};              // slots 1 to 356; slot 0 unused
    bool Zusun;
    double AreaX1, AreaY1, AreaX2, AreaY2;

    // Attributes of the first record of each kind in the file.
    int CurLGrp, CurLay;
    int CurCol, CurLtp;
    int CurWid;
    int CurMjs;
    double CurMjsW, CurMjsH, CurMjsD;
    int CurMjsC;
    Text CurFont;

    // Tables and entities.
    std::vector<TJwwIndPoint> IPoints;  // 100 slots, 1 to 99 used
    int IPointN;
    bool WidF;
    std::vector<int> LGrpStat;   // 16
    std::vector<Text> LGrpName;  // 16
    std::vector<int> LayStat;    // 256, index = group * 16 + layer
    std::vector<Text> LayName;   // 256

    int EntN;
    std::vector<TJwwEntNo> EntNo;
    int EntLineN;
    std::vector<TJwwEntLine> EntLine;
    TJwwEntLine EntSunLine;  // the pending dimension line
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
    std::vector<TJwwEntSldC> EntSldC;
    int EntSldEN;
    std::vector<TJwwEntSldC> EntSldE;
    int EntSldON;
    std::vector<TJwwEntSldD> EntSldO;
    int EntSldGN;
    std::vector<TJwwEntSldD> EntSldG;
    int t_MemN;
    std::vector<Text> t_Mem;  // output command lines
    int t_PLineN;
    std::vector<TJwwPLine> t_PLine;  // polyline buffer

    int aCol, aSCol;  // screen colours of the last colour setters

private:
    // Appends one element of a kind by the store's protocol: index entry,
    // count + 1, block growth; returns the new element with its attributes
    // stamped from the working state.
    template <class T>
    T& AppendEnt(int yn, int& count, std::vector<T>& entities);

    // Runs an append with the working attributes; when it added an element,
    // gives that element the attributes at instead.
    template <class T, class Append>
    void AppendWithAttr(const TJwwEntAttr& at, const int& count, std::vector<T>& entities, Append append);
    // Number, cc value, style size and colour, coordinates, font and text of
    // a read or appended text, from the working text settings.
    void FillText(TJwwEntText& e, int no, double x1, double y1, double x2, double y2, const Text& st) const;
    // A style number outside 0 to 10 becomes the current style, with the
    // current free size and colour when that is 0.
    void ResolveMjs(int& mjs, double& mw, double& mh, double& md, int& col, int mode) const;

    // Reading JWC_TEMP.TXT: every line is cut into tokens, then the first rule
    // of the exchange format's rule table that accepts the line applies.
    static constexpr int TempTokSlots = 400;
    std::array<Text, TempTokSlots> TempTok;  // slots keep their storage from line to line
    int TempTokN = 0;  // tokens of the line, those beyond the slots included

    void ParseTempLine(std::u16string_view s);
    // Makes room for factor times the entities of every kind held now, so
    // that the arrays of a large file grow in place instead of moving. A hint
    // only: lengths stay, and room that cannot be had is not taken.
    void ReserveEntities(double factor);
    void CutTempLine(std::u16string_view line);
    void ApplyTempRule();
    const Text& Tok(int k) const;  // empty beyond the slots
    double TokReal(int k) const;
    int TokInt(int k) const;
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
    template <class T>
    void ReadCentreSolid(int yn, int& count, std::vector<T>& entities);
    void ReadSolidC();
    void ReadSolidE();
    void ReadSolidO();
    void ReadSolidG();
    void ReadLineOrSunLine();
};

template <class T>
T& TJGdata::AppendEnt(int yn, int& count, std::vector<T>& entities) {
    count = std::max(count, 0);  // a count set below zero from outside must not index before the array
    SetEntNo(yn, count);
    ++count;
    GrowInBlocks(entities, count, kEntityBlock);
    T& e = entities[count - 1];
    SetEntAttr(e.att);
    return e;
}
