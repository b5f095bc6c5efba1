#pragma once

#include "view/color_ref.h"
#include "view/log_view/log_layout.h"
#include "view/log_view/log_layout_cache.h"
#include "view/log_view/log_line_store.h"
#include "view/log_view/text_measurer.h"
#include "view/theme_apply.h"
#include "view/theme_font.h"
#include "view/url_marking.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <compare>
#include <vector>

// A place in the lines: a character offset in a line's visible text.
struct CTextPosition
{
    int character = 0;
    int line = 0;

    bool operator==(const CTextPosition&) const = default;
    auto operator<=>(const CTextPosition& other) const
    {
        if (auto order = line <=> other.line; order != 0)
            return order;
        return character <=> other.character;
    }
};

// A row by its line and its index among the line's rows.
struct CRowPosition
{
    int line = 0;
    int row = 0;

    bool operator==(const CRowPosition&) const = default;
};

struct CViewStyle
{
    CThemeFont font;
    ColorRef color = kDefaultColor;
};

// A row on screen with the layout it belongs to.
struct CVisibleRow
{
    int line = 0;
    int rowIndex = 0;
    int top = 0; // relative to the text area's top
    CLineLayoutPtr layout;

    const CLineRow& Row() const { return (*layout)[size_t(rowIndex)]; }
};

// The vertical scroll bar: a range of lines 0 to maximum with a page, or disabled.
struct CScrollRange
{
    bool enabled = false;
    int maximum = 1; // the last line
    int page = 0;
    int position = 0;
};

// The state and decisions of a log view without its widget: the lines with their limit, the style
// table, the layout of lines into rows (cached by text), which rows are shown for a position, the
// scroll range, hit testing, the selection and find. Positioning is lazy: adding lines or changing the
// size only marks the shown rows stale, and they are laid out when they are asked for.
class CLogViewModel
{
public:
    static constexpr int kDefaultLineSpacing = 0;
    static constexpr int kDefaultWrapIndent = 10;
    static constexpr int kDefaultColumnWidth = 100;

    // The measurer must outlive the model.
    explicit CLogViewModel(ITextMeasurer& measurer);

    // Styles, flags, spacing, indents, limit and schemes of a theme; then lays out again.
    void ApplyAppearance(const CLogViewAppearance& appearance);

    // A number inside the table replaces that entry, any other appends one; returns the index used.
    int SetStyle(int number, const CThemeFont& font, ColorRef color, bool relayout = true);
    const std::vector<CViewStyle>& Styles() const { return m_styles; }
    // The style's colour; kDefaultColor for a number outside the table.
    ColorRef StyleColor(int number) const;

    int StyleBits() const { return m_styleBits; }
    void SetStyleBits(int bits);
    void SetWrap(bool wrap);
    void SetSpacing(int lineSpacing, int wrapIndent, int columnWidth);
    void SetIndents(int left, int top, int right, int bottom);
    void SetUrlSchemes(const QStringList& schemes);
    const QStringList& UrlSchemes() const { return m_schemes.List(); }

    // The client area; the text area is it less the indents. Lays out again.
    void SetClientSize(QSize size);
    QRect TextArea() const { return m_textArea; }
    int LineSpacing() const { return m_lineSpacing; }
    const CLayoutOptions& LayoutOptions() const { return m_options; }

    // Lines.
    int LineCount() const { return m_lines.Count(); }
    const QString& Line(int index) const { return m_lines.At(index); }
    QStringList Lines() const { return m_lines.ToList(); }
    int MaxLines() const { return m_lines.Limit(); }
    // Appends; drops the oldest lines beyond the limit; a view that showed its last row follows.
    // Returns the index of the last line.
    int AddLine(const QString& line);
    // Removes [first, first + count); false for a count below 1.
    bool EraseLines(int first, int count);
    void SetMaxLines(int limit);
    void Clear();
    // The lines become the list's last limit lines; the view shows their end.
    void AttachLog(const QStringList& lines);

    // The rows of a line, null for an index outside the store.
    CLineLayoutPtr LayoutLine(int line);

