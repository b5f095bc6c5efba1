// A profile whose files are damaged: the program starts with what it can read, and a close in which
// nothing of that data changed leaves the damaged file byte for byte as it was.

#include "app/docking/docking_view_window.h"
#include "app/frame/main_frame.h"
#include "routing/engine.h"

#include "program/program_test_bed.h"

#include <QByteArray>

#include <vector>

namespace {

const QByteArray kItemsWithAChannel = "[Server.00]\r\nName=Net\r\nHost=127.0.0.1\r\nPort=1\r\n"
                                      "Nickname=vtest\r\nChannel.00.Name=#room\r\n";

// Bytes of no format: NULs, bytes that are not UTF-8, a header without its bracket, a key without a value.
const QByteArray kGarbage = QByteArray("\x00\xff\xfe[Server.00\n\x80\x81Name\n=\x00Host\r\r\n\xc3[", 26) +
                            QByteArray(300, '\xa5') + "\n[Server.01]\nName\nChannel.99.Name=\xff\n";

// A log.dat that claims 4096 bytes of data and holds no zlib stream.
const QByteArray kDamagedLogDat = QByteArray("\x00\x10\x00\x00", 4) + "this is not deflated";

struct DamagedProfile
{
    const char* name;
    std::vector<std::pair<QString, QByteArray>> files;
    QString damaged; // the file that must stay as it was
    int servers;     // what the tree holds after the start
};

class DamagedProfileTest : public ProgramTest
{
};

TEST_F(DamagedProfileTest, StartsWithWhatCanBeReadAndLeavesTheDamagedFileAsItWas)
{
    const QByteArray restore = "[Action]\r\nRestoreState=1\r\nQueryExit=0\r\n";
    const std::vector<DamagedProfile> cases = {
        {"items.ini of no format", {{"items.ini", kGarbage}}, "items.ini", 0},
        {"items.ini with a readable server before the damage",
         {{"items.ini", kItemsWithAChannel + kGarbage}},
         "items.ini",
         1},
        {"items.ini cut inside its second server",
         {{"items.ini", kItemsWithAChannel + "[Server.01]\r\nName=Other\r\nHo"}},
         "items.ini",
         2},
        {"log.dat that does not inflate, with a channel to restore into",
         {{"general.ini", restore}, {"items.ini", kItemsWithAChannel}, {"log.dat", kDamagedLogDat}},
         "log.dat",
         1},
        {"log.dat of no format", {{"general.ini", restore}, {"log.dat", kGarbage}}, "log.dat", 0},
        {"log.dat too short for its size word",
         {{"general.ini", restore}, {"items.ini", kItemsWithAChannel}, {"log.dat", QByteArray("\x01\x02", 2)}},
         "log.dat",
         1},
    };
    int number = 0;
    for (const DamagedProfile& profile : cases) {
        SCOPED_TRACE(profile.name);
        const QString folderName = QStringLiteral("profile%1").arg(number++);
        for (const auto& [name, bytes] : profile.files)
            WriteProfileFile(name, bytes, folderName);
        const QByteArray before = folder.ReadBytes(folderName + u'/' + profile.damaged);
        AnsweringDialogs dialogs; // an empty tree runs the wizard, which the user cancels
        {
            CProgram program(Options(dialogs, folderName));
            ASSERT_TRUE(program.Start());
            ASSERT_NE(program.Frame(), nullptr);
            EXPECT_TRUE(program.Frame()->isVisible());
            EXPECT_EQ(int(program.Engine().Tree().GetRootItems().size()), profile.servers);
            EXPECT_TRUE(program.Frame()->close());
        }
        EXPECT_EQ(folder.ReadBytes(folderName + u'/' + profile.damaged), before);
    }
}

TEST_F(DamagedProfileTest, ADamagedWindowIniStartsWithThePanesInPlace)
{
    WriteProfileFile(QStringLiteral("window.ini"),
                     "[MainWindow]\r\nPlacement=00FF00\r\nShowStatusBar=zz\r\nUserList.ColumnWidth.00=-99999\r\n"
                     "[DockWindow.00]\r\nStyle=0xffffffff\r\nWidth=-7\r\nWindow.00.Index=99\r\n"
                     "Window.01.Index=1\r\nWindow.01.DockSize=0x7fffffff\r\nWindow.02.Index=1\r\n"
                     "[FloatWindow]\r\nWindow.00.Index=2\r\nWindow.00.FloatPos=0xffffffff\r\n"
                     "Window.00.FloatSize=0x80008000\r\n[DccTask]\r\nRectangle=12\r\nPaneSize=-1\r\n" +
                         kGarbage);
    AnsweringDialogs dialogs;
    CProgram program(Options(dialogs));
    ASSERT_TRUE(program.Start());
    CMainFrame& frame = *program.Frame();
    EXPECT_TRUE(frame.isVisible());
    frame.resize(800, 600);
    for (CDockingViewWindow* pane : {frame.TreePane(), frame.UserPane(), frame.EventPane()})
        EXPECT_TRUE(pane->isVisible()) << pane->windowTitle().toStdString();
    EXPECT_TRUE(frame.close());
}

} // namespace
