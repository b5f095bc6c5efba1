#include "settings/dialogs/channel_mode_edit.h"

#include "app/util/ddx_error.h"
#include "settings/sheet/integer_edit.h"

#include <QStringList>

namespace {

constexpr int kPrivate = 0;
constexpr int kSecret = 1;
constexpr int kMaxLimit = 2147483647;

} // namespace

CChannelModeEdit::CChannelModeEdit(const QString& modeText, bool hasChannel)
{
    const QStringList words = modeText.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    qsizetype next = 1;
    bool sign = true;
    for (const QChar c : words.first()) {
        if (c == u'+') {
            sign = true;
            continue;
        }
        if (c == u'-') {
            sign = false;
            continue;
        }
        const int index = IndexOf(c);
        if (index < 0)
            continue;
        m_on[static_cast<size_t>(index)] = sign;
        if (hasChannel)
            m_wasOn[static_cast<size_t>(index)] = sign;
        if (index == kLimit && next < words.size()) {
            m_oldLimit = words[next++].toUInt();
            m_limitText = QString::number(m_oldLimit);
        } else if (index == kKey && next < words.size()) {
            m_key = words[next++];
            m_oldKey = m_key;
        }
    }
}

int CChannelModeEdit::IndexOf(QChar letter)
{
    for (int i = 0; i < kEditableModeCount; ++i)
        if (kEditableModeLetters[i] == letter.unicode())
            return i;
    return -1;
}

void CChannelModeEdit::SetOn(int index, bool on)
{
    if (index < 0 || index >= kEditableModeCount)
        return;
    m_on[static_cast<size_t>(index)] = on;
    if (index == kPrivate)
        m_on[kSecret] = false;
    else if (index == kSecret)
        m_on[kPrivate] = false;
}

std::uint32_t CChannelModeEdit::Limit() const
{
    int value = 0;
    ParseFieldInteger(m_limitText, value);
    return static_cast<std::uint32_t>(value);
}

std::optional<CFieldFault> CChannelModeEdit::Check(int limitControl, int keyControl) const
{
    int value = 0;
    if (!ParseFieldInteger(m_limitText, value) || value < 0)
        return CFieldFault{limitControl, kDdxOutOfRange, {}, 0, kMaxLimit};
    if (IsOn(kKey)) {
        if (m_key.isEmpty())
            return CFieldFault{keyControl, kDdxRequired, {}};
        if (!IsChannelKeyText(m_key))
            return CFieldFault{keyControl, kDdxBadCharacters, {}};
    }
    return std::nullopt;
}

QString CChannelModeEdit::Result() const
{
    const bool keyChanged = m_key != m_oldKey;
    const bool limitChanged = Limit() != m_oldLimit;
    QString lines;
    QString letters;
    QString arguments;
    for (int i = 0; i < kEditableModeCount; ++i) {
        if (!WasOn(i) || (IsOn(i) && !(i == kKey && keyChanged)))
            continue;
        if (letters.isEmpty())
            letters += u'-';
        letters += QChar(kEditableModeLetters[i]);
        if (i == kKey)
            arguments += u' ' + m_oldKey;
    }
    bool added = false;
    for (int i = 0; i < kEditableModeCount; ++i) {
        if (!IsOn(i))
            continue;
        if (WasOn(i) && !(i == kLimit && limitChanged) && !(i == kKey && keyChanged))
            continue;
        if (i == kKey && WasOn(i)) {
            // A new key replaces the old one on a line of its own.
            lines += letters + arguments + u'\n';
            letters.clear();
            arguments.clear();
        }
        if (!added || letters.isEmpty())
            letters += u'+';
        added = true;
        letters += QChar(kEditableModeLetters[i]);
        if (i == kLimit)
            arguments += u' ' + QString::number(Limit());
        else if (i == kKey)
            arguments += u' ' + m_key;
    }
    return lines + letters + arguments;
}
