#pragma once

#include "irc/output/notifications.h"
#include "irc/output/views_sink.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Views that record the lines they are given, with the control codes spelled out ("\r" as "\\r", the
// nick span as "|", the reset as "$", the column pad as "^"). Only the items in shownItems are shown.
class RecordingViews : public IViewsSink
{
public:
    struct EventLine
    {
        ItemId log;
        QString line;
        ItemId source;
    };

    static QString Readable(QString line)
    {
        line.replace(QChar(0x0D), QStringLiteral("\\r"));
        line.replace(QChar(0x0B), QStringLiteral("|"));
        line.replace(QChar(0x12), QStringLiteral("$"));
        line.replace(QChar(0x10), QStringLiteral("^"));
        return line;
    }

    bool AddLine(ItemId item, const QString& line) override
    {
        lines[item] << Readable(line);
        return shownItems.contains(item);
    }
    void AddEventLine(ItemId log, const QString& line, ItemId source) override
    {
        eventLines.push_back({log, Readable(line), source});
    }
    void CloseLogFile(ItemId item) override { closed.push_back(item); }

    std::vector<EventLine> Log(ItemId log) const
    {
        std::vector<EventLine> result;
        for (const EventLine& line : eventLines)
            if (line.log == log)
                result.push_back(line);
        return result;
    }

    QHash<ItemId, QStringList> lines;
    QSet<ItemId> shownItems;
    std::vector<EventLine> eventLines;
    std::vector<ItemId> closed;
};

// Notifications that record what they are asked for; the window's state is set by the test.
class RecordingNotifications : public INotifications
{
public:
    void PlayEventSound(ItemId item, int sound) override { sounds.emplace_back(item, sound); }
    void RefreshTrayIcon() override { ++trayRefreshes; }
    void ShowBalloon(ItemId item, const QString& title, const QString& text) override
    {
        balloons << QStringLiteral("%1 %2 %3")
                        .arg(item)
                        .arg(RecordingViews::Readable(title), RecordingViews::Readable(text));
    }
    void FlashMainWindow() override { ++flashes; }
    void RefreshCaption() override { ++captions; }
    bool IsApplicationActive() const override { return active; }
    bool IsMainWindowMinimized() const override { return minimized; }

    std::vector<int> SoundsOf(ItemId item) const
    {
        std::vector<int> found;
        for (const auto& [where, sound] : sounds)
            if (where == item)
                found.push_back(sound);
        return found;
    }

    std::vector<std::pair<ItemId, int>> sounds;
    QStringList balloons;
    int trayRefreshes = 0;
    int flashes = 0;
    int captions = 0;
    bool active = true;
    bool minimized = false;
};
