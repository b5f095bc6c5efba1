#include "view/log_view/log_layout.h"

#include "view/control_codes.h"
#include "view/log_view/text_fit.h"
#include "view/url_marking.h"

#include <QtMath>

#include <algorithm>

namespace {

class CLineLayouter
{
public:
    CLineLayouter(const CLayoutOptions& options, ITextMeasurer& measurer) : m_options(options), m_measurer(measurer) {}

    void AddSegment(QStringView text, qsizetype offset, const TextState& state)
    {
        const CRunFont font = RunFontFor(state.style, state.marks);
        while (!text.isEmpty()) {
            double width = 0;
            qsizetype fit = text.size();
            if (m_options.wrap)
                fit = FitText(m_measurer, font, text, AvailableWidth(state.marks), width);
            else
                width = TextWidth(m_measurer, font, text);
            if (fit == text.size()) {
                AddRun(text, offset, width, font, state);
                return;
            }
            if (fit == 0 && m_row.runs.empty()) {
                // Not even one character fits: the row takes one anyway.
                fit = ClusterEnd(text, 0);
                width = TextWidth(m_measurer, font, text.first(fit));
                if (fit == text.size()) {
                    AddRun(text, offset, width, font, state);
                    return;
                }
            }
            if (fit > 0)
                AddRun(text.first(fit), offset, width, font, state);
            offset += fit;
            CloseRow(state.marks, font);
            m_row.firstChar = int(offset);
            text = text.sliced(fit);
        }
    }

    // The column-pad mark has just been set: the text before it on this row is padded to the column.
    void PadColumn()
    {
        if (m_row.runs.empty())
            return;
        const int pad = m_options.columnWidth - m_row.width;
        if (pad > 0) {
            m_row.runs.back().width += pad;
            m_row.width += pad;
        }
    }

    CLineLayout Finish(const TextState& state)
    {
        const CRunFont font = RunFontFor(state.style, state.marks);
        CloseRow(state.marks, font);
        return std::move(m_rows);
    }

private:
    int AvailableWidth(int runMarks) const
    {
        const int firstMarks = m_row.runs.empty() ? runMarks : m_row.runs.front().marks;
        int available = m_options.areaWidth - m_row.width;
        if (firstMarks & MarkColumnPad)
            available -= m_options.columnWidth;
        else if (!m_rows.empty())
            available -= m_options.wrapIndent;
        return std::max(available, 0);
    }

    void AddRun(QStringView text, qsizetype offset, double width, const CRunFont& font, const TextState& state)
    {
        CLineRun run;
        run.style = state.style;
        run.firstChar = int(offset);
        run.charCount = int(text.size());
        run.width = qRound(width);
        run.height = m_measurer.Height(font) + 1;
        run.marks = state.marks;
        run.foreground = state.foreground;
        run.background = state.background;
        run.text = text.toString();
        m_row.charCount += run.charCount;
        m_row.width += run.width;
        m_row.height = std::max(m_row.height, run.height);
        m_row.runs.push_back(std::move(run));
    }

    void CloseRow(int runningMarks, const CRunFont& font)
    {
        if (m_row.runs.empty()) {
            m_row.marks = runningMarks;
            m_row.height = m_measurer.Height(font);
        } else {
            m_row.marks = m_row.runs.front().marks;
        }
        m_rows.push_back(std::move(m_row));
        m_row = {};
    }

    const CLayoutOptions& m_options;
    ITextMeasurer& m_measurer;
    CLineLayout m_rows;
    CLineRow m_row;
};

} // namespace

int RowIndent(const CLineRow& row, int rowIndex, const CLayoutOptions& options)
{
    if (row.marks & MarkColumnPad)
        return options.columnWidth;
    return rowIndex > 0 ? options.wrapIndent : 0;
}

CLineLayout LayOutLine(const QString& line, const CLayoutOptions& options, ITextMeasurer& measurer)
{
    QString work = line; // shared until a URL is bracketed
    if (options.urlSchemes)
        options.urlSchemes->MarkUrls(work);

    CLineLayouter layouter(options, measurer);
    CControlCodeReader reader(work, options.columnMode);
    CodedSegment segment;
    while (reader.Next(segment)) {
        layouter.AddSegment(segment.text, segment.visibleOffset, reader.State());
        if (segment.code == ControlCode::ColumnPad) {
            const bool wasSet = reader.State().marks & MarkColumnPad;
            reader.ApplyCode();
            if (!wasSet && (reader.State().marks & MarkColumnPad))
                layouter.PadColumn();
        }
    }
    // The line ends as if a plain code followed it.
    TextState end = reader.State();
    ApplyControlCode(end, ControlCode::Plain, {}, options.columnMode);
    return layouter.Finish(end);
}
