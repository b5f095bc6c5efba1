#pragma once

#include "core/profile.h"

#include <QString>
#include <QStringList>

#include <span>

// How a key is stored and what the settings pages offer for it.
enum class SettingKind
{
    Flag,    // 0 or 1, written "%d"
    Integer, // written "%d"
    Choice,  // an index 0..maximum, written "%d"
    Hex,     // a colour or key code, written "0x%08x"
    Text,    // written quoted
};

// One key of a section: its name, where its value lives in the section's group, its default and the
// range that the settings pages accept (loaders keep whatever the file holds). Loader, writer and
// pages all work from these rows.
template <class Group> struct SettingRow
{
    const char16_t* key;
    SettingKind kind;
    int Group::*intField = nullptr;
    QString Group::*textField = nullptr;
    int defaultValue = 0;
    const char16_t* defaultText = nullptr;
    // A default that depends on the machine: made from the user's documents folder.
    QString (*defaultTextMaker)(const QString& documentsFolder) = nullptr;
    int minimum = 0;
    int maximum = -1;    // below minimum: no range
    int bufferUnits = 0; // texts: the units read, terminator included; 0 = no limit

    bool HasRange() const { return minimum <= maximum; }
    QString DefaultText(const QString& documentsFolder = QString()) const
    {
        if (defaultTextMaker)
            return defaultTextMaker(documentsFolder);
        return defaultText ? QString::fromUtf16(defaultText) : QString();
    }
};

template <class Group> constexpr SettingRow<Group> FlagSetting(const char16_t* key, int Group::*field, int defaultValue)
{
    return {key, SettingKind::Flag, field, nullptr, defaultValue, nullptr, nullptr, 0, 1, 0};
}

template <class Group>
constexpr SettingRow<Group> IntSetting(const char16_t* key, int Group::*field, int defaultValue, int minimum = 0,
                                       int maximum = -1)
{
    return {key, SettingKind::Integer, field, nullptr, defaultValue, nullptr, nullptr, minimum, maximum, 0};
}

// A choice among count values 0..count - 1.
template <class Group>
constexpr SettingRow<Group> ChoiceSetting(const char16_t* key, int Group::*field, int defaultValue, int count)
{
    return {key, SettingKind::Choice, field, nullptr, defaultValue, nullptr, nullptr, 0, count - 1, 0};
}

template <class Group> constexpr SettingRow<Group> HexSetting(const char16_t* key, int Group::*field, int defaultValue)
{
    return {key, SettingKind::Hex, field, nullptr, defaultValue, nullptr, nullptr, 0, -1, 0};
}

template <class Group>
constexpr SettingRow<Group> TextSetting(const char16_t* key, QString Group::*field, const char16_t* defaultText,
                                        int bufferUnits = 0)
{
    return {key, SettingKind::Text, nullptr, field, 0, defaultText, nullptr, 0, -1, bufferUnits};
}

template <class Group>
constexpr SettingRow<Group> TextSetting(const char16_t* key, QString Group::*field,
                                        QString (*defaultTextMaker)(const QString& documentsFolder),
                                        int bufferUnits = 0)
{
    return {key, SettingKind::Text, nullptr, field, 0, nullptr, defaultTextMaker, 0, -1, bufferUnits};
}

// Single values, as every section reads and writes them.
int ReadIntSetting(const QString& path, const QString& section, const QString& key, int defaultValue);
QString ReadTextSetting(CProfile& profile, const QString& section, const QString& key, const QString& defaultText,
                        int bufferUnits = 0);
// The same into a field (out of line, so that rows of groups without texts never size a QString).
void LoadTextSetting(CProfile& profile, const QString& section, const QString& key, const QString& defaultText,
                     int bufferUnits, QString& field);
void BatchIntSetting(CProfile& profile, const QString& key, int value);
void BatchHexSetting(CProfile& profile, const QString& key, int value);
void BatchTextSetting(CProfile& profile, const QString& key, const QString& value);

// A numbered list "Prefix.%02d": read from 00 up to the first missing or empty key; written from 00
// without gaps (empty entries are left out, so that the list reads back whole).
QStringList ReadNumberedList(CProfile& profile, const QString& section, const QString& prefix, int bufferUnits = 0);
void BatchNumberedList(CProfile& profile, const QString& prefix, const QStringList& values);

// The key "Prefix.%02d" (or "Prefix.%d" for column widths).
QString NumberedKey(const QString& prefix, int index);
QString SingleDigitKey(const QString& prefix, int index);

// The documents folder is what a default made from it is made from.
template <class Group>
void LoadSettingRows(CProfile& profile, const QString& path, const QString& section,
                     std::span<const SettingRow<Group>> rows, Group& group, const QString& documentsFolder = QString())
{
    for (const SettingRow<Group>& row : rows) {
        const QString key = QString::fromUtf16(row.key);
        if (row.kind == SettingKind::Text)
            LoadTextSetting(profile, section, key, row.DefaultText(documentsFolder), row.bufferUnits,
                            group.*row.textField);
        else
            group.*row.intField = ReadIntSetting(path, section, key, row.defaultValue);
    }
}

template <class Group>
void BatchSettingRows(CProfile& profile, std::span<const SettingRow<Group>> rows, const Group& group)
{
    for (const SettingRow<Group>& row : rows) {
        const QString key = QString::fromUtf16(row.key);
        switch (row.kind) {
        case SettingKind::Text:
            BatchTextSetting(profile, key, group.*row.textField);
            break;
        case SettingKind::Hex:
            BatchHexSetting(profile, key, group.*row.intField);
            break;
        default:
            BatchIntSetting(profile, key, group.*row.intField);
            break;
        }
    }
}

// The row of a key (compared without regard to case, as the ini files do), or nullptr.
template <class Group> const SettingRow<Group>* FindSettingRow(std::span<const SettingRow<Group>> rows, QStringView key)
{
    for (const SettingRow<Group>& row : rows)
        if (key.compare(QStringView(row.key), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

// A section that is its rows and nothing else.
template <class Group>
void LoadSettingSection(const QString& path, const QString& section, std::span<const SettingRow<Group>> rows,
                        Group& group, const QString& documentsFolder = QString())
{
    CProfile profile(path);
    LoadSettingRows(profile, path, section, rows, group, documentsFolder);
}

template <class Group>
void SaveSettingSection(const QString& path, const QString& section, std::span<const SettingRow<Group>> rows,
                        const Group& group)
{
    CProfile profile(path);
    BatchSettingRows(profile, rows, group);
    profile.FlushSection(section);
}
