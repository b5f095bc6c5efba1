#include "core/settings/settings.h"
#include "core/settings/window_layout_settings.h"
#include "platform/ini_file.h"

#include "profile_file_test.h"

#include <gtest/gtest.h>

namespace {

class WindowLayoutSettingsTest : public ProfileFileTest
{
protected:
    WindowLayoutSettingsTest() : ProfileFileTest(QStringLiteral("window.ini")) {}
};

TEST(WindowRectTest, BytesAreLittleEndianSigned)
{
    const CWindowRect rect{-2, 1, 0x01020304, -0x10};
    const QByteArray bytes = rect.ToBytes();
    EXPECT_EQ(bytes.toHex(), QByteArray("feffffff0100000004030201f0ffffff"));
    CWindowRect back;
    EXPECT_TRUE(back.FromBytes(bytes));
    EXPECT_EQ(back, rect);
    EXPECT_FALSE(back.FromBytes(QByteArray(15, '\0')));
    EXPECT_EQ(back, rect);
}

TEST_F(WindowLayoutSettingsTest, DamagedDccTaskRectangleLeavesTheDefault)
{
    // 10, 20, 700, 500 with checksum 0xD1; one wrong digit of the checksum, a short text, not hex.
    for (const char* value : {"0A00000014000000BC020000F4010000D2", "0A00000014000000BC020000F4010000",
                              "ZZ00000014000000BC020000F4010000D1", ""}) {
        CDccTaskLayout layout;
        LoadDccTaskLayout(Write(QByteArray("[DccTask]\nRectangle=") + value + "\nPaneSize=abc\n"), layout);
        EXPECT_EQ(layout.rectangle, (CWindowRect{0, 0, 700, 500})) << value;
        EXPECT_EQ(layout.paneSize, 0); // present but not a number
    }
    CDccTaskLayout layout;
    LoadDccTaskLayout(Write("[DccTask]\nRectangle=0A00000014000000BC020000F4010000D1\n"
                            "DccRecv.ColumnWidth.7=33\nDccSend.ColumnWidth.6=44\nDccSend.ColumnWidth.7=55\n"),
                      layout);
    EXPECT_EQ(layout.rectangle, (CWindowRect{10, 20, 700, 500}));
    EXPECT_EQ(layout.paneSize, 220);
    EXPECT_EQ(layout.recvColumnWidths[7], 33);
    EXPECT_EQ(layout.recvColumnWidths[0], 200);
    EXPECT_EQ(layout.sendColumnWidths[6], 44);
}

TEST_F(WindowLayoutSettingsTest, MissingValuesKeepWhatTheWindowAlreadyHolds)
{
    CWindowLayout layout = DefaultWindowLayout(LayoutWindow::PublicChannelList);
    layout.rectangle = CWindowRect{1, 2, 3, 4};
    layout.columnWidths[2] = 77;
    LoadWindowLayout(Write("[PublicChannelList]\nColumnWidth.0=131\nColumnWidth.00=999\n"),
                     LayoutWindow::PublicChannelList, layout);
    EXPECT_EQ(layout.rectangle, (CWindowRect{1, 2, 3, 4}));
    EXPECT_EQ(layout.columnWidths, (std::vector<int>{131, 45, 77, 290}));
}

TEST_F(WindowLayoutSettingsTest, SingleKeySectionsKeepTheirOtherKeysAndWholeSectionsDoNot)
{
    Write("[TextEditor]\nOther=kept\nRectangle=00\n[MacroSelector]\nNote=1\n"
          "[DccTask]\nStale=1\nPaneSize=300\n[MacroEditor]\nColumnWidth.11=5\n");
    CWindowLayout editor;
    editor.rectangle = CWindowRect{5, 6, 400, 300};
    SaveWindowLayout(path, LayoutWindow::TextEditor, editor);
    SaveWindowLayout(path, LayoutWindow::MacroSelector, editor);
    CDccTaskLayout dcc;
    LoadDccTaskLayout(path, dcc);
    EXPECT_EQ(dcc.paneSize, 300);
    SaveDccTaskLayout(path, dcc);
    SaveWindowLayout(path, LayoutWindow::MacroEditor, DefaultWindowLayout(LayoutWindow::MacroEditor));

    EXPECT_EQ(IniKeyNames(QStringLiteral("TextEditor"), path),
              (QStringList{QStringLiteral("Other"), QStringLiteral("Rectangle")}));
    EXPECT_EQ(IniKeyNames(QStringLiteral("MacroSelector"), path),
              (QStringList{QStringLiteral("Note"), QStringLiteral("Rectangle")}));
    EXPECT_FALSE(IniKeyNames(QStringLiteral("DccTask"), path).contains(QStringLiteral("Stale")));
    EXPECT_FALSE(IniKeyNames(QStringLiteral("MacroEditor"), path).contains(QStringLiteral("ColumnWidth.11")));

    IniDropCache(path);
    CWindowLayout back;
    LoadWindowLayout(path, LayoutWindow::TextEditor, back);
    EXPECT_EQ(back.rectangle, editor.rectangle);
    EXPECT_TRUE(back.columnWidths.empty());
}

TEST_F(WindowLayoutSettingsTest, SettingsObjectRoundTripsThroughTheFile)
{
    CSettings settings;
    settings.popupMenuEditorLayout.rectangle = CWindowRect{-100, -50, 200, 150};
    settings.popupMenuEditorLayout.columnWidths = {1, 2, 3, 4, 5};
    settings.macroEditorLayout.columnWidths[10] = 42;
    settings.dccTaskLayout.paneSize = 123;
    SaveWindowLayouts(path, settings);

    IniDropCache(path);
    CSettings loaded;
    LoadWindowLayouts(path, loaded);
    EXPECT_EQ(loaded.popupMenuEditorLayout, settings.popupMenuEditorLayout);
    EXPECT_EQ(loaded.macroEditorLayout, settings.macroEditorLayout);
    EXPECT_EQ(loaded.dccTaskLayout, settings.dccTaskLayout);
    for (LayoutWindow window : {LayoutWindow::TextEditor, LayoutWindow::PublicChannelList,
                                LayoutWindow::PopupMenuEditor, LayoutWindow::MacroSelector, LayoutWindow::MacroEditor})
        EXPECT_EQ(WindowLayout(loaded, window), WindowLayout(settings, window))
            << QString::fromUtf16(WindowLayoutSection(window)).toStdString();
}

} // namespace
