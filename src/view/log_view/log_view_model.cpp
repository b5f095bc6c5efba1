#include "view/log_view/log_view_model.h"

#include "view/control_codes.h"
#include "view/log_view/log_find.h"
#include "view/log_view/text_fit.h"

#include <QtMath>

#include <algorithm>

CLogViewModel::CLogViewModel(ITextMeasurer& measurer) : m_measurer(measurer), m_schemes(DefaultViewUrlSchemes())
{
    m_options.wrapIndent = kDefaultWrapIndent;
    m_options.columnWidth = kDefaultColumnWidth;
    SyncFonts();
    Relayout();
}

void CLogViewModel::ApplyAppearance(const CLogViewAppearance& appearance)
{
    m_styles.assign(size_t(kEventStyleCount), {});
    for (int i = 0; i < kEventStyleCount; ++i)
        m_styles[size_t(i)] = {appearance.fonts[size_t(i)], appearance.colors[size_t(i)]};
    SyncFonts();
    m_styleBits = (m_styleBits & ~kThemedViewStyleBits) | (appearance.styleBits & kThemedViewStyleBits);
    m_lineSpacing = appearance.lineSpacing;
    m_options.wrapIndent = appearance.wrapIndent;
    m_options.columnWidth = appearance.columnWidth;
    m_leftIndent = appearance.leftIndent;
    m_topIndent = appearance.topIndent;
    m_rightIndent = appearance.rightIndent;
    m_bottomIndent = appearance.bottomIndent;
    m_schemes = CUrlSchemes(appearance.urlSchemes);
    SetMaxLines(appearance.lineLimit);
    Relayout();
}

int CLogViewModel::SetStyle(int number, const CThemeFont& font, ColorRef color, bool relayout)
{
    if (number >= 0 && number < int(m_styles.size())) {
        m_styles[size_t(number)] = {font, color};
    } else {
        m_styles.push_back({font, color});
        number = int(m_styles.size()) - 1;
    }
    SyncFonts();
    if (relayout)
        Relayout();
    return number;
}

ColorRef CLogViewModel::StyleColor(int number) const
{
    if (number < 0 || number >= int(m_styles.size()))
        return kDefaultColor;
    return m_styles[size_t(number)].color;
}

void CLogViewModel::SetStyleBits(int bits)
{
    m_styleBits = bits;
    Relayout();
}

void CLogViewModel::SetWrap(bool wrap)
{
    SetStyleBits(wrap ? m_styleBits | ViewWrapLines : m_styleBits & ~ViewWrapLines);
}

void CLogViewModel::SetSpacing(int lineSpacing, int wrapIndent, int columnWidth)
{
    m_lineSpacing = lineSpacing;
    m_options.wrapIndent = wrapIndent;
    m_options.columnWidth = columnWidth;
    Relayout();
}

void CLogViewModel::SetIndents(int left, int top, int right, int bottom)
{
    m_leftIndent = left;
    m_topIndent = top;
    m_rightIndent = right;
    m_bottomIndent = bottom;
    Relayout();
}

void CLogViewModel::SetUrlSchemes(const QStringList& schemes)
{
    m_schemes = CUrlSchemes(schemes);
    Relayout();
}

void CLogViewModel::SetClientSize(QSize size)
{
    if (size == m_clientSize)
        return;
    m_clientSize = size;
    Relayout();
}

void CLogViewModel::SyncOptions()
{
    m_options.areaWidth = std::max(m_textArea.width(), 0);
    m_options.wrap = (m_styleBits & ViewWrapLines) != 0;
    m_options.columnMode = (m_styleBits & ViewColumnMode) != 0;
    m_options.urlSchemes = (m_styleBits & ViewMarkUrls) ? &m_schemes : nullptr;
}

void CLogViewModel::SyncFonts()
{
    std::vector<CThemeFont> fonts;
    fonts.reserve(m_styles.size());
    for (const CViewStyle& style : m_styles)
        fonts.push_back(style.font);
    m_measurer.SetStyleFonts(fonts);
    m_cache.Clear();
}

int CLogViewModel::AddLine(const QString& line)
{
    const int excess = m_lines.Append(line);
    if (excess > 0)
        EraseLines(0, excess);
    m_stale = true;
    return LineCount() - 1;
}

