// Variant conversions: to Integer, to text, to an object.
#include "platform/automation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/textfile.h"

namespace platform {
namespace {

class TNothing : public TAutoObject {
public:
    Variant Invoke(const Text&, TInvokeKind, const TArguments&) override { return Variant(); }
};

std::string Show(const Variant& value) {
    try {
        return TextToUtf8(value.ToText());
    } catch (const EOleError&) {
        return "(object)";
    }
}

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
        SCOPED_TRACE(Show(c.value));
        if (c.expected) {
            EXPECT_EQ(c.value.ToInt(), *c.expected);
        } else {
            EXPECT_THROW(c.value.ToInt(), EOleError);
        }
    }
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

TEST(EOleErrorTest, KeepsTheMessageAndGivesItAsUtf8) {
    const EOleError error(u"シートは保護されています");
    EXPECT_EQ(error.Message(), u"シートは保護されています");
    EXPECT_STREQ(error.what(), "シートは保護されています");
}

}  // namespace
}  // namespace platform
