#pragma once

#include <QString>

#include <cstdint>

// Effect-bar commands.
enum EffectCommand : std::uint16_t
{
    kEffectBold = 32882,
    kEffectUnderline = 32883,
    kEffectReverse = 32884,
    kEffectStop = 32885,
    kEffectApplyColor = 32886,
    kEffectBar = 32887,
    kEffectTextColor = 32888,
    kEffectBackColor = 32889,
};

// An input edit's text and selection (start <= end; equal when there is only a caret).
struct CEditText
{
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;

    bool operator==(const CEditText&) const = default;
};

// The colour tag of the apply command. The indexes are 0 (default) or an IRC colour number + 1; a
// default text colour gives "<C>" whatever the back colour is.
QString ColorTag(int textColorIndex, int backColorIndex);

// The edit after an effect command: without a selection the tag is put at the caret (the caret after
// it); with one the selection is wrapped in the tag and the closing tag ("<C>" for colours) and the
// whole wrapped text is selected. An unknown command leaves the edit as it is.
CEditText InsertEffectTag(const CEditText& edit, std::uint16_t command, int textColorIndex, int backColorIndex);
