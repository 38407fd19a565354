// The in-memory ui host: it answers the dialogs and questions as the test
// scripted them, and finds, raises and places the other windows it was given.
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

TEST(UiMemoryHostTest, AnswersTheSaveDialogQuestionsAndOpeningAsScripted) {
    TMemoryHost host;
    platform::TSaveDialog dialog;
    dialog.FileName = u"表.xlsx";
    EXPECT_FALSE(host.ExecuteSaveDialog(dialog));
    EXPECT_EQ(dialog.FileName, u"表.xlsx");
    host.saveChoice = u"D:\\表.xlsx";
    EXPECT_TRUE(host.ExecuteSaveDialog(dialog));
    EXPECT_EQ(dialog.FileName, u"D:\\表.xlsx");
    ASSERT_EQ(host.saveDialogs.size(), 2u);
    EXPECT_EQ(host.saveDialogs[1].FileName, u"表.xlsx");
    EXPECT_TRUE(host.dialogs.empty());

    EXPECT_FALSE(host.AskYesNo(u"保存しますか？", u"確認"));
    host.answerYes = true;
    EXPECT_TRUE(host.AskYesNo(u"保存しますか？", u"確認"));
    host.ShowMessageBox(u"済", u"情報", platform::TMessageIcon::Information);
    ASSERT_EQ(host.messages.size(), 3u);  // questions and messages in the order asked
    EXPECT_EQ(host.messages[1].caption, u"確認");
    EXPECT_EQ(host.messages[1].icon, platform::TMessageIcon::Question);
    EXPECT_EQ(host.messages[2].icon, platform::TMessageIcon::Information);

    EXPECT_TRUE(host.OpenWithAssociatedProgram(u"D:\\a.xlsx"));
    host.opensFiles = false;
    EXPECT_FALSE(host.OpenWithAssociatedProgram(u"D:\\b.xlsx"));
    EXPECT_EQ(host.openedFiles, (std::vector<Text>{u"D:\\a.xlsx", u"D:\\b.xlsx"}));
    EXPECT_FALSE(host.DocumentsFolder().empty());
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