    // Positioning. A negative row, or one past the line's rows, is the line's last row.
    int ScrollTo(int line, int row);
    int ScrollToBottomRow(int line, int row);
    int ScrollToEnd() { return ScrollToBottomRow(LineCount() - 1, -1); }
    int ScrollBy(int rows);
    // Lays out again with the cached layouts dropped; keeps the end in view when it was.
    void Relayout();
    CRowPosition TopPosition();
    CRowPosition BottomPosition();
    // Whether the last row is in view; also when no row is (an empty store or a collapsed area).
    bool IsAtBottom();

    const std::vector<CVisibleRow>& VisibleRows();
    // Lines after the last screenful, less one: at least 1; 0 when everything fits.
    int PageSize();
    CScrollRange VerticalRange();
    // Width of the widest shown row (for the horizontal range without wrapping).
    int WidestVisibleRow();
    // Counts changes of the shown rows, so a widget knows when to draw again.
    quint64 Generation() const { return m_generation; }

    // Hit testing: `point` in text coordinates (the widget's, plus the horizontal scroll position).
    // Returns the marks of the run under it (0 when none).
    int HitTest(QPoint point, CTextPosition& position);
    // Left edge of a character of a shown row, in the same coordinates.
    int CharacterX(const CVisibleRow& row, int character);
    int RowLeft(const CVisibleRow& row) const;

    // Selection: the first anchor where it began, the second where it is now.
    CTextPosition Anchor() const { return m_anchor; }
    CTextPosition Caret() const { return m_caret; }
    bool HasSelection() const { return m_anchor != m_caret; }
    CTextPosition SelectionStart() const { return std::min(m_anchor, m_caret); }
    CTextPosition SelectionEnd() const { return std::max(m_anchor, m_caret); }
    void BeginSelection(CTextPosition position);
    void ExtendSelection(CTextPosition position);
    void ClearSelection();
    // Only when there are lines: both positions clamped into the lines.
    void SetSelection(int firstChar, int firstLine, int lastChar, int lastLine);
    // The selection as plain text, lines joined by "\r\n".
    QString GetSelectedText() const;

    // The span of runs carrying `mark` around the position (empty when none).
    QString GetRunTextAt(CTextPosition position, int mark);
    // Selects that span; returns its length.
    int SelectSpan(CTextPosition position, int mark);

    // Find over the lines stripped of their codes, ignoring case; a hit is selected and its line
    // scrolled to the top. Next starts after the selection's first anchor (or at the top); previous
    // before it (or at the end).
    bool FindNext(const QString& text, bool fromTop);
    bool FindPrevious(const QString& text, bool fromEnd);
    // Searches on from the selection, then once more from the top (forward) or the end (backward).
    bool FindWrapping(const QString& text, bool forward);

private:
    struct CSpan
    {
        int first = -1;
        int end = -1;
        QString text;
    };

    void EnsurePositioned();
    bool CanShowRows() const;
    void PositionTop(int line, int row);
    void PositionBottom(int line, int row);
    void FinishPositioning();
    int RowCount(int line);
    CSpan SpanAt(CTextPosition position, int mark);
    CTextPosition ClampPosition(CTextPosition position) const;
    int PlainLength(int line) const;
    void SyncOptions();
    void SyncFonts();

    ITextMeasurer& m_measurer;
    std::vector<CViewStyle> m_styles;
    CLayoutCache m_cache;
    CUrlSchemes m_schemes;
    CLogLineStore m_lines;
    CLayoutOptions m_options;

    int m_styleBits = ViewWrapLines | ViewMarkUrls;
    int m_lineSpacing = kDefaultLineSpacing;
    int m_leftIndent = 3;
    int m_topIndent = 2;
    int m_rightIndent = 3;
    int m_bottomIndent = 5;
    QSize m_clientSize;
    QRect m_textArea;

    CTextPosition m_anchor;
    CTextPosition m_caret;

    // Position: the top row, or the end when following it.
    CRowPosition m_top;
    bool m_followEnd = true;
    bool m_stale = true;
    bool m_atBottom = true;
    std::vector<CVisibleRow> m_visible;
    quint64 m_generation = 0;
};
