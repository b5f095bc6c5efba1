#include "platform/ini_file_document.h"

#include "platform/code_page.h"
#include "platform/ini_file.h"

#include <QStringDecoder>
#include <QStringView>

#include <algorithm>

namespace {

constexpr unsigned kShiftJisCodePage = 932;

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

enum class LineKind
{
    Other,
    Header,
    Key,
};

// What a line is; for a header its name, for a key line its name and its raw (trimmed) value.
LineKind Classify(const QString& text, QStringView* name, QStringView* value)
{
    QStringView line = TrimIniBlanks(text);
    if (line.isEmpty() || line.front() == u';')
        return LineKind::Other;
    if (line.front() == u'[') {
        QStringView inner = line.sliced(1);
        qsizetype close = inner.indexOf(u']');
        *name = TrimIniBlanks(close < 0 ? inner : inner.first(close));
        return LineKind::Header;
    }
    qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return LineKind::Other;
    *name = TrimIniBlanks(line.first(equals));
    if (name->isEmpty())
        return LineKind::Other;
    *value = TrimIniBlanks(line.sliced(equals + 1));
    return LineKind::Key;
}

QString StripQuotes(QStringView value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

enum class LineCoding
{
    Ascii,
    Utf8,
    CodePage932,
};

// How the bytes of one line read: as UTF-8 when they are valid UTF-8, else as code page 932.
LineCoding CodingOf(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return IsValidUtf8(bytes) ? LineCoding::Utf8 : LineCoding::CodePage932;
    return LineCoding::Ascii;
}

QString DecodeLine(QByteArrayView bytes, LineCoding coding)
{
    QString text;
    switch (coding) {
    case LineCoding::Ascii:
        text = QString::fromLatin1(bytes);
        break;
    case LineCoding::Utf8:
        if (bytes.startsWith("\xef\xbb\xbf")) {
            // QString::fromUtf8 would drop a leading U+FEFF; only the file's first bytes are a mark.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            text = decoder.decode(bytes);
        } else {
            text = QString::fromUtf8(bytes);
        }
        break;
    case LineCoding::CodePage932:
        text = DecodeWithCodePage(kShiftJisCodePage, bytes);
        break;
    }
    return text.replace(QChar(0), QChar(u' '));
}

QByteArray Utf16LeBytes(QStringView text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        bytes[2 * i] = char(unit & 0xff);
        bytes[2 * i + 1] = char(unit >> 8);
    }
    return bytes;
}

} // namespace

QStringView TrimIniBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

IniDocument::IniDocument() : m_newLine(QStringLiteral("\n")) {}

IniDocument IniDocument::Parse(const QByteArray& bytes)
{
    IniDocument doc;
    qsizetype offset = 0;
    if (bytes.startsWith("\xff\xfe")) {
        doc.m_encoding = Encoding::Utf16Le;
        offset = 2;
    } else if (bytes.startsWith("\xef\xbb\xbf")) {
        doc.m_encoding = Encoding::Utf8WithBom;
        offset = 3;
    }

    if (doc.m_encoding == Encoding::Utf16Le) {
        const qsizetype units = (bytes.size() - offset) / 2;
        QString all(units, Qt::Uninitialized);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData() + offset);
        for (qsizetype i = 0; i < units; ++i)
            all[i] = QChar(char16_t(data[2 * i] | (data[2 * i + 1] << 8)));
        qsizetype start = 0;
        while (start < units) {
            qsizetype end = start;
            while (end < units && all[end] != u'\n' && all[end] != u'\r')
                ++end;
            qsizetype next = end;
            if (next < units)
                next += (all[next] == u'\r' && next + 1 < units && all[next + 1] == u'\n') ? 2 : 1;
            Line line;
            line.raw = bytes.mid(offset + 2 * start, 2 * (next - start));
            line.text = all.mid(start, end - start).replace(QChar(0), QChar(u' '));
            line.lineEnd = all.mid(end, next - end);
            doc.m_lines.push_back(std::move(line));
            start = next;
        }
    } else {
        const char* data = bytes.constData();
        const qsizetype size = bytes.size();
        bool anyUtf8 = false;
        bool anyCodePage932 = false;
        qsizetype start = offset;
        while (start < size) {
            qsizetype end = start;
            while (end < size && data[end] != '\n' && data[end] != '\r')
                ++end;
            qsizetype next = end;
            if (next < size)
                next += (data[next] == '\r' && next + 1 < size && data[next + 1] == '\n') ? 2 : 1;
            Line line;
            line.raw = bytes.mid(start, next - start);
            const QByteArrayView content(data + start, end - start);
            const LineCoding coding = CodingOf(content);
            anyUtf8 = anyUtf8 || coding == LineCoding::Utf8;
            anyCodePage932 = anyCodePage932 || coding == LineCoding::CodePage932;
            line.text = DecodeLine(content, coding);
            line.lineEnd = QString::fromLatin1(data + end, next - end);
            doc.m_lines.push_back(std::move(line));
            start = next;
        }
        // A file of code page 932 text (made on Windows) takes its new lines in that code page too.
        if (doc.m_encoding == Encoding::Utf8 && anyCodePage932 && !anyUtf8)
            doc.m_encoding = Encoding::CodePage932;
    }

    for (const Line& line : doc.m_lines) {
        if (!line.lineEnd.isEmpty()) {
            doc.m_newLine = line.lineEnd;
            break;
        }
    }
    doc.Reindex();
    return doc;
}

