#pragma once

#include "view/color_ref.h"
#include "view/log_view/text_measurer.h"

#include <QString>

#include <memory>
#include <vector>

class CUrlSchemes;

// A stretch of a row drawn in one font and colour.
struct CLineRun
{
    int style = 0;
    int firstChar = 0; // offset in the line's visible text (codes not counted)
    int charCount = 0;
    int width = 0;     // pixels, with any column padding
    int height = 0;    // text height + 1
    int marks = 0;
    ColorRef foreground = kDefaultColor; // kDefaultColor: the style's colour
    ColorRef background = kDefaultColor; // kDefaultColor: none
    QString text;
};

// One row of a laid-out line.
struct CLineRow
{
    int firstChar = 0;
    int charCount = 0;
    int width = 0;
    int height = 0; // the tallest run's; for an empty line the font's height
    int marks = 0;  // the marks of the first run (of the running state when the row has none)
    std::vector<CLineRun> runs;

    int EndChar() const { return firstChar + charCount; }
};

using CLineLayout = std::vector<CLineRow>;
using CLineLayoutPtr = std::shared_ptr<const CLineLayout>;

struct CLayoutOptions
{
    int areaWidth = 0;
    bool wrap = true;
    bool columnMode = false;
    int wrapIndent = 10;
    int columnWidth = 100;
    const CUrlSchemes* urlSchemes = nullptr; // null: links are not marked
};

// Where a row starts, right of the text area's left edge: a row that continues column-padded text starts
// at the column, another continuation row at the wrap indent.
int RowIndent(const CLineRow& row, int rowIndex, const CLayoutOptions& options);

// Lays a control-coded line out into rows of runs; at least one row.
CLineLayout LayOutLine(const QString& line, const CLayoutOptions& options, ITextMeasurer& measurer);
