#pragma once

#include "view/log_view/beeper.h"
#include "view/log_view/url_opener.h"
#include "view/main_view/input_sender.h"
#include "view/main_view/item_log_writer.h"
#include "view/main_view/recent_lines.h"
#include "view/main_view/view_commands.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

#include <utility>
#include <vector>

// Recording stand-ins for what the frame gives the log views.

class CNoUrlOpener final : public IUrlOpener
{
public:
    bool OpenUrl(const QUrl&, bool) override { return true; }
};

class CNoBeeper final : public IBeeper
{
public:
    void Beep() override {}
};

class CRecordingHost final : public IMainViewHost
{
public:
    CRecordingHost()
    {
        userMenu.addAction(QStringLiteral("user"));
        editMenu.addAction(QStringLiteral("edit"));
    }
    void PostCommand(int commandId) override { commands.push_back(commandId); }
    void CopyToClipboard(const QString& text) override { copied.append(text); }
    QMenu* UserMenu() override { return &userMenu; }
    QMenu* EditMenu() override { return &editMenu; }
    int MainMenuCommand(const QString& path) override { return path == u"3,3" ? 57637 : 0; }
    void SelectUserRow(int row) override { selectedRows.push_back(row); }
    void MinimizeMainWindow() override { ++minimized; }

    std::vector<int> commands;
    QStringList copied;
    std::vector<int> selectedRows;
    int minimized = 0;
    QMenu userMenu;
    QMenu editMenu;
};

class CRecordingSender final : public IInputSender
{
public:
    struct Sent
    {
        ItemId item;
        QString line;
        bool runMacros;
        bool chat;
    };
    void SendToServer(ItemId server, const QString& line, bool runMacros) override
    {
        sent.push_back({server, line, runMacros, false});
    }
    void SendToChat(ItemId chat, const QString& text) override { sent.push_back({chat, text, false, true}); }
    qsizetype EncodedLength(ItemId, QStringView line) override { return line.toUtf8().size(); }

    QStringList Lines() const
    {
        QStringList lines;
        for (const Sent& s : sent)
            lines.append(s.line);
        return lines;
    }
    std::vector<Sent> sent;
};

class CRecordingLogWriter final : public IItemLogWriter
{
public:
    void WriteLogLine(ItemId item, const QString& codedLine) override { written.emplace_back(item, codedLine); }
    std::vector<std::pair<ItemId, QString>> written;
};

class CMemoryRecentLines final : public IRecentLinesStore
{
public:
    bool Save(const std::vector<CRecentLinesRecord>& saved) override
    {
        records = saved;
        ++saves;
        return true;
    }
    bool Load(std::vector<CRecentLinesRecord>& loaded) override
    {
        if (!held)
            return false;
        loaded = records;
        return true;
    }
    std::vector<CRecentLinesRecord> records;
    bool held = true;
    int saves = 0;
};

// The texts of a menu's entries, submenus as "title{...}", separators as "-".
inline QString MenuShape(const QMenu& menu)
{
    QStringList parts;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            parts.append(QStringLiteral("-"));
        else if (action->menu() != nullptr)
            parts.append(action->text() + u'{' + MenuShape(*action->menu()) + u'}');
        else
            parts.append(action->text());
    }
    return parts.join(u',');
}

inline std::vector<int> MenuCommandIds(const QMenu& menu)
{
    std::vector<int> ids;
    for (QAction* action : menu.actions()) {
        if (action->menu() != nullptr) {
            for (int id : MenuCommandIds(*action->menu()))
                ids.push_back(id);
        } else if (!action->isSeparator()) {
            ids.push_back(action->property("commandId").toInt());
        }
    }
    return ids;
}
