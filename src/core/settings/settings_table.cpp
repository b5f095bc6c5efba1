#include "core/settings/settings_table.h"

#include "platform/ini_file.h"
#include "platform/wide_format.h"

#include <vector>

int ReadIntSetting(const QString& path, const QString& section, const QString& key, int defaultValue)
{
    return IniGetInt(section, key, defaultValue, path);
}

QString ReadTextSetting(CProfile& profile, const QString& section, const QString& key, const QString& defaultText,
                        int bufferUnits)
{
    if (bufferUnits <= 0) {
        QString value;
        profile.ReadString(section, key, defaultText, value);
        return value;
    }
    std::vector<QChar> buffer(static_cast<size_t>(bufferUnits));
    const int count = profile.GetString(section, key, defaultText, buffer.data(), bufferUnits);
    return count > 0 ? QString(buffer.data(), count) : QString();
}

void LoadTextSetting(CProfile& profile, const QString& section, const QString& key, const QString& defaultText,
                     int bufferUnits, QString& field)
{
    field = ReadTextSetting(profile, section, key, defaultText, bufferUnits);
}

void BatchIntSetting(CProfile& profile, const QString& key, int value)
{
    profile.WriteInt(QString(), key, value);
}

void BatchHexSetting(CProfile& profile, const QString& key, int value)
{
    profile.WriteHex(QString(), key, static_cast<unsigned>(value));
}

void BatchTextSetting(CProfile& profile, const QString& key, const QString& value)
{
    // A null value would delete the key: an empty one is still written, as "".
    profile.WriteString(QString(), key, value.isNull() ? QStringLiteral("") : value, true);
}

QString NumberedKey(const QString& prefix, int index)
{
    return FormatString(u"%s.%02d", prefix, index);
}

QString SingleDigitKey(const QString& prefix, int index)
{
    return FormatString(u"%s.%d", prefix, index);
}

QStringList ReadNumberedList(CProfile& profile, const QString& section, const QString& prefix, int bufferUnits)
{
    QStringList values;
    for (int index = 0;; ++index) {
        QString value = ReadTextSetting(profile, section, NumberedKey(prefix, index), QString(), bufferUnits);
        if (value.isEmpty())
            break;
        values.append(value);
    }
    return values;
}

void BatchNumberedList(CProfile& profile, const QString& prefix, const QStringList& values)
{
    int index = 0;
    for (const QString& value : values) {
        if (value.isEmpty())
            continue;
        BatchTextSetting(profile, NumberedKey(prefix, index++), value);
    }
}