bool CLogViewModel::EraseLines(int first, int count)
{
    if (count < 1)
        return false;
    first = std::clamp(first, 0, LineCount());
    count = std::min(count, LineCount() - first);
    if (m_cache.Size() > 0)
        for (int i = first; i < first + count; ++i)
            m_cache.Remove(m_lines.At(i));
    m_lines.Erase(first, count);

    auto shift = [&](CTextPosition& position) {
        if (position.line >= first + count)
            position.line -= count;
        else if (position.line >= first)
            position = {0, first};
        position = ClampPosition(position);
    };
    shift(m_anchor);
    shift(m_caret);

    if (m_top.line >= first + count)
        m_top.line -= count;
    else if (m_top.line >= first)
        m_top = {first, 0};
    m_stale = true;
    return true;
}

void CLogViewModel::SetMaxLines(int limit)
{
    const int excess = m_lines.SetLimit(limit);
    if (excess > 0)
        EraseLines(0, excess);
}

void CLogViewModel::Clear()
{
    m_lines.Clear();
    m_cache.Clear();
    ClearSelection();
    m_top = {};
    m_followEnd = true;
    m_stale = true;
}

void CLogViewModel::AttachLog(const QStringList& lines)
{
    m_lines.Assign(lines);
    m_cache.Clear();
    ClearSelection();
    m_top = {};
    m_followEnd = true;
    m_stale = true;
}

CLineLayoutPtr CLogViewModel::LayoutLine(int line)
{
    if (line < 0 || line >= LineCount())
        return nullptr;
    const QString& text = m_lines.At(line);
    if (CLineLayoutPtr cached = m_cache.Find(text))
        return cached;
    auto layout = std::make_shared<const CLineLayout>(LayOutLine(text, m_options, m_measurer));
    m_cache.Insert(text, layout);
    return layout;
}

int CLogViewModel::RowCount(int line)
{
    const CLineLayoutPtr layout = LayoutLine(line);
    return layout ? int(layout->size()) : 0;
}

bool CLogViewModel::CanShowRows() const
{
    return LineCount() > 0 && m_textArea.height() > 0;
}

void CLogViewModel::PositionTop(int line, int row)
{
    m_visible.clear();
    const int count = LineCount();
    const int height = m_textArea.height();
    line = std::clamp(line, 0, count - 1);
    const CLineLayoutPtr start = LayoutLine(line);
    if (row < 0 || row >= int(start->size()))
        row = int(start->size()) - 1;

    int running = -m_lineSpacing;
    bool overflow = false;
    for (int l = line, r = row; l < count && !overflow; ++l, r = 0) {
        const CLineLayoutPtr layout = l == line ? start : LayoutLine(l);
        for (; r < int(layout->size()); ++r) {
            running += (*layout)[size_t(r)].height + m_lineSpacing;
            m_visible.push_back({l, r, 0, layout});
            if (running > height) {
                overflow = true;
                break;
            }
        }
    }
    if (!overflow) {
        // The end of the lines is in view: fill the area upward from the row asked for.
        std::vector<CVisibleRow> above;
        bool full = false;
        for (int l = line, r = row - 1; l >= 0 && !full; --l) {
            const CLineLayoutPtr layout = l == line ? start : LayoutLine(l);
            if (l != line)
                r = int(layout->size()) - 1;
            for (; r >= 0; --r) {
                const int step = (*layout)[size_t(r)].height + m_lineSpacing;
                if (running + step > height) {
                    full = true;
                    break;
                }
                running += step;
                above.push_back({l, r, 0, layout});
            }
        }
        m_visible.insert(m_visible.begin(), above.rbegin(), above.rend());
    }
    m_atBottom = !overflow || (m_visible.size() == 1 && m_visible.back().line == count - 1 &&
                               m_visible.back().rowIndex == int(m_visible.back().layout->size()) - 1);
}

