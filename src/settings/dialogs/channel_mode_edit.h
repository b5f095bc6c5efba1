#pragma once

#include "settings/dialogs/dialog_fields.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The mode letters the mode dialog offers, in the order of its check boxes.
inline constexpr char16_t kEditableModeLetters[] = u"psmtinarlk";
inline constexpr int kEditableModeCount = 10;

// The mode dialog's state: which letters are on now and which were on when it opened, the limit and the
// key now and as they were, and the mode-change lines that take the one to the other.
class CChannelModeEdit
{
public:
    static constexpr int kLimit = 8; // index of "l"
    static constexpr int kKey = 9;   // index of "k"

    // Reads a mode text ("+ntlk 10 key"): the first word's letters with "+" and "-" (starting with "+"),
    // "l" and "k" each taking the next word. Letters count as on already only for an existing channel
    // (hasChannel); otherwise everything is new.
    CChannelModeEdit(const QString& modeText, bool hasChannel);

    static int IndexOf(QChar letter);

    bool IsOn(int index) const { return m_on[static_cast<size_t>(index)]; }
    bool WasOn(int index) const { return m_wasOn[static_cast<size_t>(index)]; }
    // Private and secret exclude each other: setting either clears the other.
    void SetOn(int index, bool on);

    QString LimitText() const { return m_limitText; }
    void SetLimitText(const QString& text) { m_limitText = text; }
    const QString& Key() const { return m_key; }
    void SetKey(const QString& key) { m_key = key; }

    // The first field that cannot be taken: the limit outside 0..2147483647, or, with "k" on, a key that
    // is empty or holds characters a key cannot have. limitControl and keyControl name the fields.
    std::optional<CFieldFault> Check(int limitControl, int keyControl) const;

    // The mode changes, lines separated by "\n": removals ("-" and the letters, a removed key with the
    // old key), then additions ("+", a limit with its number, a key with the new key). A changed key
    // gives "-k old" on a line of its own before "+k new". Empty when nothing changed. Only after Check.
    QString Result() const;

private:
    std::uint32_t Limit() const;

    std::array<bool, kEditableModeCount> m_on{};
    std::array<bool, kEditableModeCount> m_wasOn{};
    QString m_limitText = QStringLiteral("0");
    std::uint32_t m_oldLimit = 0;
    QString m_key;
    QString m_oldKey;
};