QByteArray IniDocument::Serialize() const
{
    QByteArray out;
    if (m_encoding == Encoding::Utf16Le)
        out = "\xff\xfe";
    else if (m_encoding == Encoding::Utf8WithBom)
        out = "\xef\xbb\xbf";
    for (const Line& line : m_lines)
        out += line.raw.isEmpty() ? EncodeLine(line.text) + EncodeLineEnd(line.lineEnd) : line.raw;
    // A first line that starts with U+FEFF, or with the bytes of the UTF-16LE mark (a line that came after
    // deleted ones), would read as a byte-order mark: the file gets a UTF-8 mark of its own.
    if ((m_encoding == Encoding::Utf8 || m_encoding == Encoding::CodePage932) &&
        (out.startsWith("\xef\xbb\xbf") || out.startsWith("\xff\xfe")))
        out.prepend("\xef\xbb\xbf");
    return out;
}

QByteArray IniDocument::EncodeLine(const QString& text) const
{
    if (m_encoding == Encoding::Utf16Le)
        return Utf16LeBytes(text);
    if (m_encoding == Encoding::CodePage932) {
        // Code page 932 only when the bytes read back as the text under the line rule.
        const QByteArray bytes = EncodeWithCodePage(kShiftJisCodePage, text);
        if (!bytes.isNull() && DecodeLine(bytes, CodingOf(bytes)) == text)
            return bytes;
    }
    return text.toUtf8();
}

QByteArray IniDocument::EncodeLineEnd(const QString& lineEnd) const
{
    return m_encoding == Encoding::Utf16Le ? Utf16LeBytes(lineEnd) : lineEnd.toLatin1();
}

void IniDocument::Reindex()
{
    m_sections.clear();
    m_firstSection.clear();
    for (int i = 0; i < int(m_lines.size()); ++i) {
        QStringView name;
        QStringView value;
        switch (Classify(m_lines[i].text, &name, &value)) {
        case LineKind::Header: {
            Section section;
            section.name = name.toString();
            section.header = i;
            section.lastKey = i;
            const QString folded = FoldIniName(section.name);
            if (!m_firstSection.contains(folded))
                m_firstSection.insert(folded, int(m_sections.size()));
            m_sections.push_back(std::move(section));
            break;
        }
        case LineKind::Key:
            if (!m_sections.empty()) {
                Section& section = m_sections.back();
                section.keyLines.push_back(i);
                section.lastKey = i;
                const QString folded = FoldIniName(name.toString());
                if (!section.firstKey.contains(folded))
                    section.firstKey.insert(folded, i);
            }
            break;
        case LineKind::Other:
            break;
        }
    }
}

const IniDocument::Section* IniDocument::FindSection(const QString& section) const
{
    auto it = m_firstSection.constFind(FoldIniName(section));
    return it == m_firstSection.cend() ? nullptr : &m_sections[*it];
}

bool IniDocument::HasSection(const QString& section) const
{
    return FindSection(section) != nullptr;
}

std::optional<QString> IniDocument::Value(const QString& section, const QString& key) const
{
    const Section* found = FindSection(section);
    if (!found)
        return std::nullopt;
    auto it = found->firstKey.constFind(FoldIniName(key));
    if (it == found->firstKey.cend())
        return std::nullopt;
    QStringView name;
    QStringView value;
    Classify(m_lines[*it].text, &name, &value);
    return StripQuotes(value);
}

QStringList IniDocument::SectionNames() const
{
    QStringList names;
    for (int s = 0; s < int(m_sections.size()); ++s)
        if (m_firstSection.value(FoldIniName(m_sections[s].name)) == s)
            names.append(m_sections[s].name);
    return names;
}

