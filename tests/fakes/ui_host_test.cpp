// The in-memory ui host: it answers the open-file dialog as the test
// scripted it, and finds, raises and places the other windows it was given.
#include "fakes/ui_host.h"

#include <gtest/gtest.h>

namespace {

using fakes::TMemoryHost;
using platform::TOpenDialog;
using platform::TWindowRef;

TEST(UiMemoryHostTest, AnswersTheDialogAsScripted) {
    TMemoryHost host;
    TOpenDialog dialog;
    dialog.InitialDir = u"C:\\表\\";
    EXPECT_FALSE(host.ExecuteOpenDialog(dialog));
    host.dialogChoice = u"C:\\表\\a.xlsx";
    EXPECT_TRUE(host.ExecuteOpenDialog(dialog));
    EXPECT_EQ(dialog.FileName, u"C:\\表\\a.xlsx");
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_EQ(host.dialogs[1].InitialDir, u"C:\\表\\");
    EXPECT_EQ(host.dialogs[1].FileName, u"");
}

TEST(UiMemoryHostTest, FindsRaisesAndPlacesOtherWindows) {
    TMemoryHost host;
    host.windows = {{u"Other", u"a", {}, false}, {u"XLMAIN", u"Excel - Book1", {}, false}};
    EXPECT_EQ(host.FindWindowByClass(u"NONE"), 0u);
    const TWindowRef excel = host.FindWindowByClass(u"XLMAIN");
    EXPECT_EQ(host.FindWindowByCaption(u"Excel - Book1"), excel);
    host.PlaceWindow(excel, {0, 0, 773, 984});
    EXPECT_TRUE(host.windows[1].raised);
    EXPECT_EQ(host.windows[1].bounds.Right, 773);
    EXPECT_FALSE(host.windows[0].raised);
    host.RaiseWindow(host.FindWindowByCaption(u"a"));
    EXPECT_TRUE(host.windows[0].raised);
    host.RaiseWindow(0);  // nothing found: nothing happens
}

}  // namespace
