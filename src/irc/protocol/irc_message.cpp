#include "irc/protocol/irc_message.h"

#include "core/util/ascii_text.h"
#include "irc/protocol/irc_command_table.h"
#include "irc/protocol/numerics.h"

#include <algorithm>

namespace {

constexpr char16_t kCtcpDelimiter = 0x0001;

constexpr quint32 kDisplayControls = 1u << 0x0D | 1u << 0x0B | 1u << 0x0C | 1u << 0x12 | 1u << 0x10;

// A control code of the display's own text, which may not come from outside.
bool IsDisplayControl(char16_t unit)
{
    return unit < 0x20 && (kDisplayControls >> unit & 1);
}

bool HasDisplayControl(const QString& line)
{
    const char16_t* units = QStringView(line).utf16();
    // Most lines hold no control character at all, which a plain (vectorised) pass shows.
    bool control = false;
    for (qsizetype i = 0; i < line.size(); ++i)
        control |= units[i] < 0x20;
    return control && std::any_of(units, units + line.size(), IsDisplayControl);
}

QString WithDisplayControlsReplaced(const QString& line)
{
    QString copy = line;
    QChar* out = copy.data();
    for (qsizetype i = 0; i < copy.size(); ++i)
        if (IsDisplayControl(out[i].unicode()))
            out[i] = u'?';
    return copy;
}

bool HasAsciiLowerCase(QStringView word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

// Only a-z change: a command word of the table is ASCII, and no other letter may turn into one.
QString AsciiUpperCased(QStringView word)
{
    QString upper(word.size(), Qt::Uninitialized);
    std::transform(word.begin(), word.end(), upper.data(), [](QChar c) { return QChar(AsciiUpper(c.unicode())); });
    return upper;
}

QString StringOf(QStringView view)
{
    return view.isEmpty() ? QString() : view.toString();
}

struct Piece
{
    qsizetype start;
    qsizetype length;
};

// The numeric's own nick, the 15 parameters and one more.
constexpr int kMaxPieces = CIrcMessage::kParameterCount + 2;

// Splits at blanks, dropping empty pieces; keeps the first max pieces.
int SplitAtBlanks(QStringView text, Piece* pieces, int max)
{
    int count = 0;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (count < max) {
        while (i < size && text[i] == u' ')
            ++i;
        if (i == size)
            break;
        qsizetype start = i;
        while (i < size && text[i] != u' ')
            ++i;
        pieces[count++] = {start, i - start};
    }
    return count;
}

QStringView WithoutCtcpDelimiters(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == kCtcpDelimiter)
        ++first;
    while (last > first && text[last - 1] == kCtcpDelimiter)
        --last;
    return text.sliced(first, last - first);
}

} // namespace

CIrcMessage::CIrcMessage(ItemId item, const QString& line, CServerItem* record) : serverItem(item), server(record)
{
    raw = HasDisplayControl(line) ? WithDisplayControlsReplaced(line) : line;
    Parse();
}

