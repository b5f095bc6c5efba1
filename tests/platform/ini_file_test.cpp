#include "platform/code_page.h"
#include "platform/ini_file.h"

#include "support/temp_profile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

class IniFile : public ::testing::Test
{
protected:
    void SetUp() override { IniDropCache(); }

    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("test.ini"))
    {
        m_folder.WriteBytes(name, bytes);
        return m_folder.Path(name);
    }

    QByteArray Bytes(const QString& name = QStringLiteral("test.ini")) const { return m_folder.ReadBytes(name); }

    QString FolderPath() const { return QFileInfo(m_folder.Path(QStringLiteral("x"))).absolutePath(); }

    QStringList FolderEntries() const
    {
        return QDir(FolderPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    TempFolder m_folder;
};

QString Units(const QChar* buffer, int count)
{
    return QString(buffer, count);
}

QByteArray Utf16Le(const QString& text)
{
    QByteArray bytes("\xff\xfe");
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

mode_t ModeOf(const QString& path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// ---- reading ----

struct ReadCase
{
    const char* file;
    const char* section;
    const char* key;
    const char* defaultValue; // nullptr: a null default
    const char* expected;
};

TEST_F(IniFile, ReadsValuesAsThePlatformDoes)
{
    const ReadCase cases[] = {
        {"[Sec]\nKey=value\n", "Sec", "Key", "d", "value"},
        {"[Sec]\nKey=value\n", "sEC", "kEY", "d", "value"}, // ASCII case-insensitive
        {"[Sec]\nKey=value\n", " Sec ", "\tKey", "d", "value"},
        {"[\xc3\x89]\nKey=value\n", "\xc3\xa9", "Key", "d", "d"},                       // only ASCII folds
        {"[Sec]\nKey=first\nKEY=second\n", "Sec", "key", "d", "first"},                 // first key wins
        {"[Sec]\nKey=first\n[SEC]\nKey=second\nOther=o\n", "sec", "Key", "d", "first"}, // first section wins
        {"[Sec]\nKey=first\n[SEC]\nOther=o\n", "sec", "Other", "d", "d"},               // later copy is not read
        {"[Sec]\n  Key \t=  spaced out \t\n", "Sec", "Key", "d", "spaced out"},         // blanks trimmed
        {"[Sec]\nKey=\"  quoted  \"\n", "Sec", "Key", "d", "  quoted  "},               // one pair of quotes
        {"[Sec]\nKey='single'\n", "Sec", "Key", "d", "single"},
        {"[Sec]\nKey=\"\"inner\"\"\n", "Sec", "Key", "d", "\"inner\""},
        {"[Sec]\nKey=\"open\n", "Sec", "Key", "d", "\"open"}, // unmatched quote kept
        {"[Sec]\nKey=\"mixed'\n", "Sec", "Key", "d", "\"mixed'"},
        {"[Sec]\nKey=\"\n", "Sec", "Key", "d", "\""},
        {"[Sec]\nKey=a=b\n", "Sec", "Key", "d", "a=b"},       // split at the first "="
        {"[Sec]\nKey=\n", "Sec", "Key", "d", ""},             // empty, not the default
        {"[Sec]\nKey=v\n", "Sec", "Missing", "  x  ", "  x"}, // default loses trailing blanks
        {"[Sec]\nKey=v\n", "Sec", "Missing", nullptr, ""},
        {"[Sec]\nKey=v\n", "Nope", "Key", "dflt", "dflt"},
        {"[Sec]\n;Key=comment\nKey=real\n", "Sec", "Key", "d", "real"},
        {"[Sec]\n;Key=comment\n", "Sec", "Key", "d", "d"},
        {"Key=before any section\n[Sec]\n", "", "Key", "d", "d"},
        {"[]\nKey=empty name\n", "", "Key", "d", "empty name"},
        {"[ Sec ]  trailing\nKey=v\n", "Sec", "Key", "d", "v"},
        {"[Sec\nKey=no bracket\n", "Sec", "Key", "d", "no bracket"},
        {"[Sec]\njust words\nKey=v\n", "Sec", "just words", "d", "d"},
        {"[Sec]\nKey=v", "Sec", "Key", "d", "v"},            // no final newline
        {"[A]\r\nX=1\n[B]\rY=2\r\nZ=3", "B", "Y", "d", "2"}, // mixed line ends
        {"[A]\r\nX=1\n[B]\rY=2\r\nZ=3", "b", "z", "d", "3"},
    };
    int n = 0;
    for (const ReadCase& c : cases) {
        const QString path = Write(c.file, QStringLiteral("read%1.ini").arg(n++));
        const QString def = c.defaultValue ? QString::fromUtf8(c.defaultValue) : QString();
        EXPECT_EQ(IniReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), def, path),
                  QString::fromUtf8(c.expected))
            << c.file << " / " << c.section << " / " << c.key;
    }
}

TEST_F(IniFile, EmbeddedNulReadsAsBlank)
{
    const QString path = Write(QByteArray("[Sec]\nKey=a\0b\n", 14));
    EXPECT_EQ(IniReadString("Sec", "Key", "", path), "a b");
}

TEST_F(IniFile, MissingFileReadsAsDefaults)
{
    const QString path = m_folder.Path("none.ini");
    EXPECT_EQ(IniReadString("Sec", "Key", "dflt", path), "dflt");
    EXPECT_EQ(IniGetInt("Sec", "Key", 7, path), 7);
    EXPECT_TRUE(IniSectionNames(path).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(IniFile, BufferTruncation)
{
    const QString path = Write("[Sec]\nKey=abcdef\n");
    struct Case
    {
        int size;
        int count;
        const char* text;
    } cases[] = {{1, 0, ""}, {2, 1, "a"}, {6, 5, "abcde"}, {7, 6, "abcdef"}, {20, 6, "abcdef"}};
    for (const Case& c : cases) {
        std::vector<QChar> buffer(c.size + 1, QChar(u'#'));
        EXPECT_EQ(IniGetString("Sec", "Key", "", buffer.data(), c.size, path), c.count) << c.size;
        EXPECT_EQ(Units(buffer.data(), c.count), QString::fromLatin1(c.text)) << c.size;
        EXPECT_EQ(buffer[c.count], QChar(0)) << c.size;
        EXPECT_EQ(buffer[c.size], QChar(u'#')) << "wrote past the buffer, size " << c.size;
    }
    QChar untouched(u'#');
    EXPECT_EQ(IniGetString("Sec", "Key", "", &untouched, 0, path), 0);
    EXPECT_EQ(untouched, QChar(u'#'));
    EXPECT_EQ(IniGetString("Sec", "Key", "", nullptr, 10, path), 0);
}

TEST_F(IniFile, NameListsAreNulSeparated)
{
    const QString path = Write("; top\n[One]\na=1\nB=2\nA=dup\n[Two]\n[one]\nc=3\n[Three]\nx\n");
    EXPECT_EQ(IniSectionNames(path), QStringList({"One", "Two", "Three"}));
    EXPECT_EQ(IniKeyNames("ONE", path), QStringList({"a", "B"}));
    EXPECT_TRUE(IniKeyNames("Three", path).isEmpty());

    QChar buffer[64];
    int count = IniGetString(QString(), "ignored", "dflt", buffer, 64, path);
    EXPECT_EQ(Units(buffer, count + 1), QString::fromUtf16(u"One\0Two\0Three\0\0", 15));
    EXPECT_EQ(count, 14);

    count = IniGetString("One", QString(), "dflt", buffer, 64, path);
    EXPECT_EQ(Units(buffer, count + 1), QString::fromUtf16(u"a\0B\0\0", 5));

    // A missing section lists nothing, without the default.
    count = IniGetString("Missing", QString(), "dflt", buffer, 64, path);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(buffer[0], QChar(0));
    EXPECT_EQ(buffer[1], QChar(0));
}

TEST_F(IniFile, NameListTruncation)
{
    const QString path = Write("[One]\n[Two]\n[Three]\n");
    struct Case
    {
        int size;
        int count;
        const char16_t* units; // count + 1 units
    } cases[] = {
        {1, 0, u"\0"},
        {2, 0, u"\0\0"},
        {6, 4, u"One\0\0\0"},
        {9, 7, u"One\0Two\0\0"},
        {10, 8, u"One\0Two\0\0\0"},
        {14, 12, u"One\0Two\0Thre\0\0"},
        {15, 14, u"One\0Two\0Three\0\0"},
        {16, 14, u"One\0Two\0Three\0\0"},
    };
    for (const Case& c : cases) {
        std::vector<QChar> buffer(c.size, QChar(u'#'));
        EXPECT_EQ(IniGetString(QString(), QString(), "", buffer.data(), c.size, path), c.count) << c.size;
        EXPECT_EQ(Units(buffer.data(), c.count + 1), QString::fromUtf16(c.units, c.count + 1)) << c.size;
        if (c.size < 15) { // the whole list needs 15 units
            EXPECT_EQ(buffer[c.size - 1], QChar(0)) << c.size;
        }
    }
}

TEST_F(IniFile, CutsNeverSplitASurrogatePair)
{
    const QString face = QString(30, QChar(u'a')) + QStringLiteral("\U0001F600");
    const QString path = Write("[Font]\nFamily=\"" + face.toUtf8() + "\"\n[ab\xf0\x9f\x98\x80]\n");
    struct Case
    {
        int size;
        int count;
    } values[] = {{31, 30}, {32, 30}, {33, 32}};
    for (const Case& c : values) {
        std::vector<QChar> buffer(c.size, QChar(u'#'));
        EXPECT_EQ(IniGetString("Font", "Family", "", buffer.data(), c.size, path), c.count) << c.size;
        EXPECT_EQ(Units(buffer.data(), c.count), face.left(c.count)) << c.size;
        EXPECT_EQ(buffer[c.count], QChar(0)) << c.size;
    }
    // The list "Font\0ab" + U+1F600 + "\0", cut before the pair rather than inside it.
    const Case lists[] = {{8, 6}, {9, 7}, {10, 7}, {11, 10}};
    const QString list = QStringLiteral("Font") + QChar(0) + QStringLiteral("ab\U0001F600") + QChar(0);
    for (const Case& c : lists) {
        std::vector<QChar> buffer(c.size, QChar(u'#'));
        EXPECT_EQ(IniGetString(QString(), QString(), "", buffer.data(), c.size, path), c.count) << c.size;
        EXPECT_EQ(Units(buffer.data(), c.count), list.left(c.count)) << c.size;
        for (int i = c.count; i < c.size; ++i)
            EXPECT_EQ(buffer[i], QChar(0)) << c.size << " at " << i;
    }
}

TEST_F(IniFile, Integers)
{
    struct Case
    {
        const char* value;
        int expected;
    } cases[] = {
        {"10", 10},
        {"-5", -5},
        {"+7", 7},
        {"  42  ", 42},
        {"\"5\"", 5},
        {"0x1F", 31},
        {"0XfF", 255},
        {"0xffffffff", -1},
        {"0x0000ff00", 0xff00},
        {"-0x10", -16},
        {"4294967297", 1},
        {"2147483648", int(0x80000000u)},
        {"0x123456789", 0x23456789},
        {"12abc", 12},
        {"abc", 0},
        {"0x", 0},
        {"-", 0},
        {"", 99},
        {"\"\"", 99},
    };
    QByteArray file = "[Num]\n";
    for (int i = 0; i < int(std::size(cases)); ++i)
        file += "K" + QByteArray::number(i) + "=" + cases[i].value + "\n";
    const QString path = Write(file);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(IniGetInt("Num", QStringLiteral("k%1").arg(i), 99, path), cases[i].expected) << cases[i].value;
    EXPECT_EQ(IniGetInt("Num", "Missing", -3, path), -3);
}

TEST_F(IniFile, StructRoundTripAndDamagedText)
{
    const QString path = m_folder.Path("struct.ini");
    const unsigned char bytes[] = {0x01, 0x02, 0x03};
    ASSERT_TRUE(IniWriteStruct("S", "Bytes", bytes, 3, path));
    EXPECT_EQ(Bytes("struct.ini"), QByteArray("[S]\nBytes=01020306\n"));
    unsigned char read[3] = {};
    ASSERT_TRUE(IniGetStruct("S", "Bytes", read, 3, path));
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(read), 3), QByteArray("\x01\x02\x03"));

    const unsigned char big[] = {0xff, 0xff, 0x80};
    ASSERT_TRUE(IniWriteStruct("S", "Wrap", big, 3, path));
    EXPECT_EQ(IniReadString("S", "Wrap", "", path), "FFFF807E");

    const QString damaged = Write("[S]\nShort=010203\nLong=0102030600\nSum=01020307\nHex=01020G06\n"
                                  "Lower=0a0b0c21\nEmpty=\n",
                                  "damaged.ini");
    for (const char* key : {"Short", "Long", "Sum", "Hex", "Empty", "Missing"}) {
        unsigned char buffer[3] = {0xaa, 0xbb, 0xcc};
        EXPECT_FALSE(IniGetStruct("S", key, buffer, 3, damaged)) << key;
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buffer), 3), QByteArray("\xaa\xbb\xcc")) << key;
    }
    unsigned char lower[3] = {};
    EXPECT_TRUE(IniGetStruct("S", "Lower", lower, 3, damaged));
    EXPECT_EQ(lower[2], 0x0c);
    unsigned char one = 0;
    EXPECT_FALSE(IniGetStruct("S", "Lower", &one, 1, damaged)); // wrong length for one byte
}

