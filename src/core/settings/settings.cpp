#include "core/settings/settings.h"

void LoadGeneralSettings(const QString& path, CSettings& settings, const QString& documentsFolder)
{
    LoadConnectSettings(path, settings.connect);
    LoadEventSettings(path, settings.event);
    LoadUnreadSettings(path, settings.unread);
    LoadKeywordSettings(path, settings.keyword);
    LoadSoundSettings(path, settings.sound);
    LoadActionSettings(path, settings.action);
    LoadAuthoritySettings(path, settings.authority);
    LoadLogViewSettings(path, settings.logView);
    LoadLogFileSettings(path, settings.logFile, documentsFolder);
    LoadChannelListSettings(path, settings.channelList);
    LoadUserListSettings(path, settings.userList);
    LoadHotKeySettings(path, settings.hotKey);
    LoadDccCtcpSettings(path, settings.dccCtcp);
    LoadDccRecvSettings(path, settings.dccRecv, documentsFolder);
    LoadDccSendSettings(path, settings.dccSend);
    LoadDccChatSettings(path, settings.dccChat);
}

void SaveGeneralSettings(const QString& path, const CSettings& settings)
{
    SaveConnectSettings(path, settings.connect);
    SaveEventSettings(path, settings.event);
    SaveUnreadSettings(path, settings.unread);
    SaveKeywordSettings(path, settings.keyword);
    SaveSoundSettings(path, settings.sound);
    SaveActionSettings(path, settings.action);
    SaveAuthoritySettings(path, settings.authority);
    SaveLogViewSettings(path, settings.logView);
    SaveLogFileSettings(path, settings.logFile);
    SaveChannelListSettings(path, settings.channelList);
    SaveUserListSettings(path, settings.userList);
    SaveHotKeySettings(path, settings.hotKey);
    SaveDccCtcpSettings(path, settings.dccCtcp);
    SaveDccRecvSettings(path, settings.dccRecv);
    SaveDccSendSettings(path, settings.dccSend);
    SaveDccChatSettings(path, settings.dccChat);
}

void LoadWindowLayouts(const QString& path, CSettings& settings)
{
    LoadWindowLayout(path, LayoutWindow::TextEditor, settings.textEditorLayout);
    LoadWindowLayout(path, LayoutWindow::PublicChannelList, settings.publicChannelListLayout);
    LoadDccTaskLayout(path, settings.dccTaskLayout);
    LoadWindowLayout(path, LayoutWindow::PopupMenuEditor, settings.popupMenuEditorLayout);
    LoadWindowLayout(path, LayoutWindow::MacroSelector, settings.macroSelectorLayout);
    LoadWindowLayout(path, LayoutWindow::MacroEditor, settings.macroEditorLayout);
}

void SaveWindowLayouts(const QString& path, const CSettings& settings)
{
    SaveWindowLayout(path, LayoutWindow::TextEditor, settings.textEditorLayout);
    SaveWindowLayout(path, LayoutWindow::PublicChannelList, settings.publicChannelListLayout);
    SaveDccTaskLayout(path, settings.dccTaskLayout);
    SaveWindowLayout(path, LayoutWindow::PopupMenuEditor, settings.popupMenuEditorLayout);
    SaveWindowLayout(path, LayoutWindow::MacroSelector, settings.macroSelectorLayout);
    SaveWindowLayout(path, LayoutWindow::MacroEditor, settings.macroEditorLayout);
}

CWindowLayout& WindowLayout(CSettings& settings, LayoutWindow window)
{
    switch (window) {
    case LayoutWindow::TextEditor:
        return settings.textEditorLayout;
    case LayoutWindow::PublicChannelList:
        return settings.publicChannelListLayout;
    case LayoutWindow::PopupMenuEditor:
        return settings.popupMenuEditorLayout;
    case LayoutWindow::MacroSelector:
        return settings.macroSelectorLayout;
    case LayoutWindow::MacroEditor:
        break;
    }
    return settings.macroEditorLayout;
}

const CWindowLayout& WindowLayout(const CSettings& settings, LayoutWindow window)
{
    return WindowLayout(const_cast<CSettings&>(settings), window);
}
