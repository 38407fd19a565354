// The store as JSON. The entities are written one by one as they are turned
// into JSON, so a file of a million entities never becomes one big tree.
#include "tools/jwtable/dump.h"

#include <array>

#include <nlohmann/json.hpp>

#include "platform/textfile.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Utf8(const Text& s) { return platform::TextToUtf8(s); }

// Compact, and a broken character in a text never stops the dump.
std::string Dumped(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Sets members of j by name. An object used again for the next entity of the
// same kind already has the keys in place: only the values change, which
// spares building a fresh tree for each of a million entities.
void Set(Json&) {}

template <class V, class... Rest>
void Set(Json& j, const char* key, const V& value, const Rest&... rest) {
    j[key] = value;
    Set(j, rest...);
}

void Put(Json& j, const TJwwEntAttr& a) {
    Set(j, "IPNo", a.IPNo, "LGrp", a.LGrp, "Lay", a.Lay, "Col", a.Col, "Ltp", a.Ltp, "Wid", a.Wid, "Attr", a.Attr);
}

void Put(Json& j, const TJwwEntLine& e) {
    Put(j["att"], e.att);
    Set(j, "CrvNo", e.CrvNo, "x1", e.x1, "y1", e.y1, "x2", e.x2, "y2", e.y2);
}

void Put(Json& j, const TJwwEntCircle& e) {
    Put(j["att"], e.att);
    Set(j, "cx", e.cx, "cy", e.cy, "cr", e.cr);
}

void Put(Json& j, const TJwwEntArc& e) {
    Put(j["att"], e.att);
    Set(j, "cx", e.cx, "cy", e.cy, "cr", e.cr, "sa", e.sa, "ea", e.ea, "he", e.he, "ka", e.ka);
}

void Put(Json& j, const TJwwEntText& e) {
    Put(j["att"], e.att);
    Set(j, "no", e.no, "cc", e.cc, "cn", e.cn, "mw", e.mw, "mh", e.mh, "md", e.md, "x1", e.x1, "y1", e.y1, "x2",
        e.x2, "y2", e.y2, "fo", Utf8(e.fo), "st", Utf8(e.st));
}

void Put(Json& j, const TJwwEntPnt& e) {
    Put(j["att"], e.att);
    Set(j, "px", e.px, "py", e.py);
}

void Put(Json& j, const TJwwEntMark& e) {
    Put(j["att"], e.att);
    Set(j, "px", e.px, "py", e.py, "bai", e.bai, "ang", e.ang, "cod", e.cod);
}

void Put(Json& j, const TJwwEntDim& e) {
    Put(j["att"], e.att);
    Put(j["lin"], e.lin);
    Put(j["txt"], e.txt);
}

void Put(Json& j, const TJwwEntBlk& e) {
    Put(j["att"], e.att);
    Set(j, "px", e.px, "py", e.py, "nam", Utf8(e.nam));
}

void Put(Json& j, const TJwwEntSld2& e) {
    Put(j["att"], e.att);
    Set(j, "Color", e.Color, "x1", e.x1, "y1", e.y1, "x2", e.x2, "y2", e.y2);
}

void Put(Json& j, const TJwwEntSld3& e) {
    Put(j["att"], e.att);
    Set(j, "Color", e.Color, "x1", e.x1, "y1", e.y1, "x2", e.x2, "y2", e.y2, "x3", e.x3, "y3", e.y3);
}

void Put(Json& j, const TJwwEntSld4& e) {
    Put(j["att"], e.att);
    Set(j, "Color", e.Color, "x1", e.x1, "y1", e.y1, "x2", e.x2, "y2", e.y2, "x3", e.x3, "y3", e.y3, "x4", e.x4,
        "y4", e.y4);
}

// The centre solids differ only in their ninth value.
template <class T>
void PutCentreSolid(Json& j, const T& e) {
    Put(j["att"], e.att);
    Set(j, "Color", e.Color, "cx", e.cx, "cy", e.cy, "cr", e.cr, "he", e.he, "ka", e.ka, "sa", e.sa, "da", e.da);
}

void Put(Json& j, const TJwwEntSldC& e) {
    PutCentreSolid(j, e);
    Set(j, "fl", e.fl);
}

void Put(Json& j, const TJwwEntSldD& e) {
    PutCentreSolid(j, e);
    Set(j, "ri", e.ri);
}

// The record an index entry names.
void PutRecord(Json& j, const TJGdata& jg, const TJwwEntNo& en) {
    VisitEntity(jg, en, [&](auto, const auto& e) { Put(j, e); });
}

// The index pair, then the record's fields. A text's own "no" (its text kind)
// would clash with the index's, so a text's record goes whole under "txt",
// as the text of a dimension does.
void PutEntity(Json& j, const TJGdata& jg, const TJwwEntNo& en) {
    Set(j, "yn", en.yn, "no", en.no);
    PutRecord(en.yn == jkText ? j["txt"] : j, jg, en);
}

Json TextsJson(const std::vector<Text>& texts) {
    Json j = Json::array();
    for (const Text& t : texts) j.push_back(Utf8(t));
    return j;
}

Json MojisyuJson(const TJGdata& jg) {
    Json j = Json::array();
    for (int k = 1; k <= 10; ++k) {
        const TJwwMojisyu& m = jg.Mojisyu[k];
        j.push_back({{"MjsW", m.MjsW}, {"MjsH", m.MjsH}, {"MjsD", m.MjsD}, {"MjsC", m.MjsC}});
    }
    return j;
}

Json IPointsJson(const TJGdata& jg) {
    Json j = Json::array();
    for (int k = 0; k < static_cast<int>(jg.IPoints.size()); ++k) {
        const TJwwIndPoint& p = jg.IPoints[k];
        if (p.flg) j.push_back({{"k", k}, {"x", p.x}, {"y", p.y}, {"sta", p.sta}});
    }
    return j;
}

// Everything but the entities.
Json HeadJson(const TJGdata& jg) {
    return {
        {"MojiCode", jg.MojiCode},
        {"Jikukaku", jg.Jikukaku},
        {"ZumenFile", Utf8(jg.ZumenFile)},
        {"LGrpScale", jg.LGrpScale},
        {"ZumenXsize", jg.ZumenXsize},
        {"ZumenYsize", jg.ZumenYsize},
        {"Mojisyu", MojisyuJson(jg)},
        {"RGB", std::vector<int>(jg.RGB.begin() + 1, jg.RGB.end())},
        {"Zusun", jg.Zusun},
        {"AreaX1", jg.AreaX1},
        {"AreaY1", jg.AreaY1},
        {"AreaX2", jg.AreaX2},
        {"AreaY2", jg.AreaY2},
        {"CurLGrp", jg.CurLGrp},
        {"CurLay", jg.CurLay},
        {"CurCol", jg.CurCol},
        {"CurLtp", jg.CurLtp},
        {"CurWid", jg.CurWid},
        {"CurMjs", jg.CurMjs},
        {"CurMjsW", jg.CurMjsW},
        {"CurMjsH", jg.CurMjsH},
        {"CurMjsD", jg.CurMjsD},
        {"CurMjsC", jg.CurMjsC},
        {"CurFont", Utf8(jg.CurFont)},
        {"IPointN", jg.IPointN},
        {"IPoints", IPointsJson(jg)},
        {"WidF", jg.WidF},
        {"LGrpStat", jg.LGrpStat},
        {"LGrpName", TextsJson(jg.LGrpName)},
        {"LayStat", jg.LayStat},
        {"LayName", TextsJson(jg.LayName)},
    };
}

}  // namespace

void WriteDump(std::ostream& out, const TJGdata& jg) {
    Json head = HeadJson(jg);
    Put(head["EntSunLine"], jg.EntSunLine);
    out << '{';
    for (auto it = head.begin(); it != head.end(); ++it) out << Dumped(it.key()) << ':' << Dumped(*it) << ',';
    out << "\"entities\":[";
    std::array<Json, jkKindEnd> byKind;  // one object per kind code, used again and again
    for (int i = 0; i < jg.EntN; ++i) {
        const TJwwEntNo& en = jg.EntNo[i];
        Json& j = byKind.at(en.yn);
        PutEntity(j, jg, en);
        out << (i ? "," : "") << Dumped(j);
    }
    out << "]}\n";
}