// ---- writing ----

TEST_F(IniFile, WriteStringEdits)
{
    struct Case
    {
        const char* before;
        const char* section; // nullptr: null
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        // replace in place, keeping the key's spelling, everything else byte for byte
        {"; c\r\n[A]\r\n  key = old \r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "a", "KEY", "new",
         "; c\r\n[A]\r\nkey=new\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
        // a new key goes after the section's last key, before blank lines and comments that follow
        {"[A]\nx=1\n\n; about B\n[B]\ny=2\n", "A", "z", "3", "[A]\nx=1\nz=3\n\n; about B\n[B]\ny=2\n"},
        {"[A]\n[B]\ny=2\n", "A", "z", "3", "[A]\nz=3\n[B]\ny=2\n"},
        // a new section goes at the end; a missing final line end is added first
        {"[A]\r\nx=1", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"", "New", "k", "v", "[New]\nk=v\n"},
        // the value is written as given
        {"[A]\n", "A", "k", "  \"spaced\"  ", "[A]\nk=  \"spaced\"  \n"},
        // CR, LF and NUL become blanks: no second key, no new section
        {"[A]\n", "A", "k", "one\r\n[Evil]\nx=1", "[A]\nk=one  [Evil] x=1\n"},
        {"[A]\n", "A\n[B", "k\r=", "v", "[A]\n[A [B]\nk ==v\n"},
        // names are matched and written without surrounding blanks
        {"[ Sec ]\nKey=1\n", " sec\t", " key ", "2", "[ Sec ]\nKey=2\n"},
        {"", " New ", " k ", "v", "[New]\nk=v\n"},
        // a null value deletes every line of the key in the first section
        {"[A]\nk=1\nx=2\nK=3\n[A]\nk=4\n", "A", "k", nullptr, "[A]\nx=2\n[A]\nk=4\n"},
        // a null key deletes the section with its keys; lines after its last key stay
        {"[A]\nk=1\n;inner\nj=2\n\n;next\n[B]\nx=1\n[a]\nk=5\n", "A", nullptr, nullptr, "\n;next\n[B]\nx=1\n"},
        // an unchanged value or a missing key or section changes nothing
        {"[A]\r\nk=v\r\n", "A", "k", "v", "[A]\r\nk=v\r\n"},
        {"[A]\nk=v\n", "A", "gone", nullptr, "[A]\nk=v\n"},
        {"[A]\nk=v\n", "Gone", nullptr, nullptr, "[A]\nk=v\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("write%1.ini").arg(n++);
        const QString path = Write(c.before, name);
        const QString section = c.section ? QString::fromUtf8(c.section) : QString();
        const QString key = c.key ? QString::fromUtf8(c.key) : QString();
        const QString value = c.value ? QString::fromUtf8(c.value) : QString();
        EXPECT_TRUE(IniWriteString(section, key, value, path)) << c.before;
        EXPECT_EQ(Bytes(name), QByteArray(c.after)) << c.before;
    }
}

TEST_F(IniFile, WriteStringRefusals)
{
    const QString path = Write("[A]\nk=v\n");
    EXPECT_FALSE(IniWriteString(QString(), "k", "v", path));
    EXPECT_FALSE(IniWriteString("A", "", "v", path));
    EXPECT_FALSE(IniWriteString("A", "k", "v", QString()));
    EXPECT_EQ(Bytes(), QByteArray("[A]\nk=v\n"));
    // Deleting from a file that does not exist succeeds and creates nothing.
    EXPECT_TRUE(IniWriteString("A", "k", QString(), m_folder.Path("none.ini")));
    EXPECT_TRUE(IniWriteString("A", QString(), QString(), m_folder.Path("none.ini")));
    EXPECT_FALSE(QFileInfo::exists(m_folder.Path("none.ini")));
}

TEST_F(IniFile, WriteSectionReplacesWholeInPlace)
{
    const QByteArray before = "; profile\r\n[Misc]\r\nA=1\r\n; inside\r\nB=2\r\n\r\n; next\r\n[Other]\r\nC=3\r\n"
                              "[misc]\r\nA=late\r\n";
    const QString path = Write(before);
    ASSERT_TRUE(IniWriteSection("MISC", {"X=9", "", "  ", "Y=8\r\nZ=7"}, path));
    EXPECT_EQ(Bytes(), QByteArray("; profile\r\n[Misc]\r\nX=9\r\nY=8  Z=7\r\n\r\n; next\r\n[Other]\r\nC=3\r\n"
                                  "[misc]\r\nA=late\r\n"));
    EXPECT_EQ(IniReadString("Misc", "A", "gone", path), "gone");
    EXPECT_EQ(IniKeyNames("Misc", path), QStringList({"X", "Y"}));

    ASSERT_TRUE(IniWriteSection("Added", {"k=v"}, path));
    EXPECT_TRUE(Bytes().endsWith("A=late\r\n[Added]\r\nk=v\r\n"));

    // An empty list leaves the header alone.
    ASSERT_TRUE(IniWriteSection("Other", {}, path));
    EXPECT_TRUE(Bytes().contains("[Other]\r\n[misc]"));
    EXPECT_FALSE(IniWriteSection(QString(), {"k=v"}, path));
}

TEST_F(IniFile, NewFilesAreUtf8Private)
{
    const QString path = m_folder.Path("new.ini");
    ASSERT_TRUE(IniWriteString("日本", "キー", "値", path));
    EXPECT_EQ(Bytes("new.ini"), QString("[日本]\nキー=値\n").toUtf8());
    EXPECT_EQ(ModeOf(path), mode_t(0600));

    // An existing file keeps its mode.
    const QString shared = Write("[A]\n", "shared.ini");
    ::chmod(QFile::encodeName(shared).constData(), 0644);
    ASSERT_TRUE(IniWriteString("A", "k", "v", shared));
    EXPECT_EQ(ModeOf(shared), mode_t(0644));
    EXPECT_EQ(FolderEntries(), QStringList({"new.ini", "shared.ini"}));
}

TEST_F(IniFile, SymbolicLinkTargetIsReplaced)
{
    const QString target = Write("[A]\nk=1\n", "target.ini");
    const QString link = m_folder.Path("link.ini");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(IniWriteString("A", "k", "2", link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Bytes("target.ini"), QByteArray("[A]\nk=2\n"));
}

// ---- encodings ----

TEST_F(IniFile, CodePage932FileReadAndKept)
{
    const QByteArray before = EncodeWithCodePage(932, u"; 設定\r\n[日本語]\r\nキー=値です\r\n[Other]\r\nx=ｶﾅ\r\n");
    ASSERT_FALSE(IsValidUtf8(before));
    const QString path = Write(before);
    EXPECT_EQ(IniReadString("日本語", "キー", "", path), "値です");
    EXPECT_EQ(IniReadString("other", "X", "", path), "ｶﾅ");

    ASSERT_TRUE(IniWriteString("日本語", "新しい", "文字", path));
    const QByteArray kept = EncodeWithCodePage(932, u"; 設定\r\n[日本語]\r\nキー=値です\r\n新しい=文字\r\n[Other]\r\n");
    EXPECT_EQ(Bytes(), kept + EncodeWithCodePage(932, u"x=ｶﾅ\r\n"));

    // A text that code page 932 cannot hold is written in UTF-8, on its own line only.
    ASSERT_TRUE(IniWriteString("Other", "x", "한국어 😀", path));
    EXPECT_EQ(Bytes(), kept + QString("x=한국어 😀\r\n").toUtf8());
    IniDropCache();
    EXPECT_EQ(IniReadString("日本語", "キー", "", path), "値です");
    EXPECT_EQ(IniReadString("日本語", "新しい", "", path), "文字");
    EXPECT_EQ(IniReadString("Other", "x", "", path), "한국어 😀");
}

TEST_F(IniFile, EachLineReadsInItsOwnEncoding)
{
    // UTF-8 values beside one line that is not UTF-8 (a stray byte): only that line reads as code page 932.
    const QByteArray utf8 = QString("[Misc]\r\nName=名前\r\n[PopupMenu]\r\nCaption=新規作成\r\n").toUtf8();
    const QByteArray stray = "[Odd]\r\nJunk=ab\xd7"
                             "cd\r\n";
    const QString path = Write(utf8 + stray);
    EXPECT_EQ(IniReadString("Misc", "Name", "", path), "名前");
    EXPECT_EQ(IniReadString("PopupMenu", "Caption", "", path), "新規作成");
    EXPECT_EQ(IniReadString("Odd", "Junk", "", path), DecodeWithCodePage(932, "ab\xd7"
                                                                              "cd"));

    // Writing one value leaves every other line as it was, and as it read.
    ASSERT_TRUE(IniWriteString("Misc", "Count", "3", path));
    const QByteArray after =
        QString("[Misc]\r\nName=名前\r\nCount=3\r\n[PopupMenu]\r\nCaption=新規作成\r\n").toUtf8() + stray;
    EXPECT_EQ(Bytes(), after);
    IniDropCache();
    EXPECT_EQ(IniReadString("PopupMenu", "Caption", "", path), "新規作成");
    EXPECT_EQ(IniReadString("Odd", "Junk", "", path), DecodeWithCodePage(932, "ab\xd7"
                                                                              "cd"));

    // A UTF-8 line and a code page 932 line in one file; deleting one leaves the other as it read.
    const QString mixed = Write(QByteArray::fromHex("5b415d0d0a783de382a20d0a5b425d0d0a793d82a00d0a"), "mixed.ini");
    EXPECT_EQ(IniReadString("A", "x", "", mixed), "ア");
    EXPECT_EQ(IniReadString("B", "y", "", mixed), "あ");
    ASSERT_TRUE(IniWriteString("B", "y", QString(), mixed));
    EXPECT_EQ(Bytes("mixed.ini"), QByteArray::fromHex("5b415d0d0a783de382a20d0a5b425d0d0a"));
    EXPECT_EQ(IniReadString("A", "x", "", mixed), "ア");
    IniDropCache();
    EXPECT_EQ(IniReadString("A", "x", "", mixed), "ア");
}

TEST_F(IniFile, NewLinesReadBackInTheFileWithoutTouchingOthers)
{
    // In a code page 932 file a new text goes in code page 932, unless its bytes would read as UTF-8
    // ("ﾃｽ" is C3 BD there, which is also "ý" in UTF-8) or the page cannot hold it.
    const QByteArray before = EncodeWithCodePage(932, u"[日本語]\r\nキー=値\r\n");
    const QString path = Write(before);
    ASSERT_TRUE(IniWriteString("日本語", "a", "ﾃｽ", path));
    ASSERT_TRUE(IniWriteString("日本語", "b", "かな", path));
    EXPECT_EQ(Bytes(), before + QString("a=ﾃｽ\r\n").toUtf8() + EncodeWithCodePage(932, u"b=かな\r\n"));
    IniDropCache();
    EXPECT_EQ(IniReadString("日本語", "a", "", path), "ﾃｽ");
    EXPECT_EQ(IniReadString("日本語", "b", "", path), "かな");
    EXPECT_EQ(IniReadString("日本語", "キー", "", path), "値");

    // A file with UTF-8 text takes new lines in UTF-8, even beside a code page 932 line.
    const QString mixed = Write(QByteArray::fromHex("5b415d0d0a783de382a20d0a5b425d0d0a793d82a00d0a"), "mixed.ini");
    ASSERT_TRUE(IniWriteSection("B", {"z=あ"}, mixed));
    EXPECT_EQ(Bytes("mixed.ini"), QByteArray::fromHex("5b415d0d0a783de382a20d0a5b425d0d0a") + "z=\xe3\x81\x82\r\n");
}

TEST_F(IniFile, ByteOrderMarkInsideTheFileIsText)
{
    // Only the file's first bytes can be a byte-order mark; elsewhere U+FEFF is part of a name.
    const QString path = Write("[S]\n\xef\xbb\xbfKey=1\nKey=2\n[A]\nk=1\n\xef\xbb\xbf[B]\n[C]\nx=1\n");
    EXPECT_EQ(IniKeyNames("S", path), QStringList({QStringLiteral("\uFEFFKey"), QStringLiteral("Key")}));
    EXPECT_EQ(IniReadString("S", QStringLiteral("\uFEFFKey"), "", path), "1");
    EXPECT_EQ(IniReadString("S", "Key", "", path), "2");
    EXPECT_EQ(IniSectionNames(path), QStringList({"S", "A", "C"}));

    ASSERT_TRUE(IniWriteString("S", QStringLiteral("\uFEFFNew"), "3", path));
    IniDropCache();
    EXPECT_EQ(IniReadString("S", QStringLiteral("\uFEFFNew"), "", path), "3");
    EXPECT_EQ(IniReadString("S", QStringLiteral("\uFEFFKey"), "", path), "1");

    // A line that starts with U+FEFF and becomes the file's first keeps it: the file gets a mark.
    ASSERT_TRUE(IniWriteString("S", QString(), QString(), path));
    ASSERT_TRUE(IniWriteString("A", QString(), QString(), path));
    EXPECT_EQ(Bytes(), QByteArray("\xef\xbb\xbf\xef\xbb\xbf[B]\n[C]\nx=1\n"));
    IniDropCache();
    EXPECT_EQ(IniSectionNames(path), QStringList({"C"}));
    ASSERT_TRUE(IniWriteString("C", "x", "2", path));
    EXPECT_EQ(Bytes(), QByteArray("\xef\xbb\xbf\xef\xbb\xbf[B]\n[C]\nx=2\n"));
}

TEST_F(IniFile, BytesOfAUtf16MarkThatBecomeFirstStayText)
{
    // Deleting [A] leaves a line that starts with FF FE at the top; it must not turn the file into UTF-16.
    const QString path = Write("[A]\nk=1\n\xff\xfe[B]\n[C]\nx=1\n");
    ASSERT_TRUE(IniWriteString("A", QString(), QString(), path));
    IniDropCache();
    EXPECT_EQ(IniReadString("C", "x", "", path), "1");
    EXPECT_EQ(IniSectionNames(path), QStringList({"C"}));
}

TEST_F(IniFile, AKeyAddedAndRemovedInAFileOfLoneCarriageReturnsGivesTheBytesBack)
{
    // The file's line end is a lone CR; a new line before an empty LF line must not join it into CR LF.
    const QByteArray before("[A]\rk=1\r\n\n[B]\rz=2\r");
    const QString path = Write(before);
    ASSERT_TRUE(IniWriteString("A", "n", "3", path));
    IniDropCache();
    EXPECT_EQ(IniReadString("A", "n", "", path), "3");
    EXPECT_EQ(IniReadString("B", "z", "", path), "2");
    ASSERT_TRUE(IniWriteString("A", "n", QString(), path));
    EXPECT_EQ(Bytes(), before);
}

TEST_F(IniFile, CodePage932UndecodableBytesSurviveOtherEdits)
{
    // 0x82 0x20 is not a valid character; its line is not touched by the write and keeps its bytes.
    const QByteArray before = QByteArray("[A]\r\njunk=\x82 \x93\xfa\r\n[B]\r\nk=1\r\n");
    const QString path = Write(before);
    ASSERT_TRUE(IniWriteString("B", "k", "2", path));
    EXPECT_EQ(Bytes(), QByteArray("[A]\r\njunk=\x82 \x93\xfa\r\n[B]\r\nk=2\r\n"));
}

TEST_F(IniFile, Utf16LittleEndianFileReadAndKept)
{
    const QString path = Write(Utf16Le("[Sec]\r\nName=名前\r\n[Z]\r\nq=1\r\n"));
    EXPECT_EQ(IniReadString("sec", "name", "", path), "名前");
    EXPECT_EQ(IniSectionNames(path), QStringList({"Sec", "Z"}));

    ASSERT_TRUE(IniWriteString("Sec", "Added", "😀", path));
    EXPECT_EQ(Bytes(), Utf16Le("[Sec]\r\nName=名前\r\nAdded=😀\r\n[Z]\r\nq=1\r\n"));
    ASSERT_TRUE(IniWriteSection("Z", {"r=2"}, path));
    EXPECT_EQ(Bytes(), Utf16Le("[Sec]\r\nName=名前\r\nAdded=😀\r\n[Z]\r\nr=2\r\n"));
    EXPECT_EQ(IniReadString("Sec", "Added", "", path), "😀");
}

TEST_F(IniFile, Utf8ByteOrderMarkKept)
{
    const QString path = Write("\xef\xbb\xbf[Sec]\nk=\xc3\xa9\n");
    EXPECT_EQ(IniReadString("Sec", "k", "", path), "é");
    EXPECT_EQ(IniSectionNames(path), QStringList({"Sec"}));
    ASSERT_TRUE(IniWriteString("Sec", "k", "ü", path));
    EXPECT_EQ(Bytes(), QByteArray("\xef\xbb\xbf[Sec]\nk=\xc3\xbc\n"));
}

// ---- cache ----

TEST_F(IniFile, ChangesOnDiskAreSeen)
{
    const QString path = Write("[A]\nk=1\n");
    EXPECT_EQ(IniReadString("A", "k", "", path), "1");
    Write("[A]\nk=2\n"); // same size, rewritten in place
    EXPECT_EQ(IniReadString("A", "k", "", path), "2");
    Write("[A]\nk=three\n");
    EXPECT_EQ(IniGetInt("A", "k", 5, path), 0);
    EXPECT_EQ(IniReadString("A", "k", "", path), "three");
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(IniReadString("A", "k", "gone", path), "gone");

    // Writes go through the cache to the disk and back.
    ASSERT_TRUE(IniWriteString("A", "k", "4", path));
    EXPECT_EQ(IniReadString("A", "k", "", path), "4");
    IniDropCache(path);
    EXPECT_EQ(IniReadString("A", "k", "", path), "4");
    IniDropCache();
    EXPECT_EQ(IniGetInt("A", "k", 0, path), 4);
}

// ---- failure ----

TEST_F(IniFile, WriteIntoMissingOrImpossibleFolderFails)
{
    const QString missing = m_folder.Path("no/such/folder/x.ini");
    EXPECT_FALSE(IniWriteString("A", "k", "v", missing));
    EXPECT_FALSE(IniWriteSection("A", {"k=v"}, missing));
    EXPECT_FALSE(QFileInfo::exists(m_folder.Path("no")));

    Write("plain file", "file");
    const QString underFile = m_folder.Path("file/x.ini");
    EXPECT_FALSE(IniWriteString("A", "k", "v", underFile));
    EXPECT_EQ(IniReadString("A", "k", "dflt", underFile), "dflt");

    // A folder where the file should be is neither read nor replaced.
    ASSERT_TRUE(QDir(FolderPath()).mkdir("dir.ini"));
    EXPECT_FALSE(IniWriteString("A", "k", "v", m_folder.Path("dir.ini")));
    EXPECT_TRUE(QFileInfo(m_folder.Path("dir.ini")).isDir());
    EXPECT_EQ(FolderEntries(), QStringList({"dir.ini", "file"}));
}

TEST_F(IniFile, OldFileSurvivesAFailedRewrite)
{
    // The rewrite runs out of room (a file-size limit stands in for a full disk).
    const QByteArray before = "[A]\r\nk=old\r\n[B]\r\nx=1\r\n";
    const QString path = Write(before);
    EXPECT_EQ(IniReadString("A", "k", "", path), "old");

    struct rlimit saved = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool wrote = IniWriteString("A", "k", QString(200, QChar(u'n')), path);
    const bool wroteSection = IniWriteSection("B", {"y=" + QString(200, QChar(u'n'))}, path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(wrote);
    EXPECT_FALSE(wroteSection);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(IniReadString("A", "k", "", path), "old");
    EXPECT_EQ(FolderEntries(), QStringList({"test.ini"}));
}

// ---- malformed input ----

TEST_F(IniFile, MalformedFilesReadWhatMakesSense)
{
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 7919) & 0xff));
    const QByteArray files[] = {
        junk,
        junk + "\n[Sec]\nk=v\n",
        "[Sec]\nk=v\n" + junk,
        "\xff\xfe",
        QByteArrayLiteral("\xff\xfe[\0S\0]\0\n\0k\0=\0v\0\n"), // odd length UTF-16
        "\xef\xbb\xbf",
        "[",
        "[[[]]]\n=\n==\n]\n[Sec]\nk=v",
        "\r\r\n\n\r[Sec]\r\r\nk=v\r",
        QByteArray(100000, '['),
        QByteArray(100000, '\n') + "[Sec]\nk=v",
    };
    int n = 0;
    for (const QByteArray& bytes : files) {
        const QString name = QStringLiteral("bad%1.ini").arg(n++);
        const QString path = Write(bytes, name);
        const QString value = IniReadString("Sec", "k", "dflt", path);
        EXPECT_TRUE(value == "v" || value == "dflt") << n;
        IniSectionNames(path);
        IniKeyNames("Sec", path);
        QChar buffer[16];
        IniGetString(QString(), QString(), "", buffer, 16, path);
        // A write keeps what it does not touch.
        ASSERT_TRUE(IniWriteString("Added", "k", "v", path)) << n;
        EXPECT_EQ(IniReadString("Added", "k", "", path), "v") << n;
        if (!bytes.startsWith("\xff\xfe") && !bytes.startsWith("\xef\xbb\xbf")) {
            EXPECT_TRUE(Bytes(name).startsWith(bytes)) << n;
        }
    }
    EXPECT_EQ(IniReadString("Sec", "k", "", m_folder.Path("bad1.ini")), "v");
    EXPECT_EQ(IniReadString("Sec", "k", "", m_folder.Path("bad7.ini")), "v");
    EXPECT_EQ(IniReadString("Sec", "k", "", m_folder.Path("bad8.ini")), "v");
}

TEST_F(IniFile, MegabyteLine)
{
    const QByteArray big(1 << 20, 'x');
    const QString path = Write("[Sec]\nbig=" + big + "\nafter=1\n" + "[Long]" + big);
    EXPECT_EQ(IniReadString("Sec", "big", "", path).size(), big.size());
    EXPECT_EQ(IniGetInt("Sec", "after", 0, path), 1);
    std::vector<QChar> buffer(100);
    EXPECT_EQ(IniGetString("Sec", "big", "", buffer.data(), 100, path), 99);
    ASSERT_TRUE(IniWriteString("Sec", "after", "2", path));
    EXPECT_EQ(Bytes().size(), 6 + 4 + big.size() + 1 + 8 + 6 + big.size());
}

} // namespace
