// The store as JSON. The entities are written one by one as they are turned
// into JSON, so a file of a million entities never becomes one big tree.
#include "tools/jwtable/dump.h"

#include <span>

#include "tools/json/json_stream.h"

namespace {

// Writes members of the open object: each name followed by its value.
void Set(TJsonStream&) {}

template <class V, class... Rest>
void Set(TJsonStream& j, const char* key, const V& value, const Rest&... rest) {
    j.Member(key, value);
    Set(j, rest...);
}

// An object of members under a key of the open object.
template <class F>
void Object(TJsonStream& j, const char* key, F members) {
    j.Key(key);
    j.BeginObject();
    members();
    j.EndObject();
}

void Put(TJsonStream& j, const TJwwEntAttr& a) {
    Object(j, "att", [&] {
        Set(j, "IPNo", a.IPNo, "LGrp", a.LGrp, "Lay", a.Lay, "Col", a.Col, "Ltp", a.Ltp, "Wid", a.Wid, "Attr", a.Attr);
    });
}

void Put(TJsonStream& j, const TJwwEntLine& e) {
    Put(j, e.att);
    Set(j, "CrvNo", e.CrvNo, "x1", e.x1, "y1", e.y1, "x2", e.x2, "y2", e.y2);
}

void Put(TJsonStream& j, const TJwwEntCircle& e) {
    Put(j, e.att);
    Set(j, "cx", e.cx, "cy", e.cy, "cr", e.cr);
}

void Put(TJsonStream& j, const TJwwEntArc& e) {
    Put(j, e.att);
    Set(j, "cx", e.cx, "cy", e.cy, "cr", e.cr, "sa", e.sa, "ea", e.ea, "he", e.he, "ka", e.ka);
}

void Put(TJsonStream& j, const TJwwEntText& e) {
    Put(j, e.att);
    Set(j, "no", e.no, "cc", e.cc, "cn", e.cn, "mw", e.mw, "mh", e.mh, "md", e.md, "x1", e.x1, "y1", e.y1, "x2",
        e.x2, "y2", e.y2, "fo", e.fo, "st", e.st);
}

void Put(TJsonStream& j, const TJwwEntPnt& e) {
    Put(j, e.att);
    Set(j, "px", e.px, "py", e.py);
}

void Put(TJsonStream& j, const TJwwEntMark& e) {
    Put(j, e.att);
    Set(j, "px", e.px, "py", e.py, "bai", e.bai, "ang", e.ang, "cod", e.cod);
}

void Put(TJsonStream& j, const TJwwEntDim& e) {
    Put(j, e.att);
    Object(j, "lin", [&] { Put(j, e.lin); });
    Object(j, "txt", [&] { Put(j, e.txt); });
}

void Put(TJsonStream& j, const TJwwEntBlk& e) {
    Put(j, e.att);
    Set(j, "px", e.px, "py", e.py, "nam", e.nam);
}

void Put(TJsonStream& j, const TJwwEntSld2& e) {
    Put(j, e.att);
    Set(j, "Color", e.Color, "x1", e.x1, "y1", e.y1, "x2", e.x2, "y2", e.y2);
}

void Put(TJsonStream& j, const TJwwEntSld3& e) {
    Put(j, e.att);
    Set(j, "Color", e.Color, "x1", e.x1, "y1", e.y1, "x2", e.x2, "y2", e.y2, "x3", e.x3, "y3", e.y3);
}

void Put(TJsonStream& j, const TJwwEntSld4& e) {
    Put(j, e.att);
    Set(j, "Color", e.Color, "x1", e.x1, "y1", e.y1, "x2", e.x2, "y2", e.y2, "x3", e.x3, "y3", e.y3, "x4", e.x4,
        "y4", e.y4);
}

// The centre solids differ only in their ninth value.
template <class T>
void PutCentreSolid(TJsonStream& j, const T& e) {
    Put(j, e.att);
    Set(j, "Color", e.Color, "cx", e.cx, "cy", e.cy, "cr", e.cr, "he", e.he, "ka", e.ka, "sa", e.sa, "da", e.da);
}

void Put(TJsonStream& j, const TJwwEntSldC& e) {
    PutCentreSolid(j, e);
    Set(j, "fl", e.fl);
}

void Put(TJsonStream& j, const TJwwEntSldD& e) {
    PutCentreSolid(j, e);
    Set(j, "ri", e.ri);
}

// The index pair, then the record's fields. A text's own "no" (its text kind)
// would clash with the index's, so a text's record goes whole under "txt",
// as the text of a dimension does.
void PutEntity(TJsonStream& j, const TJGdata& jg, const TJwwEntNo& en) {
    j.BeginObject();
    Set(j, "yn", en.yn, "no", en.no);
    VisitEntity(jg, en, [&](auto, const auto& e) {
        if (en.yn == jkText) {
            Object(j, "txt", [&] { Put(j, e); });
        } else {
            Put(j, e);
        }
    });
    j.EndObject();
}

void PutMojisyu(TJsonStream& j, const TJGdata& jg) {
    j.Key("Mojisyu");
    j.BeginArray();
    for (int k = 1; k <= 10; ++k) {
        const TJwwMojisyu& m = jg.Mojisyu[k];
        j.BeginObject();
        Set(j, "MjsW", m.MjsW, "MjsH", m.MjsH, "MjsD", m.MjsD, "MjsC", m.MjsC);
        j.EndObject();
    }
    j.EndArray();
}

void PutIPoints(TJsonStream& j, const TJGdata& jg) {
    j.Key("IPoints");
    j.BeginArray();
    for (int k = 0; k < static_cast<int>(jg.IPoints.size()); ++k) {
        const TJwwIndPoint& p = jg.IPoints[k];
        if (!p.flg) continue;
        j.BeginObject();
        Set(j, "k", k, "x", p.x, "y", p.y, "sta", p.sta);
        j.EndObject();
    }
    j.EndArray();
}

template <class Range>
void PutArray(TJsonStream& j, const char* key, const Range& values) {
    j.Key(key);
    j.Array(values);
}

// Everything but the entities.
void PutHead(TJsonStream& j, const TJGdata& jg) {
    Set(j, "MojiCode", jg.MojiCode, "Jikukaku", jg.Jikukaku, "ZumenFile", jg.ZumenFile);
    PutArray(j, "LGrpScale", jg.LGrpScale);
    Set(j, "ZumenXsize", jg.ZumenXsize, "ZumenYsize", jg.ZumenYsize);
    PutMojisyu(j, jg);
    PutArray(j, "RGB", std::span<const int>(jg.RGB).subspan(1));
    Set(j, "Zusun", jg.Zusun, "AreaX1", jg.AreaX1, "AreaY1", jg.AreaY1, "AreaX2", jg.AreaX2, "AreaY2", jg.AreaY2,
        "CurLGrp", jg.CurLGrp, "CurLay", jg.CurLay, "CurCol", jg.CurCol, "CurLtp", jg.CurLtp, "CurWid", jg.CurWid,
        "CurMjs", jg.CurMjs, "CurMjsW", jg.CurMjsW, "CurMjsH", jg.CurMjsH, "CurMjsD", jg.CurMjsD, "CurMjsC",
        jg.CurMjsC, "CurFont", jg.CurFont, "IPointN", jg.IPointN);
    PutIPoints(j, jg);
    Set(j, "WidF", jg.WidF);
    PutArray(j, "LGrpStat", jg.LGrpStat);
    PutArray(j, "LGrpName", jg.LGrpName);
    PutArray(j, "LayStat", jg.LayStat);
    PutArray(j, "LayName", jg.LayName);
}

}  // namespace

void WriteDump(std::ostream& out, const TJGdata& jg) {
    {
        TJsonStream j(out);
        j.BeginObject();
        PutHead(j, jg);
        Object(j, "EntSunLine", [&] { Put(j, jg.EntSunLine); });
        j.Key("entities");
        j.BeginArray();
        for (int i = 0; i < jg.EntN; ++i) PutEntity(j, jg, jg.EntNo[i]);
        j.EndArray();
        j.EndObject();
    }
    out << '\n';
}
