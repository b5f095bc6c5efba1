#pragma once

#include "view/color_ref.h"

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <cstdint>

// The control codes embedded in every line that a log view shows, keeps or stores.
namespace ControlCode {
inline constexpr char16_t Color = 0x03;       // followed by an optional colour pair "fg[,bg]"
inline constexpr char16_t Bold = 0x02;        // toggles bold
inline constexpr char16_t Underline = 0x1F;   // toggles underline
inline constexpr char16_t Reverse = 0x16;     // toggles reverse
inline constexpr char16_t Plain = 0x0F;       // clears bold, underline, reverse and both colours
inline constexpr char16_t NickSpan = 0x0B;    // toggles the nick-span mark
inline constexpr char16_t Link = 0x0C;        // toggles the link mark
inline constexpr char16_t Reset = 0x12;       // clears every mark and both colours
inline constexpr char16_t ColumnPad = 0x10;   // toggles the column-pad mark (column mode only)
inline constexpr char16_t StyleSwitch = 0x0D; // followed by two characters: a style number, or "-1"
} // namespace ControlCode

inline constexpr std::uint32_t kControlCodeMask =
    1u << ControlCode::Color | 1u << ControlCode::Bold | 1u << ControlCode::Underline | 1u << ControlCode::Reverse |
    1u << ControlCode::Plain | 1u << ControlCode::NickSpan | 1u << ControlCode::Link | 1u << ControlCode::Reset |
    1u << ControlCode::ColumnPad | 1u << ControlCode::StyleSwitch;

constexpr bool IsControlCode(char16_t c)
{
    return c < 32 && (kControlCodeMask >> c & 1u) != 0;
}

// Position of the first control code at or after `from`, or -1.
qsizetype FindControlCode(QStringView text, qsizetype from = 0);

// The marks of the running text state (a bit set).
enum TextMark : int
{
    MarkBold = 1,
    MarkUnderline = 2,
    MarkReverse = 4,
    MarkLink = 8,
    MarkNickSpan = 16,
    MarkColumnPad = 32,
};

// The event styles that a style switch may select: 0 to 30.
inline constexpr int kEventStyleCount = 31;

using ColorPalette = std::array<ColorRef, 16>;

// The palette of colour codes, indexed by the code's number modulo 16.
inline constexpr ColorPalette kStandardPalette = {
    0xFFFFFF, 0x000000, 0x800000, 0x008000, 0x0000FF, 0x000080, 0x800080, 0x0080FF,
    0x00FFFF, 0x00FF00, 0x808000, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x808080, 0xC0C0C0,
};

// The state while a line is read; every line starts from the default value.
struct TextState
{
    int marks = 0;
    ColorRef foreground = kDefaultColor; // kDefaultColor: the style's colour
    ColorRef background = kDefaultColor; // kDefaultColor: no background of the run's own
    int style = 0;
    QVarLengthArray<int, 8> styleStack;
};

// The numbers of a colour code: up to two digits, then optionally a comma and up to two digits.
struct ColorCodeNumbers
{
    qsizetype length = 0; // units taken after the 0x03
    int foreground = -1;  // -1: no digits, both colours go back to the style's
    int background = -1;  // -1: the background stays as it is
};
ColorCodeNumbers ReadColorCode(QStringView afterCode);

// Sets the state's colours from the colour code that `afterCode` follows; returns the units consumed.
qsizetype ParseColorCode(QStringView afterCode, TextState& state, const ColorPalette& palette = kStandardPalette);

// The two characters after a 0x0D, or as many as there are.
struct StyleSwitchValue
{
    qsizetype length = 0;
    int value = 0;
};
StyleSwitchValue ReadStyleSwitch(QStringView afterCode);

// "-1" returns to the style below on the stack (0 when it is empty); a style 0 to 30 is pushed onto it;
// any other number changes nothing.
void ApplyStyleSwitch(TextState& state, int value);

// Appends a style switch: 0x0D and the style as two digits ("\r05"), or "\r-1" for -1.
void AppendStyleSwitch(QString& line, int style);
QString StyleSwitchText(int style);
// The same for -1 and the styles 0 to 30, made once and shared; empty for any other number.
const QString& SharedStyleSwitch(int style);

// The number of parameter units that follow the code at the start of `afterCode`.
qsizetype ControlCodeParameterLength(char16_t code, QStringView afterCode);

// Applies one control code to the state; returns the number of parameter units it consumed.
// The column-pad code changes the state only in column mode.
qsizetype ApplyControlCode(TextState& state, char16_t code, QStringView afterCode, bool columnMode,
                           const ColorPalette& palette = kStandardPalette);

// A stretch of text between control codes.
struct CodedSegment
{
    QStringView text;
    qsizetype visibleOffset = 0; // offset of the first character in the line without its codes
    char16_t code = 0;           // the control code that ends the stretch; 0 at the end of the line
};

// Walks a control-coded line stretch by stretch. Each stretch is read with State(); the code that
// ends it takes effect with ApplyCode() or, at the latest, with the next call of Next().
class CControlCodeReader
{
public:
    explicit CControlCodeReader(QStringView line, bool columnMode = false,
                                const ColorPalette& palette = kStandardPalette);
    // The reader refers to the line: it must outlive the reader.
    CControlCodeReader(QString&&, bool = false, const ColorPalette& = kStandardPalette) = delete;

    // False once the line is used up. The last stretch (code 0) may be empty.
    bool Next(CodedSegment& segment);
    void ApplyCode();
    const TextState& State() const { return m_state; }

private:
    QStringView m_line;
    ColorPalette m_palette;
    TextState m_state;
    qsizetype m_position = 0;
    qsizetype m_visible = 0;
    char16_t m_pendingCode = 0;
    bool m_columnMode;
    bool m_done = false;
};

// The line without any control code and without the parameters of colour codes and style switches.
// A line without codes comes back shared, not copied.
QString StripControlCodes(const QString& line);
QString StripControlCodes(QStringView line);
