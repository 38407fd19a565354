// The tools' JSON writer: commas where they belong, every string escaped the
// way JSON asks, numbers JSON can hold.
#include "tools/json/json_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(JsonStream, CommasBetweenMembersAndItemsOfNestedValues) {
    const std::string text = JsonText([](TJsonStream& json) {
        json.BeginObject();
        json.Member("a", 1);
        json.Key("b");
        json.BeginArray();
        json.Value(true);
        json.BeginObject();
        json.EndObject();
        json.Array(std::vector<int>{});
        json.Null();
        json.EndArray();
        json.Member("c", "x");
        json.EndObject();
    });
    EXPECT_EQ(text, R"({"a":1,"b":[true,{},[],null],"c":"x"})");
}

TEST(JsonStream, StringsAndNumbers) {
    const struct {
        const char* what;
        void (*write)(TJsonStream&);
        std::string json;
    } cases[] = {
        {"quote and backslash", [](TJsonStream& j) { j.Value(R"(a"b\c)"); }, R"("a\"b\\c")"},
        {"the named controls", [](TJsonStream& j) { j.Value("\b\f\n\r\t"); }, R"("\b\f\n\r\t")"},
        {"other controls", [](TJsonStream& j) { j.Value(std::string_view("\0\x01\x1f\x7f", 4)); },
         "\"\\u0000\\u0001\\u001f\x7f\""},
        {"text as UTF-8", [](TJsonStream& j) { j.Value(Text(u"表\U0001F600")); }, "\"表\U0001F600\""},
        {"a lone surrogate", [](TJsonStream& j) { j.Value(Text(u"a\xD800")); }, "\"a\uFFFD\""},
        {"a key", [](TJsonStream& j) { j.BeginObject(); j.Member("k\"", 2); j.EndObject(); }, R"({"k\"":2})"},
        {"a wide integer", [](TJsonStream& j) { j.Value(std::int64_t{1} << 40); }, "1099511627776"},
        {"a whole real", [](TJsonStream& j) { j.Value(-5000.0); }, "-5000.0"},
        {"a real", [](TJsonStream& j) { j.Value(0.1); }, "0.1"},
        {"a large real", [](TJsonStream& j) { j.Value(1e300); }, "1e+300"},
        {"not a number", [](TJsonStream& j) { j.Value(std::nan("")); }, "null"},
        {"infinity", [](TJsonStream& j) { j.Value(std::numeric_limits<double>::infinity()); }, "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonText(c.write), c.json) << c.what;
}

}  // namespace