void CLogViewModel::PositionBottom(int line, int row)
{
    m_visible.clear();
    const int count = LineCount();
    const int height = m_textArea.height();
    line = std::clamp(line, 0, count - 1);
    const CLineLayoutPtr start = LayoutLine(line);
    if (row < 0 || row >= int(start->size()))
        row = int(start->size()) - 1;

    int running = -m_lineSpacing;
    std::vector<CVisibleRow> upward;
    bool overflow = false;
    for (int l = line, r = row; l >= 0 && !overflow; --l) {
        const CLineLayoutPtr layout = l == line ? start : LayoutLine(l);
        if (l != line)
            r = int(layout->size()) - 1;
        for (; r >= 0; --r) {
            const int step = (*layout)[size_t(r)].height + m_lineSpacing;
            if (running + step > height && !upward.empty()) {
                // A row that does not fit stays out, so the row asked for is the bottom row; the
                // row asked for itself is always shown.
                overflow = true;
                break;
            }
            running += step;
            upward.push_back({l, r, 0, layout});
        }
    }
    m_visible.assign(upward.rbegin(), upward.rend());

    bool full = overflow;
    for (int l = line, r = row + 1; l < count && !full; ++l, r = 0) {
        const CLineLayoutPtr layout = l == line ? start : LayoutLine(l);
        for (; r < int(layout->size()); ++r) {
            const int step = (*layout)[size_t(r)].height + m_lineSpacing;
            if (running + step > height) {
                full = true;
                break;
            }
            running += step;
            m_visible.push_back({l, r, 0, layout});
        }
    }
    const CVisibleRow& last = m_visible.back();
    const bool showsLastRow = last.line == count - 1 && last.rowIndex == int(last.layout->size()) - 1;
    m_atBottom = showsLastRow && (running <= height || m_visible.size() == 1);
}

void CLogViewModel::FinishPositioning()
{
    int top = 0;
    for (CVisibleRow& row : m_visible) {
        row.top = top;
        top += row.Row().height + m_lineSpacing;
    }
    if (!m_visible.empty())
        m_top = {m_visible.front().line, m_visible.front().rowIndex};
    m_followEnd = m_atBottom;
    m_stale = false;
    ++m_generation;
}

void CLogViewModel::EnsurePositioned()
{
    if (!m_stale)
        return;
    if (!CanShowRows()) {
        // Nothing can be shown: the position asked for is kept for when the area opens again.
        m_visible.clear();
        m_atBottom = true;
        m_stale = false;
        ++m_generation;
        return;
    }
    if (m_followEnd)
        PositionBottom(LineCount() - 1, -1);
    else
        PositionTop(m_top.line, m_top.row);
    FinishPositioning();
}

int CLogViewModel::ScrollTo(int line, int row)
{
    if (!CanShowRows()) {
        m_top = {std::clamp(line, 0, std::max(LineCount() - 1, 0)), row};
        m_followEnd = LineCount() == 0;
        m_stale = true;
        return m_top.line;
    }
    PositionTop(line, row);
    FinishPositioning();
    return m_top.line;
}

int CLogViewModel::ScrollToBottomRow(int line, int row)
{
    if (!CanShowRows()) {
        if (line >= LineCount() - 1 && row < 0) {
            m_followEnd = true;
        } else {
            m_top = {std::clamp(line, 0, std::max(LineCount() - 1, 0)), row};
            m_followEnd = false;
        }
        m_stale = true;
        return m_top.line;
    }
    PositionBottom(line, row);
    FinishPositioning();
    return m_top.line;
}

int CLogViewModel::ScrollBy(int rows)
{
    EnsurePositioned();
    if (!CanShowRows() || rows == 0)
        return 0;
    CRowPosition position = m_top;
    int passed = 0;
    if (rows > 0) {
        while (passed < rows) {
            if (position.row + 1 < RowCount(position.line))
                ++position.row;
            else if (position.line + 1 < LineCount())
                position = {position.line + 1, 0};
            else
                break;
            ++passed;
        }
    } else {
        while (passed < -rows) {
            if (position.row > 0)
                --position.row;
            else if (position.line > 0)
                position = {position.line - 1, RowCount(position.line - 1) - 1};
            else
                break;
            ++passed;
        }
    }
    ScrollTo(position.line, position.row);
    return rows > 0 ? passed : -passed;
}

void CLogViewModel::Relayout()
{
    // With no rows shown, the position remembered is the one to keep.
    const bool wasAtBottom = (m_stale && m_followEnd) || (CanShowRows() ? IsAtBottom() : m_followEnd);
    const CRowPosition top = m_visible.empty() ? m_top : CRowPosition{m_visible.front().line, m_visible.front().rowIndex};
    m_cache.Clear();
    m_visible.clear();
    m_textArea = QRect(m_leftIndent, m_topIndent, m_clientSize.width() - m_leftIndent - m_rightIndent,
                       m_clientSize.height() - m_topIndent - m_bottomIndent);
    SyncOptions();
    m_followEnd = wasAtBottom;
    m_top = top;
    m_stale = true;
}