QStringList IniDocument::KeyNames(const QString& section) const
{
    QStringList names;
    const Section* found = FindSection(section);
    if (!found)
        return names;
    for (int line : found->keyLines) {
        QStringView name;
        QStringView value;
        Classify(m_lines[line].text, &name, &value);
        QString text = name.toString();
        if (found->firstKey.value(FoldIniName(text)) == line)
            names.append(text);
    }
    return names;
}

IniDocument::Line IniDocument::MakeLine(const QString& text, int next) const
{
    // A lone CR before an empty line that ends with LF would read as one CR LF and take that line with
    // it: the new line then ends with CR LF.
    const bool joins = m_newLine == u"\r" && next < int(m_lines.size()) && m_lines[next].text.isEmpty() &&
                       m_lines[next].lineEnd == u"\n";
    return Line{QByteArray(), text, joins ? QStringLiteral("\r\n") : m_newLine};
}

void IniDocument::EnsureLineEnd(int index)
{
    Line& line = m_lines[index];
    if (!line.lineEnd.isEmpty())
        return;
    line.lineEnd = m_newLine;
    if (!line.raw.isEmpty())
        line.raw += EncodeLineEnd(m_newLine);
}

void IniDocument::AppendSection(const QString& section, const QStringList& lines)
{
    if (!m_lines.empty())
        EnsureLineEnd(int(m_lines.size()) - 1);
    m_lines.push_back(MakeLine(QLatin1Char('[') + section + QLatin1Char(']'), int(m_lines.size())));
    for (const QString& text : lines)
        m_lines.push_back(MakeLine(text, int(m_lines.size())));
}

bool IniDocument::SetValue(const QString& section, const QString& key, const QString& value)
{
    const Section* found = FindSection(section);
    if (!found) {
        AppendSection(section, {key + QLatin1Char('=') + value});
        Reindex();
        return true;
    }
    auto it = found->firstKey.constFind(FoldIniName(key));
    if (it != found->firstKey.cend()) {
        Line& line = m_lines[*it];
        QStringView name;
        QStringView oldValue;
        Classify(line.text, &name, &oldValue);
        QString text = name.toString() + QLatin1Char('=') + value;
        if (text == line.text)
            return false;
        line.text = text;
        line.raw.clear();
        return true;
    }
    const int after = found->lastKey;
    EnsureLineEnd(after);
    m_lines.insert(m_lines.begin() + after + 1, MakeLine(key + QLatin1Char('=') + value, after + 1));
    Reindex();
    return true;
}

bool IniDocument::DeleteKey(const QString& section, const QString& key)
{
    const Section* found = FindSection(section);
    if (!found)
        return false;
    const QString folded = FoldIniName(key);
    std::vector<int> doomed;
    for (int line : found->keyLines) {
        QStringView name;
        QStringView value;
        Classify(m_lines[line].text, &name, &value);
        if (FoldIniName(name.toString()) == folded)
            doomed.push_back(line);
    }
    if (doomed.empty())
        return false;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        m_lines.erase(m_lines.begin() + *it);
    Reindex();
    return true;
}

bool IniDocument::DeleteSection(const QString& section)
{
    const QString folded = FoldIniName(section);
    bool changed = false;
    // Every section of the name goes, so that no later copy shows through; lines after a section's last
    // key (blank lines, comments of what follows) stay.
    for (auto it = m_sections.rbegin(); it != m_sections.rend(); ++it) {
        if (FoldIniName(it->name) != folded)
            continue;
        m_lines.erase(m_lines.begin() + it->header, m_lines.begin() + it->lastKey + 1);
        changed = true;
    }
    if (changed)
        Reindex();
    return changed;
}

bool IniDocument::ReplaceSection(const QString& section, const QStringList& lines)
{
    const Section* found = FindSection(section);
    if (!found) {
        AppendSection(section, lines);
        Reindex();
        return true;
    }
    const int header = found->header;
    const int lastKey = found->lastKey;
    if (lastKey - header == lines.size()) {
        bool same = true;
        for (int i = 0; same && i < lines.size(); ++i)
            same = m_lines[header + 1 + i].text == lines[i];
        if (same)
            return false;
    }
    EnsureLineEnd(header);
    m_lines.erase(m_lines.begin() + header + 1, m_lines.begin() + lastKey + 1);
    std::vector<Line> fresh;
    fresh.reserve(lines.size());
    // Only the last of them goes before a line of the file: the one now at header + 1.
    for (qsizetype i = 0; i < lines.size(); ++i)
        fresh.push_back(MakeLine(lines[i], i + 1 == lines.size() ? header + 1 : int(m_lines.size())));
    m_lines.insert(m_lines.begin() + header + 1, fresh.begin(), fresh.end());
    Reindex();
    return true;
}
