// Variant conversions (to Integer, to text, to an object) and calls through the object held.
#include "platform/automation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

#include "fakes/excel_calls.h"
#include "platform/textfile.h"

namespace platform {
namespace {

class TNothing : public TAutoObject {
public:
    Variant Invoke(const Text&, TInvokeKind, const TArguments&) override { return Variant(); }
};

TEST(VariantTest, ToIntConvertsAsTheAutomationLayerDoes) {
    struct Case {
        Variant value;
        std::optional<std::int32_t> expected;  // nothing: EOleError
    };
    const Case cases[] = {
        {std::int16_t{-4152}, -4152},
        {std::int32_t{std::numeric_limits<std::int32_t>::min()}, std::numeric_limits<std::int32_t>::min()},
        {true, -1},
        {false, 0},
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999, 2},
        {0.5, 0},
        {1.5, 2},
        {2147483647.4, 2147483647},
        {2147483647.5, std::nullopt},
        {-2147483648.5, std::numeric_limits<std::int32_t>::min()},
        {-2147483649.0, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {u"42", 42},
        {u" -17 ", -17},
        {u"+8", 8},
        {u"2147483647", 2147483647},
        {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {u"2147483648", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        {u"1.5", std::nullopt},
        {u"12a", std::nullopt},
        {u"-", std::nullopt},
        {u"", std::nullopt},
        {u"１２", std::nullopt},
        {Variant(), std::nullopt},
        {TAutoObjectPtr(std::make_shared<TNothing>()), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fakes::DescribeValue(c.value));
        if (c.expected) {
            EXPECT_EQ(c.value.ToInt(), *c.expected);
        } else {
            EXPECT_THROW(c.value.ToInt(), EOleError);
        }
    }
}

TEST(VariantTest, ToRealTakesNumbersAndBooleansOnly) {
    EXPECT_EQ(Variant(2.75).ToReal(), 2.75);
    EXPECT_EQ(Variant(std::int16_t{-4152}).ToReal(), -4152.0);
    EXPECT_EQ(Variant(std::int32_t{409}).ToReal(), 409.0);
    EXPECT_EQ(Variant(true).ToReal(), -1.0);
    for (const Variant& value : {Variant(), Variant(u"11"), Variant(TAutoObjectPtr(std::make_shared<TNothing>()))})
        EXPECT_THROW(value.ToReal(), EOleError) << fakes::DescribeValue(value);
}

TEST(VariantTest, ToTextWritesNumbersInDecimalWithAPoint) {
    struct Case {
        Variant value;
        Text expected;
    };
    const Case cases[] = {
        {Variant(), u""},
        {true, u"True"},
        {false, u"False"},
        {std::int16_t{-4152}, u"-4152"},
        {std::int32_t{1048576}, u"1048576"},
        {1.5, u"1.5"},
        {-0.25, u"-0.25"},
        {0.1 + 0.2, u"0.3"},
        {-0.0, u"0"},
        {1234567.0, u"1234567"},
        {1e20, u"1E+20"},
        {u"表作成", u"表作成"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TextToUtf8(c.expected));
        EXPECT_EQ(c.value.ToText(), c.expected);
    }
}

TEST(VariantTest, OnlyAnObjectConvertsToAnObject) {
    const auto object = std::make_shared<TNothing>();
    EXPECT_EQ(&Variant(TAutoObjectPtr(object)).AsObject(), object.get());
    EXPECT_THROW(Variant(TAutoObjectPtr(object)).ToText(), EOleError);
    for (const Variant& none : {Variant(), Variant(TAutoObjectPtr()), Variant(u"Book1"), Variant(std::int32_t{1})})
        EXPECT_THROW(none.AsObject(), EOleError);
}

// Remembers the calls it receives and answers each with the member's name.
class TEcho : public TAutoObject {
public:
    struct TCall {
        Text member;
        TInvokeKind kind;
        TArguments arguments;
        friend bool operator==(const TCall&, const TCall&) = default;
    };
    std::vector<TCall> calls;

    Variant Invoke(const Text& member, TInvokeKind kind, const TArguments& arguments) override {
        calls.push_back({member, kind, arguments});
        return member;
    }
};

TEST(VariantTest, CallsGoToTheObjectHeldOrFailAsObjectRequired) {
    const auto echo = std::make_shared<TEcho>();
    const Variant held(TAutoObjectPtr{echo});
    EXPECT_EQ(held.Get(u"Cells", {std::int32_t{5}, std::int32_t{3}}), Variant(u"Cells"));
    EXPECT_EQ(held.Get(u"Caption"), Variant(u"Caption"));
    EXPECT_EQ(held.Call(u"AutoFit"), Variant(u"AutoFit"));
    held.Put(u"Value", u"表");
    const std::vector<TEcho::TCall> expected = {
        {u"Cells", TInvokeKind::MethodOrGet, {std::int32_t{5}, std::int32_t{3}}},
        {u"Caption", TInvokeKind::MethodOrGet, {}},
        {u"AutoFit", TInvokeKind::Method, {}},
        {u"Value", TInvokeKind::PropertyPut, {u"表"}},
    };
    EXPECT_EQ(echo->calls, expected);

    for (const Variant& none : {Variant(), Variant(TAutoObjectPtr()), Variant(u"Book1")}) {
        for (const auto& call : std::initializer_list<std::function<void()>>{
                 [&] { none.Get(u"Cells", {std::int32_t{1}}); },
                 [&] { none.Call(u"Activate"); },
                 [&] { none.Put(u"Visible", true); },
             }) {
            try {
                call();
                ADD_FAILURE() << "no error for " << fakes::DescribeValue(none);
            } catch (const EOleError& error) {
                EXPECT_EQ(error.Message(), u"Object required.");
            }
        }
    }
}

TEST(EOleErrorTest, KeepsTheMessageAndGivesItAsUtf8) {
    const EOleError error(u"シートは保護されています");
    EXPECT_EQ(error.Message(), u"シートは保護されています");
    EXPECT_STREQ(error.what(), "シートは保護されています");
}

}  // namespace
}  // namespace platform