CRowPosition CLogViewModel::TopPosition()
{
    EnsurePositioned();
    if (m_visible.empty())
        return {};
    return {m_visible.front().line, m_visible.front().rowIndex};
}

CRowPosition CLogViewModel::BottomPosition()
{
    EnsurePositioned();
    if (m_visible.empty())
        return {};
    return {m_visible.back().line, m_visible.back().rowIndex};
}

bool CLogViewModel::IsAtBottom()
{
    // Following the end, the view is at its newest line however many were added since it was laid
    // out: asking, as each received line does, lays nothing out.
    if (m_stale && m_followEnd)
        return true;
    EnsurePositioned();
    return m_atBottom;
}

const std::vector<CVisibleRow>& CLogViewModel::VisibleRows()
{
    EnsurePositioned();
    return m_visible;
}

int CLogViewModel::PageSize()
{
    const int count = LineCount();
    const int height = m_textArea.height();
    int running = -m_lineSpacing;
    for (int l = count - 1; l >= 0; --l) {
        const CLineLayoutPtr layout = LayoutLine(l);
        for (auto row = layout->rbegin(); row != layout->rend(); ++row) {
            running += row->height + m_lineSpacing;
            if (running > height)
                return std::max(1, count - 1 - l - 1);
        }
    }
    return 0;
}

CScrollRange CLogViewModel::VerticalRange()
{
    EnsurePositioned();
    const int count = LineCount();
    const CRowPosition top = m_visible.empty() ? m_top : CRowPosition{m_visible.front().line, m_visible.front().rowIndex};
    const bool allFit = top.line == 0 && top.row == 0 && m_atBottom && !m_visible.empty();
    if (allFit || count <= 1)
        return {};
    return {true, count - 1, PageSize(), top.line};
}

int CLogViewModel::WidestVisibleRow()
{
    int widest = 0;
    for (const CVisibleRow& row : VisibleRows())
        widest = std::max(widest, RowIndent(row.Row(), row.rowIndex, m_options) + row.Row().width);
    return widest;
}

int CLogViewModel::RowLeft(const CVisibleRow& row) const
{
    return m_textArea.left() + RowIndent(row.Row(), row.rowIndex, m_options);
}

int CLogViewModel::HitTest(QPoint point, CTextPosition& position)
{
    EnsurePositioned();
    position = {};
    const int y = point.y() - m_textArea.top();
    const int x = point.x();
    for (size_t i = 0; i < m_visible.size(); ++i) {
        const CVisibleRow& visible = m_visible[i];
        const CLineRow& row = visible.Row();
        const bool last = i + 1 == m_visible.size();
        if (y >= visible.top + row.height && !last)
            continue;
        position.line = visible.line;
        const int left = RowLeft(visible);
        if (y >= visible.top + row.height) {
            position.character = row.EndChar();
            return 0;
        }
        if ((y < visible.top && i > 0) || x < left) {
            position.character = row.firstChar;
            return 0;
        }
        if (x >= left + row.width) {
            position.character = row.EndChar();
            return 0;
        }
        int runLeft = left;
        for (const CLineRun& run : row.runs) {
            if (x < runLeft + run.width) {
                const CRunFont font = RunFontFor(run.style, run.marks);
                position.character = run.firstChar + int(PositionAtX(m_measurer, font, run.text, x - runLeft));
                return run.marks;
            }
            runLeft += run.width;
        }
        position.character = row.EndChar();
        return 0;
    }
    return 0;
}

int CLogViewModel::CharacterX(const CVisibleRow& visible, int character)
{
    const CLineRow& row = visible.Row();
    int x = RowLeft(visible);
    if (character <= row.firstChar)
        return x;
    for (const CLineRun& run : row.runs) {
        if (character < run.firstChar + run.charCount) {
            const CRunFont font = RunFontFor(run.style, run.marks);
            return x + qRound(TextWidth(m_measurer, font, QStringView(run.text).first(character - run.firstChar)));
        }
        x += run.width;
    }
    return x;
}

void CLogViewModel::BeginSelection(CTextPosition position)
{
    m_anchor = position;
    m_caret = position;
}

void CLogViewModel::ExtendSelection(CTextPosition position)
{
    m_caret = position;
}

