// The COM client against objects served through IDispatch in this process:
// values keep their types both ways, objects nest, errors keep their
// messages, and each object looks a member name up once.
#include "platform/win32/automation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <windows.h>
#include <oaidl.h>

#include "excel/excel_constants.h"
#include "fakes/excel.h"
#include "platform/textfile.h"
#include "platform/win32/com_object.h"
#include "platform/win32/com_owners.h"
#include "platform/win32/com_variant.h"
#include "platform/win32/dispatch_server.h"
#include "tests/support/variant_print.h"

namespace platform {
namespace {

using fakes::DescribeValue;
using fakes::TExcelSheet;
using fakes::TMemoryExcel;

Variant I2(std::int16_t n) { return n; }
Variant I4(std::int32_t n) { return n; }

// Answers every call with its first argument and keeps what it was given.
class TEcho : public TAutoObject {
public:
    struct TReceived {
        Text member;
        TInvokeKind kind;
        TArguments arguments;
    };
    std::vector<TReceived> received;

    Variant Invoke(const Text& member, TInvokeKind kind, const TArguments& arguments) override {
        received.push_back({member, kind, arguments});
        return arguments.empty() ? Variant() : arguments[0];
    }
};

// Passes calls on to another IDispatch; counts the name look-ups and keeps
// how the last call came.
class TWatchingDispatch final : public TComObject<IDispatch, IID_IDispatch> {
public:
    explicit TWatchingDispatch(TComRef<IDispatch> inner) : inner_(std::move(inner)) {}