void CIrcMessage::Parse()
{
    // The shape ":prefix command parameters": the prefix runs to the first blank, the command to
    // the next one (two blanks in a row give an empty command), the parameter text is the rest, line
    // terminators (LF, U+2028, U+2029) included.
    const QStringView line(raw);
    qsizetype commandStart = 0;
    QStringView prefixView;
    if (line.startsWith(u':')) {
        qsizetype blank = line.indexOf(u' ', 1);
        if (blank > 0) {
            prefixView = line.sliced(1, blank - 1);
            commandStart = blank + 1;
        }
    }
    qsizetype commandEnd = line.indexOf(u' ', commandStart);
    QStringView commandView = line.sliced(commandStart, (commandEnd < 0 ? line.size() : commandEnd) - commandStart);
    QStringView text = commandEnd < 0 ? QStringView() : line.sliced(commandEnd + 1);

    // nick!user@host: the nick ends at the first "!" or "@", the user at the next "@".
    if (!prefixView.isEmpty()) {
        prefix = prefixView.toString();
        qsizetype nickEnd = 0;
        while (nickEnd < prefixView.size() && prefixView[nickEnd] != u'!' && prefixView[nickEnd] != u'@')
            ++nickEnd;
        nick = nickEnd == prefixView.size() ? prefix : StringOf(prefixView.first(nickEnd));
        qsizetype hostStart = -1;
        if (nickEnd < prefixView.size() && prefixView[nickEnd] == u'!') {
            qsizetype at = prefixView.indexOf(u'@', nickEnd + 1);
            qsizetype userEnd = at < 0 ? prefixView.size() : at;
            user = StringOf(prefixView.sliced(nickEnd + 1, userEnd - nickEnd - 1));
            if (at >= 0)
                hostStart = at + 1;
        } else if (nickEnd < prefixView.size()) {
            hostStart = nickEnd + 1;
        }
        if (hostStart >= 0)
            host = StringOf(prefixView.sliced(hostStart));
    }

    QString upper = HasAsciiLowerCase(commandView) ? AsciiUpperCased(commandView) : QString();
    QStringView upperView = upper.isNull() ? commandView : QStringView(upper);
    code = IrcNumericCode(commandView);
    int tableCode = FindIrcCommand(upperView, &command);
    if (!tableCode)
        command = upper.isNull() ? StringOf(commandView) : upper;

    Piece pieceStore[kMaxPieces];
    Piece* pieces = pieceStore;
    int count = SplitAtBlanks(text, pieces, kMaxPieces);
    if (code != 0) {
        // A numeric reply: its first parameter is the own nick that servers put first.
        if (count > 0)
            targetNick = StringOf(text.sliced(pieces[0].start, pieces[0].length));
        qsizetype cut = count > 1 ? pieces[1].start : text.size();
        for (int i = 1; i < count; ++i)
            pieces[i].start -= cut;
        text = text.sliced(cut);
        ++pieces;
        count = std::max(count - 1, 0);
    }
    parameterText = StringOf(text);

    bool colonTrailing = false;
    for (int i = 0; i < kParameterCount && i < count; ++i) {
        const Piece& piece = pieces[i];
        if (text[piece.start] == u':') {
            parameters[i] = StringOf(text.sliced(piece.start + 1));
            trailing = parameters[i];
            colonTrailing = true;
            break;
        }
        parameters[i] = piece.start + piece.length == text.size() && piece.start == 0
                            ? parameterText
                            : text.sliced(piece.start, piece.length).toString();
    }
    if (!colonTrailing)
        trailing = parameterText;

    if (tableCode)
        code = tableCode;

    IrcParameterPositions positions;
    if (FindIrcParameterPositions(code, &positions)) {
        if (positions.channel == positions.nick) {
            const QString& parameter = parameters[positions.channel - 1];
            if (IsIrcChannelName(parameter))
                channel = parameter;
            else
                targetNick = parameter;
        } else {
            if (positions.channel > 0)
                channel = parameters[positions.channel - 1];
            if (positions.nick > 0)
                targetNick = parameters[positions.nick - 1];
        }
        if (!colonTrailing) {
            // Everything after the positioned parameters.
            int next = std::max(positions.channel, positions.nick);
            if (next >= count)
                trailing = QString();
            else if (next < kParameterCount && pieces[next].start + pieces[next].length == text.size())
                trailing = parameters[next];
            else
                trailing = text.sliced(pieces[next].start).toString();
        }
    }

    if (channel.isEmpty() && IsIrcChannelName(parameters[0]))
        channel = parameters[0];

    if (code == kIrcPrivmsg && trailing.startsWith(QChar(kCtcpDelimiter))) {
        QStringView ctcp = WithoutCtcpDelimiters(trailing);
        Piece first{0, 0};
        bool hasFirst = SplitAtBlanks(ctcp, &first, 1) == 1;
        QStringView word = hasFirst ? ctcp.sliced(first.start, first.length) : QStringView();
        if (hasFirst && EqualsIgnoringAsciiCase(word, QLatin1StringView("ACTION"))) {
            code = kIrcAction;
            qsizetype textStart = first.start + 7;
            trailing = textStart < ctcp.size() ? ctcp.sliced(textStart).toString() : QString();
        } else {
            code = hasFirst && EqualsIgnoringAsciiCase(word, QLatin1StringView("DCC")) ? kIrcDcc : kIrcCtcpQuery;
            trailing = StringOf(ctcp);
        }
        command = IrcCommandName(code);
    } else if (code == kIrcNotice && trailing.startsWith(QChar(kCtcpDelimiter))) {
        trailing = StringOf(WithoutCtcpDelimiters(trailing));
        code = kIrcCtcpReply;
        command = IrcCommandName(code);
        return;
    }

    switch (code) {
    case kRplWhoisUser:
    case kRplWhowasUser:
    case kRplWhoReply:
        // The user name and host of the person described, in place of the server's empty ones.
        user = parameters[1];
        host = parameters[2];
        break;
    case kErrTooManyTargets:
        if (EqualsIgnoringAsciiCase(targetNick, QLatin1StringView("Duplicate"))) {
            targetNick = QString();
            qsizetype blank = trailing.indexOf(u' ');
            QString word = blank < 0 ? QString() : trailing.first(blank);
            if (IsIrcChannelName(trailing))
                channel = word;
            else
                targetNick = word;
            trailing = parameterText;
        }
        if (channel.startsWith(QLatin1StringView("!!")))
            channel.remove(0, 1);
        break;
    case kErrUnknownMode: {
        qsizetype blank = trailing.lastIndexOf(u' ');
        channel = blank < 0 ? trailing : trailing.sliced(blank + 1);
        trailing = parameterText;
        break;
    }
    default:
        break;
    }
}