void CLogViewModel::ClearSelection()
{
    m_anchor = {};
    m_caret = {};
}

int CLogViewModel::PlainLength(int line) const
{
    return int(StripControlCodes(m_lines.At(line)).size());
}

CTextPosition CLogViewModel::ClampPosition(CTextPosition position) const
{
    if (m_lines.IsEmpty())
        return {};
    if (position.line >= LineCount()) {
        const int last = LineCount() - 1;
        return {PlainLength(last), last};
    }
    position.line = std::max(position.line, 0);
    // The line is measured only when the position is past its start (trimming a flooded log moves
    // positions at a line's start, which need no measuring).
    position.character = position.character > 0 ? std::min(position.character, PlainLength(position.line)) : 0;
    return position;
}

void CLogViewModel::SetSelection(int firstChar, int firstLine, int lastChar, int lastLine)
{
    if (m_lines.IsEmpty())
        return;
    auto clamp = [&](int character, int line) {
        line = std::clamp(line, 0, LineCount() - 1);
        return CTextPosition{std::clamp(character, 0, PlainLength(line)), line};
    };
    m_anchor = clamp(firstChar, firstLine);
    m_caret = clamp(lastChar, lastLine);
}

QString CLogViewModel::GetSelectedText() const
{
    if (!HasSelection())
        return {};
    const CTextPosition start = ClampPosition(SelectionStart());
    const CTextPosition end = ClampPosition(SelectionEnd());
    if (start.line == end.line)
        return StripControlCodes(m_lines.At(start.line)).mid(start.character, end.character - start.character);
    QString text = StripControlCodes(m_lines.At(start.line)).mid(start.character);
    text += u"\r\n";
    for (int line = start.line + 1; line < end.line; ++line) {
        text += StripControlCodes(m_lines.At(line));
        text += u"\r\n";
    }
    text += StripControlCodes(m_lines.At(end.line)).left(end.character);
    return text;
}

CLogViewModel::CSpan CLogViewModel::SpanAt(CTextPosition position, int mark)
{
    const CLineLayoutPtr layout = LayoutLine(position.line);
    if (!layout)
        return {};
    CSpan span;
    bool walked = false;
    for (auto row = layout->begin(); row != layout->end() && !walked; ++row) {
        for (const CLineRun& run : row->runs) {
            if (run.marks & mark) {
                if (span.first < 0)
                    span.first = run.firstChar;
                span.text += run.text;
                span.end = run.firstChar + run.charCount;
            } else if (position.character <= run.firstChar) {
                walked = true;
                break;
            } else {
                span = {};
            }
        }
    }
    if (span.first < 0 || position.character < span.first || position.character > span.end)
        return {};
    return span;
}

QString CLogViewModel::GetRunTextAt(CTextPosition position, int mark)
{
    return SpanAt(position, mark).text;
}

int CLogViewModel::SelectSpan(CTextPosition position, int mark)
{
    const CSpan span = SpanAt(position, mark);
    if (span.first < 0)
        return 0;
    SetSelection(span.first, position.line, span.end, position.line);
    return span.end - span.first;
}

bool CLogViewModel::FindNext(const QString& text, bool fromTop)
{
    int line = 0;
    int from = 0;
    if (HasSelection() && !fromTop) {
        line = m_anchor.line;
        from = m_anchor.character + 1;
    }
    const std::optional<CFindHit> hit = FindForward(m_lines, text, line, from);
    if (!hit)
        return false;
    SetSelection(hit->character, hit->line, hit->character + int(text.size()), hit->line);
    ScrollTo(hit->line, 0);
    return true;
}

bool CLogViewModel::FindPrevious(const QString& text, bool fromEnd)
{
    int line = LineCount() - 1;
    int before = -1;
    if (HasSelection() && !fromEnd) {
        line = m_anchor.line;
        before = m_anchor.character;
    }
    const std::optional<CFindHit> hit = FindBackward(m_lines, text, line, before);
    if (!hit)
        return false;
    SetSelection(hit->character, hit->line, hit->character + int(text.size()), hit->line);
    ScrollTo(hit->line, 0);
    return true;
}

bool CLogViewModel::FindWrapping(const QString& text, bool forward)
{
    if (forward)
        return FindNext(text, false) || FindNext(text, true);
    return FindPrevious(text, false) || FindPrevious(text, true);
}