    int lookups = 0;
    WORD flags = 0;
    std::vector<VARTYPE> types;  // of rgvarg, in its order
    std::vector<DISPID> named;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return inner_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT n, LCID locale, ITypeInfo** info) override {
        return inner_->GetTypeInfo(n, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        ++lookups;
        return inner_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD callFlags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override {
        flags = callFlags;
        types.clear();
        for (UINT i = 0; i < parameters->cArgs; ++i) types.push_back(V_VT(&parameters->rgvarg[i]));
        named.assign(parameters->rgdispidNamedArgs, parameters->rgdispidNamedArgs + parameters->cNamedArgs);
        return inner_->Invoke(id, iid, locale, callFlags, parameters, result, exception, badArgument);
    }

private:
    TComRef<IDispatch> inner_;
};

// Two rows of three: texts, an empty cell, a number.
TVariantArray Block() {
    TVariantArray block(2, 3);
    block.At(0, 0) = u"品名";
    block.At(0, 2) = u"1,234";
    block.At(1, 0) = I4(7);
    block.At(1, 1) = u"二\n行";
    block.At(1, 2) = u"𠮷";
    return block;
}

class ComAutomationTest : public testing::Test {
protected:
    // Made first and destroyed last: every object below is released before COM goes.
    TComAutomation com;
    TMemoryExcel excel;

    // The object as a COM client reaches it: through IDispatch.
    static TAutoObjectPtr Served(TAutoObjectPtr object) {
        return DispatchObject(ServeAsDispatch(std::move(object)).Get());
    }
};

TEST_F(ComAutomationTest, ValuesCrossBothWaysWithTheirTypes) {
    const TAutoObjectPtr echo = Served(std::make_shared<TEcho>());
    struct Case {
        Variant value;
        Variant expected;
    };
    const Case cases[] = {
        {I2(-4152), I2(-4152)},
        {I4(-2147483647 - 1), I4(-2147483647 - 1)},
        {I4(1048576), I4(1048576)},
        {true, true},
        {false, false},
        {2.5, 2.5},
        {u"日本語の表 𠮷", u"日本語の表 𠮷"},
        {Text(u"a\0b", 3), Text(u"a\0b", 3)},
        {u"", u""},
        {Variant(), Variant()},
        {TAutoObjectPtr(), Variant()},  // a null object arrives as empty
        {Block(), Block()},            // a block's values, rows by columns
        {TVariantArray(1, 1), TVariantArray(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DescribeValue(c.value));
        EXPECT_EQ(echo->Get(u"Echo", {c.value}), c.expected);
    }
}

TEST(ComVariantTest, OtherTypesArriveAsNumbersOrTexts) {
    LONG referenced = 42;
    TComVariant inner;
    V_VT(&inner.value) = VT_BSTR;
    V_BSTR(&inner.value) = SysAllocString(L"表");
    struct Case {
        std::function<void(VARIANT&)> fill;
        Variant expected;
    };
    const Case cases[] = {
        {[](VARIANT& v) { V_VT(&v) = VT_NULL; }, Variant()},
        {[](VARIANT& v) { V_VT(&v) = VT_UI1; V_UI1(&v) = 200; }, 200.0},
        {[](VARIANT& v) { V_VT(&v) = VT_R4; V_R4(&v) = 1.5f; }, 1.5},
        {[](VARIANT& v) { V_VT(&v) = VT_I8; V_I8(&v) = LONGLONG{1} << 40; }, 1099511627776.0},
        {[](VARIANT& v) { V_VT(&v) = VT_CY; V_CY(&v).int64 = 15000; }, 1.5},  // currency counts 1/10000
        {[&](VARIANT& v) { V_VT(&v) = VT_BYREF | VT_I4; V_I4REF(&v) = &referenced; }, I4(42)},
        {[&](VARIANT& v) { V_VT(&v) = VT_BYREF | VT_VARIANT; V_VARIANTREF(&v) = &inner.value; }, u"表"},
        {[](VARIANT& v) { V_VT(&v) = VT_BOOL; V_BOOL(&v) = VARIANT_TRUE; }, true},
        // A cell's #DIV/0!: the error code, which no text conversion takes.
        {[](VARIANT& v) { V_VT(&v) = VT_ERROR; V_ERROR(&v) = static_cast<SCODE>(0x800A07D7); }, I4(-2146826281)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DescribeValue(c.expected));
        TComVariant value;
        c.fill(value.value);
        EXPECT_EQ(FromComVariant(value.value), c.expected);
    }
    TComVariant date;
    V_VT(&date.value) = VT_DATE;
    V_DATE(&date.value) = 45000.5;
    EXPECT_EQ(FromComVariant(date.value).GetKind(), Variant::String);
}

TEST_F(ComAutomationTest, ArgumentsKeepTheirOrderAndTheCallItsKind) {
    const auto echo = std::make_shared<TEcho>();
    const TAutoObjectPtr client = Served(echo);
    client->Get(u"Cells", {I4(5), I4(3)});
    client->Call(u"Open", {u"C:\\表.xlsx"});
    client->Put(u"HorizontalAlignment", I2(-4152));
    client->Get(u"Caption");
    ASSERT_EQ(echo->received.size(), 4u);
    const TInvokeKind kinds[] = {TInvokeKind::MethodOrGet, TInvokeKind::Method, TInvokeKind::PropertyPut,
                                 TInvokeKind::MethodOrGet};
    const TArguments arguments[] = {{I4(5), I4(3)}, {u"C:\\表.xlsx"}, {I2(-4152)}, {}};
    const char16_t* members[] = {u"Cells", u"Open", u"HorizontalAlignment", u"Caption"};
    for (std::size_t i = 0; i < echo->received.size(); ++i) {
        EXPECT_EQ(echo->received[i].member, members[i]);
        EXPECT_EQ(echo->received[i].kind, kinds[i]);
        EXPECT_EQ(echo->received[i].arguments, arguments[i]);
    }
}

TEST_F(ComAutomationTest, ObjectsNestInBothDirections) {
    const auto inner = std::make_shared<TEcho>();
    const TAutoObjectPtr echo = Served(std::make_shared<TEcho>());
    // Our object goes out as an argument, comes back, and is called through COM.
    const Variant back = echo->Get(u"Echo", {TAutoObjectPtr(inner)});
    ASSERT_EQ(back.GetKind(), Variant::Object);
    EXPECT_EQ(back.AsObject().Get(u"Ping", {I4(7)}), I4(7));
    ASSERT_EQ(inner->received.size(), 1u);
    EXPECT_EQ(inner->received[0].member, u"Ping");
}

TEST_F(ComAutomationTest, TheProgramsCallsReachTheModelIntact) {
    const TAutoObjectPtr application = Served(excel.CreateObject(kExcelClass));
    const Variant workbook = application->Get(u"Workbooks").AsObject().Get(u"Add");
    const Variant sheet = workbook.AsObject().Get(u"WorkSheets", {I4(1)});
    application->Put(u"Visible", true);
    const Variant cell = sheet.AsObject().Get(u"Cells", {I4(5), I4(3)});
    cell.AsObject().Put(u"Value", u"１２３円");
    cell.AsObject().Put(u"HorizontalAlignment", I2(xlRight));
    sheet.AsObject().Get(u"Rows", {I4(1)}).AsObject().Get(u"EntireColumn").AsObject().Call(u"AutoFit");

    const std::vector<std::string> expected = {
        R"(automation.CreateObject(BSTR "Excel.Application") call)",
        "application.Workbooks get",
        "workbooks.Add get",
        "workbook.WorkSheets(I4 1) get",
        "application.Visible = BOOL True",
        "worksheet.Cells(I4 5, I4 3) get",
        R"(range.Value = BSTR "１２３円")",
        "range.HorizontalAlignment = I2 -4152",
        "worksheet.Rows(I4 1) get",
        "range.EntireColumn get",
        "range.AutoFit call",
    };
    EXPECT_EQ(excel.CallLines(), expected);

    const TExcelSheet& state = excel.Applications()[0]->activeWorkbook->sheets[0];
    EXPECT_EQ(state.values.at({5, 3}), Variant(u"１２３円"));
    EXPECT_EQ(state.alignments.at({5, 3}), xlRight);
    EXPECT_EQ(cell.AsObject().Get(u"Column"), I4(3));
    EXPECT_EQ(application->Get(u"Visible"), Variant(true));
    EXPECT_EQ(application->Get(u"Caption"), Variant(u"Excel - Book1"));
}

TEST_F(ComAutomationTest, ErrorsCarryTheirMessages) {
    const TAutoObjectPtr application = Served(excel.CreateObject(kExcelClass));
    excel.FailNextCallOf(u"Workbooks", u"エクセルが応答しません");
    struct Case {
        TInvokeKind kind;
        const char16_t* member;
        const char16_t* message;
    };
    const Case cases[] = {
        {TInvokeKind::MethodOrGet, u"Workbooks", u"エクセルが応答しません"},
        {TInvokeKind::MethodOrGet, u"Quit", u"Unknown name."},
        {TInvokeKind::Method, u"Visible", u"Member not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TextToUtf8(c.member));
        try {
            application->Invoke(c.member, c.kind, {});
            ADD_FAILURE() << "no error";
        } catch (const EOleError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    // Unknown classes fail with the system's message for the error, and say the class is missing.
    for (const char16_t* className : {u"VemoExcel.NoSuchClass", u""}) {
        try {
            com.CreateObject(className);
            ADD_FAILURE() << "no error";
        } catch (const EOleError& error) {
            EXPECT_FALSE(error.Message().empty());
            EXPECT_TRUE(IsClassMissing(error));
        }
        EXPECT_THROW(com.GetActiveObject(className), EOleError);
    }
}

// A busy or gone server is the call's own result, as COM reports it; any
// other error keeps its code in the exception.
TEST_F(ComAutomationTest, ErrorsCarryTheirCodes) {
    const TAutoObjectPtr application = Served(excel.CreateObject(kExcelClass));
    const std::uint32_t codes[] = {ole_code::kCallRejected, ole_code::kServerUnavailable, 0x800A03EC};
    for (const std::uint32_t code : codes) {
        SCOPED_TRACE(code);
        excel.FailNextCallOf(u"Workbooks", u"failed", code);
        try {
            application->Get(u"Workbooks");
            ADD_FAILURE() << "no error";
        } catch (const EOleError& error) {
            EXPECT_EQ(error.Code(), code);
        }
    }
}

TEST_F(ComAutomationTest, ArgumentsGoLastFirstAndAPutNamesItsValue) {
    const TComRef<TWatchingDispatch> watching(new TWatchingDispatch(ServeAsDispatch(std::make_shared<TEcho>())));
    struct Case {
        std::function<void(TAutoObject&)> call;
        WORD flags;
        std::vector<VARTYPE> types;
        std::vector<DISPID> named;
    };
    const Case cases[] = {
        {[](TAutoObject& o) { o.Get(u"Cells", {I2(5), I4(3)}); }, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
         {VT_I4, VT_I2}, {}},
        {[](TAutoObject& o) { o.Call(u"Open", {u"a.xlsx", true}); }, DISPATCH_METHOD, {VT_BOOL, VT_BSTR}, {}},
        {[](TAutoObject& o) { o.Put(u"Value", 2.5); }, DISPATCH_PROPERTYPUT, {VT_R8}, {DISPID_PROPERTYPUT}},
    };
    {
        const TAutoObjectPtr client = DispatchObject(watching.Get());
        for (const Case& c : cases) {
            c.call(*client);
            EXPECT_EQ(watching->flags, c.flags);
            EXPECT_EQ(watching->types, c.types);
            EXPECT_EQ(watching->named, c.named);
        }
    }
}

TEST_F(ComAutomationTest, EachObjectLooksANameUpOnce) {
    const TComRef<TWatchingDispatch> watching(new TWatchingDispatch(ServeAsDispatch(excel.CreateObject(kExcelClass))));
    {
        const TAutoObjectPtr first = DispatchObject(watching.Get());
        const TAutoObjectPtr second = DispatchObject(watching.Get());
        for (int i = 0; i < 3; ++i) first->Get(u"Caption");
        first->Put(u"Visible", true);
        first->Get(u"Visible");
        EXPECT_EQ(watching->lookups, 2);
        second->Get(u"Caption");
        EXPECT_EQ(watching->lookups, 3);
    }
    EXPECT_EQ(excel.Calls().size(), 7u);
}

}  // namespace
}  // namespace platform
