#include "irc/protocol/irc_message.h"
#include "routing/event_formats.h"

#include <gtest/gtest.h>

namespace {

TEST(EventFormatIdOf, CommandsNumericsAndTheProgramsOwnEvents)
{
    const struct
    {
        const char* line;
        bool fromMe;
        const char* command; // replaces the parsed command when set
        int id;
    } cases[] = {
        {":a!u@h PRIVMSG #c :hi", false, nullptr, RecordPrivmsg},
        {":a!u@h JOIN #c", false, nullptr, RecordJoin},
        {":me!u@h JOIN #c", true, nullptr, EventJoined},
        {":me!u@h PART #c", true, nullptr, EventParted},
        {":a!u@h KICK #c me :bye", false, "KICKED", EventKicked},
        {":srv 332 me #c :topic", false, nullptr, RecordTopicReply},
        {":srv 306 me :away", false, nullptr, EventNowAway},
        {":srv 433 me nick :in use", false, nullptr, RecordErrorReply},
        {":srv 372 me :motd", false, nullptr, kUnknownEventFormat},
        {"SYSTEM_ALL", false, nullptr, EventSystemAll},
        {"PRINT", false, nullptr, EventPrint},
        {":a!u@h FOO bar", false, nullptr, kUnknownEventFormat},
    };
    for (const auto& c : cases) {
        CIrcMessage message(1, QString::fromUtf8(c.line));
        if (c.command)
            message.command = QString::fromUtf8(c.command);
        EXPECT_EQ(EventFormatIdOf(message, c.fromMe), c.id) << c.line;
    }
}

TEST(EventFormatLines, FollowTheRecordsWhenTheyChange)
{
    CFormatTheme formats = DefaultFormatTheme();
    CEventFormatLines lines(formats);
    EXPECT_EQ(lines.Get(RecordJoin).text, RecordStyleSwitch(RecordJoin) + formats.records[RecordJoin].format);
    EXPECT_EQ(lines.Get(RecordPrivmsg).text, formats.records[RecordPrivmsg].format);

    formats.records[RecordJoin].format = QStringLiteral("%n came");
    formats.records[RecordJoin].showEventLog = 0;
    const CEventFormatLines::Line join = lines.Get(RecordJoin);
    EXPECT_EQ(join.text, RecordStyleSwitch(RecordJoin) + QStringLiteral("%n came"));
    EXPECT_EQ(join.show, kShowMainLog);

    // A change made in place, in a text that the lines shared.
    formats.records[RecordJoin].format[0] = u'#';
    EXPECT_EQ(lines.Get(RecordJoin).text, RecordStyleSwitch(RecordJoin) + QStringLiteral("#n came"));

    EXPECT_EQ(lines.Get(EventKicked).text, FixedEventFormatLine(EventKicked));
    EXPECT_EQ(lines.Get(kUnknownEventFormat).show, kShowMainLog | kShowEventLog);
}

} // namespace
