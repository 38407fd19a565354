// The control records, the radio group rule and the ways a window runs its
// handlers, against the in-memory host.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/ui_host.h"
#include "platform/ui.h"

namespace {

using namespace platform;
using fakes::TMemoryHost;

// A small window: a group of three radio buttons, a second group of one, and
// an OK and a Cancel button that record their clicks.
struct TTestForm : TForm {
    explicit TTestForm(TUiHost& host) : TForm(host) {
        ok.Default = true;
        cancel.Cancel = true;
        ok.OnClick = [this] { clicks.push_back("ok"); };
        cancel.OnClick = [this] { clicks.push_back("cancel"); };
    }
    TGroupBox group{*this, nullptr};
    TRadioButton a{*this, &group}, b{*this, &group}, c{*this, &group};
    TRadioButton other{*this, nullptr};
    TButton ok{*this, nullptr}, cancel{*this, nullptr};
    std::vector<std::string> clicks;

    std::string Checked() const {
        std::string s;
        for (const TRadioButton* r : {&a, &b, &c, &other}) s += r->Checked() ? '1' : '0';
        return s;
    }
};

TEST(UiRadioGroupTest, CheckingOneUnchecksTheOthersOfItsParentOnly) {
    TMemoryHost host;
    TTestForm form(host);
    form.other.SetChecked(true);
    struct Step {
        TRadioButton TTestForm::*button;
        bool checked;
        const char* expected;
    };
    const Step steps[] = {
        {&TTestForm::a, true, "1001"}, {&TTestForm::b, true, "0101"}, {&TTestForm::c, true, "0011"},
        {&TTestForm::a, false, "0011"}, {&TTestForm::c, false, "0001"}, {&TTestForm::a, true, "1001"},
    };
    for (const Step& step : steps) {
        (form.*step.button).SetChecked(step.checked);
        EXPECT_EQ(form.Checked(), step.expected);
    }
}

TEST(UiFormTest, KeepsControlsInCreationOrderWithParents) {
    TMemoryHost host;
    TTestForm form(host);
    ASSERT_EQ(form.Controls.size(), 7u);
    EXPECT_EQ(form.Controls[0], &form.group);
    EXPECT_EQ(form.Controls[1]->Parent, &form.group);
    EXPECT_EQ(form.Controls[4]->Parent, nullptr);
}

TEST(UiFormTest, ClickingARadioButtonChecksIt) {
    TMemoryHost host;
    TTestForm form(host);
    form.a.SetChecked(true);
    form.Click(form.b);
    EXPECT_EQ(form.Checked(), "0100");
}

TEST(UiFormTest, EnterAndEscapePressTheDefaultAndCancelButtons) {
    TMemoryHost host;
    TTestForm form(host);
    form.PressEnter();
    form.PressEscape();
    form.cancel.Enabled = false;
    form.PressEscape();  // a disabled button is not pressed
    EXPECT_EQ(form.clicks, (std::vector<std::string>{"ok", "cancel"}));
}

TEST(UiFormTest, ShowRunsOnShowBeforeTheHostShowsTheWindow) {
    TMemoryHost host;
    TTestForm form(host);
    int shownWhenHandled = -1;
    form.OnShow = [&] { shownWhenHandled = host.shown; };
    form.Show();
    EXPECT_EQ(shownWhenHandled, 0);
    EXPECT_EQ(host.shown, 1);
    EXPECT_TRUE(form.Visible());
}

TEST(UiFormTest, AnErrorInAHandlerGoesToTheDefaultErrorBox) {
    TMemoryHost host;
    host.title = u"タイトル";
    TTestForm form(host);
    form.ok.OnClick = [] { throw std::runtime_error("\xE5\xA4\xB1\xE6\x95\x97 failed"); };  // "失敗 failed"
    form.PressEnter();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"失敗 failed");
    EXPECT_EQ(host.messages[0].caption, u"タイトル");
    EXPECT_EQ(host.messages[0].icon, TMessageIcon::Error);
}

TEST(UiFormTest, AnErrorWhileClosingKeepsTheWindowOpen) {
    TMemoryHost host;
    TTestForm form(host);
    form.Show();
    bool fail = true;
    form.OnClose = [&] {
        if (fail) throw std::runtime_error("busy");
    };
    form.CloseBox();
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(host.closed, 0);
    EXPECT_EQ(host.messages.size(), 1u);
    fail = false;
    form.CloseBox();
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(host.closed, 1);
}

}  // namespace
